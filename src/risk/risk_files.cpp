/*
 * Names the yearly risk, rate and legal-rate files, turns the five code boxes into a GtipSorgu
 * whose byte tests decide which code lines match, and prepares the notes, descriptions, footnotes
 * and tooltips the lists show. The GtipSorgu constructor derives the heading form, the wildcard
 * pattern and the three broader codes once; matchesRisk and matchesRate then only compare bytes
 * against them, and the QString wrappers first turn a code into bytes with codeBytes. The archive
 * helpers read field 1 of each declaration record through openRiskRecordFile: ArsivdeVarMi stops
 * at the first code that begins with the query's digits, and archiveCodeIndex collects every code
 * into a sorted index for binary search.
 */
#include "risk/risk_files.h"

#include "core/record_file.h"

#include <QFileInfo>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velora::risk {

namespace {

// Years up to 2014 use the older stems.
bool olderStem(const QString& year) {
    // A year that is not a number converts to 0, so it also takes the older stem.
    return year.toInt() <= 2014;
}

// Built once on first call and handed out by reference, so every footnote lookup shares one
// string.
const QString& footnoteA() {
    static const QString text =
        u"        (a): GÜMRÜK MEVZUATININ NİHAİ KULLANIMA İLİŞKİN HÜKÜMLERE TABİDİR."_s;
    return text;
}

const QString& footnoteB() {
    static const QString text =
        u"        (b): SİVİL HAVA TAŞITLARINDA KULLANILMAK KAYDIYLA İTHAL EDİLMESİ HALİNDE GÜMRÜK VERGİSİ %0 "
        u"OLARAK UYGULANIR VE BU HALDE GÜMRÜK MEVZUATININ NİHAİ KULLANIMA İLİŞKİN HÜKÜMLERİNE TABİDİR."_s;
    return text;
}

// Only dots and blanks are dropped; any other character is kept, so "0101.21 00" gives "01012100".
QString declaredDigits(const QString& declaredCode) {
    QString digits;
    digits.reserve(declaredCode.size());
    for (QChar c : declaredCode)
        if (c != u'.' && c != u' ')
            digits += c;
    return digits;
}

// The boxes hold digits, so their Latin-1 bytes are the bytes the file's codes are compared with.
std::string asciiBytes(const QString& text) {
    return text.toLatin1().toStdString();
}

// Code bytes of a QString code (characters outside Latin-1 never equal a digit or a dot).
std::string codeBytes(QStringView code) {
    std::string out;
    out.reserve(static_cast<size_t>(code.size()));
    // Mapping every non-ASCII character to one byte keeps the result the same length as the code,
    // so the pattern positions still line up.
    for (QChar c : code)
        out += c.unicode() < 0x80 ? static_cast<char>(c.unicode()) : '\x7f';
    return out;
}

} // namespace

// Example: import, "2014" gives "Risk ithalat2014.dll"; import, "2015" gives "Risk
// ithalati2015.dll"; export keeps one stem for every year.
QString RiskDosyasiAdi(Mode mode, const QString& year) {
    if (mode == Mode::Export)
        return u"Risk ihracat"_s + year + u".dll"_s;
    return (olderStem(year) ? u"Risk ithalat"_s : u"Risk ithalati"_s) + year + u".dll"_s;
}

QString OranDosyasiAdi(const QString& year) {
    return (olderStem(year) ? u"VergiRejim"_s : u"VergiRejimi"_s) + year + u".dll"_s;
}

QString KanuniVergiDosyasiAdi(const QString& year) {
    return u"KanuniVergi"_s + year + u".dll"_s;
}

// ---- GtipSorgu ----------------------------------------------------------------------------------

GtipSorgu::GtipSorgu(const gtip::Boxes& boxes) {
    // Box 0 is the heading; boxes 1 to 4 become G1 to G4.
    m_h = asciiBytes(boxes[0]);
    for (size_t i = 0; i < 4; ++i)
        m_g[i] = asciiBytes(boxes[i + 1]);
    // "0101" gives the heading form "01.01": the first two and the last two bytes around a dot.
    m_headingForm = m_h.substr(0, std::min<size_t>(2, m_h.size())) + '.' +
                    (m_h.size() >= 2 ? m_h.substr(m_h.size() - 2) : m_h);
    std::string pattern = m_h;
    for (size_t i = 0; i < 3; ++i)
        pattern += m_g[i].empty() ? std::string("???") : '.' + m_g[i];
    m_pattern = pattern;
    // Each broader code adds the next part with its dot; an empty part still adds its dot, so with
    // G2 empty broader[1] is "0101.21.".
    m_broader[0] = m_h + '.' + m_g[0];
    m_broader[1] = m_broader[0] + '.' + m_g[1];
    m_broader[2] = m_broader[1] + '.' + m_g[2];
}

