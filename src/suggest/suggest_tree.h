#pragma once

// Suggestions grouped for a window: headings, under each its subheadings, under each its
// positions, under each position a "BTB" row with its precedents (rulings and the user's own
// decisions). Code rows show the tariff wording; a ruling's words only show in its own row. The same ranking
// as `velora-cli suggest` at each level; the rows carry their wording with the matched words marked up for
// display.
//
//   SuggestTree tree = suggestTree(index, u"dizüstü bilgisayar");
//   for (const SuggestNode& heading : tree.nodes) ...

#include "suggest/suggest_index.h"

#include <QSet>
#include <QString>
#include <vector>

namespace velora::suggest {

struct SuggestNode {
    // A position's precedents hang under one "BTB" row of its own.
    enum class Kind { Heading, Subheading, Position, Precedents, Ruling };
    Kind kind = Kind::Heading;
    QString code;        // "8471", "8471.30", the position as stored, or the ruling's reference
    QString target;      // plain digits the row opens (the ruling's GTİP for a ruling)
    QString wording;     // plain text
    QString wordingHtml; // the same, matched words marked
    QString why;         // the evidence (a ruling: its date and validity)
    QString whyHtml;
    double score = 0; // 0 for rulings
    Confidence confidence = Confidence::Weak;
    bool inForce = true;
    std::vector<SuggestNode> children;
};

struct SuggestTree {
    std::vector<SuggestNode> nodes; // headings, best first
    QStringList queryTerms;
    PhraseCheck check; // the phrase's words that matched nothing
};

struct TreeLimits {
    int headings = 10;
    int subheadingsPerHeading = 5;
    int positionsPerSubheading = 5;
};

SuggestTree suggestTree(const SuggestIndex& index, const QString& phrase, const TreeLimits& limits = {});

// The text as HTML with each word whose analysed form is one of `terms` in bold and colour.
QString highlighted(const QString& text, const QSet<QString>& terms);

} // namespace velora::suggest
