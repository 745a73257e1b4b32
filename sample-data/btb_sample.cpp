// Binding tariff information: the rulings file "Btbler.dll" (six fields a record), the pictures of
// the rulings (.jpg drawn with QPainter, .gif written by hand: Qt writes no GIF), "Resimsiz.gif"
// and "Ab.doc". Chapter 01 codes come from the 2026 Turkish schedule excerpt
// (tgtc_2026_ch01.csv, yusufarbc/yapay-zeka-gtip-tespiti, MIT); chapters 22, 84 and 85 use
// the nearest codes of the sample tariff. 300 rulings a scale unit (--scale 100: 30 000).
#include "sample_data.h"
#include "tariff_sample.h"

#include "core/codepage.h"

#include <QBuffer>
#include <QColor>
#include <QDate>
#include <QImage>
#include <QPainter>
#include <random>

namespace velora::sample {
namespace {

QString s(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Backslash separators and a trailing backslash, so a file name is appended directly (kFolder +
// "Btbler.dll").
const QString kFolder = s("Dosyalar\\Tarife ve İzahname\\Btbler\\");

// One kind of good a ruling can be about; all four fields are UTF-8 literals that go through s()
// before use.
struct Goods {
    const char* code;
    const char* name;    // what the good is
    const char* detail;  // how it is made or used
    const char* heading; // heading named in the legal basis
};

// Tariff codes are written as five dotted groups ("0101.21.00.00.00"); writeBtb swaps each for the
// nearest code of the sample tariff before use, and the heading fills the "%1" of a legal basis.
const Goods kGoods[] = {
    {"0101.21.00.00.00", "safkan Arap cinsi damızlık aygır", "soy kütüğü belgeli, 4 yaşında", "0101"},
    {"0101.29.10.00.00", "kesimlik at", "canlı ağırlığı 350-420 kg arasında", "0101"},
    {"0102.21.30.00.00", "Holstein ırkı damızlık inek", "gebe, safkan, soy kütüğü belgeli", "0102"},
    {"0102.29.21.00.00", "kesimlik besi sığırı", "ortalama canlı ağırlığı 300 kg", "0102"},
    {"0103.91.10.00.00", "evcil domuz yavrusu", "canlı ağırlığı 50 kg'ı geçmeyen", "0103"},
    {"0104.10.30.00.00", "kuzu", "1 yaşından küçük, kesimlik", "0104"},
    {"0105.11.11.00.11", "etlik ebeveyn civciv", "ağırlığı 185 gramı geçmeyen, günlük", "0105"},
    {"0105.12.00.10.11", "hindi civcivi", "damızlık, günlük", "0105"},
    {"2202.10.00.00.00", "gazlı meyve aromalı içecek", "şeker ve tatlandırıcı ilaveli, 330 ml kutularda",
     "2202"},
    {"2202.99.19.00.00", "enerji içeceği", "kafein ve taurin içeren, alkolsüz, 250 ml kutularda", "2202"},
    {"2204.21.79.00.11", "kırmızı şarap", "coğrafi işaretli, 0,75 l şişelerde, alkol oranı % 13,5", "2204"},
    {"2208.30.82.00.00", "viski", "harmanlanmış, 0,7 l şişelerde, alkol oranı % 40", "2208"},
    {"8415.10.90.00.00", "duvar tipi split klima iç ünitesi", "ısı pompalı, 12 000 BTU/saat kapasiteli",
     "8415"},
    {"8418.10.20.00.00", "kombine buzdolabı", "ayrı dış kapılı, hacmi 340 litreyi geçen", "8418"},
    {"8443.32.10.00.00", "lazer yazıcı", "otomatik bilgi işlem makinesine bağlanabilen, A4 boyutlu", "8443"},
    {"8471.30.00.00.00", "dizüstü bilgisayar", "ağırlığı 10 kg'ı geçmeyen, klavye ve ekranı bütünleşik",
     "8471"},
    {"8471.41.00.00.00", "endüstriyel panel bilgisayar", "dokunmatik ekranlı, aynı gövdede işlem birimli",
     "8471"},
    {"8471.60.70.00.00", "kablosuz klavye ve fare seti", "USB alıcılı, pil ile çalışan", "8471"},
    {"8481.80.81.00.00", "küresel vana", "paslanmaz çelikten, elle kumandalı, DN 50", "8481"},
    {"8504.40.30.00.19", "güç kaynağı adaptörü", "telekomünikasyon cihazları için, 65 W çıkış gücünde",
     "8504"},
    {"8507.60.00.00.00", "lityum iyon akümülatör", "elektrikli bisiklet için, 36 V 10 Ah", "8507"},
    {"8517.13.00.00.00", "akıllı telefon", "dokunmatik ekranlı, çift SIM kart yuvalı", "8517"},
    {"8517.62.00.00.00", "kablosuz erişim noktası", "Wi-Fi 6 destekli, tavana monte edilen", "8517"},
    {"8528.72.00.00.00", "renkli televizyon alıcısı", "LED ekranlı, 55 inç, internet bağlantılı", "8528"},
    {"8539.52.00.00.00", "LED ampul", "E27 duylu, 9 W, 806 lümen", "8539"},
    {"8544.42.90.00.00", "veri kablosu", "konnektörlü, gerilimi 1 000 V'u geçmeyen, USB-C", "8544"},
};

const char* const kBrands[] = {"Anadolu", "Ege Tekno", "Marmara", "Kuzey",     "Başak", "Toros",
                               "Yıldız",  "Deniz",     "Atlas",   "Kapadokya", "Vatan", "Demir"};

const char* const kExtras[] = {
    "ambalajı üzerinde Türkçe etiket bulunan",       "CE işaretli, kullanım kılavuzu ile birlikte",
    "beyan edilen menşei Çin Halk Cumhuriyeti olan", "teknik rapora göre başka bir işleve sahip olmayan",
    "perakende satışa hazır ambalajlarda",           "numune olarak getirilen",
    "kalite belgesi ve analiz raporu ibraz edilen",  "Avrupa Birliği ülkelerinden ithal edilen",
};

// Each text holds one "%1" that writeBtb fills with the good's heading, e.g. "... İzahnamesinin
// 8471 pozisyonu açıklama notları ...".
const char* const kBases[] = {
    "Türk Gümrük Tarife Cetveli İzahnamesinin %1 pozisyonu açıklama notları, 1 ve 6 No.lu Genel Yorum "
    "Kuralları",
    "Armonize Sistem İzahnamesinin %1 tarife pozisyonu notları, 3(b) No.lu Genel Yorum Kuralı ve "
    "laboratuvar tahlil raporu",
    "Gümrük Tarife Cetvelinin ilgili fasıl notları, %1 pozisyonu metni ve 1 No.lu Genel Yorum Kuralı",
    "Türk Gümrük Tarife Cetveli İzahnamesinin %1 pozisyonu açıklama notları, Bakanlık yazısı ve teknik "
    "inceleme raporu",
};

// Offices by the two-digit code in the reference ("00" is the General Directorate).
const int kOfficeCodes[] = {0, 6, 16, 34, 41, 35, 33};

// Zero-pads to two digits: office 6 gives "06", year 2008 % 100 gives "08".
QString twoDigits(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Reference numbers in several shapes: "TR.34.08.0123", "1234.34.08.17", "TR.06.12.00045".
QString reference(int n, int office, int year, std::mt19937& random) {
    const QString oo = twoDigits(office);
    const QString yy = twoDigits(year % 100);
    // The shape follows n % 5. Cases 0, 1 and 2 give "TR.oo.yy.nnnn" from n % 10000 (n = 12,
    // office 34, year 2008: "TR.34.08.0012"). Case 3 draws a 1000–9999 prefix, then the
    // multi-argument arg fills %2 and %3, and n % 97 + 1 fills %4 (n = 8: "xxxx.34.08.9"). Case 4
    // pads n to five digits ("TR.34.08.00009"). Only case 3 consumes a random number.
    switch (n % 5) {
    case 3:
        return QStringLiteral("%1.%2.%3.%4")
            .arg(1000 + static_cast<int>(random() % 9000))
            .arg(oo, yy)
            .arg(n % 97 + 1);
    case 4:
        return QStringLiteral("TR.%1.%2.%3").arg(oo, yy).arg(n, 5, 10, QLatin1Char('0'));
    default:
        return QStringLiteral("TR.%1.%2.%3").arg(oo, yy).arg(n % 10000, 4, 10, QLatin1Char('0'));
    }
}

// Builds brand, a model such as "K-437" (letter A–Z, number 100–999), the detail and the name. An
// extras clause is added when longer is set or, otherwise, one time in three. A longer text adds a
// second clause and a closing sentence. It always ends with a full stop.
QString description(const Goods& g, std::mt19937& random, bool longer) {
    QString d = s(kBrands[random() % std::size(kBrands)]) + s(" marka, ") +
                QStringLiteral("%1-%2")
                    .arg(QChar(u'A' + static_cast<char16_t>(random() % 26)))
                    .arg(100 + random() % 900) +
                s(" model, ") + s(g.detail) + s(" ") + s(g.name);
    if (longer || random() % 3 == 0)
        d += s("; ") + s(kExtras[random() % std::size(kExtras)]);
    if (longer) {
        d += s(", ") + s(kExtras[random() % std::size(kExtras)]) +
             s(". Eşya, başvuru sahibince ibraz edilen katalog, fatura ve teknik belgeler ile birlikte "
               "incelenmiş olup esas niteliğini ") +
             s(g.name) + s(" olarak taşımaktadır");
    }
    return d + u'.';
}

// The sample tariff's code closest to the wanted one (longest common beginning, at least the
// heading), so a ruling opens a position that exists; "" when none shares its heading.
QString existingCode(const QString& wanted, const QStringList& codes) {
    // An exact match wins outright, before any prefix counting.
    if (codes.contains(wanted))
        return wanted;
    QString best;
    // Starting at 3 means a code must share at least four leading characters, the heading, to be
    // taken. For wanted "8471.41.00.00.00", "8471.49.00.00.00" shares "8471.4" (6) and beats
    // "8443..." (2). On a tie the first code reaching that length is kept, because the test is
    // strict.
    qsizetype bestLength = 3;
    for (const QString& code : codes) {
        qsizetype n = 0;
        while (n < code.size() && n < wanted.size() && code[n] == wanted[n])
            ++n;
        if (n > bestLength) {
            best = code;
            bestLength = n;
        }
    }
    return best;
}

// ---- Pictures ---------------------------------------------------------------------------------

QByteArray jpegPicture(int n) {
    // Size varies with n: n = 5 gives (320 + 1·80) × (240 + 2·60) = 400 × 360. The hue is (n·37) %
    // 360, 185 for n = 5.
    QImage image(320 + (n % 4) * 80, 240 + (n % 3) * 60, QImage::Format_RGB32);
    const QColor base = QColor::fromHsv((n * 37) % 360, 90, 230);
    image.fill(base);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(base.darker(160));
    p.setPen(QPen(base.darker(220), 4));
    // The frame is inset 40 pixels on three sides and 60 at the bottom, with a radius-50 circle
    // drawn at the centre over it.
    p.drawRoundedRect(image.rect().adjusted(40, 40, -40, -60), 18, 18);
    p.setBrush(base.lighter(130));
    p.drawEllipse(image.rect().center(), 50, 50);
    // Painting is ended before the image is encoded, so the saved bytes hold every stroke.
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Encoded as JPEG at quality 85 into the in-memory buffer; the returned bytes are the whole
    // file.
    image.save(&buffer, "JPG", 85);
    return bytes;
}

// A 16-colour GIF without compression: a clear code before every 14 pixels keeps the code width
// at 5 bits, which every decoder reads.
QByteArray gifPicture(int width, int height, const std::vector<QColor>& palette,
                      const std::function<int(int, int)>& pixel) {
    QByteArray out("GIF89a");
    auto le16 = [&out](int v) {
        out.append(static_cast<char>(v & 0xFF));
        out.append(static_cast<char>((v >> 8) & 0xFF));
    };
    le16(width);
    le16(height);
    // Packed field: global table present, colour resolution 7, unsorted, size bits 3, so 2^(3+1) =
    // 16 entries follow.
    out.append(static_cast<char>(0xF3)); // global table of 16 colours
    // Background colour index 0, then pixel aspect ratio 0 (none given).
    out.append('\0');
    out.append('\0');
    for (int i = 0; i < 16; ++i) {
        // Palette entries beyond those supplied are written as black, so the table always has 16
        // colours.
        const QColor c = i < static_cast<int>(palette.size()) ? palette[static_cast<size_t>(i)] : Qt::black;
        out.append(static_cast<char>(c.red()));
        out.append(static_cast<char>(c.green()));
        out.append(static_cast<char>(c.blue()));
    }
    // Image descriptor: origin 0,0 and full size, then a zero flags byte (no local table, not
    // interlaced).
    out.append(',');
    le16(0);
    le16(0);
    le16(width);
    le16(height);
    out.append('\0');
    // Minimum code size 4 makes 16 the clear code and 17 the end code, and LZW codes start 5 bits
    // wide.
    out.append(static_cast<char>(4)); // minimum code size

    QByteArray data;
    quint32 bits = 0;
    int bitCount = 0;
    // Packs each 5-bit code least significant bit first and emits whole bytes as they fill; at
    // most 7 bits stay pending.
    auto put = [&](int code) {
        bits |= static_cast<quint32>(code) << bitCount;
        bitCount += 5;
        while (bitCount >= 8) {
            data.append(static_cast<char>(bits & 0xFF));
            bits >>= 8;
            bitCount -= 8;
        }
    };
    int run = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The first code after a clear adds no table entry, so 14 pixel codes add 13 entries,
            // 18 through 30. The table never reaches 32, where the width would grow to 6 bits.
            if (run == 0)
                put(16);
            put(pixel(x, y) & 15);
            // The run counter carries across rows, so clears fall every 14 pixels of the whole
            // image, not of each row.
            run = (run + 1) % 14;
        }
    }
    // After the end code any leftover bits go out as a last partial byte.
    put(17);
    if (bitCount > 0)
        data.append(static_cast<char>(bits & 0xFF));
    // Data sub-blocks hold at most 255 bytes, each preceded by its length. 600 bytes become blocks
    // of 255, 255 and 90.
    for (qsizetype i = 0; i < data.size(); i += 255) {
        const qsizetype n = std::min<qsizetype>(255, data.size() - i);
        out.append(static_cast<char>(n));
        out.append(data.constData() + i, n);
    }
    // A zero-length block closes the image data, and ';' is the GIF trailer.
    out.append('\0');
    out.append(';');
    return out;
}

// 20-pixel squares whose colour index steps along both axes, offset by n. The palette hue shifts
// with n, and brightness rises 8 per index (120–240). Width is 200, 240 or 280, height 150.
QByteArray gifForRuling(int n) {
    std::vector<QColor> palette;
    for (int i = 0; i < 16; ++i)
        palette.push_back(QColor::fromHsv((n * 53 + i * 20) % 360, 120, 120 + i * 8));
    return gifPicture(200 + (n % 3) * 40, 150, palette,
                      [n](int x, int y) { return ((x / 20) + (y / 20) + n) % 16; });
}

QByteArray noPictureGif() {
    // A light grey card with a darker frame and a cross: no picture for this ruling.
    const std::vector<QColor> palette{QColor(236, 236, 236), QColor(150, 150, 150)};
    return gifPicture(160, 120, palette, [](int x, int y) {
        const bool frame = x < 3 || y < 3 || x >= 157 || y >= 117;
        // |x·120 − y·160| < 240 means x lies within 2 pixels of the diagonal y = x·3/4 of the 160
        // × 120 card. The second test mirrors x for the other diagonal.
        const bool cross = std::abs(x * 120 - y * 160) < 240 || std::abs((159 - x) * 120 - y * 160) < 240;
        return frame || cross ? 1 : 0;
    });
}

void writeBtb(SampleTree& tree) {
    tree.makeFolder(kFolder);
    // Fixed seed: the same scale always gives the same rulings, dates and pictures.
    std::mt19937 random(2026);
    // 300 rulings per scale unit; scale 100 gives 30 000.
    const int count = 300 * tree.scale;
    std::vector<QStringList> records;
    records.reserve(static_cast<size_t>(count));
    int pictures = 0;
    const QStringList tariffCodes = tariffSampleCodes();
    // Goods whose heading the sample tariff lacks are left out.
    std::vector<QString> codes;
    std::vector<size_t> usable;
    for (const Goods& g : kGoods) {
        codes.push_back(existingCode(s(g.code), tariffCodes));
        if (!codes.back().isEmpty())
            usable.push_back(codes.size() - 1);
    }
    // When no good maps to a tariff code, every good is used with its code exactly as written.
    if (usable.empty()) // no sample tariff: the codes as written
        for (size_t i = 0; i < std::size(kGoods); ++i) {
            codes[i] = s(kGoods[i].code);
            usable.push_back(i);
        }
    for (int n = 1; n <= count; ++n) {
        const size_t goodsIndex = usable[random() % usable.size()];
        const Goods& g = kGoods[goodsIndex];
        const int office = kOfficeCodes[random() % std::size(kOfficeCodes)];
        // Half of the rulings from the last six years (in force unless repealed), half older.
        const int firstYear = random() % 2 ? 2020 : 2000;
        // 2020 + random % 7 gives 2020–2026; 2000 + random % 27 gives 2000–2026. Days stop at 28
        // so every month is valid.
        QDate issued(firstYear + static_cast<int>(random() % static_cast<unsigned>(2027 - firstYear)),
                     1 + static_cast<int>(random() % 12), 1 + static_cast<int>(random() % 28));
        // No ruling is younger than the installed data (12.03.2026).
        if (issued > QDate(2026, 3, 12))
            issued = issued.addYears(-1);
        const int year = issued.year();
        const QString ref = reference(n, office, year, random);
        const int roll = static_cast<int>(random() % 100);
        // roll 0–4 (5 %) gives "Mülga", 5–7 (3 %) gives "GK9/5a", and the rest leave the status
        // empty.
        const QString status = roll < 5 ? s("Mülga") : roll < 8 ? QStringLiteral("GK9/5a") : QString();
        const bool longer = random() % 4 == 0;
        const QString basis = s(kBases[random() % std::size(kBases)]).arg(s(g.heading));
        // Six fields: reference, issue date as dd.MM.yyyy, tariff code, description, legal basis,
        // status.
        records.push_back({ref, issued.toString(QStringLiteral("dd.MM.yyyy")), codes[goodsIndex],
                           description(g, random, longer), basis, status});
        // Pictures for the first rulings only: the large trees are for timing searches.
        if (n <= 300 && ref.size() > 3) {
            // kind equals n % 5, the same selector as reference(), so picture rulings (kinds 0–2)
            // always have "TR.oo.yy.nnnn" references. mid(3) drops "TR." to give names such as
            // "34.08.0012.jpg". Kinds 3 and 4 get no picture.
            const int kind = n % 5;
            if (kind == 0 || kind == 1)
                tree.writeRaw(kFolder + ref.mid(3) + QStringLiteral(".jpg"), jpegPicture(n)), ++pictures;
            else if (kind == 2)
                tree.writeRaw(kFolder + ref.mid(3) + QStringLiteral(".gif"), gifForRuling(n)), ++pictures;
        }
    }
    tree.writeRecords(kFolder + QStringLiteral("Btbler.dll"), records);
    // The shared card used when a ruling has no picture of its own.
    tree.writeRaw(kFolder + QStringLiteral("Resimsiz.gif"), noPictureGif());
    // The EU information page goes through the tree's RTF document writer although the name ends
    // in ".doc".
    tree.writeRtfDocument(
        kFolder + QStringLiteral("Ab.doc"), s("Avrupa Birliği Bağlayıcı Tarife Bilgileri"),
        {s("Avrupa Birliği üye devletlerinin gümrük idarelerince verilen bağlayıcı tarife "
           "bilgileri (EBTI), Avrupa Komisyonunun resmi BTB veri tabanından sorgulanabilir."),
         s("Sorgulamada eşyanın tanımı, Kombine Nomenklatür kodu, BTB numarası ve geçerlilik "
           "tarihleri kullanılabilir. Türkiye'de verilen BTB'ler bu veri tabanında yer almaz.")});
}

} // namespace

VELORA_SAMPLE_PART(btb, writeBtb);

} // namespace velora::sample