std::string GtipSorgu::codeStart() const {
    // The common start of the pattern's fixed beginning and the broader codes.
    std::string start = m_pattern.substr(0, m_pattern.find('?'));
    for (const std::string& b : m_broader) {
        size_t n = 0;
        while (n < start.size() && n < b.size() && start[n] == b[n])
            ++n;
        start.resize(n);
    }
    // A code shorter than the pattern is compared with blanks: a blank in a box ends what is sure.
    start.resize(std::min(start.find(' '), start.size()));
    return start;
}

// Example: "0101", "21", "", "", "" gives "0101.21....", and the trailing dots are chopped to
// "0101.21".
QString GtipSorgu::dotted() const {
    QString out = QString::fromLatin1(m_h);
    for (const std::string& g : m_g)
        out += u'.' + QString::fromLatin1(g);
    while (out.endsWith(u'.'))
        out.chop(1);
    return out;
}

QString GtipSorgu::digits() const {
    QString out = QString::fromLatin1(m_h);
    for (const std::string& g : m_g)
        out += QString::fromLatin1(g);
    return out;
}

// The code with 26 blanks appended against H + P1 + P2 + P3 + "*": every pattern place must
// match; what follows the pattern is the "*".
bool GtipSorgu::wildcardTest(std::string_view code) const {
    // A code more than 26 bytes shorter than the pattern is rejected before any place is compared.
    const size_t n = m_pattern.size();
    if (n > code.size() + 26)
        return false;
    for (size_t i = 0; i < n; ++i) {
        const char p = m_pattern[i];
        if (p == '?')
            continue;
        const char c = i < code.size() ? code[i] : ' ';
        if (c != p)
            return false;
    }
    return true;
}

bool GtipSorgu::broaderTest(std::string_view code) const {
    for (const std::string& b : m_broader)
        if (code == b)
            return true;
    return false;
}

bool GtipSorgu::matchesRisk(std::string_view code, bool twelveDigitMode) const {
    // Three ways to match: the code is exactly the heading form, fits the wildcard pattern, or
    // equals one of the broader codes.
    const bool matched = code == m_headingForm || wildcardTest(code) || broaderTest(code);
    if (!matched)
        return false;
    // A full dotted code "HHHH.GG.GG.GG.GG" is 16 bytes; its last two bytes, at offset 14, must
    // equal the G4 box. Shorter codes pass unchanged.
    if (twelveDigitMode && code.size() == 16 && code.substr(14, 2) != m_g[3])
        return false;
    return true;
}

bool GtipSorgu::matchesRate(std::string_view code) const {
    return wildcardTest(code) || broaderTest(code);
}

bool RiskSatiriUyar(const GtipSorgu& query, QStringView code, bool twelveDigitMode) {
    return query.matchesRisk(codeBytes(code), twelveDigitMode);
}

bool OranSatiriUyar(const GtipSorgu& query, QStringView code) {
    return query.matchesRate(codeBytes(code));
}

// A one-digit chapter never matches: the chapter must be exactly two characters, such as "01".
bool FasilSatiriUyar(QStringView chapter, QStringView code) {
    return chapter.size() == 2 && code.size() >= 2 && code.left(2) == chapter;
}

// ---- Notes, descriptions, footnotes --------------------------------------------------------------

namespace {
// Capitals the Turkish way: "i" → "İ", "ı" → "I".
QString turkishUpper(const QString& text) {
    // QString::toUpper does not follow Turkish casing, so the dotted and dotless i are changed by
    // hand first: "ali" becomes "ALİ" rather than "ALI".
    QString out = text;
    for (QChar& c : out) {
        if (c == u'i')
            c = QChar(0x0130);
        else if (c == QChar(0x0131))
            c = u'I';
    }
    return out.toUpper();
}
} // namespace

QString hizmeteOzelUyari(const QString& userName) {
    return u"SAYIN "_s + turkishUpper(userName) + u", BU BİLGİLER HİZMETE ÖZELDİR."_s;
}

bool isRestrictedReference(QStringView reference) {
    return reference.endsWith(u"HÖ.doc");
}

// The check on the reference runs first, so a note from an unrestricted document is returned
// exactly as stored.
QString NotuHazirla(const QString& note, const QString& documentRef, const QString& userName) {
    if (!isRestrictedReference(documentRef))
        return note;
    // "SAYIN " + NAME + "*": the note already carries the notice.
    if (note.startsWith(u"SAYIN "_s + turkishUpper(userName)))
        return note;
    return hizmeteOzelUyari(userName) + u"\r\n"_s + note;
}

