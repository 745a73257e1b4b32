#pragma once

#include "core/errors.h"
#include "core/gtip.h"
#include "core/record_file.h"

#include <QString>
#include <QStringView>
#include <array>
#include <string>
#include <string_view>

namespace velora::risk {

// Which side of the border a search looks at.
enum class Mode { Import, Export };

// ---- File names (stored paths, relative to the data root) -------------------------------------

// Risk criteria: "Risk ithalat" up to 2014, "Risk ithalati" after (import); "Risk ihracat" (export).
QString RiskDosyasiAdi(Mode mode, const QString& year);
// Import duty rates of the regime decision: "VergiRejim" up to 2014, "VergiRejimi" after.
QString OranDosyasiAdi(const QString& year);
// Legal duty rates under Law No. 474.
QString KanuniVergiDosyasiAdi(const QString& year);

inline constexpr const char* kImportArchive = "kiymetithalat.dll";   // 16 fields
inline constexpr const char* kImportArchive2 = "kiymetithalat2.dll"; // 15 fields
inline constexpr const char* kExportArchive = "kiymetihracat.dll";   // 16 fields
inline constexpr const char* kExportArchive2 = "kiymetihracat2.dll"; // 15 fields
inline constexpr const char* kImportArchiveRef = "kiymetithalat";
inline constexpr const char* kExportArchiveRef = "kiymetihracat";

// Document references with a meaning of their own.
inline constexpr const char* kBtbListRef = "Dosyalar\\Tarife ve İzahname\\BTB Listesi.doc";
inline constexpr const char* kTariffRefPrefix = "Dosyalar\\Tarife ve İzahname\\Tarife\\";

// ---- Query ------------------------------------------------------------------------------------

// The five boxes of the risk window: heading H (four digits) and the parts G1..G4 (empty or two
// digits each), kept as ASCII bytes because every test below compares code bytes.
class GtipSorgu {
public:
    GtipSorgu() = default;
    explicit GtipSorgu(const gtip::Boxes& boxes);

    const std::string& heading() const { return m_h; }
    const std::string& part(int i) const { return m_g[static_cast<size_t>(i)]; } // 0..3 = G1..G4
    // Boxes joined with dots, trailing dots removed (the window title and the end-of-search check).
    QString dotted() const;
    // H + G1 + G2 + G3 + G4 written together.
    QString digits() const;
    // "HH.HH": the heading form of the typed heading (test 1).
    const std::string& headingForm() const { return m_headingForm; }
    // The bytes every code that passes a wildcard or broader test begins with: the heading, and
    // the first part when it is given.
    std::string codeStart() const;

    // Byte-level tests used by the scans (a code line's code as raw bytes of the file).
    bool matchesRisk(std::string_view code, bool twelveDigitMode) const;
    bool matchesRate(std::string_view code) const;

private:
    bool wildcardTest(std::string_view code) const;
    bool broaderTest(std::string_view code) const;
    std::string m_h;
    std::array<std::string, 4> m_g;
    std::string m_headingForm;
    std::string m_pattern;                // H + P1 + P2 + P3, "?" = any one character
    std::array<std::string, 3> m_broader; // H.G1, H.G1.G2, H.G1.G2.G3 (empty when a part is empty)
};

// ---- Matching rules ---------------------------------------------------------------------------

// A risk code line matches the query (tests 1 to 5; in twelve-digit mode a 16-character code
// whose last two characters differ from G4 is rejected).
bool RiskSatiriUyar(const GtipSorgu& query, QStringView code, bool twelveDigitMode);
// A rate code line matches the query (tests 2 to 5).
bool OranSatiriUyar(const GtipSorgu& query, QStringView code);
// The code belongs to the chapter (two digits, leading zero).
bool FasilSatiriUyar(QStringView chapter, QStringView code);
inline bool FasilSatiriUyar(std::string_view chapter, std::string_view code) {
    return chapter.size() == 2 && code.size() >= 2 && code.substr(0, 2) == chapter;
}

// ---- Notes, descriptions, footnotes -----------------------------------------------------------

// The restricted-document notice: "SAYIN NAME, BU BİLGİLER HİZMETE ÖZELDİR.".
QString hizmeteOzelUyari(const QString& userName);
// True when the reference ends in "HÖ.doc" (information for official use only).
bool isRestrictedReference(QStringView reference);
// The note as shown: the notice and CR LF in front when the reference is restricted and the note
// does not already start with "SAYIN " + NAME.
QString NotuHazirla(const QString& note, const QString& documentRef, const QString& userName);
// "(a)" / "(b)" at the end of a rate description (spaces removed first): the footnote text, or "".
QString DipnotBul(QStringView description);
// The note of a rate row as the window shows it: the footnote after the note's first line, each
// line followed by CR LF, doubled line breaks made single in one left-to-right pass.
QString notWithFootnote(const QString& note, const QString& description);
// Description of a risk line: trimmed; blank on a code of length 5, 7 or 10 → "Tüm Alt Pozisyonlar".
QString riskDescription(QStringView rawDescription, QStringView code);
// Description of a rate line: each tab shown as eight spaces.
QString rateDescription(QStringView rawDescription);
// A line about a publication in the Official Gazette.
inline bool isGazetteLine(QStringView description) {
    return description.contains(u"R.G.");
}

// Tooltip text of a long description: cut at the first space at or after character 80, again and
// again; a remainder of at most 80 characters, or one without such a space, is the last line.
QString wrapTooltipText(const QString& text);

// ---- Declaration archives ---------------------------------------------------------------------

// True when the archive holds a declaration whose code (field 1, dots removed) begins with the
// query's digits. A missing file, or the end of the file, answers no. A broken record ends the
// read: the answer is what the records before it gave, and the failure says where it broke.
Result<bool> ArsivdeVarMi(const QString& fsPath, int fieldCount, const GtipSorgu& query);
// The declared codes of an archive (dots and blanks removed), sorted, for many lookups; a missing
// file gives none. A broken record ends the read with the codes before it and the failure.
Result<std::vector<QString>> archiveCodeIndex(const QString& fsPath, int fieldCount);
// True when some code of a sorted index begins with the digits.
bool archiveIndexHas(const std::vector<QString>& sortedCodes, const QString& digits);
// The same test on one declared code.
bool archiveCodeMatches(QStringView declaredCode, QStringView queryDigits);

// Opens a risk, rate or archive file for reading: these files are written with every field
// quoted, so text after a closing quote marks a broken record (reported where the quote opened).
Result<RecordReader> openRiskRecordFile(const QString& fsPath);

// ---- Document references ----------------------------------------------------------------------

enum class RefKind { None, BtbList, Restricted, Tariff, Spreadsheet, Archive, Program, Document };
RefKind classifyReference(QStringView reference);
// "20" + YY of a tariff reference ("" when the reference is not one).
QString tariffReferencePeriod(QStringView reference);
// The twelve digits of a dotted code (characters 1-4, 6-7, 9-10, 12-13, 15-16).
QString twelveDigits(QStringView dottedCode);

// The periods the window offers: the current year down to 2002.
inline constexpr int kFirstPeriod = 2002;
bool isOfferedPeriod(const QString& year, int currentYear);

// Group colours of the lists (RenkVer), with the Official Gazette and archive colours.
enum class RowColour { ButtonText, DarkRed, Navy, Green, Purple, Olive, Red };
RowColour RenkVer(int group);
// Palette index of the spreadsheet (RenkCevir).
int RenkCevir(RowColour colour);

} // namespace velora::risk
