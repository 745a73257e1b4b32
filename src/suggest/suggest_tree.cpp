/*
 * Turns a phrase into a three-level tree of codes for display. The index is asked three times: for
 * headings, then for subheadings, then for positions. Each subheading is hung under a heading that
 * is already placed, found by its first four digits, and each position under a placed subheading,
 * found by its first six digits. Anything whose parent was not placed is dropped, so the three
 * loops must run in this order. A position that has rulings gets one Precedents child holding a
 * Ruling row per ruling. Every wording and reason is marked up against the query terms and the
 * compound terms of the phrase.
 */
#include "suggest/suggest_tree.h"

#include "core/gtip.h"
#include "suggest/suggest_text.h"

#include <QHash>

namespace velora::suggest {

namespace {

// Enough candidates at the lower levels to fill the shown headings: every position that matches
// at all also makes its subheading and heading candidates, so the deep lists only need to reach
// past the rows that are cut off anyway.
constexpr int kDeepList = 500;

// For a heading or subheading, the reason is always the list of evidence kinds. A position gets
// that list only when its rulings score at least as high as its tariff wording; otherwise it shows
// s.evidence. Example: tariffScore 0.4, rulingScore 0.6, one foreign and one own ruling gives
// "tarife tanımı · 1 BTB · kendi kararınız".
SuggestNode codeNode(SuggestNode::Kind kind, const Suggestion& s, const QSet<QString>& terms) {
    SuggestNode n;
    n.kind = kind;
    n.code = s.code;
    n.target = gtip::plain(s.code);
    n.wording = s.wording;
    n.wordingHtml = highlighted(n.wording, terms);
    // A code row tells what kind of evidence it has; the rulings' own words stay in their rows.
    int rulings = 0, own = 0;
    // Each ruling bumps whichever counter its flag selects, so own decisions are kept apart from
    // foreign rulings.
    for (const RulingEvidence& r : s.rulings)
        ++(r.own ? own : rulings);
    QStringList kinds;
    if (s.tariffScore > 0)
        kinds << QStringLiteral("tarife tanımı");
    if (rulings > 0)
        kinds << QString::number(rulings) + QStringLiteral(" BTB");
    if (own > 0)
        kinds << QStringLiteral("kendi kararınız");
    if (!s.goodsNames.isEmpty())
        kinds << QStringLiteral("eşya fihristi: ") + s.goodsNames.front();
    if (s.notesScore > 0 && !s.noteHeading.isEmpty())
        kinds << QStringLiteral("izahname ") + s.noteHeading;
    // On a tie the rulings win, but only when there is at least one ruling.
    const bool fromPrecedent = !s.rulings.empty() && s.rulingScore >= s.tariffScore;
    n.why =
        fromPrecedent || kind != SuggestNode::Kind::Position ? kinds.join(QStringLiteral(" · ")) : s.evidence;
    n.whyHtml = highlighted(n.why, terms);
    n.score = s.score;
    n.confidence = s.confidence;
    return n;
}

// An own decision shows a fixed label in place of a reference. Its reason is plain text, so it is
// escaped rather than highlighted.
SuggestNode rulingNode(const RulingEvidence& r, const QSet<QString>& terms) {
    SuggestNode n;
    n.kind = SuggestNode::Kind::Ruling;
    n.code = r.own ? QStringLiteral("Kendi kararınız") : r.reference;
    n.target = gtip::plain(r.gtip);
    n.wording = r.description;
    n.wordingHtml = highlighted(r.description, terms);
    n.inForce = r.inForce;
    if (r.own)
        n.why = QStringLiteral("Kendi kararınız, ") + r.date;
    else
        n.why = r.date + QStringLiteral(" · ") +
                (r.inForce ? QStringLiteral("Yürürlükte") : QStringLiteral("Yürürlükte değil"));
    n.whyHtml = n.why.toHtmlEscaped();
    return n;
}

} // namespace

SuggestTree suggestTree(const SuggestIndex& index, const QString& phrase, const TreeLimits& limits) {
    SuggestTree tree;
    // The terms and the compounds both read only the first 10000 characters, so the two sets match
    // each other.
    tree.queryTerms = SuggestIndex::queryTerms(phrase.left(10000));
    QSet<QString> terms(tree.queryTerms.cbegin(), tree.queryTerms.cend());
    // "Zeytinyağı" in a wording is what "zeytin yağı" found.
    for (const Compound& c : compounds(QStringView(phrase).left(10000)))
        terms.insert(c.term);
    tree.check = index.check(phrase);

    const std::vector<Suggestion> headings = index.suggest(phrase, {Level::Heading, limits.headings, {}});
    // With no headings, the tree keeps its terms and check but has no nodes, and the two deeper
    // queries are skipped.
    if (headings.empty())
        return tree;
    const std::vector<Suggestion> subheadings = index.suggest(phrase, {Level::Subheading, kDeepList, {}});
    const std::vector<Suggestion> positions = index.suggest(phrase, {Level::Position, kDeepList, {}});

    // Indexes rather than pointers are stored, so a later push_back into a children vector cannot
    // leave them dangling.
    QHash<QString, size_t> headingAt; // four digits -> index in tree.nodes
    for (const Suggestion& s : headings) {
        headingAt.insert(gtip::plain(s.code).left(4), tree.nodes.size());
        tree.nodes.push_back(codeNode(SuggestNode::Kind::Heading, s, terms));
    }
    QHash<QString, std::pair<size_t, size_t>> subheadingAt; // six digits -> (heading, child)
    for (const Suggestion& s : subheadings) {
        const QString digits = gtip::plain(s.code);
        auto h = headingAt.constFind(digits.left(4));
        if (h == headingAt.constEnd())
            continue;
        SuggestNode& heading = tree.nodes[*h];
        // A subheading over the limit is skipped, and so are its positions, because it never
        // enters subheadingAt.
        if (static_cast<int>(heading.children.size()) >= limits.subheadingsPerHeading)
            continue;
        // The child index is recorded before the push, so it equals the new child's place in the
        // vector.
        subheadingAt.insert(digits.left(6), {*h, heading.children.size()});
        heading.children.push_back(codeNode(SuggestNode::Kind::Subheading, s, terms));
    }
    for (const Suggestion& s : positions) {
        auto at = subheadingAt.constFind(gtip::plain(s.code).left(6));
        if (at == subheadingAt.constEnd())
            continue;
        SuggestNode& subheading = tree.nodes[at->first].children[at->second];
        if (static_cast<int>(subheading.children.size()) >= limits.positionsPerSubheading)
            continue;
        SuggestNode position = codeNode(SuggestNode::Kind::Position, s, terms);
        if (!s.rulings.empty()) {
            SuggestNode precedents;
            precedents.kind = SuggestNode::Kind::Precedents;
            precedents.code = QStringLiteral("BTB");
            precedents.target = position.target;
            int own = 0;
            for (const RulingEvidence& r : s.rulings) {
                // The bool adds 1 for each own decision.
                own += r.own;
                precedents.children.push_back(rulingNode(r, terms));
            }
            const int rulings = static_cast<int>(s.rulings.size()) - own;
            QStringList parts;
            if (rulings > 0)
                parts << QString::number(rulings) + QStringLiteral(" emsal karar");
            if (own > 0)
                parts << QString::number(own) + QStringLiteral(" kendi kararınız");
            precedents.wording = parts.join(QStringLiteral(", "));
            precedents.wordingHtml = precedents.wording.toHtmlEscaped();
            position.children.push_back(std::move(precedents));
        }
        subheading.children.push_back(std::move(position));
    }
    return tree;
}

// Scans the text in alternating runs of word characters and other characters, escaping every run.
// A word run is bold when any term the text analysis gives for it is in the set. For example,
// "motoru" gives "motor". A stop word gives no term, so it is never marked.
QString highlighted(const QString& text, const QSet<QString>& terms) {
    QString html;
    html.reserve(text.size() + 32);
    qsizetype i = 0;
    while (i < text.size()) {
        qsizetype end = i;
        const bool word = text[i].isLetterOrNumber();
        // Each run takes at least one character, so i always moves forward.
        while (end < text.size() && text[end].isLetterOrNumber() == word)
            ++end;
        const QString piece = text.mid(i, end - i);
        bool matched = false;
        if (word && !terms.isEmpty())
            for (const QString& t : suggest::terms(piece))
                if (terms.contains(t)) {
                    matched = true;
                    break;
                }
        if (matched)
            html += QStringLiteral("<b style=\"color:#a0361c\">") + piece.toHtmlEscaped() +
                    QStringLiteral("</b>");
        else
            html += piece.toHtmlEscaped();
        i = end;
    }
    return html;
}

} // namespace velora::suggest
