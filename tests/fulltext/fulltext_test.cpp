/*
 * Tests the full-text pipeline on the tree writeFullTextTree builds. extractText must tell each
 * format from its content, tokenize must fold words and keep their offsets, and
 * buildMatchExpression must turn typed text into a safe match expression. documentCatalogue must
 * list records and then files, and FullTextIndex must update, search, rank and quote passages. The
 * FullText fixture writes the tree into a temporary data root and keeps the index in a temporary
 * cache, so each test opens a fresh index and calls update before it searches. Later tests damage,
 * lock or write-protect the index file through SQLite and a forked child, and check that it is
 * rebuilt or refused without losing documents.
 */
#include "core/codepage.h"
#include "core/text_rules.h"
#include "fulltext/document_catalogue.h"
#include "fulltext/document_text.h"
#include "fulltext/fulltext_fixture.h"
#include "fulltext/fulltext_functions.h"
#include "fulltext/fulltext_index.h"
#include "fulltext/fulltext_query.h"
#include "fulltext/turkish_tokenizer.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-page.h>
#include <random>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using namespace velora;
using namespace velora::fulltext;
using velora::test::TempDataRoot;

namespace {

class FullText : public ::testing::Test {
protected:
    // Several tree entries are copies of stored documents, so without them the tests skip;
    // otherwise each test starts from the full ten-document tree.
    void SetUp() override {
        if (test::madeDocument(u"dahilde.doc"_s).isEmpty())
            GTEST_SKIP() << "VELORA_SOURCE_DIR not set (run through CTest)";
        test::writeFullTextTree(data);
    }
    // The "idx" folder does not exist yet, so open must create missing folders.
    QString indexPath() const { return cache.filePath(u"idx/metin.sqlite"_s); }
    // On failure the EXPECT records the reason, and callers check the returned pointer with
    // ASSERT_TRUE before they use it.
    std::unique_ptr<FullTextIndex> openIndex() {
        auto opened = FullTextIndex::open(indexPath());
        EXPECT_TRUE(opened.ok()) << (opened.ok() ? "" : opened.failure->description.toStdString());
        return std::move(opened.value);
    }
    // Builds a fresh catalogue each time, so changes to records and files since the last call are
    // seen. The stats are returned even when update failed, after the EXPECT has noted the
    // failure.
    IndexStats update(FullTextIndex& index) {
        const Result<IndexStats> r = index.update(data.root(), documentCatalogue(data.root()));
        EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.failure->description.toStdString());
        return r.value;
    }
    static QStringList paths(const std::vector<FullTextHit>& hits) {
        QStringList out;
        for (const FullTextHit& h : hits)
            out << h.path;
        return out;
    }
    // Asks for at most 50 hits and returns their paths in ranked order.
    QStringList find(FullTextIndex& index, const QString& text, bool loose = false, int area = kAnyArea) {
        const auto r = index.search({text, loose, area, 50});
        EXPECT_TRUE(r.ok()) << text.toStdString() << ": "
                            << (r.ok() ? "" : r.failure->description.toStdString());
        return paths(r.value);
    }
    // Writes a file with a new time a second later, so size and time both tell it changed.
    void rewrite(const QString& stored, const QByteArray& bytes) {
        data.writeRaw(stored, bytes);
        QFile f(data.path(stored));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // The modification time is set 5 s ahead of now, so it differs from the earlier write even
        // when both fall in the same second.
        f.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime);
    }
    TempDataRoot data;
    QTemporaryDir cache;
};

