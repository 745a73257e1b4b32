// The six indexed collections: communiqués, circulars, decrees, foreign-trade legislation,
// administrative letters, regulation annexes and laws, with their category indexes (which the main
// menu reads too) and the documents their entries point at.
#include "sample_data.h"

#include "collections/list_text_order.h"
#include "platform/workbook.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace velora::sample {
namespace {

using namespace Qt::Literals::StringLiterals;

// Converts a UTF-16 literal; every name and subject table here stores char16_t literals.
QString s(const char16_t* text) {
    return QString::fromUtf16(text);
}

// Index files are plain lines (names without quotes), CR LF.
void writeIndex(SampleTree& tree, const QString& stored, const QStringList& names) {
    // Each name ends with CR LF, the last included. An empty list writes just "\r\n".
    tree.writeText(stored, names.join(u"\r\n"_s) + u"\r\n"_s);
}

QString twoDigits(int n) {
    // rightJustified pads but does not truncate: 7 gives "07", 123 stays "123".
    return QString::number(n).rightJustified(2, u'0');
}

// A small spreadsheet document (the tree's ".xls" files hold xlsx content).
void writeSheet(SampleTree& tree, const QString& stored, const QString& title, const QStringList& lines) {
    // Title in row 1, column 1. Each line goes from row 3 on, so row 2 stays blank, and is split
    // on '|' into one cell per column.
    Workbook book;
    Worksheet& sheet = book.activeSheet();
    sheet.setText(1, 1, title);
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList cells = lines[i].split(u'|');
        for (int c = 0; c < cells.size(); ++c)
            sheet.setText(i + 3, c + 1, cells[c]);
    }
    const QString path = tree.fsPath(stored);
    // The parent folder is created first, and the stored path is mapped to a file-system path by
    // the tree.
    QDir().mkpath(QFileInfo(path).absolutePath());
    const Result<bool> written = writeXlsx(book, path);
    // A successful write counts towards filesWritten. A failure is recorded in errors and does not
    // stop the remaining files.
    if (written.ok())
        ++tree.filesWritten;
    else
        tree.errors << u"cannot write "_s + path;
}

// Body text of a sample document.
QStringList documentBody(const QString& kind, const QString& subject, const QString& when) {
    // Five paragraphs: the kind with its date or number, the subject line, and three numbered
    // clauses, the first naming the subject in lower case.
    return {kind + u" — "_s + when, u"Konu: "_s + subject,
            u"1. Bu düzenlemenin amacı, "_s + subject.toLower() +
                u" ile ilgili usul ve esasları belirlemektir."_s,
            u"2. Gümrük idarelerince yapılacak işlemlerde 4458 sayılı Gümrük Kanunu ve Gümrük "
            u"Yönetmeliği hükümleri saklıdır."_s,
            u"3. Bilgilerinizi ve gereğini rica ederim."_s};
}

// Entries beyond the hand-written ones at larger scales: the same documents under later dates.
QString variant(const QString& subject, int round) {
    // Round 0 keeps the subject. Round 2 gives "Subject (Değişiklik 2)", so larger scales list
    // more entries with distinct titles.
    return round == 0 ? subject : subject + u" (Değişiklik "_s + QString::number(round) + u")"_s;
}

// ---- Teblig: "Dosyalar\Diğer Tebliğler\Teblig\" -------------------------------------------------

struct TebligCategory {
    const char16_t* name;
    const char16_t* folder; // documents under "Dosyalar\Diğer Tebliğler\"
    // One record and, in round 0, one document per subject, in this order.
    std::vector<const char16_t*> subjects;
};

