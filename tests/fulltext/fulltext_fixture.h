/*
 * Builds the document tree the full-text tests read. writeFullTextTree writes record files and ten
 * document files into a TempDataRoot. Some documents are generated here from plain text: rtfText
 * gives RTF with code-page escapes, pdfText a one-page PDF that can be encrypted with rc4 and
 * MD5-derived keys, and docxText a zip with a WordprocessingML body. Others are copied through
 * copyInto from the documents madeDocument locates under the source tree. When VELORA_SOURCE_DIR
 * is unset those copies are silently skipped, so tests that need them must skip themselves.
 */
#pragma once

#include "core/codepage.h"
#include "support/fixture_builder.h"
#include "support/zip_builder.h"

#include <QCryptographicHash>
#include <QFile>
#include <QString>
#include <QStringList>
#include <utility>

namespace velora::test {

// The documents made once with LibreOffice (sample-data/fulltext); "" outside CTest.
inline QString madeDocument(const QString& name) {
    // An unset variable gives an empty path, which copyInto cannot open; FullText::SetUp checks
    // for this to skip.
    const QString dir = qEnvironmentVariable("VELORA_SOURCE_DIR");
    return dir.isEmpty() ? QString() : dir + QStringLiteral("/sample-data/fulltext/") + name;
}

// RTF as word processors save it under ".doc": Turkish letters as escapes of code page 1254.
inline QByteArray rtfText(const QStringList& paragraphs) {
    // The header declares ANSI code page 1254 and one font f0 with charset 162, so readers decode
    // the \' escapes below as Windows-1254 bytes.
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1254\\deff0{\\fonttbl{\\f0\\fcharset162 Times New Roman;}}\\f0 ";
    for (const QString& p : paragraphs) {
        for (char c : cp1254::encode(p)) {
            const auto b = static_cast<unsigned char>(c);
            // Bytes of 0x80 and above and RTF's three control characters become \' plus two
            // lowercase hex digits, e.g. byte 0x9A gives \'9a and '{' gives \'7b; every other byte
            // is copied as is.
            if (b >= 0x80 || c == '\\' || c == '{' || c == '}')
                out += "\\'" + QByteArray::number(b, 16).rightJustified(2, '0');
            else
                out += c;
        }
        out += "\\par\n";
    }
    return out + "}";
}

// RC4, as the PDF standard security handler (revision 2) uses it.
inline QByteArray rc4(const QByteArray& key, const QByteArray& data) {
    // Key schedule: the state starts as the identity permutation and is shuffled by the key, whose
    // bytes repeat every key.size() positions. The key must not be empty, because i % key.size()
    // needs a nonzero size; the callers here pass 5 or 10 bytes.
    unsigned char state[256];
    for (int i = 0; i < 256; ++i)
        state[i] = static_cast<unsigned char>(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + state[i] + static_cast<unsigned char>(key[i % key.size()])) & 255;
        std::swap(state[i], state[j]);
    }
    QByteArray out(data.size(), '\0');
    // Each output byte is the data byte XORed with the next keystream byte. Running rc4 twice with
    // one key therefore gives back the data, and the output is always as long as the input.
    for (qsizetype n = 0, i = 0, j = 0; n < data.size(); ++n) {
        i = (i + 1) & 255;
        j = (j + state[i]) & 255;
        std::swap(state[i], state[j]);
        out[n] = static_cast<char>(data[n] ^ state[(state[i] + state[j]) & 255]);
    }
    return out;
}

