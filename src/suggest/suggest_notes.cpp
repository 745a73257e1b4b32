#include "suggest/suggest_notes.h"

#include "core/paths.h"
#include "core/text_rules.h"
#include "fulltext/document_text.h"
#include "tariff/tariff_files.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace velora::suggest {

namespace {

using namespace Qt::Literals::StringLiterals;

// "84.71 - …", "84.71 – …", "84.71- …" at the start of a line; the dash tells a heading line from
// a sentence that only names a heading ("84.71 pozisyonunda …").
const QRegularExpression& headingLine() {
    static const QRegularExpression re(u"^\\s*(\\d{2})\\.(\\d{2})\\s*[-\\x{2013}\\x{2014}]\\s*(.*)$"_s);
    return re;
}

// A line that starts a list of what the heading leaves out.
bool startsExclusions(const QString& line) {
    const QString folded = line.toLower();
    return folded.contains(u"kapsamaz"_s) || folded.contains(u"hariçtir"_s);
}

// A lettered or numbered part of a note ("(B) …", "(II) …"), which ends a list of exclusions.
bool startsPart(const QString& line) {
    static const QRegularExpression re(u"^\\s*\\(([A-Z]|[IVX]+)\\)"_s);
    return re.match(line).hasMatch();
}

} // namespace

std::vector<HeadingNote> splitHeadingNotes(const QString& chapterText, int chapter) {
    std::vector<HeadingNote> notes;
    const QString chapterDigits = tariff::chapterDigits(chapter);
    bool excluded = false;
    for (QStringView view : QStringView(chapterText).split(u'\n')) {
        const QString line = view.trimmed().toString();
        if (line.isEmpty())
            continue;
        const QRegularExpressionMatch m = headingLine().match(line);
        if (m.hasMatch() && m.captured(1) == chapterDigits) {
            const QString heading = m.captured(1) + m.captured(2);
            excluded = false;
            // The same heading twice (a heading line repeated on a page top) continues its note.
            if (!notes.empty() && notes.back().heading == heading)
                continue;
            notes.push_back({heading, line.left(1000), QString()});
            continue;
        }
        if (notes.empty())
            continue; // the chapter's general notes
        if (startsPart(line))
            excluded = false;
        if (startsExclusions(line))
            excluded = true;
        if (excluded)
            continue;
        HeadingNote& note = notes.back();
        if (note.text.size() >= kMaxNoteLength)
            continue;
        note.text += (note.text.isEmpty() ? QString() : u"\n"_s) + line;
        if (note.text.size() > kMaxNoteLength)
            note.text = cutWithMark(note.text, kMaxNoteLength);
    }
    return notes;
}

HeadingNotesRead readHeadingNotes(const QString& dataRoot, const QList<int>& chapters) {
    HeadingNotesRead read;
    for (int chapter : chapters) {
        const QString path = resolvePath(dataRoot, tariff::turkishNotesPath(chapter));
        if (path.isEmpty() || !QFileInfo::exists(path))
            continue;
        const Result<fulltext::Extraction> text = fulltext::extractText(path);
        if (text.failure) {
            read.failures.push_back(*text.failure);
            continue;
        }
        // A chapter whose notes name no heading line (general notes only) adds nothing.
        std::vector<HeadingNote> notes = splitHeadingNotes(text.value.text, chapter);
        read.notes.insert(read.notes.end(), std::make_move_iterator(notes.begin()),
                          std::make_move_iterator(notes.end()));
    }
    return read;
}

} // namespace velora::suggest