void writeTeblig(SampleTree& tree) {
    const QString dir = s(u"Dosyalar\\Diğer Tebliğler\\Teblig\\");
    const std::vector<TebligCategory> categories = {
        {u"İthalat Tebliğleri (Gözetim,Kota,Damping Hariç)",
         u"İthalat",
         {u"İthalat Rejimi Kararına Ek Karar Uyarınca Uygulanacak Tebliğ",
          u"Bazı Tarım Ürünlerinin İthaline İlişkin Tebliğ",
          u"Kullanılmış veya Yenileştirilmiş Eşya İthalatına İlişkin Tebliğ",
          u"Serbest Dolaşıma Giriş Rejimine İlişkin Tebliğ (Mülga)",
          u"Tekstil Ürünleri İthalatında Etiket Denetimi Tebliği", u"Motorlu Kara Taşıtları İthalatı Tebliği",
          u"Tıbbi Cihaz İthalatı Denetimi Tebliği",
          u"İthalatta Ürün Güvenliği Denetimi Tebliği (Ürün Güvenliği ve Denetimi: 2010/9)"}},
        {u"Gözetim, Kota ve Damping Tebliğleri",
         u"Gözetim",
         {u"İthalatta Gözetim Uygulanmasına İlişkin Tebliğ",
          u"Çin Halk Cumhuriyeti Menşeli Bisiklet İthalatında Damping Soruşturması",
          u"Hazır Giyim İthalatında Ek Mali Yükümlülük Tebliği",
          u"İthalatta Haksız Rekabetin Önlenmesine İlişkin Tebliğ (MÜLGA)",
          u"Tarife Kontenjanı Uygulanmasına İlişkin Tebliğ", u"Demir Çelik Ürünlerinde Gözetim Tebliği"}},
        {u"Gümrük Genel Tebliğleri",
         u"Gümrük",
         {u"Gümrük Genel Tebliği (Gümrük İşlemleri)", u"Gümrük Genel Tebliği (Antrepo Rejimi)",
          u"Gümrük Genel Tebliği (Transit Rejimi)", u"Gümrük Genel Tebliği (Kıymet)",
          u"Gümrük Genel Tebliği (Yetkilendirilmiş Yükümlü Sertifikası)",
          u"Gümrük Genel Tebliği (Geçici İthalat) - Mülga",
          u"Gümrük Genel Tebliği (Basitleştirilmiş Usuller)",
          u"Gümrük Genel Tebliği (Posta ve Hızlı Kargo Taşımacılığı)"}},
        {u"KDV Genel Tebliğleri ve Sirküleri",
         u"KDV",
         {u"Katma Değer Vergisi Genel Uygulama Tebliği", u"İthalatta KDV İstisnası Uygulaması Sirküleri",
          u"Dahilde İşleme Rejiminde KDV Teminatı Tebliği", u"KDV Genel Tebliği (Seri No: 117) (Mülga)",
          u"Gümrük Antrepolarında KDV Uygulaması Sirküleri"}},
        {u"ÖTV Genel Tebliğleri ve Sirküleri",
         u"ÖTV",
         {u"Özel Tüketim Vergisi Genel Tebliği", u"(II) Sayılı Liste Uygulaması Tebliği",
          u"Akaryakıt İthalatında ÖTV Uygulaması Sirküleri", u"ÖTV Genel Tebliği (Seri No: 8) (Mülga)",
          u"(IV) Sayılı Liste Mallarında İhracat İstisnası Tebliği"}},
        {u"İhracat Tebliğleri",
         u"İhracat",
         {u"İhracat Rejimi Kararına İlişkin Tebliğ", u"Kayda Bağlı İhracata İlişkin Tebliğ",
          u"İhracı Yasak ve Ön İzne Bağlı Mallara İlişkin Tebliğ",
          u"Bedelsiz İhracata İlişkin Tebliğ (Mülga)", u"Konsinye İhracata İlişkin Tebliğ",
          u"Elektronik Ticaret Yoluyla İhracat Tebliği"}},
        {u"Dahilde İşleme Rejimi Tebliğleri",
         u"Dahilde",
         {u"Dahilde İşleme Rejimi Tebliği (İhracat: 2006/12)", u"Dahilde İşleme İzin Belgesi Tebliği",
          u"Eşdeğer Eşya Kullanımına İlişkin Tebliğ", u"Dahilde İşleme Rejimi Tebliği (2005/3) (Mülga)"}},
    };

    // The index lists categories in table order, one line per category; each category's records go
    // to "<name>.dll".
    QStringList names;
    for (const TebligCategory& category : categories)
        names << s(category.name);
    writeIndex(tree, dir + u"index.dll"_s, names);

    for (const TebligCategory& category : categories) {
        std::vector<QStringList> records;
        const QString folder = u"Dosyalar\\Diğer Tebliğler\\"_s + s(category.folder) + u"\\"_s;
        const int base = int(category.subjects.size());
        // One pass over all subjects per scale unit. Paths do not depend on round, so later
        // rounds' records point at the round-0 documents.
        for (int round = 0; round < tree.scale; ++round) {
            for (int i = 0; i < base; ++i) {
                // 2004 + (i·3 + round) % 20 stays within 2004–2023; i = 2, round = 1 gives 2011.
                const int year = 2004 + (i * 3 + round) % 20;
                // The number after the slash keeps counting across rounds. With 8 subjects, i = 2
                // in round 1 gives 2011/11.
                const QString series = QString::number(year) + u'/' + QString::number(i + 1 + round * base);
                // The first sheet-like communiqué of each category is a spreadsheet.
                const bool sheet = i == 1;
                // Only i == 1 is a spreadsheet. In "İthalat" that is "Dosyalar\Diğer
                // Tebliğler\İthalat\İthalat-2.xls"; the others are "-n.doc".
                const QString path = folder + s(category.folder) + u"-"_s + QString::number(i + 1) +
                                     (sheet ? u".xls"_s : u".doc"_s);
                const QString subject = variant(s(category.subjects[size_t(i)]), round);
                records.push_back({series, subject, path});
                // Later rounds only add records; their files already exist from round 0.
                if (round > 0)
                    continue;
                if (sheet)
                    writeSheet(tree, path, subject,
                               {u"GTİP|Eşya Tanımı|Oran (%)"_s, u"0101.21.00.00.00|Safkan damızlık atlar|0"_s,
                                u"0402.10.11.00.00|Süt tozu (1,5 kg'ı geçmeyen)|130"_s,
                                u"8703.23.19.00.11|Binek otomobilleri (1500-3000 cm3)|10"_s});
                else
                    tree.writeRtfDocument(path, subject,
                                          documentBody(u"Tebliğ"_s, subject, u"Seri No: "_s + series));
            }
        }
        tree.writeRecords(dir + s(category.name) + u".dll"_s, records);
    }
}

