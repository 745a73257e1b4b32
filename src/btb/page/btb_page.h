#pragma once

// The printed pages of a BTB record, drawn with QPainter: one drawing for the printer, the print
// preview and PDF files. QtGui only (no widgets), so the command line can write the same pages.

#include "btb/btb_outputs.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>
#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace velora::btb {

// The page in twips (1/1440 inch).
inline constexpr double kPageWidthTwips = 11070;
inline constexpr double kPageHeightTwips = 16800;

// A picture as the window and the page show it. Large photos are decoded at most at this size (the
// longer side in pixels, by halves of the natural size where that suffices), enough for a screen
// and the printed box, so memory stays bounded whatever the camera made.
inline constexpr int kPictureMaxSide = 2048;

struct LoadedPicture {
    QImage image;    // decoded, at most kPictureMaxSide on its longer side
    QSize natural;   // the size of the picture in the file (after its orientation)
    QString problem; // why a picture file could not be shown ("" when it was, or when there is none)
    bool isNull() const { return image.isNull(); }
};

// Loads a picture for showing or printing, decoded at the size it is shown at most. A file that
// cannot be decoded gives a null image and a problem text that says so; "" gives nothing at all.
LoadedPicture loadPicture(const QString& fileSystemPath, int maxSide = kPictureMaxSide);

// The font families of the page; the layout follows the metrics of the fonts actually used.
struct PageFonts {
    QString text = QStringLiteral("Tahoma");
    QString title = QStringLiteral("Times New Roman");
};

struct PrintPage {
    ShownRecord record;
    LoadedPicture picture; // what the window shows (the placeholder picture when the record has none)
    MakerDetails maker;
    PageFonts fonts;
};

// One line of text placed on a page, in page twips.
struct PlacedText {
    QPointF baseline;
    QString text;
    QFont font;
    QColor colour;
    QRectF rect; // the line's box from its ascent to its descent
};

// A laid-out page: texts, frames of the text boxes, dotted rules and the picture's place.
struct LaidOutPage {
    std::vector<PlacedText> texts;
    std::vector<QRectF> frames;
    std::vector<double> rules; // y of each dotted rule, from x 720 to 10720
    QRectF pictureBox;         // empty on continuation pages
    QRectF pictureRect;        // where the picture is drawn (empty when none)
};

// Lays out every page of a record: the first page as designed, then continuation pages for the
// description and legal basis that did not fit their boxes (header and reference repeated, the box
// titled "(devamı)"). Positions follow the design; widths grow and texts wrap where the fonts in
// use need it.
std::vector<LaidOutPage> layoutPages(const PrintPage& page);

// Draws one laid-out page into `target` (device coordinates of the painter), scaled to fit and
// centred horizontally.
void drawPage(QPainter& painter, const QRectF& target, const LaidOutPage& laidOut, const PrintPage& page);

// Paints every page on a printer or PDF writer (new page between them). False when the device
// cannot be painted on.
bool paintPages(QPagedPaintDevice& device, const PrintPage& page);

// Writes the pages as an A4 PDF. False with a reason when the file cannot be written.
bool writePdf(const QString& path, const PrintPage& page, QString* error = nullptr);

} // namespace velora::btb
