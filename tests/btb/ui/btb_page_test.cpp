/*
 * Tests how the print page is laid out and drawn, using a page whose description and legal basis
 * texts are long enough to need several pages. One test writes the page to a PDF and reads the
 * text back, checking that the PDF and layoutPages agree on the page count and that every word
 * survives. Another replays each laid-out page through drawPage onto a recording paint device, so
 * overlap, clipping and containment can be checked on rectangles without rasterising anything. A
 * third test loads pictures: a large JPEG decoded at reduced size and fitted into the picture box,
 * and undecodable files refused with a message.
 */
#include "btb/page/btb_page.h"
#include "support/pdf_text.h"

#include <QFontDatabase>
#include <QImage>
#include <QImageWriter>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextItem>
#include <gtest/gtest.h>

using namespace velora;
using namespace Qt::Literals::StringLiterals;

namespace {

// A ruling text of about `length` characters from words brokers read every day; each word numbered
// so a lost line shows as a missing word.
QString rulingText(int length, const char* tag) {
    // Static, so the list is built once. The words carry dotted and dotless I, ş, ğ, ü and ç, so
    // glyphs that a font or the PDF text extraction drops turn up as missing words.
    static const QStringList words = {
        u"eşyanın"_s,    u"tanımı"_s, u"İTHALAT"_s, u"alüminyum"_s, u"gövdeli"_s,    u"şarj"_s,
        u"edilebilir"_s, u"lityum"_s, u"iyon"_s,    u"bataryalı"_s, u"ağırlığı"_s,   u"GÜMRÜK"_s,
        u"ölçüleri"_s,   u"çelik"_s,  u"kılıf"_s,   u"Işıklı"_s,    u"göstergeli"_s, u"ürün"_s};
    QString out;
    // Words are appended until the size reaches length, so the result can pass length by up to one
    // word. With tag "d", word 0 is "eşyanınd0 ". The tag and index make every word unique, so a
    // set lookup can tell exactly which one was lost.
    for (int i = 0; out.size() < length; ++i)
        out += words[i % words.size()] + QString::fromLatin1(tag) + QString::number(i) + u' ';
    // Removes the single trailing space left by the last append.
    return out.trimmed();
}

btb::PrintPage longRuling() {
    btb::PrintPage page;
    page.record.reference = u"TR.34.21.004512"_s;
    page.record.validity = u"MÜLGA (4458 s.k.'un 9/5-a.Md.)"_s;
    page.record.gtip = u"8507.60.00.00.19"_s;
    // Different tags ("d" here, "m" for the legal basis) keep the two texts' words apart. The four
    // leading spaces match the short texts the tests put in their place.
    page.record.description = u"    "_s + rulingText(3000, "d");
    page.record.legalBasis = u"    "_s + rulingText(1000, "m");
    page.maker = {u"www.velora.example"_s, u"0212 555 00 00"_s, u"0212 555 00 01"_s};
    return page;
}

// What was drawn on one page: each text item with its rectangle and whether a clip was set, each
// frame and each picture. One unit is one twip.
struct Drawn {
    struct Text {
        QRectF rect;
        QString text;
        bool clipped;
    };
    std::vector<Text> texts;
    std::vector<QRectF> frames;
    std::vector<QRectF> images;
};

// Records geometry instead of painting. Every rectangle is mapped through the painter's combined
// transform, so it lands in device units, which are twips on RecordingDevice. Pixmaps and polygons
// are ignored, so only drawImage calls count as pictures and only drawRects calls count as frames.
class RecordingEngine : public QPaintEngine {
public:
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF& r, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
        drawn.images.push_back(painter()->combinedTransform().mapRect(r));
    }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawRects(const QRectF* rects, int count) override {
        for (int i = 0; i < count; ++i)
            drawn.frames.push_back(painter()->combinedTransform().mapRect(rects[i]));
    }
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        // Builds the box from the baseline point. For example, a baseline at y 1000 with ascent
        // 180 and descent 40 gives a box from 820 to 1040, as wide as the item's advance.
        const QRectF r(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        // hasClipping is read at the moment of the draw call, so this records whether a clip was
        // active for this particular item.
        drawn.texts.push_back(
            {painter()->combinedTransform().mapRect(r), item.text(), painter()->hasClipping()});
    }
    Type type() const override { return QPaintEngine::User; }