// ---- Genelge: "Dosyalar\Genelgeler\Genelgeler\" -----------------------------------------------

void writeGenelge(SampleTree& tree) {
    const QString dir = s(u"Dosyalar\\Genelgeler\\Genelgeler\\");
    // The code is both the subfolder and the file prefix, e.g. "GGM\GGM-3.doc".
    struct Category {
        const char16_t* name;
        const char16_t* code;
        std::vector<const char16_t*> subjects;
    };
    const std::vector<Category> categories = {
        {u"Gümrükler Genel Müdürlüğü",
         u"GGM",
         {u"Özet beyan ve geçici depolama işlemleri", u"Serbest dolaşıma giriş beyannamelerinin kontrolü",
          u"Antrepo beyannamelerinde teminat uygulaması", u"Tarife kontenjanı uygulamaları (Mülga)",
          u"Yolcu beraberi eşya işlemleri", u"Elektronik imza uygulaması"}},
        {u"Gümrük Kontrol Genel Müdürlüğü",
         u"GKGM",
         {u"Kıymet beyanı ve gümrük kıymetinin tespiti", u"Sonradan kontrol uygulamaları",
          u"Onaylanmış kişi statüsü", u"Risk analizine dayalı denetim (MÜLGA)"}},
        {u"Risk Yönetimi ve Kontrol Genel Müdürlüğü",
         u"RYKGM",
         {u"Risk profillerinin oluşturulması", u"Kırmızı hat muayene oranları",
          u"Fiziki muayene raporlarının düzenlenmesi"}},
        {u"Tasfiye Hizmetleri Genel Müdürlüğü",
         u"THGM",
         {u"Tasfiyelik eşyanın satış usulleri", u"Eşyanın imhası ve tutanak düzenlenmesi",
          u"Tasfiye işletme müdürlüklerinin çalışma esasları (Mülga)"}},
        {u"Gümrük Muhafaza Genel Müdürlüğü",
         u"GMGM",
         {u"Kaçakçılıkla mücadelede X-Ray cihazlarının kullanımı", u"Araç takip sistemi uygulaması",
          u"Narkotik dedektör köpeklerinin görevlendirilmesi"}},
    };
    QStringList names;
    for (const Category& c : categories)
        names << s(c.name);
    writeIndex(tree, dir + u"index.dll"_s, names);
    for (const Category& category : categories) {
        std::vector<QStringList> records;
        const int base = int(category.subjects.size());
        for (int round = 0; round < tree.scale; ++round) {
            for (int i = 0; i < base; ++i) {
                // 2024 − (i·2 + round) % 18 stays within 2007–2024.
                const int year = 2024 - (i * 2 + round) % 18;
                // Numbers run 1–60. i = 3, round = 2 gives 1 + (21 + 6) % 60 = 28.
                const QString number = QString::number(1 + (i * 7 + round * 3) % 60);
                const QString relative = s(category.code) + u"\\"_s + s(category.code) + u"-"_s +
                                         QString::number(i + 1) + u".doc"_s;
                const QString subject = variant(s(category.subjects[size_t(i)]), round);
                // The record keeps the path relative to "Dosyalar\Genelgeler\", while the document
                // is written under that prefix.
                records.push_back({QString::number(year), number, subject, relative});
                if (round == 0)
                    tree.writeRtfDocument(
                        u"Dosyalar\\Genelgeler\\"_s + relative, subject,
                        documentBody(u"Genelge"_s, subject, QString::number(year) + u"/"_s + number));
            }
        }
        tree.writeRecords(dir + s(category.name) + u".dll"_s, records);
    }
}