// Only ordinary spaces are removed, so "ÜRÜN ( a )" packs to "ÜRÜN(a)" and yields footnote (a).
QString DipnotBul(QStringView description) {
    QString packed;
    packed.reserve(description.size());
    for (QChar c : description)
        if (c != u' ')
            packed += c;
    // trimmed also drops tabs and line breaks at either end, so a trailing CR LF does not hide the
    // marker.
    packed = packed.trimmed();
    // right(3) of a string shorter than three characters is the whole string, which never equals
    // "(a)" or "(b)".
    const QStringView last = QStringView(packed).right(3);
    if (last == u"(a)")
        return footnoteA();
    if (last == u"(b)")
        return footnoteB();
    return {};
}

QString notWithFootnote(const QString& note, const QString& description) {
    const QString footnote = DipnotBul(description);
    // A note ending in CR LF splits into a final empty line.
    const QStringList lines = note.split(u"\r\n"_s);
    QString out;
    out.reserve(note.size() + footnote.size() + 4);
    // The footnote goes in front of line index 1, after the first line; a one-line note therefore
    // gets no footnote. Example: "A\r\nB\r\n" with (a) builds "A\r\nFN\r\nB\r\n\r\n", and the
    // replace below gives "A\r\nFN\r\nB\r\n".
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i == 1 && !footnote.isEmpty())
            out += footnote + u"\r\n"_s;
        out += lines[i] + u"\r\n"_s;
    }
    // Every line gets CR LF, so empty lines and the empty tail become doubled breaks; this
    // collapses each doubled pair once.
    out.replace(u"\r\n\r\n"_s, u"\r\n"_s);
    return out;
}

// Only spaces are trimmed here, not tabs.
QString riskDescription(QStringView rawDescription, QStringView code) {
    qsizetype from = 0, to = rawDescription.size();
    while (from < to && rawDescription[from] == u' ')
        ++from;
    while (to > from && rawDescription[to - 1] == u' ')
        --to;
    // Lengths 5, 7 and 10 are the heading form "01.01" and the dotted prefixes "0101.21" and
    // "0101.21.00".
    if (from == to && (code.size() == 5 || code.size() == 7 || code.size() == 10))
        return u"Tüm Alt Pozisyonlar"_s;
    return rawDescription.mid(from, to - from).toString();
}

// contains() runs first, so a description without tabs is returned without a replace pass.
QString rateDescription(QStringView rawDescription) {
    QString out = rawDescription.toString();
    if (out.contains(u'\t'))
        out.replace(u'\t', u"        "_s);
    return out;
}

// Text of up to 80 characters never enters the cut branch and comes back as a single line.
QString wrapTooltipText(const QString& text) {
    QStringList lines;
    QString rest = text;
    while (!rest.isEmpty()) {
        // indexOf from index 79 means the first space at character 80 or later; example: a
        // 100-character text with its first such space at index 85 gives an 85-character line and
        // a 14-character remainder.
        const qsizetype space = rest.size() > 80 ? rest.indexOf(u' ', 79) : -1; // character 80 onwards
        if (space < 0) {
            lines << rest;
            break;
        }
        lines << rest.left(space);
        // The space at the cut is dropped and belongs to neither line.
        rest = rest.mid(space + 1);
    }
    return lines.join(u"\r\n"_s);
}

// ---- Declaration archives --------------------------------------------------------------------------

bool archiveCodeMatches(QStringView declaredCode, QStringView queryDigits) {
    // The declared code loses its dots and blanks so it compares digit for digit with
    // GtipSorgu::digits().
    const QString digits = declaredDigits(declaredCode.toString());
    // The typed digits must begin the declared code: a match further inside it would offer
    // another product's declaration as a precedent.
    return digits.startsWith(queryDigits);
}

Result<RecordReader> openRiskRecordFile(const QString& fsPath) {
    Result<RecordReader> opened = RecordReader::open(fsPath);
    // Strict quotes are set only on a reader that opened; a failed open returns its failure
    // unchanged.
    if (opened.ok())
        opened.value.setStrictQuotes(true);
    return opened;
}

namespace {
// Reads field 1 of every archive record; `each` returns true to stop.
template <class Each> std::optional<Failure> readArchive(const QString& fsPath, int fieldCount, Each each) {
    // A missing file is no failure: nothing is read, and the callers' default results (false, no
    // codes) stand.
    if (!QFileInfo::exists(fsPath))
        return std::nullopt;
    Result<RecordReader> opened = openRiskRecordFile(fsPath);
    if (!opened.ok())
        return opened.failure;
    RecordReader& reader = opened.value;
    std::vector<FieldView> fields;
    // A failed record returns the reader's failure at once; results the callback built from
    // earlier records are kept by the callers.
    while (!reader.atEnd()) {
        if (!reader.readFields(fieldCount, fields))
            return reader.failure();
        // Only field 1 (index 0) is passed on; the other fields of the record are read but not
        // used.
        if (each(fields[0].text()))
            break;
    }
    return std::nullopt;
}

} // namespace