    Drawn drawn;
};

// Reports the page size in twips at 1440 dpi, so one device unit is one twip (1440 per inch) and
// drawPage's twip coordinates map one to one.
class RecordingDevice : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return &engine; }
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth:
            return static_cast<int>(btb::kPageWidthTwips);
        case PdmHeight:
            return static_cast<int>(btb::kPageHeightTwips);
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 1440;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // The pixel ratio is 1, so the scaled value is just the scale factor itself.
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(m);
        }
    }
    // Mutable because paintEngine() is const yet must hand out a non-const engine pointer.
    mutable RecordingEngine engine;
};

// Draws each laid-out page on a recording device.
std::vector<Drawn> drawnPages(const btb::PrintPage& page) {
    std::vector<Drawn> out;
    for (const btb::LaidOutPage& laid : btb::layoutPages(page)) {
        // A fresh device per laid-out page keeps each Drawn limited to one page's items.
        RecordingDevice device;
        {
            // The painter lives in an inner scope, so its destructor ends painting before the
            // engine's record is moved out below.
            QPainter painter(&device);
            btb::drawPage(painter, QRectF(0, 0, btb::kPageWidthTwips, btb::kPageHeightTwips), laid, page);
        }
        out.push_back(std::move(device.engine.drawn));
    }
    return out;
}

QString allText(const Drawn& e) {
    QString out;
    for (const auto& t : e.texts)
        out += t.text + u' ';
    return out;
}

bool inside(const QRectF& inner, const QRectF& outer) {
    // Grows the outer box by one unit on every side, so a box that touches an edge through
    // rounding still counts. For example, an outer 0..100 becomes -1..101.
    return outer.adjusted(-1, -1, 1, 1).contains(inner);
}

QString installedFamily(const QString& wanted) {
    // Returns an empty string when the family is not installed; the drawing test skips any case
    // with an empty family.
    return QFontDatabase::families().contains(wanted) ? wanted : QString();
}

} // namespace

// A ruling longer than its boxes continues on following pages with the header and the reference
// repeated; read back from the PDF, every word of both texts is there.
TEST(BtbPage, LongRulingContinuesOnFollowingPagesAndEveryWordIsInThePdf) {
    QTemporaryDir dir;
    const btb::PrintPage page = longRuling();
    const QString pdf = dir.filePath(u"btb.pdf"_s);
    QString error;
    ASSERT_TRUE(btb::writePdf(pdf, page, &error)) << error.toStdString();
    const std::optional<QStringList> pages = test::pdfPageTexts(pdf);
    ASSERT_TRUE(pages);
    ASSERT_GE(pages->size(), 2);
    // The PDF must hold exactly as many pages as layoutPages produced.
    EXPECT_EQ(pages->size(), static_cast<qsizetype>(btb::layoutPages(page).size()));

    const QString all = pages->join(u'\n');
    QStringList words = test::wordsOf(all);
    const QSet<QString> found(words.begin(), words.end());
    for (const QString& text : {page.record.description, page.record.legalBasis}) {
        // Every missing word is counted, but only the first five are reported, which keeps the
        // output short when a whole page is lost.
        int missing = 0;
        for (const QString& word : test::wordsOf(text))
            if (!found.contains(word) && ++missing <= 5)
                ADD_FAILURE() << "missing from the PDF: " << word.toStdString();
        EXPECT_EQ(missing, 0);
    }
    // Index 0 is the first page; every later page is a continuation and must repeat the header and
    // the reference.
    for (qsizetype i = 1; i < pages->size(); ++i) {
        const QString& p = pages->at(i);
        EXPECT_TRUE(p.contains(u"Velora"_s)) << i;
        EXPECT_TRUE(p.contains(page.record.reference)) << i;
        EXPECT_TRUE(p.contains(u"(devamı)"_s)) << i;
    }
    EXPECT_TRUE(pages->at(0).contains(u"(devamı sonraki sayfada)"_s));
    EXPECT_TRUE(pages->at(1).contains(u"Eşyanın Tanımı (devamı)"_s));
    // A short ruling stays on its one page.
    btb::PrintPage shortOne = page;
    shortOne.record.description = u"    Dizüstü bilgisayar"_s;
    shortOne.record.legalBasis = u"    GTC 8471"_s;
    EXPECT_EQ(btb::layoutPages(shortOne).size(), 1u);
}