// ---- Khk: "Dosyalar\Diğerleri\Bkk\" -------------------------------------------------------------

void writeKhk(SampleTree& tree) {
    const QString dir = s(u"Dosyalar\\Diğerleri\\Bkk\\");
    struct Entry {
        int year;
        const char16_t* number; // "0" or empty: no number ("Bila")
        const char16_t* subject;
    };
    struct Category {
        const char16_t* name;
        const char16_t* folder;
        std::vector<Entry> entries;
    };
    const std::vector<Category> categories = {
        {u"Kanun Hükmünde Kararnameler",
         u"KHK",
         {{2011, u"640", u"Gümrük ve Ticaret Bakanlığının Teşkilat ve Görevleri Hakkında KHK"},
          {1994, u"485", u"Gümrük Müsteşarlığının Teşkilat ve Görevleri Hakkında KHK (Mülga)"},
          {1984, u"0", u"Dış Ticaret Müsteşarlığı Kuruluş KHK"},
          {2011, u"659", u"Genel Bütçe Kapsamındaki Kamu İdarelerinde Hukuk Hizmetleri KHK"}}},
        {u"Tüzükler",
         u"Tüzük",
         {{1976, u"7/12345", u"Gümrük Kanunu Uygulama Tüzüğü (Mülga)"},
          {1932, u"", u"Kaçakçılık Tüzüğü"},
          {1958, u"4/10502", u"Eşya Fihristi Tüzüğü"}}},
        {u"Bakanlar Kurulu Kararları",
         u"BKK",
         {{2009, u"2009/15481", u"Gümrük Kanununun Bazı Maddelerinin Uygulanmasına İlişkin Karar"},
          {2005, u"2005/9495", u"İthalat Rejimi Kararı"},
          {1995, u"95/7606", u"Dahilde İşleme Rejimi Kararı (Mülga)"},
          {2012, u"2012/3305", u"Yatırımlarda Devlet Yardımları Hakkında Karar"},
          {2010, u"", u"Gümrük Vergilerinin Askıya Alınmasına İlişkin Karar"},
          // numbered like the first import communiqué: two documents, both listed by the title search
          {2004, u"2004/1", u"İthalat Rejimi Kararına Ek Karar Uyarınca Gözetim Kararı"}}},
        {u"Cumhurbaşkanı Kararları",
         u"CK",
         {{2019, u"1948", u"İthalat Rejimi Kararına Ek Karar"},
          {2020, u"2457", u"İthalatta Ek Mali Yükümlülük Uygulanmasına İlişkin Karar"},
          {2021, u"4125", u"Gümrük Tarife Cetvelinde Değişiklik Yapılmasına İlişkin Karar"}}},
        {u"Yargıtay Kararları (İçtihatlar)",
         u"Yargıtay",
         {{2008, u"2008/11234", u"Kaçak eşyanın ticari amaçla bulundurulması"},
          {2010, u"2010/5567", u"Gümrük kapılarından eşyanın gizlenerek geçirilmesi"},
          {2005, u"0", u"Akaryakıt kaçakçılığında el koyma (5607 sayılı Kanun)"},
          {2012, u"2012/873", u"Transit rejiminde eşyanın yurt içinde bırakılması"},
          {1999, u"99/3381", u"1918 sayılı Kanun kapsamında müsadere (Mülga hükümler)"}}},
    };
    QStringList names;
    for (const Category& c : categories)
        names << s(c.name);
    writeIndex(tree, dir + u"index.dll"_s, names);
    for (size_t c = 0; c < categories.size(); ++c) {
        const Category& category = categories[c];
        std::vector<QStringList> records;
        const int base = int(category.entries.size());
        for (int round = 0; round < tree.scale; ++round) {
            for (int i = 0; i < base; ++i) {
                const Entry& e = category.entries[size_t(i)];
                const QString path = u"Dosyalar\\Diğerleri\\"_s + s(category.folder) + u"\\"_s +
                                     s(category.folder) + u"-"_s + QString::number(i + 1) + u".doc"_s;
                const QString subject = variant(s(e.subject), round);
                // Later rounds shift the year by round % 5: round 6 adds 1, round 5 adds 0. The
                // document path is unchanged.
                const QString year = QString::number(e.year + (round > 0 ? round % 5 : 0));
                QStringList record{year, s(e.number), subject, path};
                // Records of the first category (KHK) get a fifth field such as "R.G. 2011"; the
                // other categories have four.
                if (c == 0)
                    record << u"R.G. "_s + year; // the index's first category carries one more field
                records.push_back(record);
                if (round == 0)
                    tree.writeRtfDocument(path, subject, documentBody(s(category.name), subject, year));
            }
        }
        tree.writeRecords(dir + s(category.name) + u".dll"_s, records);
    }
}

