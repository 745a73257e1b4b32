#include "btb/page/btb_page.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QTextLayout>
#include <algorithm>

namespace velora::btb {

namespace {

QString u8(const char* text) {
    return QString::fromUtf8(text);
}

const QColor kDarkRed(128, 0, 0);

// The design of the first page, in twips.
constexpr double kLeft = 720;
constexpr double kRight = 10720;   // end of the rules and of the notice
constexpr double kBoxWidth = 9800; // description and legal basis
constexpr double kPictureWidth = 9795;
constexpr double kGap = 60;       // least space between two elements one above the other
constexpr double kLabelGap = 120; // least space between a label and its value on one row
constexpr double kPadX = 60;      // text inside a box
constexpr double kPadY = 45;
constexpr double kBottomLimit = kPageHeightTwips - 360;
constexpr int kRowMaxLines = 4; // reference, validity, GTİP: longer values end in "…"

// Point sizes become twips (20 per point): the page is laid out and drawn in twips.
QFont pageFont(const QString& family, double points, bool bold = false) {
    QFont f(family);
    f.setPixelSize(static_cast<int>(points * 20 + 0.5));
    f.setBold(bold);
    // Unhinted advances scale linearly, so the widths measured here are the widths drawn at any
    // device resolution.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

struct Line {
    QString text;
    double width = 0;
    double ascent = 0;
    double descent = 0;
    double step = 0; // distance to the next line
};

// Wraps a text at word boundaries (anywhere inside a word longer than the width) with the font's
// real metrics. Line breaks of the text are kept.
std::vector<Line> wrap(QString text, const QFont& font, double width) {
    text.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    text.replace(u'\n', QChar::LineSeparator);
    text.replace(u'\r', QChar::LineSeparator);
    const QFontMetricsF metrics(font);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    std::vector<Line> lines;
    layout.beginLayout();
    for (QTextLine tl = layout.createLine(); tl.isValid(); tl = layout.createLine()) {
        tl.setLineWidth(width);
        QString s = text.mid(tl.textStart(), tl.textLength());
        while (!s.isEmpty() && (s.back() == QChar::LineSeparator || s.back() == u' '))
            s.chop(1);
        Line line;
        line.text = s;
        line.width = std::min(tl.naturalTextWidth(), width);
        line.ascent = std::max(tl.ascent(), metrics.ascent());
        line.descent = std::max(tl.descent(), metrics.descent());
        line.step = line.ascent + line.descent + std::max(0.0, metrics.leading());
        lines.push_back(std::move(line));
    }
    layout.endLayout();
    return lines;
}

double heightOf(const std::vector<Line>& lines, size_t from, size_t to) {
    double h = 0;
    for (size_t i = from; i < to; ++i)
        h += lines[i].step;
    return h;
}

// A text continued over boxes on several pages.
struct FlowText {
    QString title;
    std::vector<Line> lines;
    size_t next = 0;
    bool done() const { return next >= lines.size(); }
};

class Builder {
public:
    explicit Builder(const PrintPage& page)
        : m_page(page), m_normal(pageFont(page.fonts.text, 8.25)),
          m_bold(pageFont(page.fonts.text, 8.25, true)), m_title(pageFont(page.fonts.title, 12.75, true)) {}

    std::vector<LaidOutPage> build() {
        // The rows and boxes can only push the picture down: when the first page would run past its
        // bottom edge, the picture box gives up the height that is missing.
        double pictureHeight = 5775;
        std::vector<LaidOutPage> pages;
        for (int attempt = 0; attempt < 2; ++attempt) {
            pages.clear();
            m_description = {u8("Eşyanın Tanımı"),
                             wrap(m_page.record.description, m_normal, kBoxWidth - 2 * kPadX)};
            m_legalBasis = {QStringLiteral("Mevzuat Dayanak"),
                            wrap(m_page.record.legalBasis, m_normal, kBoxWidth - 2 * kPadX)};
            pages.push_back(firstPage(pictureHeight));
            if (m_bottom <= kBottomLimit)
                break;
            pictureHeight = std::max(1000.0, pictureHeight - (m_bottom - kBottomLimit));
        }
        while (!m_description.done() || !m_legalBasis.done())
            pages.push_back(continuationPage());
        return pages;
    }

private:
    double place(LaidOutPage& out, const std::vector<Line>& lines, size_t from, size_t to, double x, double y,
                 const QFont& font, const QColor& colour) {
        for (size_t i = from; i < to; ++i) {
            const Line& l = lines[i];
            if (!l.text.isEmpty())
                out.texts.push_back({QPointF(x, y + l.ascent), l.text, font, colour,
                                     QRectF(x, y, l.width, l.ascent + l.descent)});
            y += l.step;
        }
        return y;
    }
    double place(LaidOutPage& out, const QString& text, double x, double y, const QFont& font,
                 const QColor& colour = Qt::black, double width = kRight - kLeft) {
        const std::vector<Line> lines = wrap(text, font, width);
        return place(out, lines, 0, lines.size(), x, y, font, colour);
    }

    // Title, subtitle and the first rule; the y below them.
    double header(LaidOutPage& out) {
        double y = place(out, QStringLiteral("Velora"), kLeft, 600, m_title, kDarkRed);
        y = place(out, u8("Gümrük ve Dış Ticaret mevzuatı") + u'\n' + m_page.maker.web, kLeft,
                  std::max(960.0, y + kGap), m_normal);
        const double rule = std::max(1560.0, y + kGap);
        out.rules.push_back(rule);
        return rule;
    }

    // A bold label and its value on one row: the value starts at its design position, or after the
    // label when the font makes the label wider.
    double row(LaidOutPage& out, double after, double designY, const QString& label, const QString& value,
               double designValueX, const QColor& colour) {
        const double y = std::max(designY, after + kGap);
        const std::vector<Line> labelLines = wrap(label, m_bold, kRight - kLeft);
        const double labelWidth = labelLines.empty() ? 0 : labelLines.front().width;
        const double valueX = std::max(designValueX, kLeft + labelWidth + kLabelGap);
        std::vector<Line> valueLines = wrap(value, m_normal, kRight - valueX);
        if (valueLines.size() > static_cast<size_t>(kRowMaxLines)) {
            // Only a broken record has a reference or code this long: the rest is marked, not lost
            // silently.
            valueLines.resize(kRowMaxLines);
            Line& last = valueLines.back();
            const QFontMetricsF metrics(m_normal);
            last.text = metrics.elidedText(last.text + QStringLiteral(" …"), Qt::ElideRight, kRight - valueX);
            if (!last.text.endsWith(u'…'))
                last.text += u'…';
            last.width = std::min(metrics.horizontalAdvance(last.text), kRight - valueX);
        }
        const double a = place(out, labelLines, 0, labelLines.size(), kLeft, y, m_bold, Qt::black);
        const double b = place(out, valueLines, 0, valueLines.size(), valueX, y, m_normal, colour);
        return std::max(a, b);
    }

    // Fills a box with the next lines of a text. The box is at least `minHeight` high (0 on
    // continuation pages: as high as its lines) and ends at `maxBottom` at most; lines that do not
    // fit stay for the next page and the box says so on its last line. At least one line is placed.
    double textBox(LaidOutPage& out, FlowText& flow, double top, double minHeight, double maxBottom) {
        const std::vector<Line> marker =
            wrap(u8("(devamı sonraki sayfada)"), m_normal, kBoxWidth - 2 * kPadX);
        const double markerHeight = heightOf(marker, 0, marker.size());
        const double inner = std::max(minHeight, maxBottom - top) - 2 * kPadY;
        const size_t from = flow.next;
        size_t to = from;
        double used = 0;
        while (to < flow.lines.size() && used + flow.lines[to].step <= inner + 0.01)
            used += flow.lines[to++].step;
        bool continues = to < flow.lines.size();
        if (continues) {
            while (to > from && used + markerHeight > inner + 0.01)
                used -= flow.lines[--to].step;
            if (to == from && from < flow.lines.size()) {
                // Not even one line fits: the box grows to hold it.
                used = flow.lines[to++].step;
                continues = to < flow.lines.size();
            }
        }
        double height = used + (continues ? markerHeight : 0) + 2 * kPadY;
        height = std::max(height, minHeight);
        const QRectF box(kLeft, top, kBoxWidth, height);
        out.frames.push_back(box);
        const double y = place(out, flow.lines, from, to, kLeft + kPadX, top + kPadY, m_normal, Qt::black);
        if (continues) {
            const double x = box.right() - kPadX - marker.front().width;
            place(out, marker, 0, marker.size(), std::max(kLeft + kPadX, x),
                  std::max(y, box.bottom() - kPadY - markerHeight), m_normal, Qt::darkGray);
        }
        flow.next = to;
        return box.bottom();
    }

    LaidOutPage firstPage(double pictureHeight) {
        LaidOutPage out;
        double y = header(out);
        const ShownRecord& r = m_page.record;
        y = row(out, y, 2280, QStringLiteral("BTB No:"), r.reference, 1560, kDarkRed);
        y = row(out, y, 2640, u8("Yürürlük Baş. Tar.:"), r.validity, 2280, Qt::black);
        y = row(out, y, 3000, u8("GTİP No:"), r.gtip, 1560, Qt::black);

        y = place(out, m_description.title, kLeft, std::max(3480.0, y + kGap), m_bold);
        y = textBox(out, m_description, std::max(3720.0, y + kGap), 1215, 0);
        y = place(out, m_legalBasis.title, kLeft, std::max(5040.0, y + kGap), m_bold);
        y = textBox(out, m_legalBasis, std::max(5280.0, y + kGap), 975, 0);

        y = place(out, QStringLiteral("Resim"), kLeft, std::max(6360.0, y + kGap), m_bold);
        out.pictureBox = QRectF(kLeft, std::max(6600.0, y + kGap), kPictureWidth, pictureHeight);
        out.frames.push_back(out.pictureBox);
        placePicture(out);
        y = out.pictureBox.bottom();

        y = place(out, QStringLiteral("Velora (Velora) Not:"), kLeft, std::max(13800.0, y + kGap), m_bold);
        y = place(out, printNotice(), kLeft, std::max(14040.0, y + kGap), m_normal);
        m_footerRule = std::max(14640.0, y + kGap);
        m_bottom = footer(out);
        return out;
    }

    void placePicture(LaidOutPage& out) {
        const QRectF box = out.pictureBox;
        const LoadedPicture& picture = m_page.picture;
        if (!picture.isNull() && picture.natural.isValid()) {
            // Natural size at 96 dots per inch (15 twips a pixel), shrunk to fit, centred in the box.
            const QSizeF natural(picture.natural.width() * 15.0, picture.natural.height() * 15.0);
            const double fit =
                std::min({box.width() / natural.width(), box.height() / natural.height(), 1.0});
            const QSizeF size = natural * fit;
            out.pictureRect =
                QRectF(box.x() + (box.width() - size.width()) / 2,
                       box.y() + (box.height() - size.height()) / 2, size.width(), size.height());
        } else if (!picture.problem.isEmpty()) {
            place(out, picture.problem, box.x() + kPadX, box.y() + kPadY, m_normal, Qt::red,
                  box.width() - 2 * kPadX);
        }
    }

    double footer(LaidOutPage& out) {
        out.rules.push_back(m_footerRule);
        return place(out,
                     u8("Norvade Yazılım ve Bişilim Ltd. Şti.") + u'\n' + QStringLiteral("Tel: ") +
                         m_page.maker.phone + QStringLiteral("  Faks: ") + m_page.maker.fax,
                     kLeft, std::max(14760.0, m_footerRule + kLabelGap), m_normal);
    }

    LaidOutPage continuationPage() {
        LaidOutPage out;
        double y = header(out);
        y = row(out, y, 2280, QStringLiteral("BTB No:"), m_page.record.reference, 1560, kDarkRed);
        const double limit = m_footerRule - kGap;
        bool first = true;
        for (FlowText* flow : {&m_description, &m_legalBasis}) {
            if (flow->done())
                continue;
            const double labelTop = y + (first ? 240 : kGap);
            const std::vector<Line> label = wrap(flow->title + u8(" (devamı)"), m_bold, kRight - kLeft);
            const double labelBottom = labelTop + heightOf(label, 0, label.size());
            // Room for the label and one line, else the text goes on with the next page.
            if (!first && labelBottom + kGap + 2 * kPadY + flow->lines[flow->next].step > limit)
                break;
            place(out, label, 0, label.size(), kLeft, labelTop, m_bold, Qt::black);
            y = textBox(out, *flow, labelBottom + kGap, 0, limit);
            first = false;
            if (!flow->done())
                break;
        }
        footer(out);
        return out;
    }

    const PrintPage& m_page;
    QFont m_normal;
    QFont m_bold;
    QFont m_title;
    FlowText m_description;
    FlowText m_legalBasis;
    double m_footerRule = 14640;
    double m_bottom = 0;
};

void dottedRule(QPainter& p, double y) {
    QPen pen(Qt::black);
    pen.setStyle(Qt::DotLine);
    pen.setWidthF(15);
    p.setPen(pen);
    p.drawLine(QPointF(kLeft, y), QPointF(kRight, y));
}

} // namespace

LoadedPicture loadPicture(const QString& fileSystemPath, int maxSide) {
    LoadedPicture out;
    if (fileSystemPath.isEmpty())
        return out;
    const QString name = QFileInfo(fileSystemPath).fileName();
    QImageReader reader(fileSystemPath);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    QSize stored = reader.size();
    if (stored.isValid()) {
        // Decoded at the size it is shown at most. A JPEG decoder scales by halves while it
        // decodes, fast and without the full picture in memory, so halving is tried first; only
        // a picture still too large after an eighth is scaled to the bound exactly.
        QSize target = stored;
        for (int halves = 1; (target.width() > maxSide || target.height() > maxSide) && halves <= 3; ++halves)
            target = QSize((stored.width() + (1 << halves) - 1) >> halves,
                           (stored.height() + (1 << halves) - 1) >> halves);
        if (target.width() > maxSide || target.height() > maxSide)
            target = stored.scaled(QSize(maxSide, maxSide), Qt::KeepAspectRatio);
        if (target != stored)
            reader.setScaledSize(target);
        out.natural = stored;
        if (reader.transformation() & QImageIOHandler::TransformationRotate90)
            out.natural.transpose();
    }
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        out.problem = u8("Resim gösterilemiyor: %1 bozuk ya da tanınmayan bir resim dosyası.").arg(name);
        out.natural = {};
        return out;
    }
    if (!out.natural.isValid())
        out.natural = image.size();
    if (image.width() > maxSide || image.height() > maxSide)
        image = image.scaled(QSize(maxSide, maxSide), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    out.image = std::move(image);
    return out;
}

std::vector<LaidOutPage> layoutPages(const PrintPage& page) {
    return Builder(page).build();
}

void drawPage(QPainter& p, const QRectF& target, const LaidOutPage& laidOut, const PrintPage& page) {
    const double scale = std::min(target.width() / kPageWidthTwips, target.height() / kPageHeightTwips);
    p.save();
    p.translate(target.x() + (target.width() - kPageWidthTwips * scale) / 2, target.y());
    p.scale(scale, scale);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.fillRect(QRectF(0, 0, kPageWidthTwips, kPageHeightTwips), Qt::white);

    for (double y : laidOut.rules)
        dottedRule(p, y);
    p.setPen(QPen(QColor(160, 160, 160), 15));
    p.setBrush(Qt::NoBrush);
    for (const QRectF& frame : laidOut.frames)
        p.drawRect(frame);
    if (!laidOut.pictureRect.isEmpty())
        p.drawImage(laidOut.pictureRect, page.picture.image);
    for (const PlacedText& t : laidOut.texts) {
        p.setFont(t.font);
        p.setPen(t.colour);
        p.drawText(t.baseline, t.text);
    }
    p.restore();
}

bool paintPages(QPagedPaintDevice& device, const PrintPage& page) {
    const std::vector<LaidOutPage> pages = layoutPages(page);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const QRectF target(0, 0, device.width(), device.height());
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0 && !device.newPage()) {
            painter.end();
            return false;
        }
        drawPage(painter, target, pages[i], page);
    }
    return painter.end();
}

bool writePdf(const QString& path, const PrintPage& page, QString* error) {
    const auto fail = [&] {
        if (error)
            *error = QStringLiteral("cannot write ") + path;
        return false;
    };
    {
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        writer.setResolution(600);
        writer.setTitle(QStringLiteral("BTB ") + page.record.reference);
        writer.setCreator(QStringLiteral("Velora"));
        if (!paintPages(writer, page))
            return fail();
    }
    if (!QFileInfo(path).isFile() || QFileInfo(path).size() == 0)
        return fail();
    return true;
}

} // namespace velora::btb