// Whatever font stands in for the design's fonts, no two drawn texts overlap, no text is clipped
// or leaves its box or the page, and labels keep their values beside them.
TEST(BtbPage, DrawnTextsNeverOverlapAndNoneIsClipped) {
    // The first case is not passed through installedFamily, so it always runs with whatever family
    // Qt substitutes for the two names.
    struct Case {
        QString text;
        QString title;
    } cases[] = {
        {u"Tahoma"_s, u"Times New Roman"_s},
        {installedFamily(u"DejaVu Sans Mono"_s), installedFamily(u"DejaVu Serif"_s)},
        {installedFamily(u"DejaVu Sans"_s), installedFamily(u"DejaVu Sans"_s)},
    };
    int checked = 0;
    for (const Case& c : cases) {
        if (c.text.isEmpty() || c.title.isEmpty())
            continue;
        // Each font pair is tried with one-line texts and with texts that span several pages.
        for (bool longTexts : {false, true}) {
            btb::PrintPage page = longRuling();
            page.fonts = {c.text, c.title};
            if (!longTexts) {
                page.record.description = u"    Dizüstü bilgisayar"_s;
                page.record.legalBasis = u"    GTC 8471"_s;
            }
            // Setting a problem puts the message on the page in place of a picture; the check
            // further down looks for part of it.
            page.picture.problem =
                u"Resim gösterilemiyor: 34.21.004512.jpg bozuk ya da tanınmayan bir resim dosyası."_s;
            const std::vector<Drawn> pages = drawnPages(page);
            ASSERT_FALSE(pages.empty());
            for (size_t n = 0; n < pages.size(); ++n) {
                const Drawn& e = pages[n];
                const std::string where = c.text.toStdString() + (longTexts ? " long" : " short") + " page " +
                                          std::to_string(n + 1);
                ASSERT_FALSE(e.texts.empty()) << where;
                const QRectF pageRect(0, 0, btb::kPageWidthTwips, btb::kPageHeightTwips);
                for (size_t i = 0; i < e.texts.size(); ++i) {
                    const auto& a = e.texts[i];
                    EXPECT_FALSE(a.clipped) << where << ": " << a.text.toStdString();
                    EXPECT_TRUE(inside(a.rect, pageRect)) << where << ": " << a.text.toStdString();
                    for (const QRectF& frame : e.frames) {
                        // Only frames that a text touches are checked; a text lying wholly outside
                        // a frame is not affected by it.
                        if (frame.intersects(a.rect)) {
                            EXPECT_TRUE(inside(a.rect, frame))
                                << where << ": cut by its box: " << a.text.toStdString();
                        }
                    }
                    for (size_t j = i + 1; j < e.texts.size(); ++j) {
                        const QRectF both = a.rect.intersected(e.texts[j].rect);
                        // Overlaps up to half a twip in either direction are allowed, so texts
                        // that only share an edge pass.
                        EXPECT_FALSE(both.width() > 0.5 && both.height() > 0.5)
                            << where << ": \"" << a.text.toStdString() << "\" overlaps \""
                            << e.texts[j].text.toStdString() << "\"";
                    }
                }
                // Counts checked pages; the check at the end needs at least four, so a run that
                // skips most cases fails.
                ++checked;
            }
            // The first page holds every label with its value on the same line, and the whole notice.
            const Drawn& first = pages.front();
            const auto find = [&](const QString& text) -> const Drawn::Text* {
                for (const auto& t : first.texts)
                    if (t.text.contains(text))
                        return &t;
                return nullptr;
            };
            for (const auto& [label, value] : {std::pair{u"Yürürlük Baş. Tar.:"_s, page.record.validity},
                                               std::pair{u"BTB No:"_s, page.record.reference},
                                               std::pair{u"GTİP No:"_s, page.record.gtip}}) {
                const auto* l = find(label);
                const auto* v = find(value);
                ASSERT_TRUE(l && v) << label.toStdString();
                // Label and value must sit on the same line within one twip, and the label must
                // end before the value starts.
                EXPECT_NEAR(l->rect.top(), v->rect.top(), 1) << label.toStdString();
                EXPECT_LT(l->rect.right(), v->rect.left()) << label.toStdString();
            }
            QString notice = btb::printNotice();
            const QString drawn = allText(first);
            for (const QString& word : test::wordsOf(notice))
                EXPECT_TRUE(drawn.contains(word)) << word.toStdString();
            EXPECT_TRUE(drawn.contains(u"bozuk ya da tanınmayan"_s));
        }
    }
    EXPECT_GE(checked, 4);
}