// ---- Ticaret: "Dosyalar\Ticaret Politikaları\Ticaret\" ----------------------------------------

void writeTicaret(SampleTree& tree) {
    const QString dir = s(u"Dosyalar\\Ticaret Politikaları\\Ticaret\\");
    struct Entry {
        // Stored as written, date or bare year, both in the record and in the document heading.
        const char16_t* when; // a date or a year
        const char16_t* subject;
    };
    struct Category {
        const char16_t* name;
        const char16_t* folder;
        std::vector<Entry> entries;
    };
    const std::vector<Category> categories = {
        {u"İthalat Rejimi Kararları",
         u"İthalat",
         {{u"2024", u"2024 Yılı İthalat Rejimi Kararı"},
          {u"2023", u"2023 Yılı İthalat Rejimi Kararı (Mülga)"},
          {u"31.12.2022", u"İthalat Rejimi Kararı Eki Listelerde Değişiklik"},
          {u"2022", u"Serbest Ticaret Anlaşmaları Kapsamında Tarife Kontenjanları"}}},
        {u"İhracat Rejimi Kararları",
         u"İhracat",
         {{u"1996", u"İhracat Rejimi Kararı"},
          {u"06.06.2006", u"İhracat Rejimi Kararına Ek Karar"},
          {u"2011", u"İhracatta Devlet Yardımları (Mülga)"}}},
        {u"Dış Ticarette Teknik Düzenlemeler",
         u"Teknik",
         {{u"2024", u"Ürün Güvenliği ve Teknik Düzenlemeler Kanunu"},
          {u"2023", u"Dış Ticarette Risk Esaslı Kontrol Sistemi (TAREKS)"},
          {u"2021", u"Standardizasyon Tebliğleri Listesi"}}},
        {u"Serbest Bölgeler",
         u"Serbest",
         {{u"1985", u"3218 Sayılı Serbest Bölgeler Kanunu"},
          {u"2017", u"Serbest Bölgeler Uygulama Yönetmeliği"},
          {u"2004", u"Serbest Bölgelerde Faaliyet Ruhsatı (Mülga)"}}},
        {u"Devlet Yardımları",
         u"Yardım",
         {{u"2015", u"İhracata Yönelik Devlet Yardımları Kararı"},
          {u"2020", u"Pazara Giriş Belgesi ve Yurt Dışı Fuar Destekleri"}}},
    };
    QStringList names;
    for (const Category& c : categories)
        names << s(c.name);
    writeIndex(tree, dir + u"index.dll"_s, names);
    for (const Category& category : categories) {
        std::vector<QStringList> records;
        const int base = int(category.entries.size());
        for (int round = 0; round < tree.scale; ++round) {
            for (int i = 0; i < base; ++i) {
                const Entry& e = category.entries[size_t(i)];
                const QString path = u"Dosyalar\\Ticaret Politikaları\\"_s + s(category.folder) + u"\\"_s +
                                     s(category.folder) + u"-"_s + QString::number(i + 1) + u".doc"_s;
                const QString subject = variant(s(e.subject), round);
                // Three fields: the date or year, the subject and the document path.
                records.push_back({s(e.when), subject, path});
                if (round == 0)
                    tree.writeRtfDocument(path, subject, documentBody(s(category.name), subject, s(e.when)));
            }
        }
        tree.writeRecords(dir + s(category.name) + u".dll"_s, records);
    }
}

// ---- Tasarruflu: "Dosyalar\Tasarruflu Yazılar\TYazilar\" ---------------------------------------

