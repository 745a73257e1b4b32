// Documents with real-looking legislation text in every format the text index reads: Word 97
// binary files, an Excel 97 table, .docx, .odt and a PDF (made once with LibreOffice, see
// fulltext/README.md), RTF saved as ".doc", a web page in Windows-1254 and a workbook named
// ".xls". They lie under "Dosyalar\Metin Örnekleri\", so the text search finds them by their
// words and lists them under "Diğer Belgeler" with their file names as titles.
#include "sample_data.h"

#include "core/codepage.h"
#include "platform/workbook.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace velora::sample {
namespace {

// Fills one folder of the sample tree with files in the formats the text index reads. Prebuilt
// binaries come from Qt resources and are copied byte for byte. An RTF document with a ".doc" name
// and a Windows-1254 web page are built from text here. A workbook is written in xlsx form under a
// ".xls" name. Every file lands under kFolder, which writeFullText creates first. Failures only
// add to tree.errors, so the files after a failed one are still written.
const QString kFolder = u"Dosyalar\\Metin Örnekleri\\"_s;

// Reads the whole resource ":/sample/fulltext/<resource>" and stores it under kFolder with the
// display name given. If the resource cannot be opened, an error naming it is recorded and nothing
// is written.
void copyMade(SampleTree& tree, const char* resource, const QString& name) {
    QFile f(u":/sample/fulltext/"_s + QString::fromLatin1(resource));
    if (!f.open(QIODevice::ReadOnly)) {
        tree.errors << u"missing resource "_s + f.fileName();
        return;
    }
    tree.writeRaw(kFolder + name, f.readAll());
}

void writeFullText(SampleTree& tree) {
    tree.makeFolder(kFolder);
    copyMade(tree, "dahilde.doc", u"Dahilde İşleme Rejimi Tebliği 2006-12.doc"_s);
    copyMade(tree, "transit.doc", u"Transit Rejimi Uygulamaları Genelgesi 2012-7.doc"_s);
    copyMade(tree, "oranlar.xls", u"Gümrük Vergisi Oranları.xls"_s);
    copyMade(tree, "ithalat.docx", u"İthalat Rejimi Kararına Ek Karar 2024-3.docx"_s);
    copyMade(tree, "serbest.odt", u"Serbest Bölgeler Uygulama Yönetmeliği.odt"_s);

    // The title and three paragraphs go out as an RTF document that keeps a ".doc" extension, so
    // the index has to recognise it by content rather than by its name.
    tree.writeRtfDocument(
        kFolder + u"Gümrük Müşavirliği Sınav Duyurusu.doc"_s, u"Gümrük Müşavirliği Sınav Duyurusu"_s,
        {u"Gümrük müşavir yardımcılığı ve gümrük müşavirliği sınavları, Ticaret Bakanlığınca belirlenen "
         u"tarihlerde elektronik ortamda yapılır. Sınava katılacak adayların başvurularını süresi içinde "
         u"tamamlamaları gerekir."_s,
         u"Başvuru sırasında öğrenim belgesi, adli sicil kaydı ve gümrük müşavirliği izin belgesi için "
         u"aranan staj süresini gösteren belgeler sisteme yüklenir. Eksik belgeyle yapılan başvurular "
         u"değerlendirmeye alınmaz."_s,
         u"Sınav sonuçları, sınavı izleyen otuz gün içinde ilan edilir; sonuçlara itiraz, ilan tarihinden "
         u"itibaren yedi gün içinde yazılı olarak yapılır."_s});

    // cp1254::encode turns the markup into Windows-1254 bytes, and writeRaw stores those bytes
    // unchanged, so the Turkish letters reach the file in that code page.
    tree.writeRaw(
        kFolder + u"Özet Beyan Duyurusu.htm"_s,
        cp1254::encode(u"<html><head><title>Özet Beyan Duyurusu</title></head><body>"
                       u"<h1>ÖZET BEYAN UYGULAMASI HAKKINDA DUYURU</h1>"
                       u"<p>Türkiye gümrük bölgesine getirilen eşyaya ilişkin özet beyanın, eşyanın "
                       u"gümrük bölgesine girişinden önce elektronik ortamda verilmesi zorunludur. "
                       u"Deniz yolu taşımalarında özet beyan, eşyanın yabancı limanda gemiye "
                       u"yüklenmesinden en az yirmi dört saat önce verilir.</p>"
                       u"<p>Geçici depolama yerine alınan eşya için verilen özet beyan, eşyanın "
                       u"gümrükçe onaylanmış bir işlem veya kullanıma tabi tutulmasına kadar geçerlidir. "
                       u"Süresinde verilmeyen özet beyanlar için 4458 sayılı Gümrük Kanununun 241 inci "
                       u"maddesi uyarınca usulsüzlük cezası uygulanır.</p></body></html>"_s));

    Workbook book;
    Worksheet& sheet = book.activeSheet();
    const QStringList header{u"Antrepo Kodu"_s, u"Antrepo Adı"_s, u"Türü"_s, u"Bağlı Gümrük İdaresi"_s};
    const QList<QStringList> rows{
        {u"34-AE-0012"_s, u"Ambarlı Genel Antrepo"_s, u"A tipi genel antrepo"_s,
         u"Ambarlı Gümrük Müdürlüğü"_s},
        {u"35-BE-0107"_s, u"Kemalpaşa Özel Antrepo"_s, u"C tipi özel antrepo"_s, u"İzmir Gümrük Müdürlüğü"_s},
        {u"06-AE-0033"_s, u"Sincan Genel Antrepo"_s, u"B tipi genel antrepo"_s,
         u"Ankara Gümrük Müdürlüğü"_s}};
    // Rows and columns are 1-based: the header fills row 1, and data row r goes to row r + 2. For
    // example, rows[0][3] lands in row 2, column 4.
    for (int c = 0; c < header.size(); ++c)
        sheet.setText(1, c + 1, header[c]);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            sheet.setText(r + 2, c + 1, rows[r][c]);
    // writeXlsx writes straight to the file-system path, so the written-file count is raised here
    // by hand, and only when the write succeeds.
    if (!writeXlsx(book, tree.fsPath(kFolder + u"Antrepo Listesi.xls"_s)).ok())
        tree.errors << u"cannot write the warehouse list"_s;
    else
        ++tree.filesWritten;

    copyMade(tree, "kiymet.pdf", u"Kıymet Tespiti Rehberi.pdf"_s);
}

} // namespace

VELORA_SAMPLE_PART(fulltext, writeFullText);

} // namespace velora::sample