// An ordinary phone photo (5 000 × 4 000) is decoded at a bounded size, keeps its natural size for
// the layout, and is drawn fitted in the picture box; only a file that cannot be decoded is refused,
// with a message.
TEST(BtbPage, LargePhotosDecodeAtTheShownSizeAndBrokenOnesSaySo) {
    QTemporaryDir dir;
    const QString photo = dir.filePath(u"TR.34.21.0045.jpg"_s);
    {
        QImage big(5000, 4000, QImage::Format_RGB888);
        big.fill(QColor(30, 120, 200));
        QImageWriter writer(photo, "jpeg");
        writer.setQuality(60);
        ASSERT_TRUE(writer.write(big)) << writer.errorString().toStdString();
    }
    const btb::LoadedPicture loaded = btb::loadPicture(photo);
    ASSERT_FALSE(loaded.isNull()) << loaded.problem.toStdString();
    EXPECT_TRUE(loaded.problem.isEmpty());
    EXPECT_EQ(loaded.natural, QSize(5000, 4000));
    EXPECT_LE(std::max(loaded.image.width(), loaded.image.height()), btb::kPictureMaxSide);
    // 5000 / 4 = 1250 and 4000 / 4 = 1000, so the 5:4 shape (1.25) is kept. The check above also
    // requires kPictureMaxSide to be at least 1250.
    EXPECT_EQ(loaded.image.size(), QSize(1250, 1000)); // a quarter: the decoder scales while it decodes
    EXPECT_NEAR(double(loaded.image.width()) / loaded.image.height(), 1.25, 0.01);
    // The fill's blue of 200 must stay above 150 after JPEG compression at quality 60, which shows
    // real pixels were decoded.
    EXPECT_EQ(loaded.image.pixelColor(loaded.image.width() / 2, loaded.image.height() / 2).blue() > 150,
              true);

    btb::PrintPage page = longRuling();
    page.picture = loaded;
    const std::vector<btb::LaidOutPage> laid = btb::layoutPages(page);
    const QRectF box = laid.front().pictureBox;
    const QRectF drawn = laid.front().pictureRect;
    ASSERT_FALSE(drawn.isEmpty());
    EXPECT_TRUE(inside(drawn, box));
    EXPECT_NEAR(drawn.height(), box.height(), 1); // a tall fit: the box's height
    EXPECT_NEAR(drawn.center().x(), box.center().x(), 1);
    // Exactly one drawImage call on the first page: the picture is drawn once.
    EXPECT_EQ(drawnPages(page).front().images.size(), 1u);

    // Three undecodable files: the wrong signature under a jpg name, a truncated file and an empty
    // one. Each must be refused, and each message must name its file.
    struct Case {
        const char* name;
        QByteArray bytes;
        bool refused;
    } cases[] = {
        {"bad.jpg", "GIF89a not really", true},
        {"cut.jpg", QByteArray("\xFF\xD8\xFF\xE0", 4), true},
        {"empty.gif", QByteArray(), true},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        const btb::LoadedPicture p = btb::loadPicture(path);
        EXPECT_EQ(p.isNull(), c.refused) << c.name;
        EXPECT_TRUE(p.problem.contains(QString::fromLatin1(c.name))) << c.name << p.problem.toStdString();
    }
    // No file at all is no picture, not a failure.
    EXPECT_TRUE(btb::loadPicture(QString()).isNull());
    EXPECT_TRUE(btb::loadPicture(QString()).problem.isEmpty());
}