// The lambda overwrites value on every record and stops on the first match, so value ends true
// only when some code matched before the end or a broken record.
Result<bool> ArsivdeVarMi(const QString& fsPath, int fieldCount, const GtipSorgu& query) {
    Result<bool> result;
    const QString digits = query.digits();
    result.failure = readArchive(fsPath, fieldCount, [&](const QString& code) {
        result.value = archiveCodeMatches(code, digits);
        return result.value;
    });
    return result;
}

// Returning false from the lambda makes readArchive read every record.
Result<std::vector<QString>> archiveCodeIndex(const QString& fsPath, int fieldCount) {
    Result<std::vector<QString>> result;
    result.failure = readArchive(fsPath, fieldCount, [&](const QString& code) {
        result.value.push_back(declaredDigits(code));
        return false;
    });
    // The codes are sorted even after a failure, so a partial index still works with
    // archiveIndexHas.
    std::sort(result.value.begin(), result.value.end());
    return result;
}

bool archiveIndexHas(const std::vector<QString>& sortedCodes, const QString& digits) {
    // Every code that begins with the digits sorts at or after them, the first one right there.
    const auto at = std::lower_bound(sortedCodes.begin(), sortedCodes.end(), digits);
    // Example: index {"0101", "010121", "0101210000", "0102"} and digits "010121": lower_bound
    // lands on "010121", which begins with the digits, so the answer is yes.
    return at != sortedCodes.end() && at->startsWith(digits);
}

// ---- References ------------------------------------------------------------------------------------

namespace {
bool isTariffReference(QStringView reference) {
    static const QString prefix = QString::fromUtf8(kTariffRefPrefix);
    static const QString suffix = u"Fasıl.dll"_s;
    // The two characters between prefix and suffix are the ones tariffReferencePeriod reads as the
    // year.
    return reference.size() == prefix.size() + 2 + suffix.size() && reference.startsWith(prefix) &&
           reference.endsWith(suffix);
}
} // namespace

// The order matters: a restricted "HÖ.doc" reference is Restricted, not Document, and the tariff
// and list references are caught before the extension test.
RefKind classifyReference(QStringView reference) {
    if (reference.isEmpty())
        return RefKind::None;
    if (reference == QString::fromUtf8(kBtbListRef))
        return RefKind::BtbList;
    if (isRestrictedReference(reference))
        return RefKind::Restricted;
    if (isTariffReference(reference))
        return RefKind::Tariff;
    // The extension test ignores case, so ".XLS" and ".Doc" count too.
    const QString last3 = reference.right(3).toString().toLower();
    if (last3 == u"xls")
        return RefKind::Spreadsheet;
    // The archive references have no extension, so they are told apart here from every other
    // non-document reference, which falls to Program.
    if (last3 != u"doc") {
        if (reference == QLatin1String(kImportArchiveRef) || reference == QLatin1String(kExportArchiveRef))
            return RefKind::Archive;
        return RefKind::Program;
    }
    return RefKind::Document;
}

QString tariffReferencePeriod(QStringView reference) {
    if (!isTariffReference(reference))
        return {};
    // Example: a tariff reference with "15" after the prefix gives "2015".
    return u"20"_s + reference.mid(QString::fromUtf8(kTariffRefPrefix).size(), 2).toString();
}

QString twelveDigits(QStringView c) {
    // Example: "0101.21.00.00.11" gives "010121000011"; a shorter code yields only the digits it
    // reaches, since mid past the end is empty.
    QString out = c.mid(0, 4).toString();
    for (qsizetype at : {5, 8, 11, 14})
        out += c.mid(at, 2);
    return out;
}

bool isOfferedPeriod(const QString& year, int currentYear) {
    bool ok = false;
    const int y = year.toInt(&ok);
    // The length check rejects forms such as "+2010" or "02010" that toInt would still accept.
    return ok && year.size() == 4 && y >= kFirstPeriod && y <= currentYear;
}

RowColour RenkVer(int group) {
    switch (group) {
    case 1:
        return RowColour::ButtonText;
    case 2:
        return RowColour::DarkRed;
    case 3:
        return RowColour::Navy;
    case 4:
        return RowColour::Green;
    // Group 0, which the search's group counter returns to after 4, and the archive row's -1 both
    // fall here.
    default:
        return RowColour::Purple;
    }
}

int RenkCevir(RowColour colour) {
    switch (colour) {
    case RowColour::ButtonText:
        return 0;
    case RowColour::DarkRed:
        return 9;
    case RowColour::Navy:
        return 11;
    case RowColour::Green:
        return 10;
    case RowColour::Purple:
        return 13;
    case RowColour::Olive:
        return 12;
    case RowColour::Red:
        return 3;
    }
    // Reached only for a value outside the listed enumerators.
    return 0;
}

} // namespace velora::risk