void writeTasarruflu(SampleTree& tree) {
    const QString dir = s(u"Dosyalar\\Tasarruflu Yazılar\\TYazilar\\");
    struct Letter {
        const char16_t* subject;
        // Letters flagged here get files ending "HÖ.doc" instead of ".doc".
        bool officialUse = false;
    };
    struct Category {
        const char16_t* name;
        std::vector<Letter> letters;
    };
    const std::vector<Category> categories = {
        {u"Tarife Mevzuatı",
         {{u"Tarife pozisyonu tespitinde izahname notlarının bağlayıcılığı"},
          {u"Karışım gıda preparatlarının sınıflandırılması"},
          {u"Bağlayıcı tarife bilgisi başvurularında numune"},
          {u"Akıllı saatlerin tarife pozisyonu (Mülga)"}}},
        {u"İthalat Mevzuatı",
         {{u"İthalatta uygunluk değerlendirmesi belgeleri"},
          {u"Kullanılmış eşya ithalatında izin"},
          {u"Gözetim belgesi aranacak eşya", true}}},
        {u"Bedelsiz İthalat Mevzuatı",
         {{u"Bedelsiz ithal edilen numune eşya"}, {u"Garanti kapsamında bedelsiz ithalat"}}},
        {u"Muayene Kriterleri ve Tahlil",
         {{u"Laboratuvar tahlil sonuçlarına itiraz"}, {u"Muayene memurunun numune alma yetkisi"}}},
        {u"Geçici İthalat Mevzuatı",
         {{u"Geçici ithalat rejiminde süre uzatımı"},
          {u"Kısmi muafiyet suretiyle geçici ithalat"},
          {u"ATA karnesi ile geçici ithalat (Mülga)"}}},
        {u"Muafiyetler ve İstisnalar",
         {{u"Diplomatik muafiyet kapsamında ithalat"}, {u"Bilimsel amaçlı eşyada muafiyet"}}},
        {u"Yolcu İşlemleri-Zati Eşya ve Naklihane",
         {{u"Yolcu beraberi cep telefonu kaydı"},
          {u"Naklihane eşyasında gümrük muafiyeti"},
          {u"Yurt dışında çalışan vatandaşların zati eşyası", true}}},
        {u"Yatırım Teşvik Mevzuatı",
         {{u"Yatırım teşvik belgesi kapsamında makine ithalatı"}, {u"Teşvik belgesi kapanış işlemleri"}}},
        {u"İhracat Mevzuatı",
         {{u"İhracat beyannamesinin kapatılması"},
          {u"Yolcu beraberi eşya ihracatı"},
          {u"Kayda bağlı ihracat", true}}},
        {u"Dahilde İşleme Mevzuatı",
         {{u"Dahilde işleme izin belgesinin süre uzatımı"}, {u"Fire oranlarının tespiti"}}},
        {u"Telafi Edici Vergi", {{u"Telafi edici verginin hesaplanması"}, {u"Telafi edici vergi teminatı"}}},
        {u"A.TR-EUR.1 ve Menşe Belgeleri",
         {{u"A.TR dolaşım belgesinin sonradan düzenlenmesi"}, {u"EUR.1 belgesinde onaylanmış ihracatçı"}}},
        {u"Kaçakçılık Mevzuatı",
         {{u"Kaçak eşyaya el koyma tutanakları", true}, {u"Kaçakçılık suçunda uzlaşma"}}},
        {u"Tasfiye Mevzuatı", {{u"Tasfiyelik eşyanın ihalesi"}, {u"Tasfiyelik araçların hurdaya ayrılması"}}},
        {u"TIR Karnesi", {{u"TIR karnesi ile taşımada mühür kontrolü"}, {u"TIR karnesinin ibrası"}}},
        {u"Transit Mevzuatı",
         {{u"Transit rejiminde teminat"},
          {u"NCTS uygulamasında varış işlemleri"},
          {u"Transit beyannamesinin süresinde kapatılmaması (Mülga)"}}},
        {u"Taşıt Giriş-Çıkış Formu", {{u"Taşıt giriş-çıkış formunun düzenlenmesi"}}},
        {u"Katma Değer Vergisi (KDV)",
         {{u"İthalde alınan KDV'nin indirimi"}, {u"Geçici ithalatta KDV teminatı"}}},
        {u"Özel Tüketim Vergisi (ÖTV)",
         {{u"Binek otomobillerinde ÖTV matrahı"}, {u"(III) sayılı liste mallarında ÖTV"}}},
    };

    // The index lists its categories alphabetically, as the view's combo shows them, so that the
    // main menu's sub-entry n and the combo's position n name the same category.
    QStringList names;
    for (const Category& c : categories)
        names << s(c.name);
    // listTextLess decides the order; stable_sort keeps table order for names it treats as equal.
    // Record files are named after the category, so they do not depend on this order.
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return listTextLess(a, b); });
    writeIndex(tree, dir + u"index.dll"_s, names);

    // One letter filed under two categories: listed once under "(Tümü)" by its primary copy.
    const QString sharedPath = u"DisData\\T-ortak-1.doc"_s;
    const QString sharedSubject = u"İthalde KDV ve ÖTV uygulaması hakkında ortak yazı"_s;
    // The shared document is written once. Only records under KDV and ÖTV point at it.
    tree.writeRtfDocument(u"Dosyalar\\Tasarruflu Yazılar\\"_s + sharedPath, sharedSubject,
                          documentBody(u"Tasarruflu Yazı"_s, sharedSubject, u"14.07.2016"_s));

    // Counts every letter across categories and rounds, so letter numbers differ within a category
    // and between categories.
    int serial = 0;
    for (size_t c = 0; c < categories.size(); ++c) {
        const Category& category = categories[c];
        const QString name = s(category.name);
        std::vector<QStringList> records;
        const int base = int(category.letters.size());
        for (int round = 0; round < tree.scale; ++round) {
            for (int i = 0; i < base; ++i) {
                ++serial;
                const Letter& letter = category.letters[size_t(i)];
                // Years fall within 2009–2024.
                const int year = 2024 - (i * 3 + round + int(c)) % 16;
                // Now and then a letter without a month: the date is the year alone.
                const int month = (i + round + int(c)) % 9 == 4 ? 0 : 1 + (i * 5 + round + int(c)) % 12;
                const int day = 1 + (i * 7 + round * 3 + int(c)) % 28;
                const QString date =
                    month == 0 ? QString::number(year)
                               : twoDigits(day) + u'.' + twoDigits(month) + u'.' + QString::number(year);
                // 1000 + (serial·37) % 9000 stays within 1000–9999; serial 1 gives 1037.
                const QString number = QString::number(1000 + (serial * 37) % 9000);
                // The file number follows the category's place in the table, not in the sorted
                // index: "DisData\T1-2.doc" is the second letter of "Tarife Mevzuatı".
                const QString file = u"DisData\\T"_s + QString::number(c + 1) + u"-"_s +
                                     QString::number(i + 1) + (letter.officialUse ? u"HÖ.doc"_s : u".doc"_s);
                const QString subject = variant(s(letter.subject), round);
                // Seven fields: a flag ("1" for every generated letter), year, month (0 when
                // none), date, number, file, subject.
                records.push_back(
                    {u"1"_s, QString::number(year), QString::number(month), date, number, file, subject});
                if (round == 0)
                    tree.writeRtfDocument(
                        u"Dosyalar\\Tasarruflu Yazılar\\"_s + file, subject,
                        documentBody(u"Tasarruflu Yazı"_s, subject, date + u" / "_s + number));
            }
        }
        // Added after the rounds, so the shared letter appears once per category whatever the
        // scale. Under KDV its flag is "1"; the ÖTV copy below has the same date, number and file
        // with flag "0".
        if (name == u"Katma Değer Vergisi (KDV)")
            records.push_back(
                {u"1"_s, u"2016"_s, u"7"_s, u"14.07.2016"_s, u"52831"_s, sharedPath, sharedSubject});
        if (name == u"Katma Değer Vergisi (KDV)") // listed under its category only, never under "(Tümü)"
            records.push_back({u"2"_s, u"2017"_s, u"3"_s, u"09.03.2017"_s, u"14210"_s, sharedPath,
                               u"İthalde KDV uygulaması hakkında ek yazı"_s});
        if (name == u"Özel Tüketim Vergisi (ÖTV)")
            records.push_back(
                {u"0"_s, u"2016"_s, u"7"_s, u"14.07.2016"_s, u"52831"_s, sharedPath, sharedSubject});
        tree.writeRecords(dir + name + u".dll"_s, records);
    }
}

