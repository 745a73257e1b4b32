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

SuggestNode codeNode(SuggestNode::Kind kind, const Suggestion& s, const QSet<QString>& terms) {
    SuggestNode n;
    n.kind = kind;
    n.code = s.code;
    n.target = gtip::plain(s.code);
    n.wording = s.wording;
    // A heading or subheading without a row of its own in the chapter file gets a ruling's
    // description as its wording; the tariff wording of its best position describes it better.
    if (kind != SuggestNode::Kind::Position && !s.rulings.empty() && !s.chain.isEmpty() &&
        s.wording == s.rulings.front().description.left(160))
        n.wording = s.chain.constLast();
    n.wordingHtml = highlighted(n.wording, terms);
    n.why = s.evidence;
    n.whyHtml = highlighted(s.evidence, terms);
    n.score = s.score;
    return n;
}

SuggestNode rulingNode(const RulingEvidence& r, const QSet<QString>& terms) {
    SuggestNode n;
    n.kind = SuggestNode::Kind::Ruling;
    n.code = r.reference;
    n.target = gtip::plain(r.gtip);
    n.wording = r.description;
    n.wordingHtml = highlighted(r.description, terms);
    n.inForce = r.inForce;
    n.why = r.date + QStringLiteral(" · ") +
            (r.inForce ? QStringLiteral("Yürürlükte") : QStringLiteral("Yürürlükte değil"));
    n.whyHtml = n.why.toHtmlEscaped();
    return n;
}

} // namespace

SuggestTree suggestTree(const SuggestIndex& index, const QString& phrase, const TreeLimits& limits) {
    SuggestTree tree;
    tree.queryTerms = SuggestIndex::queryTerms(phrase.left(10000));
    const QSet<QString> terms(tree.queryTerms.cbegin(), tree.queryTerms.cend());

    const std::vector<Suggestion> headings = index.suggest(phrase, {Level::Heading, limits.headings, {}});
    if (headings.empty())
        return tree;
    const std::vector<Suggestion> subheadings = index.suggest(phrase, {Level::Subheading, kDeepList, {}});
    const std::vector<Suggestion> positions = index.suggest(phrase, {Level::Position, kDeepList, {}});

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
        if (static_cast<int>(heading.children.size()) >= limits.subheadingsPerHeading)
            continue;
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
        for (const RulingEvidence& r : s.rulings)
            position.children.push_back(rulingNode(r, terms));
        subheading.children.push_back(std::move(position));
    }
    return tree;
}

QString highlighted(const QString& text, const QSet<QString>& terms) {
    QString html;
    html.reserve(text.size() + 32);
    qsizetype i = 0;
    while (i < text.size()) {
        qsizetype end = i;
        const bool word = text[i].isLetterOrNumber();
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
