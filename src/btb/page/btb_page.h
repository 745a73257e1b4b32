#pragma once

// The printed page of a BTB record, drawn with QPainter: one drawing for the printer and for PDF
// files. QtGui only (no widgets), so the command line can write the same page.

#include "btb/btb_outputs.h"

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

namespace velora::btb {

// The page in twips (1/1440 inch).
inline constexpr double kPageWidthTwips = 11070;
inline constexpr double kPageHeightTwips = 16800;

struct PrintPage {
    ShownRecord record;
    QImage picture; // what the window shows (the placeholder picture when the record has none)
    MakerDetails maker;
};

// Loads a picture for showing or printing. A file that is not an image, or one whose pixels would
// need more than `maxPixels`, gives a null image (the picture area stays empty).
QImage loadPicture(const QString& fileSystemPath, qint64 maxPixels = 16'000'000);

// Draws the page into `target` (device coordinates of the painter), scaled to fit and centred.
void drawPage(QPainter& painter, const QRectF& target, const PrintPage& page);

// Writes the page as a one-page A4 PDF. False with a reason when the file cannot be written.
bool writePdf(const QString& path, const PrintPage& page, QString* error = nullptr);

} // namespace velora::btb
