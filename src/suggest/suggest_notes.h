#pragma once

// The chapter explanatory notes as evidence for the GTİP suggestion: each chapter's notes file
// ("Dosyalar\Tarife ve İzahname\İzahname\Fasıl Metinleri\84.doc") read through the document text
// extraction, cut at its heading lines ("84.71 - Otomatik bilgi işlem makinaları …") into one note
// per heading.
//
//   HeadingNotesRead read = readHeadingNotes(dataRoot, {84, 85});
//   for (const HeadingNote& n : read.notes) index n.text under n.heading

#include "core/errors.h"

#include <QList>
#include <QString>
#include <vector>

namespace velora::suggest {

struct HeadingNote {
    QString heading; // four digits, "8471"
    QString title;   // the heading line as written, "84.71 - Otomatik bilgi işlem makinaları …"
    QString text;    // the note below it; what states exclusions ("… kapsamaz:") is left out
};

// The longest note kept for one heading (real ones run to a few ten thousand characters).
inline constexpr qsizetype kMaxNoteLength = 60000;

// One chapter's text cut at its heading lines: a line that starts with a heading of this chapter
// ("84.71 -", "84.71 –", "84.71-") begins that heading's note, which runs to the next heading
// line. Text before the first heading (the chapter's general notes) belongs to no heading. A part
// that lists what the heading does not cover (from a line saying "kapsamaz" or "hariçtir" up to
// the next lettered part such as "(B)") is left out, as its words name other goods.
std::vector<HeadingNote> splitHeadingNotes(const QString& chapterText, int chapter);

struct HeadingNotesRead {
    std::vector<HeadingNote> notes;
    std::vector<Failure> failures; // a notes file that could not be read; the others are kept
};

// The notes of the given chapters that the tree has; a missing file is no fault, nor is one
// without heading lines (general notes only).
HeadingNotesRead readHeadingNotes(const QString& dataRoot, const QList<int>& chapters);

} // namespace velora::suggest
