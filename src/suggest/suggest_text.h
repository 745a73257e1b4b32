#pragma once

// Text analysis of the GTİP suggestion: the same steps for the tariff wording, the goods index,
// the rulings and the user's phrase, so the words meet in one form.
//
//   terms("Marş motoru dişlileri (elektrikli olanlar hariç)")  -> {"marş", "motor", "diş"}
//
// 1. Turkish folding (İ → i, I → ı, lower case).
// 2. Words are runs of letters and digits; a word of one character, a word that starts with a
//    digit (sizes, voltages), a word of four or more characters holding a digit (model and part
//    codes such as "cl5000m"), a stop word or a tariff boilerplate word
//    ("diğerleri", "olanlar", "pozisyon", "başka yerinde belirtilmeyen") is dropped.
// 3. Negated wording does not attract its words: a clause (up to "," ";" ":" or a bracket) that
//    holds "hariç", "dışındaki", "olmayan(lar)" or "değil" is dropped whole, as is a clause in
//    brackets that starts with "hariç" content.
// 4. Each word is reduced by a light Turkish suffix stripper (plural, possessive, case and the
//    "-li" / "-lik" endings, repeatedly, keeping at least three letters), so "ayakkabılar",
//    "ayakkabı" and "ayakkabısı" all give "ayakkap" (a softened final consonant meets its hard form).

#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

namespace velora::suggest {

// The analysed terms of a text, in text order (repeats kept: they count as term frequency).
QStringList terms(QStringView text);
struct WeightedTerm {
    QString term;
    double weight = 1;
    QString word;      // the phrase's word it came from (folded), as the user is told of it
    bool head = false; // the head noun: the last word of the title, else of the first sentence
};
// The terms of a user's phrase, each once, weighted by where it stands: the words of a short
// title before a colon ("ODA PARFÜMÜ: ...") twice, else the last three words of the first
// sentence, which name the goods in a Turkish description ("... sıvı sabunluk."), one and a half.
std::vector<WeightedTerm> weightedTerms(QStringView text);
// Two neighbouring words of a phrase read as one word ("zeytin yağı" → "zeytinyağı", "buz dolabı"
// → "buzdolabı"): the tariff writes many names of goods as one word that users write as two. Only
// words of letters, in one clause, with nothing but blanks between them; each compound once.
struct Compound {
    QString term;        // the reduced form of the two words written together
    QString left, right; // the terms of the two words, as weightedTerms() gives them
};
std::vector<Compound> compounds(QStringView text);
// The reduced form of one folded word (exposed for tests).
QString stem(QStringView foldedWord);
// True for a term that only qualifies goods (fresh, male, oil, a colour, a material) and names
// none by itself: evidence made of such terms alone never makes a suggestion sure.
bool isModifier(const QString& term);
// True for a modifier that is a material ("plastik", "çelik", "cam"): goods named by their material
// alone belong to that material's chapter ("Demir veya çelikten diğer eşya").
bool isMaterial(const QString& term);
// True for a folded word that carries no meaning for classification.
bool isStopWord(QStringView foldedWord);

} // namespace velora::suggest
