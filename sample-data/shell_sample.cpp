// The category list files of the menu's areas (three fields: title, document, free text), the
// update list, the single-document pages of the customs law and regulation, and the documents
// these point at. (The category indexes the menu reads are written with their collections.)
#include "sample_data.h"

#include "platform/workbook.h"

#include <QDir>
#include <QFileInfo>

namespace velora::sample {
namespace {

// Decodes a UTF-8 source literal so that Turkish letters in titles, notes and paths arrive intact
// in QString.
QString s(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// One document of an area; its title, stored file path and note become the three fields of one
// list record, in that order.
struct Entry {
    const char* title;
    const char* file; // under the area's folder; ".xls" files are spreadsheets
    const char* note; // free text searched together with the title
};

// One menu area. Its list file gets one record per entry, and each of its documents is written
// under the folder with kind as the first paragraph.
struct Area {
    const char* listFile; // at the data root
    const char* folder;   // documents under "Dosyalar\Mevzuat\"
    const char* kind;     // what the documents are, for their first line
    std::vector<Entry> entries;
};

// Built once on first call and kept for the program's life; writeAreas walks areas and entries in
// this order, which is also the record order inside each list file.
const std::vector<Area>& areas() {
    static const std::vector<Area> list = {
        {"Tarife.dll",
         "Tarife",
         "Tarife Mevzuatı",
         {{"Gümrük Tarife Cetveli Hakkında Karar", "Gümrük Tarife Cetveli Kararı.doc",
           "GTİP 12 haneli cetvel"},
          {"Türk Gümrük Tarife Cetveli İzahnamesi Genel Kuralları", "İzahname Genel Kurallar.doc",
           "yorum kuralları armonize sistem"},
          {"Bağlayıcı Tarife Bilgisi Uygulama Esasları", "BTB Uygulama Esasları.doc", "BTB başvuru süresi"},
          {"Tarife Pozisyonlarında Değişiklik Listesi 2024", "Pozisyon Değişiklikleri 2024.xls",
           "korelasyon tablosu"},
          {"Eşya Fihristi Tüzüğü (Mülga)", "Eşya Fihristi Tüzüğü.doc", "eski fihrist"},
          {"Kombine Nomenklatür Açıklayıcı Notları", "KN Açıklayıcı Notlar.doc", "AB kombine nomenklatür"}}},
        {"İthalat.dll",
         "İthalat",
         "İthalat Mevzuatı",
         {{"İthalat Rejimi Kararı", "İthalat Rejimi Kararı.doc", "ithalat rejimi ek listeler"},
          {"İthalat Rejimi Kararı Ek Listeleri", "İthalat Rejimi Ek Listeler.xls",
           "ilave gümrük vergisi oranları"},
          {"Kullanılmış Eşya İthalatı Hakkında Karar", "Kullanılmış Eşya İthalatı.doc", "izin belgesi"},
          {"İthalatta Haksız Rekabetin Önlenmesi Hakkında Kanun", "Haksız Rekabet Kanunu.doc",
           "damping sübvansiyon"},
          {"Serbest Dolaşıma Giriş Beyannamesi Usul ve Esasları (Mülga)", "Serbest Dolaşım Usul Esaslar.doc",
           "eski düzenleme"},
          {"Gözetim Uygulaması Genel Esasları", "Gözetim Esasları.doc", "gözetim belgesi"}}},
        {"Geciciİthalat.dll",
         "Geçici İthalat",
         "Geçici İthalat Mevzuatı",
         {{"Geçici İthalat Rejimi Uygulamaları", "Geçici İthalat Rejimi.doc", "tam muafiyet kısmi muafiyet"},
          {"ATA Karnesi Uygulama Esasları", "ATA Karnesi.doc", "fuar sergi mesleki teçhizat"},
          {"İstanbul Sözleşmesi (Geçici İthalat Sözleşmesi)", "İstanbul Sözleşmesi.doc",
           "uluslararası sözleşme"},
          {"Geçici İthalatta Teminat Uygulaması (Mülga)", "Geçici İthalat Teminat.doc", "teminat oranı"}}},
        {"muafiyet.dll",
         "Muafiyet",
         "Muafiyetler ve Yolcu İşlemleri",
         {{"Gümrük Vergisinden Muaf Eşya Listesi", "Muaf Eşya Listesi.doc", "4458 sayılı kanun 167. madde"},
          {"Yolcu Beraberinde Getirilen Eşyaya İlişkin Karar", "Yolcu Beraberi Eşya Kararı.doc",
           "kişisel kullanım eşyası"},
          {"Yolcu Beraberi Eşya Muafiyet Limitleri", "Yolcu Muafiyet Limitleri.xls", "tütün alkol parfüm"},
          {"Diplomatik Muafiyet Yönetmeliği", "Diplomatik Muafiyet.doc", "dış temsilcilik"},
          {"Naklihane Eşyası Uygulaması (Mülga)", "Naklihane Eşyası.doc", "eski uygulama"}}},
        {"muafiyetler2.dll",
         "Muafiyet\\Diğer",
         "Muafiyetlerle İlgili Diğer Mevzuat",
         {{"Bağış ve Yardım Amaçlı İthalat Esasları", "Bağış ve Yardım.doc", "dernek vakıf"},
          {"Engelli Araç İthalatında ÖTV İstisnası", "Engelli Araç ÖTV.doc", "özel tüketim vergisi"},
          {"Bilimsel ve Eğitim Amaçlı Eşyada Muafiyet", "Bilimsel Eşya Muafiyeti.doc",
           "üniversite laboratuvar"},
          {"Muafiyet Kapsamı Eşyanın Satış Kısıtlaması (mülga)", "Satış Kısıtlaması.doc", "devir yasağı"}}},
        {"Yatırım Teşvik.dll",
         "Yatırım Teşvik",
         "Yatırım Teşvik Mevzuatı",
         {{"Yatırımlarda Devlet Yardımları Hakkında Karar", "Devlet Yardımları Kararı.doc",
           "bölgesel teşvik"},
          {"Yatırım Teşvik Belgesi Uygulama Tebliği", "Teşvik Belgesi Tebliği.doc",
           "makine teçhizat listesi"},
          {"Teşvik Belgesi Kapsamında İthal Edilecek Makine Listesi", "Makine Listesi.xls", "GTİP miktar"},
          {"Eski Teşvik Belgelerinin Kapatılması (Mülga)", "Eski Teşvik Kapatma.doc", "kapanış vizesi"}}},
        {"İhracat.dll",
         "İhracat",
         "İhracat Mevzuatı",
         {{"İhracat Rejimi Kararı", "İhracat Rejimi Kararı.doc", "serbest ihracat"},
          {"İhracı Yasak ve Ön İzne Bağlı Mallar Listesi", "İhracı Yasak Mallar.xls", "ön izin kuruluşu"},
          {"İhracatta Devlet Yardımları Hakkında Karar", "İhracatta Devlet Yardımları.doc", "pazara giriş"},
          {"İhracat Beyannamesi Kapatma Süreleri (Mülga)", "Beyanname Kapatma.doc", "eski süreler"},
          {"Elektronik Ticaret Yoluyla İhracat Esasları", "E-Ticaret İhracatı.doc", "mikro ihracat"}}},
        {"Dahilde İşleme.dll",
         "Dahilde İşleme",
         "Dahilde İşleme Mevzuatı",
         {{"Dahilde İşleme Rejimi Kararı", "Dahilde İşleme Kararı.doc", "şartlı muafiyet"},
          {"Dahilde İşleme İzin Belgesi Başvuru Esasları", "İzin Belgesi Başvurusu.doc", "DİİB"},
          {"Fire ve Randıman Oranları Tablosu", "Fire Oranları.xls", "kullanılan ithal eşya"},
          {"Geri Ödeme Sistemi Uygulaması (Mülga)", "Geri Ödeme Sistemi.doc", "eski sistem"}}},
        {"menşe.dll",
         "Menşe",
         "Menşe Mevzuatı",
         {{"Eşyanın Tercihli Menşeine İlişkin Yönetmelik", "Tercihli Menşe Yönetmeliği.doc", "A.TR EUR.1"},
          {"Pan-Avrupa-Akdeniz Menşe Kuralları Sözleşmesi", "PAA Sözleşmesi.doc", "kümülasyon"},
          {"Tercihsiz Menşe Kuralları", "Tercihsiz Menşe.doc", "menşe şahadetnamesi"},
          {"Menşe Belgelerinin Sonradan Kontrolü (Mülga)", "Sonradan Kontrol.doc", "doğrulama"}}},
        {"Kacak.dll",
         "Kaçakçılık",
         "Kaçakçılık Mevzuatı",
         {{"5607 Sayılı Kaçakçılıkla Mücadele Kanunu", "5607 Sayılı Kanun.doc", "kaçakçılık suçları"},
          {"Kaçakçılıkla Mücadele Kanununun Uygulanmasına İlişkin Yönetmelik",
           "5607 Uygulama Yönetmeliği.doc", "el koyma"},
          {"1918 Sayılı Kaçakçılığın Men ve Takibine Dair Kanun (Mülga)", "1918 Sayılı Kanun.doc",
           "eski kanun"},
          {"Muhbir İkramiyesi Uygulaması", "Muhbir İkramiyesi.doc", "ikramiye oranı"}}},
        {"tasfiye.dll",
         "Tasfiye",
         "Tasfiye Mevzuatı",
         {{"Tasfiyelik Eşyanın Değerlendirilmesi Hakkında Yönetmelik", "Tasfiye Yönetmeliği.doc",
           "satış imha"},
          {"Tasfiyelik Eşyanın Satış Usulleri", "Satış Usulleri.doc", "açık artırma"},
          {"Tasfiye Komisyonu Çalışma Esasları (Mülga)", "Tasfiye Komisyonu.doc", "eski esaslar"}}},
        {"TIR Transit.dll",
         "TIR Transit",
         "TIR ve Transit Mevzuatı",
         {{"TIR Karnesi ile Uluslararası Eşya Taşımasına İlişkin Gümrük Sözleşmesi", "TIR Sözleşmesi.doc",
           "TIR karnesi"},
          {"Ortak Transit Sözleşmesi", "Ortak Transit Sözleşmesi.doc", "NCTS"},
          {"Transit Rejimi Teminat Tutarları", "Transit Teminat Tutarları.xls", "kapsamlı teminat"},
          {"Taşıt Giriş-Çıkış Formu Uygulaması", "Taşıt Giriş Çıkış Formu.doc", "TGÇF"},
          {"Ulusal Transit Uygulaması (Mülga)", "Ulusal Transit.doc", "eski uygulama"}}},
        {"Yönetmelikler.dll",
         "Yönetmelikler",
         "Yönetmelik",
         {{"Serbest Bölgeler Uygulama Yönetmeliği", "Serbest Bölgeler Yönetmeliği.doc", "serbest bölge"},
          {"Gümrük Müşavirleri Yönetmeliği", "Gümrük Müşavirleri Yönetmeliği.doc", "müşavir yardımcısı"},
          {"Antrepo Yönetmeliği (Mülga)", "Antrepo Yönetmeliği.doc", "eski antrepo"},
          {"Yetkilendirilmiş Yükümlü Yönetmeliği", "YYS Yönetmeliği.doc", "sertifika"},
          {"Gümrük İdarelerinin Çalışma Saatleri Yönetmeliği", "Çalışma Saatleri.doc", "mesai"}}},
        {"Kdvotv.dll",
         "KDV ve ÖTV",
         "KDV ve ÖTV Mevzuatı",
         {{"3065 Sayılı Katma Değer Vergisi Kanunu", "3065 KDV Kanunu.doc", "ithalatta KDV"},
          {"4760 Sayılı Özel Tüketim Vergisi Kanunu", "4760 ÖTV Kanunu.doc",
           "(I) (II) (III) (IV) sayılı listeler"},
          {"ÖTV (II) Sayılı Liste Vergi Tutarları", "ÖTV II Sayılı Liste.xls", "motorlu taşıtlar"},
          {"KDV Oranlarına İlişkin Bakanlar Kurulu Kararı", "KDV Oranları Kararı.doc", "yüzde 1 8 18"},
          {"ÖTV (III) Sayılı Liste Uygulaması (Mülga)", "ÖTV III Sayılı Liste.doc", "alkollü içecekler"}}},
        {"Kambiyo.dll",
         "Kambiyo",
         "Kambiyo Mevzuatı",
         {{"32 Sayılı Türk Parasının Kıymetini Koruma Hakkında Karar", "32 Sayılı Karar.doc", "döviz"},
          {"İhracat Bedellerinin Yurda Getirilmesi Tebliği", "İhracat Bedelleri.doc",
           "ihracat bedeli kabul belgesi"},
          {"Kambiyo Mevzuatı Genelgesi (Mülga)", "Kambiyo Genelgesi.doc", "eski genelge"}}},
        {"icdenetim.dll",
         "İç Denetim",
         "İç Denetim Mevzuatı",
         {{"Kamu İç Denetim Standartları", "İç Denetim Standartları.doc", "denetim standartları"},
          {"İç Denetçilerin Çalışma Usul ve Esasları Hakkında Yönetmelik", "İç Denetçi Yönetmeliği.doc",
           "denetim planı"},
          {"Risk Odaklı İç Denetim Rehberi", "Risk Odaklı Denetim.doc", "risk değerlendirme"}}},
    };
    return list;
}

// A small spreadsheet document (the tree's ".xls" files hold xlsx content).
void writeSheet(SampleTree& tree, const QString& stored, const QString& title) {
    // Writes through the workbook library instead of SampleTree's raw writer, so it repeats that
    // writer's folder creation, success counting and error reporting itself.
    Workbook book;
    Worksheet& sheet = book.activeSheet();
    // Title in row 1, column 1; row 2 stays blank, the header row lands on row 3 and the four data
    // rows on rows 4 to 7.
    sheet.setText(1, 1, title);
    const QStringList rows = {s("GTİP|Eşya Tanımı|Oran (%)"), s("0101.21.00.00.00|Safkan damızlık atlar|0"),
                              s("0402.10.11.00.00|Süt tozu|130"),
                              s("8471.30.00.00.00|Taşınabilir bilgisayarlar|0"),
                              s("8703.23.19.00.11|Binek otomobilleri|10")};
    for (int r = 0; r < rows.size(); ++r) {
        // Each row string splits on "|" into three cells placed in columns 1 to 3.
        const QStringList cells = rows[r].split(QLatin1Char('|'));
        for (int c = 0; c < cells.size(); ++c)
            sheet.setText(r + 3, c + 1, cells[c]);
    }
    const QString path = tree.fsPath(stored);
    // The mkpath result is unchecked; a folder that cannot be made surfaces as the write failure
    // below.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The file is counted only when the write result reports success; a failure is recorded with
    // the path but not the library's reason.
    if (writeXlsx(book, path).ok())
        ++tree.filesWritten;
    else
        tree.errors << QStringLiteral("cannot write ") + path;
}

// Paragraphs of a generic area document: the area kind first, then a subject line and three
// articles, the first of which quotes the title; rtfDocument also prints the title as the heading.
QStringList body(const QString& kind, const QString& title) {
    return {kind, s("Konu: ") + title,
            s("Madde 1 – Bu düzenlemenin amacı, ") + title + s(" ile ilgili usul ve esasları belirlemektir."),
            s("Madde 2 – Bu düzenleme, 4458 sayılı Gümrük Kanunu ve ilgili mevzuat çerçevesinde uygulanır."),
            s("Madde 3 – Bu düzenleme yayımı tarihinde yürürlüğe girer.")};
}

void writeAreas(SampleTree& tree) {
    for (const Area& area : areas()) {
        // Stored paths keep backslashes, which fsPath turns into "/"; area "Muafiyet\Diğer" with
        // file "Bağış ve Yardım.doc" gives "Dosyalar\Mevzuat\Muafiyet\Diğer\Bağış ve Yardım.doc".
        const QString folder = s("Dosyalar\\Mevzuat\\") + s(area.folder) + QLatin1Char('\\');
        std::vector<QStringList> records;
        // scale enlarges each list without adding documents. With scale 3, an area of 6 entries
        // gets 18 records but only 6 files; the later copies are titled with " (Değişiklik 1)" and
        // " (Değişiklik 2)" and point at the same files. A scale of 0 or less writes no documents
        // and an empty list.
        for (int round = 0; round < tree.scale; ++round) {
            for (const Entry& e : area.entries) {
                const QString path = folder + s(e.file);
                QString title = s(e.title);
                if (round > 0)
                    title += QStringLiteral(" (Değişiklik %1)").arg(round);
                records.push_back({title, path, s(e.note)});
                // Documents are written only in round 0, so the records of every round point at
                // the file written once for that entry.
                if (round > 0)
                    continue;
                // Only paths ending exactly in lower-case ".xls" become spreadsheets; every other
                // entry is written as RTF, whatever its extension.
                if (path.endsWith(QStringLiteral(".xls")))
                    writeSheet(tree, path, title);
                else
                    tree.writeRtfDocument(path, title, body(s(area.kind), title));
            }
        }
        // The list is written once per area after all rounds, at the data root under the area's
        // listFile name.
        tree.writeRecords(s(area.listFile), records);
    }
}

// The update list: one entry per published update, newest first.
void writeUpdateList(SampleTree& tree) {
    struct Update {
        int number;
        const char* date;
        const char* summary;
    };
    // Kept newest first; records follow array order, so the list file keeps that order too.
    const Update updates[] = {
        {26, "12.03.2026", "Tarife cetveli 2026 değişiklikleri, yeni BTB kararları"},
        {25, "05.02.2026", "İthalat rejimi kararı ek listeleri, risk kriterleri"},
        {24, "08.01.2026", "2026 yılı gümrük tarife cetveli ve izahname notları"},
        {23, "04.12.2025", "Tasarruflu yazılar ve genelgeler"},
        {22, "06.11.2025", "Dahilde işleme rejimi değişiklikleri (mülga hükümler ayıklandı)"},
    };
    std::vector<QStringList> records;
    for (const Update& u : updates) {
        // Example: update 26 is stored as "Guncelleme\Notlar\Guncelleme-26.doc" and titled
        // "Güncelleme 26 (" plus its date and ")".
        const QString path = QStringLiteral("Guncelleme\\Notlar\\Guncelleme-%1.doc").arg(u.number);
        const QString title = s("Güncelleme %1 (").arg(u.number) + s(u.date) + QLatin1Char(')');
        records.push_back({title, path, s(u.summary)});
        // Each note opens with a fixed heading, repeats the title, restates the summary and ends
        // with a fixed install line; its record points at the same path with the summary as the
        // third field.
        tree.writeRtfDocument(path, title,
                              {s("Güncelleme notları"), title,
                               s("Bu güncellemede: ") + s(u.summary) + QLatin1Char('.'),
                               s("Güncelleme, program kapatılarak Güncelleme modülü ile yüklenir.")});
    }
    // Not scaled: the update list always holds these five records.
    tree.writeRecords(s("Güncel.dll"), records);
}

// The single-document pages: the customs law and the customs regulation.
void writeSingleDocuments(SampleTree& tree) {
    // Written at the data root under this exact name, not under "Dosyalar", and no list record
    // written here points at it.
    tree.writeRtfDocument(s("Gümrük Kanunu .doc"), s("4458 Sayılı Gümrük Kanunu"),
                          {s("4458 SAYILI GÜMRÜK KANUNU"), s("Kabul Tarihi: 27/10/1999"),
                           s("BİRİNCİ KISIM – Genel Hükümler"),
                           s("Madde 1 – Bu Kanunun amacı, Türkiye Cumhuriyeti gümrük bölgesine giren veya bu "
                             "bölgeden çıkan eşyaya uygulanacak gümrük mevzuatı hükümlerini belirlemektir."),
                           s("Madde 2 – Bu Kanun, Türkiye Cumhuriyeti gümrük bölgesinde uygulanır.")});
    // Kept in its own folder outside "Dosyalar\Mevzuat", so no area list written here covers it.
    tree.writeRtfDocument(
        s("Dosyalar\\Yönetmelik 2009\\Gümrük Yönetmeliği 08.10.2009.doc"), s("Gümrük Yönetmeliği"),
        {s("GÜMRÜK YÖNETMELİĞİ"), s("Resmi Gazete Tarihi: 07/10/2009"), s("BİRİNCİ KISIM – Genel Hükümler"),
         s("Madde 1 – Bu Yönetmeliğin amacı, 4458 sayılı Gümrük Kanununun uygulanmasına "
           "ilişkin usul ve esasları belirlemektir.")});
}

// The three writers touch separate paths, so their order only decides the order of entries in
// tree.errors.
void writeShell(SampleTree& tree) {
    writeAreas(tree);
    writeUpdateList(tree);
    writeSingleDocuments(tree);
}

} // namespace

// Registers the part as "shell" during static initialization; writeSampleTree runs it at that
// name's place among the other parts in sorted order.
VELORA_SAMPLE_PART(shell, writeShell);

} // namespace velora::sample
