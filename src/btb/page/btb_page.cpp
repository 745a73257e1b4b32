#include "btb/page/btb_page.h"

#include <QFileInfo>
#include <QFont>
#include <QImageReader>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>

namespace velora::btb {

namespace {

QString u8(const char* text) {
    return QString::fromUtf8(text);
}

const QColor kDarkRed(128, 0, 0);

// Point sizes become twips (20 per point): the painter draws in twips.
QFont font(const char* family, double points, bool bold = false) {
    QFont f(QString::fromLatin1(family));
    f.setPixelSize(static_cast<int>(points * 20 + 0.5));
    f.setBold(bold);
    return f;
}

void text(QPainter& p, double x, double y, const QString& s, const QFont& f, const QColor& colour = Qt::black,
          double width = 10000, double height = 600) {
    p.setFont(f);
    p.setPen(colour);
    p.drawText(QRectF(x, y, width, height), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, s);
}

void dottedRule(QPainter& p, double y) {
    QPen pen(Qt::black);
    pen.setStyle(Qt::DotLine);
    pen.setWidthF(15);
    p.setPen(pen);
    p.drawLine(QPointF(720, y), QPointF(10720, y));
}

void textBox(QPainter& p, const QRectF& box, const QString& s) {
    p.setPen(QPen(QColor(160, 160, 160), 15));
    p.setBrush(Qt::NoBrush);
    p.drawRect(box);
    p.save();
    p.setClipRect(box);
    text(p, box.x() + 60, box.y() + 45, s, font("Tahoma", 8.25), Qt::black, box.width() - 120,
         box.height() - 60);
    p.restore();
}

} // namespace

QImage loadPicture(const QString& fileSystemPath, qint64 maxPixels) {
    if (fileSystemPath.isEmpty())
        return {};
    QImageReader reader(fileSystemPath);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    if (!size.isValid() || static_cast<qint64>(size.width()) * size.height() > maxPixels)
        return {};
    QImage image;
    if (!reader.read(&image))
        return {};
    return image;
}

void drawPage(QPainter& p, const QRectF& target, const PrintPage& page) {
    const double scale = std::min(target.width() / kPageWidthTwips, target.height() / kPageHeightTwips);
    p.save();
    p.translate(target.x() + (target.width() - kPageWidthTwips * scale) / 2, target.y());
    p.scale(scale, scale);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.fillRect(QRectF(0, 0, kPageWidthTwips, kPageHeightTwips), Qt::white);

    const QFont normal = font("Tahoma", 8.25);
    const QFont bold = font("Tahoma", 8.25, true);
    text(p, 720, 600, QStringLiteral("Velora"), font("Times New Roman", 12.75, true), kDarkRed);
    text(p, 720, 960, u8("Gümrük ve Dış Ticaret mevzuatı") + u'\n' + page.maker.web, normal);
    dottedRule(p, 1560);

    text(p, 720, 2280, QStringLiteral("BTB No:"), bold);
    text(p, 1560, 2280, page.record.reference, normal, kDarkRed, 9160);
    text(p, 720, 2640, u8("Yürürlük Baş. Tar.:"), bold);
    text(p, 2280, 2640, page.record.validity, normal, Qt::black, 8440);
    text(p, 720, 3000, u8("GTİP No:"), bold);
    text(p, 1560, 3000, page.record.gtip, normal, Qt::black, 9160);

    text(p, 720, 3480, u8("Eşyanın Tanımı"), bold);
    textBox(p, QRectF(720, 3720, 9800, 1215), page.record.description);
    text(p, 720, 5040, QStringLiteral("Mevzuat Dayanak"), bold);
    textBox(p, QRectF(720, 5280, 9800, 975), page.record.legalBasis);

    text(p, 720, 6360, QStringLiteral("Resim"), bold);
    const QRectF pictureBox(720, 6600, 9795, 5775);
    if (!page.picture.isNull()) {
        // Natural size at 96 dots per inch (15 twips a pixel), shrunk to fit, centred in the box.
        const QSizeF natural(page.picture.width() * 15.0, page.picture.height() * 15.0);
        const double fit =
            std::min({pictureBox.width() / natural.width(), pictureBox.height() / natural.height(), 1.0});
        const QSizeF size = natural * fit;
        const QRectF where(pictureBox.x() + (pictureBox.width() - size.width()) / 2,
                           pictureBox.y() + (pictureBox.height() - size.height()) / 2, size.width(),
                           size.height());
        p.drawImage(where, page.picture);
    }

    text(p, 720, 13800, QStringLiteral("Velora (Velora) Not:"), bold);
    QString notice = printNotice();
    notice.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text(p, 720, 14040, notice, normal, Qt::black, 10000, 525);
    dottedRule(p, 14640);
    text(p, 720, 14760,
         u8("Norvade Yazılım ve Bişilim Ltd. Şti.") + u'\n' + QStringLiteral("Tel: ") + page.maker.phone +
             QStringLiteral("  Faks: ") + page.maker.fax,
         normal);
    p.restore();
}

bool writePdf(const QString& path, const PrintPage& page, QString* error) {
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    writer.setResolution(600);
    writer.setTitle(QStringLiteral("BTB ") + page.record.reference);
    writer.setCreator(QStringLiteral("Velora"));
    QPainter painter;
    if (!painter.begin(&writer)) {
        if (error)
            *error = QStringLiteral("cannot write ") + path;
        return false;
    }
    drawPage(painter, QRectF(QPointF(0, 0), QSizeF(writer.width(), writer.height())), page);
    painter.end();
    if (!QFileInfo(path).isFile() || QFileInfo(path).size() == 0) {
        if (error)
            *error = QStringLiteral("cannot write ") + path;
        return false;
    }
    return true;
}

} // namespace velora::btb