// ---- YEkleri: regulation annexes (two regulations) and the laws list ----------------------------

void writeYEkleri(SampleTree& tree) {
    struct Annex {
        const char16_t* number;
        const char16_t* subject;
        const char16_t* article;
    };
    const std::vector<Annex> oldAnnexes = {
        {u"1", u"Gümrük Beyannamesi Örneği (Mülga)", u"Md. 114"},
        {u"2", u"Özet Beyan Formu", u"Md. 46"},
        {u"3", u"Bilgi Formu INF 1 (Mülga)", u"Md. 268"},
        {u"4", u"Menşe Şahadetnamesi Örneği", u"Md. 32"},
        {u"5", u"Geçici İthalat Rejiminde Kısmi Muafiyet Listesi", u"Md. 382"},
    };
    const std::vector<Annex> newAnnexes = {
        {u"1", u"Gümrük Beyannamesi ve Açıklamalar", u"Md. 143"},
        {u"2", u"Özet Beyan Veri Seti", u"Md. 36"},
        {u"3", u"Kıymet Bildirim Formu", u"Md. 46"},
        {u"4", u"Antrepo Türleri ve Teminat Miktarları (Mülga)", u"Md. 495"},
        {u"5", u"Dahilde İşleme Rejiminde Fire Tablosu", u"Md. 556"},
        {u"6", u"Eşyanın Gümrük Statüsünü Gösterir Belge", u"Md. 98"},
    };
    // Writes one regulation's annexes to "<folder>Yekleri.dll". Records keep the file relative to
    // the folder ("Ekler\Ek-2.doc"), and documents are written under it.
    auto write = [&tree](const QString& folder, const std::vector<Annex>& annexes,
                         const QString& regulation) {
        std::vector<QStringList> records;
        const int base = int(annexes.size());
        for (int round = 0; round < tree.scale; ++round) {
            for (int i = 0; i < base; ++i) {
                const Annex& a = annexes[size_t(i)];
                // Later rounds number the annexes "3/1", "3/2", while the file stays that of round
                // 0.
                const QString number =
                    round == 0 ? s(a.number) : s(a.number) + u"/"_s + QString::number(round);
                // The last annex of each regulation is a spreadsheet, e.g. "Ek-6.xls" for the 2009
                // one.
                const bool sheet = i == base - 1;
                const QString file = u"Ekler\\Ek-"_s + s(a.number) + (sheet ? u".xls"_s : u".doc"_s);
                const QString subject = variant(s(a.subject), round);
                records.push_back({number, subject, s(a.article), file});
                if (round > 0)
                    continue;
                if (sheet)
                    writeSheet(
                        tree, folder + file, subject,
                        {u"Eşya|Fire Oranı (%)"_s, u"Pamuk ipliği|3"_s, u"Deri|8"_s, u"Çelik sac|1,5"_s});
                else
                    tree.writeRtfDocument(folder + file, subject,
                                          documentBody(regulation + u" Eki"_s, subject, s(a.article)));
            }
        }
        tree.writeRecords(folder + u"Yekleri.dll"_s, records);
    };
    write(s(u"Dosyalar\\Yönetmelik ve Ekleri\\"), oldAnnexes, s(u"Gümrük Yönetmeliği (2000)"));
    write(s(u"Dosyalar\\Yönetmelik 2009\\"), newAnnexes, s(u"Gümrük Yönetmeliği (2009)"));

    struct Law {
        const char16_t* number;
        const char16_t* subject;
    };
    const std::vector<Law> laws = {
        {u"4458", u"Gümrük Kanunu"},
        {u"5607", u"Kaçakçılıkla Mücadele Kanunu"},
        {u"1615", u"Gümrük Kanunu (Mülga)"},
        {u"3065", u"Katma Değer Vergisi Kanunu"},
        {u"4760", u"Özel Tüketim Vergisi Kanunu"},
        {u"3218", u"Serbest Bölgeler Kanunu"},
        {u"1567", u"Türk Parasının Kıymetini Koruma Hakkında Kanun"},
    };
    std::vector<QStringList> records;
    for (int round = 0; round < tree.scale; ++round) {
        for (size_t i = 0; i < laws.size(); ++i) {
            const QString path = u"Dosyalar\\Kanunlar\\"_s + s(laws[i].number) + u".doc"_s;
            const QString subject = variant(s(laws[i].subject), round);
            // Four fields, the last left empty; the path sits under "Dosyalar\Kanunlar\" and is
            // named by the law's number.
            records.push_back({s(laws[i].number), subject, path, QString()});
            if (round == 0)
                tree.writeRtfDocument(path, subject, documentBody(u"Kanun"_s, subject, s(laws[i].number)));
        }
    }
    // Stored with no folder, at the top of the tree, unlike the other collections' record files.
    tree.writeRecords(u"Kanunlar.dll"_s, records);
}

void writeCollections(SampleTree& tree) {
    writeTeblig(tree);
    writeGenelge(tree);
    writeKhk(tree);
    writeTicaret(tree);
    writeTasarruflu(tree);
    writeYEkleri(tree);
}

} // namespace

VELORA_SAMPLE_PART(collections, writeCollections);

} // namespace velora::sample