// Writes an executable shell script with the given body and returns its path; tests put that path
// into ExtractorSettings to control how an extractor program behaves.
QString script(const QTemporaryDir& dir, const QString& name, const QByteArray& body) {
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("#!/bin/sh\n" + body + "\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

} // namespace

TEST_F(FullText, EachFormatIsToldByItsContentAndReadByItsExtractor) {
    struct Case {
        QString stored;
        QString format;
        QString phrase; // in the text, as written
    } cases[] = {
        {u"Dosyalar\\Kanunlar\\4458.doc"_s, u"rtf"_s, u"Gümrük yükümlülüğü, ithalat vergisine"_s},
        {u"Dosyalar\\T\\dahilde.doc"_s, u"doc"_s, u"menşe ispat belgesi"_s},
        {u"Dosyalar\\Genelgeler\\2012\\7.doc"_s, u"doc"_s, u"TRANSİT REJİMİ"_s},
        {u"Dosyalar\\Y\\serbest.odt"_s, u"odt"_s, u"serbest bölge işlem formu"_s},
        {u"Dosyalar\\Karar\\ithalat.docx"_s, u"docx"_s, u"ek mali yükümlülük"_s},
        {u"Dosyalar\\Oranlar\\oranlar.xls"_s, u"xls"_s, u"Safkan damızlık atlar"_s},
        {u"Dosyalar\\Oranlar\\antrepo.xls"_s, u"xlsx"_s, u"Antrepo beyannamesi sayısı 42"_s},
        {u"Dosyalar\\Duyuru\\duyuru.htm"_s, u"htm"_s, u"Gümrük müşavirlerinin DİKKATİNE: Özet beyan ŞUBAT"_s},
        {u"Dosyalar\\Duyuru\\rapor.pdf"_s, u"pdf"_s, u"Antrepo stok raporu"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        // Default settings, with the format decided from the bytes: 4458.doc reads as rtf and
        // antrepo.xls as xlsx despite their extensions.
        const Result<Extraction> r = extractText(data.path(c.stored));
        ASSERT_TRUE(r.ok()) << r.failure->description.toStdString();
        EXPECT_EQ(formatName(r.value.format), c.format);
        // The phrases are compared as written, e.g. "TRANSİT REJİMİ", so extraction must keep case
        // and Turkish letters.
        EXPECT_TRUE(r.value.text.contains(c.phrase)) << r.value.text.left(400).toStdString();
    }
    // Scripts and styles of a page are no text.
    const QString page = extractText(data.path(u"Dosyalar\\Duyuru\\duyuru.htm"_s)).value.text;
    EXPECT_FALSE(page.contains(u"betik"_s));
    EXPECT_FALSE(page.contains(u"color"_s));
}

TEST_F(FullText, HostileDocumentsAreSkippedWithAReasonAndNothingHangs) {
    QTemporaryDir tools;
    // A header, 600 bytes of 0xFF, the name WordDocument with a zero byte after each letter, then
    // 3000 filler bytes.
    QByteArray ole("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    ole += QByteArray(600, '\xFF') + QByteArray("W\0o\0r\0d\0D\0o\0c\0u\0m\0e\0n\0t\0", 24) +
           QByteArray(3000, '\x01');
    QByteArray deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<div>";
    QByteArray bomb = test::docxText({u"kısa"_s});
    // Each central directory header (PK\1\2) holds the uncompressed size at offset 24; setting
    // those four bytes to 0xFF makes every entry claim 0xFFFFFFFF bytes.
    for (qsizetype at = bomb.indexOf("PK\x01\x02"); at >= 0; at = bomb.indexOf("PK\x01\x02", at + 4))
        for (int i = 0; i < 4; ++i)
            bomb[at + 24 + i] = '\xFF'; // claims 4 GB unpacked
    // Three settings: an unrtf script that sleeps 30 s against a 1000 ms limit, one that runs yes
    // without end against a 1 << 20 = 1 048 576 byte output limit, and antiword and catdoc pointed
    // at a file that does not exist.
    ExtractorSettings hanging;
    hanging.unrtf = script(tools, u"unrtf"_s, "sleep 30");
    hanging.limits.timeLimitMs = 1000;
    ExtractorSettings flooding;
    flooding.unrtf = script(tools, u"flood"_s, "yes 'gümrük'");
    flooding.limits.outputLimitBytes = 1 << 20;
    ExtractorSettings missing;
    missing.antiword = missing.catdoc = tools.filePath(u"yok"_s);
    // Every case must fail, and reason is a part its description must contain.
    struct Case {
        const char* name;
        QByteArray bytes;
        ExtractorSettings settings;
        QString reason;
    } cases[] = {
        {"corrupt Word file", ole, {}, u"ended with code"_s},
        {"broken PDF", "%PDF-1.4\n1 0 obj <</Type/Catalog>> bozuk", {}, u"damaged PDF"_s},
        {"encrypted PDF", test::pdfText("gizli antrepo raporu", "parola"), {}, u"encrypted PDF"_s},
        {"docx that claims gigabytes", bomb, {}, u""_s},
        {"extractor that hangs", test::rtfText({u"metin"_s}), hanging, u"ran longer than 1 s"_s},
        {"extractor that floods", test::rtfText({u"metin"_s}), flooding, u"wrote more than 1 MB"_s},
        {"extractor not installed", QByteArray(ole).replace("\xFF", "\x00"), missing, u"is not installed"_s},
        {"no known format", "düz metin, biçimi yok", {}, u"unknown document format"_s},
    };
    // Every case is written to the same x.doc, so the extension never decides the format. The 8000
    // ms bound also covers the hanging script, which sleeps 30 s.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data.writeRaw(u"x.doc"_s, c.bytes);
        QElapsedTimer clock;
        clock.start();
        const Result<Extraction> r = extractText(data.path(u"x.doc"_s), c.settings);
        EXPECT_LT(clock.elapsed(), 8000);
        ASSERT_FALSE(r.ok()) << r.value.text.left(200).toStdString();
        EXPECT_TRUE(r.failure->description.contains(c.reason)) << r.failure->description.toStdString();
        // The failure names the absolute path of the file it concerns.
        EXPECT_EQ(r.failure->file, data.path(u"x.doc"_s));
    }
    // A page of 100 000 nested blocks stops libxml2 at its depth bound: refused, not indexed in part.
    data.writeRaw(u"deep.htm"_s, "<html><body>" + deep + "derin</body></html>");
    // 100000 "<div>" openings are 500000 bytes before the one word; the whole page must be
    // refused, not indexed from part of its text.
    const Result<Extraction> nested = extractText(data.path(u"deep.htm"_s));
    ASSERT_FALSE(nested.ok()) << nested.value.text.left(80).toStdString();
    EXPECT_TRUE(nested.failure->description.contains(u"read only in part"_s))
        << nested.failure->description.toStdString();
    // A 1 GB document is not read at all.
    QFile big(data.path(u"big.doc"_s));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write("{\\rtf1 ");
    // The file grows to 1 << 30 = 1 073 741 824 bytes after a 7-byte RTF start, so only the size
    // check can reject it; the message names the 256 MB bound.
    ASSERT_TRUE(big.resize(1LL << 30));
    big.close();
    const Result<Extraction> huge = extractText(data.path(u"big.doc"_s));
    ASSERT_FALSE(huge.ok());
    EXPECT_TRUE(huge.failure->description.contains(u"larger than 256 MB"_s))
        << huge.failure->description.toStdString();
}

TEST(FullTextTokens, FoldedFormsKeepTheOffsetsOfTheText) {
    struct Case {
        QString text;
        QStringList tokens; // "word/loose form" where the loose form differs
    } cases[] = {
        {u"GÜMRÜK İşlemleri"_s, {u"gümrük/gumruk"_s, u"işlemleri/islemleri"_s}},
        {u"IRMAK ithalat 2009/5"_s, {u"ırmak/irmak"_s, u"ithalat"_s, u"2009"_s, u"5"_s}},
        {u"Türkiye'nin"_s, {u"türkiye/turkiye"_s, u"nin"_s}},
        {u"gumruk"_s, {u"gumruk"_s}},
        {u"a"_s + QString(70, u'x') + u" kısa"_s, {u"kısa/kisa"_s}}, // no 71-letter words
        {u"NEAR(a b) - : ^"_s, {u"near"_s, u"a"_s, u"b"_s}},
    };
    // Capitals fold by Turkish rules, so "IRMAK" gives "ırmak" with the loose form "irmak".
    // "2009/5" and "Türkiye'nin" split at the punctuation. "a" with 70 x's is one 71-letter word
    // and is dropped. Of NEAR(a b) - : ^ only the letters remain.
    for (const Case& c : cases) {
        const QByteArray utf8 = c.text.toUtf8();
        QStringList got;
        // Each token carries its text, its loose form (empty when equal to the text) and start/end
        // byte offsets into utf8; this callback returns true for every token.
        tokenize(std::string_view(utf8.constData(), size_t(utf8.size())), [&](const Token& t) {
            const QString word = QString::fromStdString(t.text);
            got << (t.loose.empty() ? word : word + u'/' + QString::fromStdString(t.loose));
            // Every token points at a word of the text as written.
            const QString original = QString::fromUtf8(utf8.mid(t.start, t.end - t.start));
            // The original bytes between start and end must fold like the token, e.g. "GÜMRÜK" for
            // "gümrük", so the offsets point at the word as written.
            EXPECT_EQ(looseFold(original), looseFold(word));
            EXPECT_EQ(QString::fromStdString(looseForm(t)), looseFold(word));
            return true;
        });
        EXPECT_EQ(got, c.tokens) << c.text.toStdString();
    }
    // Broken UTF-8 is no word and no crash.
    const QByteArray broken("\xC4 g\xFF\xFE\xE2\x82", 7);
    QStringList got;
    tokenize(std::string_view(broken.constData(), size_t(broken.size())), [&](const Token& t) {
        got << QString::fromStdString(t.text);
        return true;
    });
    EXPECT_EQ(got, QStringList{u"g"_s});
}

TEST(FullTextQueryText, TypedSyntaxNeverReachesTheIndex) {
    // The index's spellings, as a loose query asks for them.
    const auto spellings = [](const std::string& loose, bool prefix) -> std::vector<std::string> {
        if (loose == "gumruk")
            return {"gümrük"};
        if (loose == "mense")
            return {"menşe", "menşé"};
        if (prefix && loose == "musavir")
            return {"müşavir", "musavir"};
        if (prefix && loose == "i")
            return {"i", "ı"};
        return {};
    };
    // Exact terms are quoted and joined by AND, with a trailing * kept outside the quotes. A loose
    // term becomes an OR group of its loose form and its spellings, so a phrase of two words with
    // two spellings each gives 2 × 2 = 4 phrases. NEAR, - and title: become plain words, an
    // unclosed quote closes at the end, and symbols alone are refused. The alphabet case has 26 +
    // 7 = 33 words, over the limit of 32.
    struct Case {
        QString typed;
        bool loose;
        QString match;   // "" when refused
        QString problem; // part of the message
    } cases[] = {
        {u"menşe ispat"_s, false, u"\"menşe\" AND \"ispat\""_s, {}},
        {u"\"menşe ispat belgesi\" dahilde"_s, false, u"\"menşe ispat belgesi\" AND \"dahilde\""_s, {}},
        {u"beyanname*"_s, false, u"\"beyanname\"*"_s, {}},
        {u"\"gümrük beyan\"*"_s, false, u"\"gümrük beyan\"*"_s, {}},
        {u"gumruk"_s, true, u"(\"gumruk\" OR \"gümrük\")"_s, {}},
        {u"GÜMRÜK ispat"_s, true, u"(\"gumruk\" OR \"gümrük\") AND \"ispat\""_s, {}},
        {u"\"mense ispat\""_s, true, u"(\"mense ispat\" OR \"menşe ispat\" OR \"menşé ispat\")"_s, {}},
        {u"\"gümrük müşavir\"*"_s,
         true,
         u"(\"gumruk musavir\"* OR \"gumruk müşavir\"* OR \"gümrük musavir\"* OR \"gümrük müşavir\"*)"_s,
         {}},
        {u"ı*"_s, true, u"(\"i\"* OR \"ı\"*)"_s, {}},
        {u"a NEAR b"_s, false, u"\"a\" AND \"NEAR\" AND \"b\""_s, {}},
        {u"-transit title:rejim"_s, false, u"\"-transit\" AND \"title:rejim\""_s, {}},
        {u"\"kapanmayan tırnak"_s, false, u"\"kapanmayan tırnak\""_s, {}},
        {u"( ) - : * ^ \"\" NOT"_s, false, u"\"NOT\""_s, {}},
        {u"( ) - : * ^ \"\""_s, false, {}, u"yalnız işaretler"_s},
        {u"   "_s, false, {}, u"Lütfen aranacak kelimeleri giriniz."_s},
        {QString(10000, u'a'), false, {}, u"en çok 500 karakter"_s},
        {u"a b c d e f g h i j k l m n o p q r s t u v w x y z aa bb cc dd ee ff gg"_s,
         false,
         {},
         u"en çok 32"_s},
        // Three spellings of each of four words are 81 phrases: more than a loose term may be.
        {u"\"mense mense mense mense\""_s, true, {}, u"çok fazla yazılış"_s},
    };
    // Spellings no document holds are left out; when none is held, one stays (nothing is found).
    const auto held = [](const MatchPhrase& p) {
        return std::find(p.tokens.begin(), p.tokens.end(), "gumruk") == p.tokens.end() &&
               std::find(p.tokens.begin(), p.tokens.end(), "yok") == p.tokens.end();
    };
    // held treats any phrase with "gumruk" or "yok" as absent. Loose "GÜMRÜK ispat" therefore
    // drops "gumruk" and keeps "gümrük". "yok" has nothing held, yet one spelling stays so that
    // the query finds nothing rather than being empty. An exact query keeps the word as typed.
    EXPECT_EQ(buildMatchExpression(u"GÜMRÜK ispat"_s, true, spellings, held).match,
              u"\"gümrük\" AND \"ispat\""_s);
    EXPECT_EQ(buildMatchExpression(u"yok"_s, true, spellings, held).match, u"\"yok\""_s);
    EXPECT_EQ(buildMatchExpression(u"GÜMRÜK"_s, false, spellings, held).match, u"\"GÜMRÜK\""_s);
    for (const Case& c : cases) {
        // Without held every spelling is kept, as the OR groups in the cases show.
        const MatchExpression m = buildMatchExpression(c.typed, c.loose, spellings);
        EXPECT_EQ(m.match, c.match) << c.typed.left(80).toStdString();
        // A refused case expects an empty match, and the message is checked only when a problem
        // text is given.
        if (!c.problem.isEmpty()) {
            EXPECT_TRUE(m.problem.contains(c.problem)) << m.problem.toStdString();
        }
    }
}

TEST_F(FullText, CatalogueNamesRecordsThenFilesWithAreasAndRefusesPathsOutOfTheRoot) {
    // Two extra records: one path climbs out of the root and one names a missing file; both still
    // appear in the catalogue.
    data.writeRecords(u"Kanunlar.dll"_s,
                      {{u"4458"_s, u"Gümrük Kanunu"_s, u"Dosyalar\\Kanunlar\\4458.doc"_s, u""_s},
                       {u"1"_s, u"Dışarı"_s, u"..\\..\\etc\\passwd"_s, u""_s},
                       {u"2"_s, u"Yok"_s, u"Dosyalar\\Kanunlar\\yok.doc"_s, u""_s}});
    const std::vector<CatalogueEntry> all = documentCatalogue(data.root());
    QHash<QString, CatalogueEntry> byPath;
    for (const CatalogueEntry& e : all)
        byPath.insert(e.path, e);
    // The area comes from the record file: laws 1, the communiqué records 5. The circular's "2012"
    // and its title come from its four-field record.
    EXPECT_EQ(byPath.value(u"Dosyalar/Kanunlar/4458.doc"_s).area, 1);
    EXPECT_EQ(byPath.value(u"Dosyalar/Kanunlar/4458.doc"_s).number, u"4458"_s);
    EXPECT_EQ(byPath.value(u"Dosyalar/T/dahilde.doc"_s).area, 5);
    EXPECT_EQ(byPath.value(u"Dosyalar/Genelgeler/2012/7.doc"_s).date, u"2012"_s);
    EXPECT_EQ(byPath.value(u"Dosyalar/Genelgeler/2012/7.doc"_s).title, u"Transit Rejimi Genelgesi"_s);
    // Chapter notes without a record get a made title and kNotesArea; a plain file gets kOtherArea
    // and its base name as title.
    EXPECT_EQ(byPath.value(u"Dosyalar/Tarife ve İzahname/İzahname/Fasıl Metinleri/01.doc"_s).title,
              u"Fasıl 01 İzahnamesi"_s);
    EXPECT_EQ(byPath.value(u"Dosyalar/Tarife ve İzahname/İzahname/Fasıl Metinleri/01.doc"_s).area,
              kNotesArea);
    EXPECT_EQ(byPath.value(u"Dosyalar/Karar/ithalat.docx"_s).area, kOtherArea);
    EXPECT_EQ(byPath.value(u"Dosyalar/Karar/ithalat.docx"_s).title, u"ithalat"_s);
    // Paths are listed with forward slashes, and the refused entry keeps its path and carries the
    // reason instead of being dropped.
    EXPECT_EQ(byPath.value(u"../../etc/passwd"_s).refused, u"the path leaves the data root"_s);
    // 12 entries are the 10 tree files, the missing yok.doc and the refused path, with the law,
    // which has both a record and a file, listed once.
    EXPECT_EQ(all.size(), size_t(12)); // 11 documents, the refused path; each once
    // Parent steps, absolute paths, drive letters and the empty path are refused, while ".."
    // inside a file name is no parent step.
    for (const QString& bad :
         {u"..\\x.doc"_s, u"a\\..\\..\\x.doc"_s, u"/etc/passwd"_s, u"C:\\x.doc"_s, u""_s})
        EXPECT_FALSE(staysInsideDataRoot(bad)) << bad.toStdString();
    EXPECT_TRUE(staysInsideDataRoot(u"Dosyalar\\a..b.doc"_s));
}

TEST_F(FullText, QueriesFindWordsPhrasesPrefixesAreasAndLooseForms) {
    auto index = openIndex();
    ASSERT_TRUE(index);
    const IndexStats stats = update(*index);
    // The ten document files of the tree; record files are not counted as documents.
    EXPECT_EQ(stats.documents, 10);
    EXPECT_EQ(stats.read, 10);
    EXPECT_EQ(stats.failed, 0) << (stats.failures.empty() ? "" : stats.failures[0].second.toStdString());
    EXPECT_EQ(index->documentCount(), 10);
    // Area 0 finds documents of every area here, and 1, 3, 5 and 7 are the law, regulation,
    // communiqué and circular records. Words may come in any order, but a quoted phrase must
    // appear in order, so "belgesi ispat" finds nothing. Exact "mense" finds nothing, while the
    // loose search reaches "menşe".
    struct Case {
        QString query;
        bool loose;
        int area;
        QStringList paths; // as a set
    } cases[] = {
        {u"menşe ispat belgesi"_s,
         false,
         0,
         {u"Dosyalar/T/dahilde.doc"_s, u"Dosyalar/Karar/ithalat.docx"_s, u"Dosyalar/Oranlar/oranlar.xls"_s}},
        {u"belgesi ispat menşe"_s,
         false,
         0,
         {u"Dosyalar/T/dahilde.doc"_s, u"Dosyalar/Karar/ithalat.docx"_s, u"Dosyalar/Oranlar/oranlar.xls"_s}},
        {u"\"menşe ispat belgesi\" \"dahilde işleme izin belgesi\""_s,
         false,
         0,
         {u"Dosyalar/T/dahilde.doc"_s, u"Dosyalar/Karar/ithalat.docx"_s}},
        {u"\"belgesi ispat\""_s, false, 0, {}},
        {u"MENŞE İSPAT"_s, false, 5, {u"Dosyalar/T/dahilde.doc"_s}},
        {u"mense ispat"_s, false, 0, {}},
        {u"mense ispat"_s, true, 5, {u"Dosyalar/T/dahilde.doc"_s}},
        {u"GUMRUK MUSAVIRLERININ"_s, true, 0, {u"Dosyalar/Duyuru/duyuru.htm"_s}},
        {u"musavir*"_s, true, 0, {u"Dosyalar/Duyuru/duyuru.htm"_s}},
        {u"müşavir*"_s, false, 0, {u"Dosyalar/Duyuru/duyuru.htm"_s}},
        {u"yükümlülüğü"_s, false, 1, {u"Dosyalar/Kanunlar/4458.doc"_s}},
        {u"canlı hayvanlar"_s,
         false,
         kNotesArea,
         {u"Dosyalar/Tarife ve İzahname/İzahname/Fasıl Metinleri/01.doc"_s}},
        {u"NCTS teminat"_s, false, 7, {u"Dosyalar/Genelgeler/2012/7.doc"_s}},
        {u"NCTS teminat"_s, false, 5, {}},
        {u"kiymet tespiti"_s, false, kOtherArea, {u"Dosyalar/Duyuru/rapor.pdf"_s}},
        {u"\"işlem formu\" NEAR -serbest:"_s, false, 0, {}},
        {u"serbest: \"işlem formu\""_s, false, 3, {u"Dosyalar/Y/serbest.odt"_s}},
    };
    // Compared as sets, because ranking is not under test here.
    for (const Case& c : cases) {
        const QStringList got = find(*index, c.query, c.loose, c.area);
        EXPECT_EQ(QSet<QString>(got.begin(), got.end()), QSet<QString>(c.paths.begin(), c.paths.end()))
            << c.query.toStdString() << (c.loose ? " (loose)" : "") << " area " << c.area;
    }
    // Hostile queries are refused with their message, never an index error.
    for (const QString& q : {QString(10000, u'ş'), u"NEAR ( ) :"_s.remove(u"NEAR"_s), u"\""_s}) {
        const auto r = index->search({q, false, 0, 10});
        ASSERT_FALSE(r.ok());
        EXPECT_TRUE(r.failure->file.isEmpty()) << r.failure->description.toStdString();
    }
}

TEST_F(FullText, HitsCarryRecordsDataAndThePassageAsWrittenWithTheWordsMarked) {
    auto index = openIndex();
    ASSERT_TRUE(index);
    update(*index);
    // The loose query matches only the law, and the hit carries the record's title, number and
    // area and the detected format.
    const auto r = index->search({u"gumruk yukumlulugu"_s, true, 0, 5});
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r.value.size(), size_t(1));
    const FullTextHit& hit = r.value[0];
    EXPECT_EQ(hit.path, u"Dosyalar/Kanunlar/4458.doc"_s);
    EXPECT_EQ(hit.title, u"Gümrük Kanunu"_s);
    EXPECT_EQ(hit.number, u"4458"_s);
    EXPECT_EQ(hit.area, 1);
    EXPECT_EQ(hit.format, u"rtf"_s);
    EXPECT_GT(hit.score, 0.0);
    // passageWith wraps each matched word in the given marks, and the words keep their written
    // capitals and Turkish letters.
    EXPECT_TRUE(passageWith(hit.passage, u"["_s, u"]"_s).contains(u"[Gümrük] [yükümlülüğü], ithalat"_s))
        << passageWith(hit.passage, u"["_s, u"]"_s).toStdString();
    // The title weighs more: the circular with "transit" in its title comes before the decision
    // that names transit once in its text (when both hold it).
    const auto transit = index->search({u"rejimi"_s, false, 0, 10});
    ASSERT_TRUE(transit.ok());
    ASSERT_GE(transit.value.size(), size_t(2));
    EXPECT_TRUE(transit.value[0].title.contains(u"Rejimi"_s)) << transit.value[0].title.toStdString();
    for (size_t i = 1; i < transit.value.size(); ++i)
        EXPECT_GE(transit.value[i - 1].score, transit.value[i].score);
}

TEST_F(FullText, UpdatesReadOnlyWhatChangedAndForgetWhatWentAway) {
    auto index = openIndex();
    ASSERT_TRUE(index);
    update(*index);
    // With nothing changed the second update reads and removes nothing.
    IndexStats again = update(*index);
    EXPECT_EQ(again.read, 0);
    EXPECT_EQ(again.removed, 0);

    // Three changes at once: new text for the law, the PDF deleted and the law's title changed.
    // Only the law is read again (1) and the PDF removed (1), which leaves 9 documents.
    rewrite(u"Dosyalar\\Kanunlar\\4458.doc"_s,
            test::rtfText({u"Gümrük Kanunu değişikliği: antrepo rejimi"_s}));
    QFile::remove(data.path(u"Dosyalar\\Duyuru\\rapor.pdf"_s));
    data.writeRecords(u"Kanunlar.dll"_s,
                      {{u"4458"_s, u"Gümrük Kanunu (Değişik)"_s, u"Dosyalar\\Kanunlar\\4458.doc"_s, u""_s}});
    again = update(*index);
    EXPECT_EQ(again.read, 1);
    EXPECT_EQ(again.removed, 1);
    EXPECT_EQ(index->documentCount(), 9);
    EXPECT_TRUE(find(*index, u"yükümlülüğü"_s).isEmpty());
    EXPECT_EQ(find(*index, u"antrepo rejimi"_s), QStringList{u"Dosyalar/Kanunlar/4458.doc"_s});
    EXPECT_TRUE(find(*index, u"kiymet"_s).isEmpty());
    // The title is indexed with the text, so "değişik" finds the law, and its passage is the title
    // with that word marked.
    EXPECT_EQ(find(*index, u"değişik"_s), QStringList{u"Dosyalar/Kanunlar/4458.doc"_s}); // the new title
    const auto inTitle = index->search({u"değişik"_s, false, 0, 5});
    ASSERT_TRUE(inTitle.ok() && inTitle.value.size() == 1);
    EXPECT_EQ(passageWith(inTitle.value[0].passage, u"["_s, u"]"_s), u"Gümrük Kanunu ([Değişik])"_s);

    // A title change alone indexes the document again under the new title (read again: the index
    // keeps no copy of the text), and the old title's words are gone.
    data.writeRecords(u"Kanunlar.dll"_s, {{u"4458"_s, u"Gümrük Kanunu Yeni Başlık"_s,
                                           u"Dosyalar\\Kanunlar\\4458.doc"_s, u""_s}});
    // A title change alone reads the law again, and the count stays 9 because the document is
    // replaced, not added.
    again = update(*index);
    EXPECT_EQ(again.read, 1);
    EXPECT_EQ(find(*index, u"başlık"_s), QStringList{u"Dosyalar/Kanunlar/4458.doc"_s});
    EXPECT_TRUE(find(*index, u"değişik"_s).isEmpty());
    EXPECT_EQ(find(*index, u"antrepo rejimi"_s), QStringList{u"Dosyalar/Kanunlar/4458.doc"_s});
    EXPECT_EQ(index->documentCount(), 9);

    // The passage comes from the document read again; one changed since the index read it says so
    // rather than mark other words.
    const auto before = index->search({u"antrepo rejimi"_s, false, 0, 5});
    ASSERT_TRUE(before.ok() && before.value.size() == 1);
    EXPECT_TRUE(passageWith(before.value[0].passage, u"["_s, u"]"_s).contains(u"[antrepo] [rejimi]"_s))
        << before.value[0].passage.toStdString();
    // The file is rewritten with no update. The index still matches "antrepo rejimi" there, but
    // the passage comes back as a fixed notice instead of marked words.
    rewrite(u"Dosyalar\\Kanunlar\\4458.doc"_s, test::rtfText({u"Başka bir metin"_s}));
    const auto after = index->search({u"antrepo rejimi"_s, false, 0, 5});
    ASSERT_TRUE(after.ok() && after.value.size() == 1);
    EXPECT_EQ(after.value[0].passage,
              u"(belge dizine alındıktan sonra değişti; dizin güncellenince yeniden arayın)"_s);
}

TEST_F(FullText, FailedDocumentsAreListedAndTheRestIsIndexed) {
    // Four failures are set up: a record path outside the root, a missing file, a damaged PDF and
    // a password-protected one.
    data.writeRecords(u"Kanunlar.dll"_s,
                      {{u"4458"_s, u"Gümrük Kanunu"_s, u"Dosyalar\\Kanunlar\\4458.doc"_s, u""_s},
                       {u"1"_s, u"Dışarı"_s, u"..\\dışarı.doc"_s, u""_s},
                       {u"2"_s, u"Yok"_s, u"Dosyalar\\Kanunlar\\yok.doc"_s, u""_s}});
    data.writeRaw(u"Dosyalar\\Bozuk\\bozuk.pdf"_s, "%PDF-1.4 bozuk");
    // Encrypted as writers do it: a reader given the password sees the page's text.
    const QByteArray locked = test::pdfText("gizli antrepo raporu", "parola");
    // Poppler opens the locked PDF with the user password "parola" and returns the text, so the
    // encryption is well formed and the index's refusal is about the password alone.
    const std::unique_ptr<poppler::document> withPassword(
        poppler::document::load_from_raw_data(locked.constData(), int(locked.size()), {}, "parola"));
    ASSERT_TRUE(withPassword && !withPassword->is_locked());
    const poppler::byte_array page =
        std::unique_ptr<poppler::page>(withPassword->create_page(0))->text().to_utf8();
    ASSERT_TRUE(QByteArray(page.data(), qsizetype(page.size())).contains("gizli antrepo raporu"));
    data.writeRaw(u"Dosyalar\\Bozuk\\kilitli.pdf"_s, locked);
    auto index = openIndex();
    ASSERT_TRUE(index);
    const IndexStats stats = update(*index);
    // Four failures, while documentCount stays 10: failed documents add nothing, and the locked
    // word "gizli" is not findable.
    EXPECT_EQ(stats.failed, 4);
    QStringList failures;
    for (const auto& [path, reason] : stats.failures)
        failures << path + u'\t' + reason;
    EXPECT_TRUE(failures.contains(u"../dışarı.doc\tthe path leaves the data root"_s))
        << failures.join(u'\n').toStdString();
    EXPECT_TRUE(failures.contains(u"Dosyalar/Kanunlar/yok.doc\tfile not found"_s));
    EXPECT_TRUE(failures.contains(u"Dosyalar/Bozuk/bozuk.pdf\tdamaged PDF: poppler cannot open it"_s));
    EXPECT_TRUE(failures.contains(
        u"Dosyalar/Bozuk/kilitli.pdf\tencrypted PDF: its text cannot be read without the password"_s));
    EXPECT_EQ(index->documentCount(), 10);
    EXPECT_TRUE(find(*index, u"gizli"_s).isEmpty());
    // An unchanged failed document is not read again, but still reported.
    const IndexStats again = update(*index);
    // Not read again, yet all four failures are reported again.
    EXPECT_EQ(again.read, 0);
    EXPECT_EQ(again.failed, 4);
}

TEST_F(FullText, ProgressIsReportedAndACancelledRunKeepsItsWork) {
    auto index = openIndex();
    ASSERT_TRUE(index);
    std::atomic<bool> cancel{false};
    QStringList seen;
    const auto catalogue = documentCatalogue(data.root());
    // Progress arrives as (done, total). Setting cancel once done reaches 4 stops the run after
    // four documents, and those four stay indexed.
    const Result<IndexStats> first = index->update(
        data.root(), catalogue, {},
        [&](int done, int total) {
            seen << indexProgressText(done, total);
            if (done == 4)
                cancel = true;
        },
        &cancel);
    ASSERT_TRUE(first.ok());
    EXPECT_TRUE(first.value.cancelled);
    EXPECT_EQ(first.value.read, 4);
    // The first report comes before any document is read: 0 of 10.
    EXPECT_EQ(seen.first(), u"Metin dizini: 0 / 10 belge"_s);
    EXPECT_EQ(index->documentCount(), 4);
    // A run without cancel reads only the remaining 6.
    const Result<IndexStats> rest = index->update(data.root(), catalogue);
    EXPECT_EQ(rest.value.read, 6);
    EXPECT_EQ(index->documentCount(), 10);
    // Numbers are grouped in threes with spaces: 1240 becomes "1 240" and 1234567 "1 234 567".
    EXPECT_EQ(indexProgressText(1240, 5300), u"Metin dizini: 1 240 / 5 300 belge"_s);
    EXPECT_EQ(indexProgressText(7, 1234567), u"Metin dizini: 7 / 1 234 567 belge"_s);
}

TEST_F(FullText, ADamagedIndexFileIsMadeAnew) {
    {
        auto index = openIndex();
        ASSERT_TRUE(index);
        update(*index);
    }
    // Three damages: 8192 'x' bytes replace the file, every byte after the first 4096 is
    // overwritten with 0x5A, or the file is cut to zero bytes.
    struct Case {
        const char* name;
        std::function<void(const QString&)> damage;
    } cases[] = {
        {"not a database",
         [](const QString& p) {
             QFile f(p);
             f.open(QIODevice::WriteOnly);
             f.write(QByteArray(8192, 'x'));
         }},
        {"pages overwritten",
         [](const QString& p) {
             QFile f(p);
             f.open(QIODevice::ReadWrite);
             f.seek(4096);
             f.write(QByteArray(f.size() - 4096, '\x5A'));
         }},
        {"empty", [](const QString& p) { QFile(p).resize(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the WAL and shared-memory files first means only the damaged main file is there
        // to open.
        for (const char* suffix : {"-wal", "-shm"})
            QFile::remove(indexPath() + QString::fromLatin1(suffix));
        c.damage(indexPath());
        // open must succeed by making the index anew; update then reads all ten documents, and
        // NCTS finds the circular again.
        auto opened = FullTextIndex::open(indexPath());
        ASSERT_TRUE(opened.ok()) << opened.failure->description.toStdString();
        const IndexStats stats = update(*opened.value);
        EXPECT_EQ(opened.value->documentCount(), 10);
        EXPECT_EQ(find(*opened.value, u"NCTS"_s), QStringList{u"Dosyalar/Genelgeler/2012/7.doc"_s});
        (void)stats;
    }
    // A document's word list damaged: FTS5 could not be told what to take out when the document
    // changes, so the whole index is read again rather than keep the old words findable.
    {
        // A fresh index is built, then a second SQLite connection overwrites the words column of
        // the 7.doc row with a few bytes.
        for (const char* suffix : {"-wal", "-shm"})
            QFile::remove(indexPath() + QString::fromLatin1(suffix));
        QFile::remove(indexPath());
        auto index = openIndex();
        ASSERT_TRUE(index);
        update(*index);
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(indexPath()).constData(), &other), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(other, "UPDATE documents SET words=x'00000010ffff' WHERE path LIKE '%7.doc'",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(other);
        // After 7.doc changes, update reads all 10 documents again: the old word NCTS is gone and
        // the new one is found.
        rewrite(u"Dosyalar\\Genelgeler\\2012\\7.doc"_s, test::rtfText({u"Yeni metin: konteyner"_s}));
        const IndexStats stats = update(*index);
        EXPECT_EQ(stats.read, 10);
        EXPECT_TRUE(find(*index, u"NCTS"_s).isEmpty());
        EXPECT_EQ(find(*index, u"konteyner"_s), QStringList{u"Dosyalar/Genelgeler/2012/7.doc"_s});
        EXPECT_EQ(index->documentCount(), 10);
    }
    // A folder where no file can be made is the one failure left, and it says where.
    QFile blocker(cache.filePath(u"dosya"_s));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const auto impossible = FullTextIndex::open(cache.filePath(u"dosya/alt/metin.sqlite"_s));
    ASSERT_FALSE(impossible.ok());
    EXPECT_TRUE(impossible.failure->file.contains(u"dosya/alt"_s));
}

// Each data tree gets its own path under a Velora folder ending in metin.sqlite, and a trailing
// slash on the root gives the same path.
TEST(FullTextPaths, OneIndexPerDataTreeInTheUsersCache) {
    QTemporaryDir a, b;
    const QString first = defaultIndexPath(a.path());
    EXPECT_TRUE(first.endsWith(u"/metin.sqlite"_s));
    EXPECT_TRUE(first.contains(u"/Velora/"_s));
    EXPECT_NE(first, defaultIndexPath(b.path()));
    EXPECT_EQ(first, defaultIndexPath(a.path() + u"/"_s));
}

TEST_F(FullText, AnIndexAnotherProgramWritesIsStillSearchedAndOneItHoldsWholeIsSaidSo) {
    {
        auto index = openIndex();
        ASSERT_TRUE(index);
        update(*index);
    }
    // Another program in the middle of a write (the window's indexer, say).
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(indexPath()).constData(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock and holds it until the COMMIT below; the DELETE
    // names a key the test does not rely on.
    ASSERT_EQ(
        sqlite3_exec(other, "BEGIN IMMEDIATE; DELETE FROM meta WHERE key='yok'", nullptr, nullptr, nullptr),
        SQLITE_OK);
    {
        // While the lock is held, open works without a rebuild and search still finds the
        // circular. Only update fails, with inUse set, and the count stays 10.
        auto opened = FullTextIndex::open(indexPath());
        ASSERT_TRUE(opened.ok()) << opened.failure->description.toStdString();
        EXPECT_TRUE(opened.value->rebuiltBecause().isEmpty()) << opened.value->rebuiltBecause().toStdString();
        EXPECT_EQ(find(*opened.value, u"NCTS"_s), QStringList{u"Dosyalar/Genelgeler/2012/7.doc"_s});
        const Result<IndexStats> r = opened.value->update(data.root(), documentCatalogue(data.root()));
        ASSERT_FALSE(r.ok());
        EXPECT_TRUE(r.value.inUse);
        EXPECT_TRUE(r.failure->description.contains(u"in use by another program"_s))
            << r.failure->description.toStdString();
        EXPECT_EQ(opened.value->documentCount(), 10);
    }
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    // One that keeps the file to itself: the index cannot even be read, and says so; it is not
    // taken for damaged and deleted.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    // In exclusive locking mode the connection keeps its lock after COMMIT, so others cannot even
    // read. open fails naming the index file and leaves the file in place.
    const auto held = FullTextIndex::open(indexPath());
    ASSERT_FALSE(held.ok());
    EXPECT_EQ(held.failure->file, indexPath());
    EXPECT_TRUE(held.failure->description.contains(u"in use by another program"_s))
        << held.failure->description.toStdString();
    // Once the lock is closed, the file opens unchanged: no rebuild and still 10 documents.
    sqlite3_close(other);
    auto reopened = openIndex();
    ASSERT_TRUE(reopened);
    EXPECT_TRUE(reopened->rebuiltBecause().isEmpty());
    EXPECT_EQ(reopened->documentCount(), 10);
}

namespace {

// Runs `work` in a child process as a user the files are not writable for (root writes anything:
// as root the child becomes "nobody"), and hands back what it wrote.
QString asOtherUser(const std::function<QString()>& work) {
    // The pipe carries the child's result to the parent.
    int out[2];
    if (pipe(out) != 0)
        return u"no pipe"_s;
    const pid_t child = fork();
    // The child closes the read end and drops to uid and gid 65534 only when it runs as root
    // (setgid first, as a uid that is no longer root could not change its group). Then it runs
    // work and writes the text; exit codes 3 and 4 mark a failed switch or write.
    if (child == 0) {
        close(out[0]);
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(3);
        const QByteArray said = work().toUtf8();
        if (write(out[1], said.constData(), size_t(said.size())) < 0)
            _exit(4);
        _exit(0);
    }
    // The parent closes its write end so that read returns 0 once the child has exited, and it
    // reads until then.
    close(out[1]);
    QByteArray said;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, n);
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // Only a normal exit with code 0 returns the text. Otherwise the raw wait status is shown,
    // e.g. "child ended with 768" for exit code 3.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? QString::fromUtf8(said)
                                                         : u"child ended with %1"_s.arg(status);
}

} // namespace

TEST_F(FullText, AReadOnlyIndexIsMadeAnewOrSearchedAsItIsAndNeverWrittenSilently) {
    {
        auto index = openIndex();
        ASSERT_TRUE(index);
        update(*index);
    }
    const QString folder = QFileInfo(indexPath()).absolutePath();
    // all gives the owner every right and lets group and others read and enter; readOnly is read
    // for everyone.
    const auto all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                     QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    const auto readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    // Opens both temporary folders so the child can reach the index and the data tree.
    for (const QString& dir : {cache.path(), data.root()})
        ASSERT_TRUE(QFile::setPermissions(dir, all)); // the other user may enter and read
    // A read-only file in a folder the program may write: a cache, made anew there.
    ASSERT_TRUE(QFile::setPermissions(folder, all | QFile::WriteGroup | QFile::WriteOther));
    ASSERT_TRUE(QFile::setPermissions(indexPath(), readOnly));
    // Runs in the child and sums up as "kept or made anew | read count or update error | path of
    // the single NCTS hit".
    const auto openAndUse = [&] {
        auto opened = FullTextIndex::open(indexPath());
        if (!opened.ok())
            return u"failed: "_s + opened.failure->description;
        const Result<IndexStats> r = opened.value->update(data.root(), documentCatalogue(data.root()));
        const auto hits = opened.value->search({u"NCTS"_s, false, 0, 10});
        return u"%1|%2|%3"_s.arg(opened.value->rebuiltBecause().isEmpty() ? u"kept"_s : u"made anew"_s)
            .arg(r.ok() ? QString::number(r.value.read) : r.failure->description)
            .arg(hits.ok() && hits.value.size() == 1 ? hits.value[0].path : u"no hit"_s);
    };
    // Folder writable by everyone, index read-only: the file is replaced, 10 documents are read
    // and the circular is found.
    const QString remade = asOtherUser(openAndUse);
    EXPECT_EQ(remade, u"made anew|10|Dosyalar/Genelgeler/2012/7.doc"_s) << remade.toStdString();

    // A read-only file in a folder the program may not write either: searched as it is, and
    // an update says it cannot be done.
    ASSERT_TRUE(QFile::remove(indexPath()));
    {
        auto index = openIndex();
        ASSERT_TRUE(index);
        update(*index);
    }
    ASSERT_TRUE(QFile::setPermissions(indexPath(), readOnly));
    // The owner's write bit was the folder's only one, so the file cannot be replaced. The index
    // is searched as it is, update reports it read-only, and the unchanged size shows nothing was
    // written.
    ASSERT_TRUE(QFile::setPermissions(folder, all & ~QFile::WriteOwner));
    const qint64 size = QFileInfo(indexPath()).size();
    const QString kept = asOtherUser(openAndUse);
    EXPECT_EQ(kept, u"kept|the index cannot be written: the file or its folder is read-only|"
                    u"Dosyalar/Genelgeler/2012/7.doc"_s)
        << kept.toStdString();
    EXPECT_EQ(QFileInfo(indexPath()).size(), size);
    // Write is restored so the temporary folder can be removed.
    ASSERT_TRUE(QFile::setPermissions(folder, all));
}

TEST_F(FullText, AWordNearlyEveryDocumentHoldsStillRanksItsHitsWithScoresThatShow) {
    // 20 announcements of 40 words each, the n-th naming customs n times: more than half the
    // tree holds the word, which plain BM25 weighs at (almost) nothing.
    for (int n = 1; n <= 20; ++n) {
        QStringList words;
        for (int i = 0; i < 40; ++i)
            words << (i < n ? u"GÜMRÜK"_s : u"eşya"_s);
        // Each page has 40 words: n of them GÜMRÜK and the rest eşya, so page n holds the word n
        // times at equal length, e.g. page 20 is half GÜMRÜK.
        data.writeRaw(u"Dosyalar\\Sık\\%1.htm"_s.arg(n),
                      cp1254::encode(u"<html><body><p>"_s + words.join(u' ') + u"</p></body></html>"_s));
    }
    auto index = openIndex();
    ASSERT_TRUE(index);
    update(*index);
    // Both exact and loose search must give every hit a score that prints nonzero at three
    // decimals and must rank the pages from 20 down to 1. Other tree documents with the word stay
    // out of the order.
    for (const bool loose : {false, true}) {
        SCOPED_TRACE(loose ? "loose" : "exact");
        const auto r = index->search({loose ? u"gumruk"_s : u"gümrük"_s, loose, 0, 100});
        ASSERT_TRUE(r.ok());
        QList<int> order; // the announcements, best first
        for (const FullTextHit& h : r.value) {
            EXPECT_NE(QString::asprintf("%.3f", h.score), u"0.000"_s) << h.path.toStdString();
            // The number comes from the file name, e.g. "Dosyalar/Sık/17.htm" gives 17.
            if (h.path.startsWith(u"Dosyalar/Sık/"_s))
                order << h.path.section(u'/', -1).section(u'.', 0, 0).toInt();
        }
        QList<int> expected;
        for (int n = 20; n >= 1; --n)
            expected << n;
        EXPECT_EQ(order, expected);
    }
}

TEST_F(FullText, APassageDeepInALongDocumentShowsItsWordsAsWritten) {
    // About 60 KB of text before the words and a little after: the passage is read from the
    // middle of the packed text.
    QString body = u"<html><body><p>"_s;
    // A piece with i % 7 == 0 is "Gümrük, " and every other piece "eşya ". Since 5999 = 7 × 857,
    // the last piece is "Gümrük, " and the one before it "eşya ", which gives the "eşya Gümrük,
    // Menşe" checked below.
    for (int i = 0; i < 6000; ++i)
        body += i % 7 ? u"eşya "_s : u"Gümrük, "_s;
    body += u"Menşe İSPAT belgesi aranır."_s;
    for (int i = 0; i < 60; ++i)
        body += u" taşıt"_s;
    data.writeRaw(u"Dosyalar\\Uzun\\uzun.htm"_s, cp1254::encode(body + u"</p></body></html>"_s));
    auto index = openIndex();
    ASSERT_TRUE(index);
    update(*index);
    for (const bool loose : {false, true}) {
        // kOtherArea holds files without a record, this page among them.
        const auto r = index->search({loose ? u"mense ispat"_s : u"menşe ispat"_s, loose, kOtherArea, 5});
        ASSERT_TRUE(r.ok());
        const auto hit = std::find_if(r.value.begin(), r.value.end(), [](const FullTextHit& h) {
            return h.path == u"Dosyalar/Uzun/uzun.htm"_s;
        });
        ASSERT_NE(hit, r.value.end());
        const QString shown = passageWith(hit->passage, u"["_s, u"]"_s);
        // The passage is cut from inside the text, so it starts and ends with an ellipsis. It
        // holds 24 words, counted as spaces + 1.
        EXPECT_TRUE(shown.startsWith(u"…"_s) && shown.endsWith(u"…"_s)) << shown.toStdString();
        EXPECT_TRUE(shown.contains(u"eşya Gümrük, [Menşe] [İSPAT] belgesi aranır. taşıt"_s))
            << shown.toStdString();
        EXPECT_EQ(shown.count(u' ') + 1, 24) << shown.toStdString(); // the passage's words
    }
}

namespace {

// Folded forms of every token, so that two texts compare word by word whatever their spacing.
std::vector<std::string> wordsOf(const QString& text) {
    std::vector<std::string> out;
    const QByteArray utf8 = text.toUtf8();
    tokenize(
        std::string_view(utf8.constData(), size_t(utf8.size())),
        [&](const Token& t) {
            out.push_back(t.text);
            return true;
        },
        TokenForms::Folded);
    return out;
}

} // namespace

// A passage near a long page's start is made from that start only; its words must be the whole
// page's. Pages of every kind of markup, in UTF-8, in Windows-1254 and naming their code page,
// cut at many places.
TEST(FullTextPages, TheStartOfAPageReadsAsTheWholePageUpToItsLastWords) {
    // Fixed seed 5, so the random pages are the same on every run.
    std::mt19937 rng(5);
    // Plain and Turkish words, entities, tags that split or join words, a script holding "<p>", a
    // comment and whitespace, so a cut can fall inside any of them.
    const QString pieces[] = {u"Gümrük "_s,           u"müşavirliği "_s, u"&ouml;zel "_s,
                              u"<b>kıymet</b> "_s,    u"<br>"_s,         u"</p><p>"_s,
                              u"<td>İthalat</td>"_s,  u"&amp; "_s,       u"<script>var a = '<p>';</script>"_s,
                              u"<!-- not text -->"_s, u"ŞİRKET, "_s,     u"\n  \t "_s,
                              u"8471.30 "_s,          u"&#305;zin "_s};
    for (int page = 0; page < 6; ++page) {
        // page % 3 picks the form: 0 is UTF-8 without a charset, 1 Windows-1254 without one, and 2
        // Windows-1254 naming it in a meta tag; six pages give two of each.
        QString html = page % 3 == 2
                           ? u"<html><head><meta charset=\"windows-1254\"><title>Sayfa</title></head>"
                             u"<body><p>"_s
                           : u"<html><head><title>Sayfa</title></head><body><p>"_s;
        // Adds pieces until the page reaches 40000 characters.
        while (html.size() < 40000)
            html += pieces[rng() % std::size(pieces)];
        html += u"</p></body></html>"_s;
        const QByteArray bytes = page % 3 == 0 ? html.toUtf8() : cp1254::encode(html);
        const Result<QString> whole = htmlText(bytes, u"sayfa.htm"_s);
        ASSERT_TRUE(whole.ok());
        const std::vector<std::string> all = wordsOf(whole.value);
        // Reads only the first limit bytes, for limit 0, 997, 1994 and so on up to the page size.
        // cut reports whether the page was cut short.
        for (qsizetype limit = 0; limit < bytes.size(); limit += 997) {
            bool cut = false;
            const Result<QString> start = htmlText(bytes, u"sayfa.htm"_s, limit, &cut);
            ASSERT_TRUE(start.ok());
            std::vector<std::string> some = wordsOf(start.value);
            if (cut && some.size() >= 2)
                some.resize(some.size() - 2); // the words at the cut may be cut themselves
            // The words left must be the whole page's first words, in the same order.
            ASSERT_LE(some.size(), all.size());
            EXPECT_TRUE(std::equal(some.begin(), some.end(), all.begin()))
                << "page " << page << ", first " << limit << " bytes";
        }
    }
}

TEST_F(FullText, APassageNearALongPagesStartIsTheOneTheWholePageGives) {
    QString body = u"<html><body><p>Menşe ispat belgesi "_s;
    // 12000 pieces after the opening phrase, every fifth a bold "Gümrük", put the page's last
    // words far from its start.
    for (int i = 0; i < 12000; ++i)
        body += i % 5 ? u"eşya "_s : u"<b>Gümrük</b>, "_s;
    body += u"dahilde işleme izni.</p></body></html>"_s;
    data.writeRaw(u"Dosyalar\\Uzun\\sayfa.htm"_s, cp1254::encode(body));
    auto index = openIndex();
    ASSERT_TRUE(index);
    update(*index);
    // The whole page is read directly so that each hit's passage can be recomputed from its plan.
    const Result<Extraction> whole = extractText(data.path(u"Dosyalar\\Uzun\\sayfa.htm"_s));
    ASSERT_TRUE(whole.ok());
    // Near the start (read from the start only) and at the end (read whole).
    for (const QString& query : {u"menşe ispat"_s, u"dahilde işleme izni"_s}) {
        const auto r = index->search({query, false, kOtherArea, 5});
        ASSERT_TRUE(r.ok());
        const auto hit = std::find_if(r.value.begin(), r.value.end(), [](const FullTextHit& h) {
            return h.path == u"Dosyalar/Uzun/sayfa.htm"_s;
        });
        ASSERT_NE(hit, r.value.end()) << query.toStdString();
        // The hit's plan, parsed back and given with the whole text to planPassage, must yield the
        // same passage after simplified(), both for words near the start and for words at the end.
        const QByteArray planned = hit->plan.toUtf8();
        const auto plan = parsePlan(std::string_view(planned.constData(), size_t(planned.size())));
        ASSERT_TRUE(plan.has_value());
        EXPECT_EQ(hit->passage,
                  QString::fromStdString(planPassage(whole.value.text.toStdString(), *plan)).simplified())
            << query.toStdString();
        EXPECT_TRUE(passageWith(hit->passage, u"["_s, u"]"_s).contains(u"["_s)) << query.toStdString();
    }
}
