// The yearly risk criteria and duty rate files (import and export risk, the regime decision's
// rates, the legal rates of Law No. 474), the user's declaration archives and the documents the
// records point at. Chapter 01 codes and duty rates come from the 2026 Turkish tariff schedule
// conversion in ../shared/realdata/tgtc_2026_ch01.csv (yusufarbc/yapay-zeka-gtip-tespiti, MIT)
// when it is at hand; a few of its rows are built in otherwise.
#include "sample_data.h"

#include "platform/workbook.h"

#include <QDate>
#include <QFile>
#include <random>

using namespace Qt::Literals::StringLiterals;

namespace velora::sample {
namespace {

// One tariff line. Codes of equal dotted width sort lexically in numeric order, which writeRisk
// relies on when it sorts.
struct Position {
    QString code;        // dotted, twelve digits
    QString description; // with its dash levels
    QString rate;        // customs duty in percent ("" for text rows)
};

// Twelve-digit positions of chapter 01 with their duty rates.
std::vector<Position> chapter01() {
    std::vector<Position> out;
    // realDataPath may return an empty name when the file is not at hand. The check below then
    // skips reading altogether.
    QFile f(SampleTree::realDataPath(u"tgtc_2026_ch01.csv"_s));
    if (!f.fileName().isEmpty() && f.open(QIODevice::ReadOnly)) {
        const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
        // Starts at 1 to skip the header row.
        for (qsizetype i = 1; i < lines.size(); ++i) {
            // gtip_code,digits,chapter,heading,description,unit,tax_rate,...
            QStringList fields;
            // This is a minimal CSV split. A quote toggles quoted mode and is dropped, and commas
            // inside quotes stay in the field. For example, a,"b,c",d gives a | b,c | d. trimmed()
            // also removes the '\r' of CRLF lines.
            QString field;
            bool quoted = false;
            for (QChar c : lines[i].trimmed()) {
                if (c == u'"')
                    quoted = !quoted;
                else if (c == u',' && !quoted)
                    fields << field, field.clear();
                else
                    field += c;
            }
            fields << field;
            // Keeps only rows whose digit count is "12", taking the code from field 0, the
            // description from 4 and the rate from 6. Shorter rows are ignored.
            if (fields.size() >= 7 && fields[1] == u"12")
                out.push_back({fields[0], fields[4], fields[6]});
        }
    }
    // Reached when the file is absent or yields no twelve-digit row. Rates here use the file's
    // whole-number form.
    if (out.empty()) {
        out = {{u"0101.21.00.00.00"_s, u"- - Damızlıklar"_s, u"10"_s},
               {u"0101.29.10.00.00"_s, u"- - - Kesimlik atlar"_s, u"35"_s},
               {u"0101.29.90.00.00"_s, u"- - - Diğerleri"_s, u"35"_s},
               {u"0101.30.00.10.00"_s, u"- - Damızlıklar"_s, u"10"_s},
               {u"0101.30.00.90.00"_s, u"- - Diğerleri"_s, u"35"_s},
               {u"0102.21.10.00.00"_s, u"- - - Düveler (doğurmamış dişi sığırlar)"_s, u"10"_s},
               {u"0102.21.30.00.00"_s, u"- - - İnekler"_s, u"10"_s},
               {u"0102.29.10.00.00"_s, u"- - - - Ağırlığı 80 kg.ı geçmeyenler"_s, u"150"_s},
               {u"0103.10.00.00.00"_s, u"- Saf yetiştirilmiş damızlık hayvanlar"_s, u"0"_s},
               {u"0104.10.10.00.00"_s, u"- - Saf yetiştirilmiş damızlık hayvanlar"_s, u"0"_s},
               {u"0105.11.11.00.00"_s, u"- - - - Yumurta tavukları"_s, u"0"_s}};
    }
    return out;
}

// Positions of chapters 22, 84 and 85 as they stand in the current schedule.
const std::vector<Position>& otherChapters() {
    // Built once on first call. Rates use a decimal comma, for example "19,3".
    static const std::vector<Position> list = {
        {u"2201.10.11.00.00"_s, u"- - - Tabii maden suları (gazsız)"_s, u"19,3"_s},
        {u"2202.10.00.00.00"_s, u"- İlave şeker veya tatlandırıcı katılmış sular"_s, u"19,3"_s},
        {u"2203.00.01.00.00"_s, u"- - Şişe içinde olanlar (bira)"_s, u"102,8"_s},
        {u"2204.21.09.00.00"_s, u"- - - - Diğerleri (şarap)"_s, u"70"_s},
        {u"2208.30.11.00.00"_s, u"- - - - Burbon viski"_s, u"100"_s},
        {u"8415.10.10.00.00"_s, u"- - Tek parça halinde olanlar (klima cihazları)"_s, u"2,2"_s},
        {u"8418.10.20.00.00"_s, u"- - - Hacmi 340 litreyi geçenler"_s, u"1,9"_s},
        {u"8450.11.11.00.00"_s, u"- - - - Önden yüklemeli olanlar"_s, u"2,7"_s},
        {u"8471.30.00.00.00"_s,
         u"- Taşınabilir otomatik bilgi işlem makinaları (ağırlığı 10 kg.ı geçmeyen)"_s, u"0"_s},
        {u"8471.41.00.00.00"_s, u"- - Aynı muhafaza içinde en az bir merkezi işlem birimi içerenler"_s,
         u"0"_s},
        {u"8471.50.00.00.00"_s, u"- İşlem üniteleri"_s, u"0"_s},
        {u"8471.60.70.00.00"_s, u"- - - Diğerleri (giriş veya çıkış üniteleri)"_s, u"0"_s},
        {u"8501.10.10.00.00"_s, u"- - Senkron motorlar (çıkış gücü 18 W.ı geçmeyen)"_s, u"2,7"_s},
        {u"8504.40.30.00.00"_s, u"- - - Telekomünikasyon cihazları için statik konvertisörler"_s, u"0"_s},
        {u"8507.60.00.00.00"_s, u"- Lityum iyon akümülatörler"_s, u"2,7"_s},
        {u"8516.50.00.00.00"_s, u"- Mikro dalga fırınlar"_s, u"5"_s},
        {u"8517.13.00.00.00"_s, u"- - Akıllı telefonlar"_s, u"0"_s},
        {u"8517.14.00.00.00"_s, u"- - Diğer telefonlar"_s, u"0"_s},
        {u"8528.72.40.00.00"_s, u"- - - Ekranı tümleşik olanlar (televizyon alıcıları)"_s, u"14"_s},
    };
    return list;
}

// import and exportSide choose which yearly file receives the criterion's records. When both are
// true, the same record goes into both files.
struct Criterion {
    const char* name;
    const char* subject;
    bool import;
    bool exportSide;
    const char* chapters; // the chapters it concerns ("01 22"), "" for every chapter
};

// Order matters: each criterion in turn draws from the year's shared random sequence, and its
// index k picks the reference file. Reordering changes every generated record.
const Criterion kCriteria[] = {
    {"Gözetim Uygulaması", "ithalatta gözetim belgesi aranır; birim kıymet sınırının altındaki beyanlarda",
     true, false, "84 85"},
    {"Veteriner Sağlık Sertifikası",
     "Tarım ve Orman Bakanlığı kontrolüne tabidir; canlı hayvanlarda sağlık sertifikası", true, true, "01"},
    {"ÖTV (IV) Sayılı Liste", "özel tüketim vergisi (IV) sayılı listede yer alır; vergi tutarı", true, false,
     "84 85"},
    {"ÖTV (III) Sayılı Liste", "alkollü içkiler özel tüketim vergisi (III) sayılı listede yer alır", true,
     false, "22"},
    // Live animals carry the reduced rate: the general rate concerns drinks and machines here.
    {"KDV Oranı %20", "katma değer vergisi genel oranda uygulanır; indirimli oran listesinde yer almayan",
     true, false, "22 84 85"},
    {"TAREKS Ürün Güvenliği",
     "TAREKS üzerinden ürün güvenliği denetimine tabidir; CE işareti ve uygunluk beyanı", true, false,
     "84 85"},
    {"BTK Kayıt Uygulaması", "Bilgi Teknolojileri ve İletişim Kurumu kaydı; IMEI numaraları", true, false,
     "85"},
    {"İlave Gümrük Vergisi", "İthalat Rejimi Kararı eki III sayılı listede ilave gümrük vergisi öngörülür",
     true, false, "84 85 22"},
    {"Bandrol Uygulaması", "alkollü içkilerde bandrol ücreti ve Tütün ve Alkol Dairesi kontrol belgesi", true,
     false, "22"},
    {"Menşe İspat Belgesi",
     "tercihli tarifeden yararlanmak için menşe ispat belgesi (A.TR, EUR.1) ibraz edilir", true, true, ""},
    {"İhracı Kayda Bağlı Eşya", "ihracı kayda bağlı mallar listesinde yer alır; ihracatçı birlikleri onayı",
     false, true, "01 22"},
    {"Ön İzne Bağlı İhracat", "ihracı ön izne bağlı mallar tablosunda yer alır; ilgili kurum izni", false,
     true, "01"},
};

// Builds three parts: a CRLF-ended line with the year and subject, then 2 to 5 random closing
// sentences separated by spaces, then a tab-led line citing a communiqué. For year 2026 and n = 5,
// that gives three sentences and "2025/15 sayılı Tebliğ."
QString noteText(const Criterion& c, int year, int n, std::mt19937& random) {
    static const QString tails[] = {
        u"Beyanname muayene memurunca belge kontrolü yapılmadan işlem tamamlanmaz."_s,
        u"Eksik belge ile yapılan beyanlarda 4458 sayılı Kanunun 241 inci maddesi uygulanır."_s,
        u"Elektronik ortamda düzenlenen belgeler BİLGE sisteminde kontrol edilir."_s,
        u"Belgenin aslı dosyada saklanır; fotokopi ile işlem yapılmaz."_s,
        u"Tereddüt halinde Gümrükler Genel Müdürlüğünün görüşü alınır."_s};
    QString note =
        QString::number(year) + u" yılı uygulaması: "_s + QString::fromUtf8(c.subject) + u".\r\n"_s;
    // n is the round, so the sentence count cycles 2, 3, 4, 5.
    const int sentences = 2 + n % 4;
    for (int i = 0; i < sentences; ++i)
        note += tails[random() % std::size(tails)] + (i + 1 < sentences ? u" "_s : u"\r\n"_s);
    note += u"\tİlgili düzenleme: "_s + QString::number(year - 1) + u'/' + QString::number(10 + n % 40) +
            u" sayılı Tebliğ."_s;
    return note;
}

// Code lines of a criterion: some broad (heading, subheading, "Tüm Alt Pozisyonlar"), some
// twelve-digit; every one a position of the criterion's own chapters (`candidates`).
QStringList codeLines(const std::vector<Position>& positions, const std::vector<size_t>& candidates,
                      size_t first, int count, std::mt19937& random) {
    QStringList lines;
    for (int i = 0; i < count; ++i) {
        // Takes count consecutive candidates from first, wrapping around. With three candidates,
        // first = 2 and count = 3, it uses candidates 2, 0, 1.
        const Position& p = positions[candidates[(first + static_cast<size_t>(i)) % candidates.size()]];
        // Choosing the form for "0101.21.00.00.00": case 0 gives "01.01, ", case 1 gives
        // "0101.21,", and case 2 gives "0101.21.00," plus the description. Cases 3 and 4 give the
        // full code, so the full form is twice as likely as each of the others.
        switch (random() % 5) {
        case 0:
            lines << p.code.left(2) + u'.' + p.code.mid(2, 2) + u", "_s; // heading form, every position below
            break;
        case 1:
            lines << p.code.left(7) + u","_s; // subheading with a blank description
            break;
        case 2:
            lines << p.code.left(10) + u","_s + p.description;
            break;
        default:
            lines << p.code + u","_s + p.description;
        }
    }
    return lines;
}

// The legal rate of a code in a year: fixed by the code and the year, the same in every record.
QString legalRate(const QString& code, int year) {
    // Unsigned, so the hash wraps as defined; the rates are those the signed form gave.
    quint32 sum = quint32(year);
    for (QChar c : code)
        sum = sum * 31 + c.unicode();
    // The hash starts at the year and multiplies by 31 per UTF-16 unit. The top bit is masked off
    // before the modulo, so the rate always lies between 10 and 49.
    return QString::number(10 + (sum & 0x7fffffff) % 40);
}

// Six fields in fixed order: "1", the name, the code lines joined by CRLF, the note, the reference
// path and "0".
QStringList riskRecord(const QString& name, const QStringList& lines, const QString& note,
                       const QString& ref) {
    return {u"1"_s, name, lines.join(u"\r\n"_s), note, ref, u"0"_s};
}

// Writes four files for one year: import risk, export risk, regime rates and legal rates.
void writeYear(SampleTree& tree, int year, const std::vector<Position>& positions) {
    // Seeded by the year, so a year's files repeat from run to run. The first six rounds come out
    // the same at any scale because draws happen in the same order.
    std::mt19937 random(static_cast<unsigned>(year));
    const QString y = QString::number(year);
    const QString yy = y.right(2);
    // Years after 2014 use the longer file stems ("Risk ithalati", "VergiRejimi"). 2014 and
    // earlier keep the short ones.
    const bool newStems = year > 2014;
    // Uses the two-digit year, for example 2026 gives "26Fasıl.dll".
    const QString tariffRef = u"Dosyalar\\Tarife ve İzahname\\Tarife\\"_s + yy + u"Fasıl.dll"_s;
    const QString btbRef = u"Dosyalar\\Tarife ve İzahname\\BTB Listesi.doc"_s;
    const QString restricted = u"Dosyalar\\Risk\\Risk Profili Yazısı HÖ.doc"_s;
    const QString refs[] = {u"Dosyalar\\Risk\\Gözetim Tebliği.doc"_s, btbRef, tariffRef,
                            u"Dosyalar\\Risk\\ÖTV Listesi.xls"_s, u"Dosyalar\\Risk\\Kontrol Listesi.doc"_s};

    std::vector<QStringList> importRisk, exportRisk;
    // Six rounds per scale unit, each emitting one record per criterion.
    const int rounds = 6 * tree.scale;
    for (int round = 0; round < rounds; ++round) {
        for (size_t k = 0; k < std::size(kCriteria); ++k) {
            const Criterion& c = kCriteria[k];
            // A position of one of the criterion's chapters.
            std::vector<size_t> candidates;
            // A position qualifies when its first two code characters appear in the criterion's
            // space-separated chapter list. An empty list accepts every position.
            for (size_t i = 0; i < positions.size(); ++i)
                if (QString::fromUtf8(c.chapters).isEmpty() ||
                    QString::fromUtf8(c.chapters).split(u' ').contains(positions[i].code.left(2)))
                    candidates.push_back(i);
            const size_t first = random() % candidates.size();
            const QStringList lines =
                codeLines(positions, candidates, first, 1 + static_cast<int>(random() % 4), random);
            const QString note = noteText(c, year, round, random);
            // Rotates over the five references by criterion index plus round.
            const QString ref = refs[(k + static_cast<size_t>(round)) % std::size(refs)];
            if (c.import)
                importRisk.push_back(riskRecord(QString::fromUtf8(c.name), lines, note, ref));
            if (c.exportSide)
                exportRisk.push_back(riskRecord(QString::fromUtf8(c.name), lines, note, ref));
        }
        // Criteria every broker meets for chapter 01 and 84/85: fixed, so the sample always shows them.
        if (round == 0) {
            importRisk.push_back(riskRecord(
                u"Hizmete Özel Risk Profili"_s,
                {u"0101.21,Damızlık atlar"_s, u"0101.21.00,"_s, u"0101.21.00.00.00,- - Damızlıklar"_s},
                u"Bu pozisyonda beyan edilen eşyada fiziki muayene ve numune alınması "
                u"öngörülmüştür.\r\nRisk profili gümrük idaresince güncellenir."_s,
                restricted));
            // The year is embedded in the description of the first code line.
            importRisk.push_back(riskRecord(u"İlave Gümrük Vergisi (R.G.)"_s,
                                            {u"8471.30,"_s + y + u" tarihli R.G. ile değişik ek listeler"_s,
                                             u"8517.13.00.00.00,- - Akıllı telefonlar"_s},
                                            u"İthalat Rejimi Kararında değişiklik yapılmasına dair karar."_s,
                                            tariffRef));
            importRisk.push_back(
                riskRecord(u"Tarım ve Orman Bakanlığı Kontrolü"_s, {u"01.01, "_s, u"0102,"_s},
                           u"Canlı hayvan ithalatında veteriner kontrol belgesi aranır."_s, btbRef));
            exportRisk.push_back(
                riskRecord(u"İhracı Yasak Mallar"_s, {u"0101.29,Kesimlik atlar"_s},
                           u"İhracı yasak ve ön izne bağlı mallara ilişkin tebliğ."_s,
                           u"Dosyalar\\İhracat\\İhracı Yasak ve Ön İzne Bağlı Mallara İlişkin Tebliğ "
                           u"96-31.doc"_s));
        }
    }
    tree.writeRecords((newStems ? u"Risk ithalati"_s : u"Risk ithalat"_s) + y + u".dll"_s, importRisk);
    tree.writeRecords(u"Risk ihracat"_s + y + u".dll"_s, exportRisk);

    // Rates: one record per heading, the regime decision's note; footnotes and Gazette lines.
    std::vector<QStringList> rates, legal;
    // Rate records are repeated scale times to give volume. The legal file is filled only on copy
    // 0.
    for (int copy = 0; copy < tree.scale; ++copy) {
        QString heading;
        QStringList lines;
        // Emits the collected lines of one heading as a single rate record, then clears them. Only
        // heading 8471 gets the tariff reference. The empty check skips the first call, made while
        // heading is still "".
        auto flush = [&] {
            if (lines.isEmpty())
                return;
            const QString note = y + u" Yılı İthalat Rejimi Kararı eki I sayılı liste (R.G. 31.12."_s +
                                 QString::number(year - 1) +
                                 u").\r\nAB ve EFTA menşeli eşyada II sayılı liste "
                                 u"uygulanır.\r\n\tAçıklama: oranlar yüzde olarak verilmiştir."_s;
            rates.push_back(
                {lines.join(u"\r\n"_s), note, heading == u"8471"_s ? tariffRef : QString(), u"0"_s});
            // One legal rate per code and year: the Gazette lines name no goods, and the copies
            // that give benchmarks their volume repeat the regime rates only.
            QStringList legalLines;
            // Skips Gazette lines, the ones whose text after the first ';' starts with "R.G. ".
            // Each other line becomes "code;Kanuni vergi %NN".
            for (const QString& l : lines)
                if (!l.section(u';', 1).startsWith(u"R.G. "_s))
                    legalLines << l.section(u';', 0, 0) + u";Kanuni vergi %"_s +
                                      legalRate(l.section(u';', 0, 0), year);
            if (copy == 0)
                legal.push_back(
                    {legalLines.join(u"\r\n"_s), u"474 Sayılı Gümrük Tarifesi Kanunu."_s, QString(), u"0"_s});
            lines.clear();
        };
        for (size_t i = 0; i < positions.size(); ++i) {
            const Position& p = positions[i];
            // Works because positions arrive sorted by code, so each four-digit heading forms one
            // contiguous run. A new prefix flushes the previous run.
            if (p.code.left(4) != heading) {
                flush();
                heading = p.code.left(4);
            }
            QString rate = p.rate.isEmpty() ? u"0"_s : p.rate;
            QString marker;
            // The footnote markers "(a)" and "( b )" are spaced differently.
            if (p.code.startsWith(u"8471"))
                marker = u" (a)"_s;
            else if (p.code.startsWith(u"8507"))
                marker = u" ( b )"_s;
            lines << p.code + u";"_s + p.description + u"\t%"_s + rate + marker;
            // Positions at index 3, 10, 17 and so on get an extra Gazette line. For 2026 that line
            // reads "R.G. 2026/32026 ile değişik".
            if (i % 7 == 3)
                lines << p.code + u";R.G. "_s + y + u'/' + QString::number(30000 + year) + u" ile değişik"_s;
        }
        // Flushes the last heading, which no prefix change would otherwise trigger.
        flush();
    }
    tree.writeRecords((newStems ? u"VergiRejimi"_s : u"VergiRejim"_s) + y + u".dll"_s, rates);
    tree.writeRecords(u"KanuniVergi"_s + y + u".dll"_s, legal);
}

// Six fields are filled, then empty strings pad the record to the given field count. For n = 2 the
// record has "BYN-2024002", "2025-03" and amount 1074. A count below six leaves all six in place.
QStringList archiveRecord(const QString& code, int fields, int n) {
    QStringList r{code,
                  u"BYN-"_s + QString::number(2024000 + n),
                  u"2025-0"_s + QString::number(1 + n % 9),
                  u"Almanya"_s,
                  u"EUR"_s,
                  QString::number(1000 + 37 * n)};
    while (r.size() < fields)
        r << QString();
    return r;
}

void writeRisk(SampleTree& tree) {
    // Merges both sources and sorts by code, so writeYear can group positions by heading.
    std::vector<Position> positions = chapter01();
    for (const Position& p : otherChapters())
        positions.push_back(p);
    std::sort(positions.begin(), positions.end(),
              [](const Position& a, const Position& b) { return a.code < b.code; });

    // The current year is added when missing, so the set of files written depends on the date of
    // the run.
    QList<int> years{2005, 2006, 2010, 2014, 2015, 2020, 2025, 2026};
    const int now = QDate::currentDate().year();
    if (!years.contains(now))
        years << now;
    for (int year : years)
        writeYear(tree, year, positions);

    tree.writeRecords(u"kiymetithalat.dll"_s, {archiveRecord(u"0101.21.00.00.00"_s, 16, 1),
                                               archiveRecord(u"8471.30.00.00.00"_s, 16, 2)});
    // This archive's record has 15 fields, one fewer than the other two archives.
    tree.writeRecords(u"kiymetithalat2.dll"_s, {archiveRecord(u"8517.13.00.00.00"_s, 15, 3)});
    tree.writeRecords(u"kiymetihracat.dll"_s, {archiveRecord(u"0101.29.90.00.00"_s, 16, 4)});

    const std::pair<QString, QString> documents[] = {
        {u"Dosyalar\\Risk\\Gözetim Tebliği.doc"_s, u"İthalatta Gözetim Uygulaması Tebliği"_s},
        {u"Dosyalar\\Risk\\Kontrol Listesi.doc"_s, u"Risk Kriterleri Kontrol Listesi"_s},
        {u"Dosyalar\\Risk\\Risk Profili Yazısı HÖ.doc"_s, u"Risk Profili (Hizmete Özel)"_s},
        {u"Dosyalar\\Tarife ve İzahname\\BTB Listesi.doc"_s, u"Bağlayıcı Tarife Bilgileri Listesi"_s},
        {u"Dosyalar\\Diğerleri\\Gecikme Faiz ve Zammının Yıllara göre oranları.doc"_s,
         u"Gecikme Faizi ve Zammı Oranları"_s},
        {u"Dosyalar\\İhracat\\İhracı Yasak ve Ön İzne Bağlı Mallara İlişkin Tebliğ 96-31.doc"_s,
         u"İhracı Yasak ve Ön İzne Bağlı Mallar (96/31)"_s},
        {u"Dosyalar\\Diğerleri\\Kaynak Kullanımını Destekleme Fonu Hakkında 6 Sayılı Tebliğ.doc"_s,
         u"KKDF Hakkında 6 Sayılı Tebliğ"_s},
        {u"Dosyalar\\Diğerleri\\Bandrol.Doc"_s, u"Bandrol Ücretleri"_s},
    };
    // Writes the documents that the records' reference paths point at.
    for (const auto& [path, title] : documents)
        tree.writeRtfDocument(
            path, title,
            {title, u"Bu belge örnek veri ağacının parçasıdır; gerçek mevzuat metni güncellemelerle "
                    u"gelir."_s});
    Workbook book;
    Worksheet& sheet = book.activeSheet();
    sheet.setText(1, 1, u"GTİP"_s);
    sheet.setText(1, 2, u"ÖTV Oranı"_s);
    sheet.setText(2, 1, u"2203.00"_s);
    sheet.setText(2, 2, u"%63"_s);
    // On failure, only the path is recorded in tree.errors.
    if (!writeXlsx(book, tree.fsPath(u"Dosyalar\\Risk\\ÖTV Listesi.xls"_s)).ok())
        tree.errors << u"Dosyalar\\Risk\\ÖTV Listesi.xls"_s;
}

} // namespace

VELORA_SAMPLE_PART(risk, writeRisk);

} // namespace velora::sample
