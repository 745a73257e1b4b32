#pragma once

// Text analysis of the GTİP suggestion: the same steps for the tariff wording, the goods index,
// the rulings and the user's phrase, so the words meet in one form.
//
//   terms("Marş motoru dişlileri (elektrikli olanlar hariç)")  -> {"marş", "motor", "diş"}
//
// 1. Turkish folding (İ → i, I → ı, lower case).
// 2. Words are runs of letters and digits; a word of one character, a word that starts with a
//    digit (sizes, model numbers, voltages), a stop word or a tariff boilerplate word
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

namespace velora::suggest {

// The analysed terms of a text, in text order (repeats kept: they count as term frequency).
QStringList terms(QStringView text);
// The reduced form of one folded word (exposed for tests).
QString stem(QStringView foldedWord);
// True for a folded word that carries no meaning for classification.
bool isStopWord(QStringView foldedWord);

} // namespace velora::suggest