// The smallest PDF with one page of text (the standard Helvetica font: ASCII only). With a user
// password the page is encrypted as PDF 1.4 writers do it (RC4, 40-bit key), so no reader can
// show the text without that password.
inline QByteArray pdfText(const QByteArray& line, const QByteArray& userPassword = {}) {
    // Draws the line at (72, 720) in 12-point F1. The line goes between parentheses without
    // escaping, so it must hold no parentheses or backslashes.
    QByteArray content = "BT /F1 12 Tf 72 720 Td (" + line + ") Tj ET";
    QByteArray encryptTrailer;
    // Objects are numbered from 1 by position: catalog 1, pages 2, page 3, content 4 (filled below
    // once the content is final), font 5. The references "2 0 R", "4 0 R" and "5 0 R" depend on
    // this order.
    QList<QByteArray> objects{
        "<</Type/Catalog/Pages 2 0 R>>",
        "<</Type/Pages/Kids[3 0 R]/Count 1>>",
        "<</Type/Page/Parent 2 0 R/MediaBox[0 0 612 792]/Contents 4 0 R/Resources<</Font<</F1 5 0 R>>>>>>",
        {},
        "<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>"};
    // O is the padded user password encrypted with a key taken from the owner password "sahip".
    // The 5-byte file key is MD5 of the padded password, O, P and the ID. U is the padding
    // encrypted with that file key.
    if (!userPassword.isEmpty()) {
        const QByteArray padding =
            QByteArray::fromHex("28BF4E5E4E758A4164004E56FFFA01082E2E00B6D0683E802F0CA9FE6453697A");
        // Appends the padding and keeps 32 bytes: the 6-byte "parola" gets the first 26 padding
        // bytes, and a password of 32 bytes or more is cut to 32.
        auto padded = [&](const QByteArray& pw) { return (pw + padding).left(32); };
        auto md5 = [](const QByteArray& b) { return QCryptographicHash::hash(b, QCryptographicHash::Md5); };
        const QByteArray id = md5("velora");
        const QByteArray owner = rc4(md5(padded("sahip")).left(5), padded(userPassword));
        const qint32 permissions = -4;
        QByteArray p(4, '\0');
        for (int i = 0; i < 4; ++i)
            p[i] = static_cast<char>((permissions >> (8 * i)) & 0xFF);
        const QByteArray key = md5(padded(userPassword) + owner + p + id).left(5);
        const QByteArray user = rc4(key, padding);
        // Object 4 (the page's content), generation 0.
        content = rc4(md5(key + QByteArray("\x04\x00\x00\x00\x00", 5)).left(10), content);
        // The object key is MD5 of the file key plus three bytes of object number and two of
        // generation, cut to 5 + 5 = 10 bytes. The Encrypt dictionary is appended as object 6,
        // which the trailer names.
        objects << "<</Filter/Standard/V 1/R 2/O<" + owner.toHex() + ">/U<" + user.toHex() + ">/P -4>>";
        // The first ID is the same id that went into the file key, so a reader recomputes the key
        // from the trailer.
        encryptTrailer = "/Encrypt 6 0 R/ID[<" + id.toHex() + "><" + id.toHex() + ">]";
    }
    // Length counts the stream's bytes. RC4 keeps the size, so the length is the same with or
    // without encryption.
    objects[3] = "<</Length " + QByteArray::number(content.size()) + ">>\nstream\n" + content + "\nendstream";
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // The table starts at the free object 0, so it has objects.size() + 1 rows: 6 without a
    // password, 7 with one. Each row is 20 bytes, with its offset zero-padded to ten digits.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype at : offsets)
        pdf += QByteArray::number(at).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<</Size " + QByteArray::number(objects.size() + 1) + "/Root 1 0 R" + encryptTrailer +
           ">>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// One w:p per paragraph. The text is HTML-escaped so that &, < and > keep the XML valid;
// [Content_Types].xml is only a stub.
inline QByteArray docxText(const QStringList& paragraphs) {
    QByteArray body;
    for (const QString& p : paragraphs)
        body += "<w:p><w:r><w:t>" + p.toHtmlEscaped().toUtf8() + "</w:t></w:r></w:p>";
    return makeZip({{QStringLiteral("[Content_Types].xml"), "<Types/>"},
                    {QStringLiteral("word/document.xml"),
                     "<?xml version=\"1.0\"?><w:document xmlns:w=\"http://schemas.openxmlformats.org/"
                     "wordprocessingml/2006/main\"><w:body>" +
                         body + "</w:body></w:document>"}});
}

// Writes nothing when from cannot be opened, e.g. the empty path madeDocument returns outside
// CTest.
inline void copyInto(const TempDataRoot& data, const QString& from, const QString& storedPath) {
    QFile f(from);
    if (f.open(QIODevice::ReadOnly))
        data.writeRaw(storedPath, f.readAll());
}

// A small tree: records name a law (RTF as .doc), a communiqué and a circular (Word 97), a
// regulation (.odt); under "Dosyalar" a decision (.docx), rate tables (.xls binary and an .xlsx
// named .xls), an announcement (.htm in Windows-1254), a report (.pdf), and the explanatory notes
// of chapter 1.
inline void writeFullTextTree(const TempDataRoot& data) {
    using namespace Qt::Literals::StringLiterals;
    // Law records have four fields: number, title, stored path and an empty last field. The tests
    // expect this law in area 1 with number 4458.
    data.writeRecords(u"Kanunlar.dll"_s,
                      {{u"4458"_s, u"Gümrük Kanunu"_s, u"Dosyalar\\Kanunlar\\4458.doc"_s, u""_s}});
    data.writeRaw(
        u"Dosyalar\\Kanunlar\\4458.doc"_s,
        rtfText({u"GÜMRÜK KANUNU"_s,
                 u"Madde 1 – Bu Kanunun amacı, Türkiye Cumhuriyeti gümrük bölgesine giren ve çıkan eşyaya "
                 u"uygulanacak gümrük mevzuatını belirlemektir."_s,
                 u"Madde 181 – Gümrük yükümlülüğü, ithalat vergisine tabi eşyanın serbest dolaşıma "
                 u"girişinde doğar."_s}));
    const QString teblig = u"Dosyalar\\Diğer Tebliğler\\Teblig\\"_s;
    // index.dll lists record-file names one per line, CRLF-ended; the next call writes the record
    // file it names.
    data.writeText(teblig + u"index.dll"_s, u"İhracat Tebliğleri\r\n"_s);
    data.writeRecords(teblig + u"İhracat Tebliğleri.dll"_s,
                      {{u"2006/12"_s, u"Dahilde İşleme Rejimi Tebliği"_s, u"Dosyalar\\T\\dahilde.doc"_s}});
    copyInto(data, madeDocument(u"dahilde.doc"_s), u"Dosyalar\\T\\dahilde.doc"_s);
    const QString genelge = u"Dosyalar\\Genelgeler\\Genelgeler\\"_s;
    data.writeText(genelge + u"index.dll"_s, u"Gümrükler Genel Müdürlüğü\r\n"_s);
    // The circular's record gives its path relative to its folder ("2012\\7.doc"). The copy below
    // stores the file at Dosyalar\\Genelgeler\\2012\\7.doc, the path the catalogue test expects.
    data.writeRecords(genelge + u"Gümrükler Genel Müdürlüğü.dll"_s,
                      {{u"2012"_s, u"7"_s, u"Transit Rejimi Genelgesi"_s, u"2012\\7.doc"_s}});
    copyInto(data, madeDocument(u"transit.doc"_s), u"Dosyalar\\Genelgeler\\2012\\7.doc"_s);
    data.writeRecords(u"Yönetmelikler.dll"_s,
                      {{u"Serbest Bölgeler Uygulama Yönetmeliği"_s, u"Dosyalar\\Y\\serbest.odt"_s, u""_s}});
    copyInto(data, madeDocument(u"serbest.odt"_s), u"Dosyalar\\Y\\serbest.odt"_s);
    // These files have no record. The tests expect them found under Dosyalar, e.g. ithalat.docx in
    // kOtherArea, titled by its base name.
    copyInto(data, madeDocument(u"ithalat.docx"_s), u"Dosyalar\\Karar\\ithalat.docx"_s);
    copyInto(data, madeDocument(u"oranlar.xls"_s), u"Dosyalar\\Oranlar\\oranlar.xls"_s);
    // An .xlsx stored under an .xls name. A1 points at shared string 0 and B1 holds 42, so the
    // extracted text reads "Antrepo beyannamesi sayısı 42".
    data.writeRaw(
        u"Dosyalar\\Oranlar\\antrepo.xls"_s,
        makeXlsx(
            R"(<worksheet><sheetData><row><c r="A1" t="s"><v>0</v></c><c r="B1"><v>42</v></c></row></sheetData></worksheet>)",
            "<sst><si><t>Antrepo beyannamesi sayısı</t></si></sst>"));
    // Encoded as Windows-1254 with no charset declared. The style and script let the tests check
    // that "color" and "betik" are not extracted.
    data.writeRaw(
        u"Dosyalar\\Duyuru\\duyuru.htm"_s,
        cp1254::encode(u"<html><head><title>Duyuru</title><style>p{color:red}</style></head><body>"
                       u"<p>Gümrük müşavirlerinin DİKKATİNE: Özet beyan ŞUBAT ayından itibaren "
                       u"elektronik verilir.</p><script>var gizli='betik';</script></body></html>"_s));
    // ASCII only, because of Helvetica, so "kiymet" is written without Turkish letters; the query
    // tests search it in that spelling.
    data.writeRaw(u"Dosyalar\\Duyuru\\rapor.pdf"_s, pdfText("Antrepo stok raporu ve kiymet tespiti"));
    // The catalogue test expects kNotesArea for this chapter-notes path and the title "Fasıl 01
    // İzahnamesi".
    data.writeRaw(
        u"Dosyalar\\Tarife ve İzahname\\İzahname\\Fasıl Metinleri\\01.doc"_s,
        rtfText({u"FASIL 1 – CANLI HAYVANLAR"_s,
                 u"Bu fasıl, balıklar ile kabuklu hayvanlar hariç, bütün canlı hayvanları kapsar."_s}));
}

} // namespace velora::test
