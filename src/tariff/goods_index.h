#pragma once
// The goods index: names of goods with their harmonised number and a related reference, spread
// over "EsyaFihristi ?.dll" files and "EsyaFihristi tumu.dll".
//
//   QStringList files = goodsIndexFiles(root);       one-letter files by name, then "tumu"
//   GoodsSearchOutcome r = searchGoods(root, files, {turkishFold(phrase)});
//   if (r.entries.empty() && !r.failure) terms = wordByWordTerms(folded) ... second pass
//   goodsCode(r.entries[0])                         the code the tariff opens
//
// A record matches when a blank followed by the stored name, folded as the phrase is, contains
// any term.

#include "core/errors.h"
#include "core/folded_search.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <optional>
#include <vector>

namespace velora::tariff {

// "Dosyalar\Eşya Fihristi\"
QString goodsIndexFolder();
// Stored paths of the files a search reads: every "EsyaFihristi ?.dll" (any letter case, "?" one
// character) sorted by name, since a Linux directory listing has no stable order, then
// "EsyaFihristi tumu.dll" (listed even when missing: the search then ends there).
QStringList goodsIndexFiles(const QString& dataRoot);

struct GoodsEntry {
    QString name;      // "Eşya İsmi"
    QString hsNumber;  // "Armonize No"
    QString reference; // "İlgili Mevzuat / İzahname"
};
// The longer of the harmonised number and the reference; the reference on equal length.
QString goodsCode(const GoodsEntry& entry);

struct GoodsSearchOutcome {
    std::vector<GoodsEntry> entries; // in file order, then record order
    std::optional<Failure> failure;  // a missing or broken file ended the search
    bool cancelled = false;
};

struct GoodsSearchOptions {
    // Loose: names and terms are both folded loosely, so "gumruk" finds "GÜMRÜK".
    Folding folding = Folding::Turkish;
};

// One pass over the files with the given terms (already folded; used exactly as given). `fileDone` is called
// after each file with the number of files read so far; `cancel` is polled between files.
GoodsSearchOutcome searchGoods(const QString& dataRoot, const QStringList& files, const QStringList& terms,
                               const std::function<void(int filesDone)>& fileDone = {},
                               const std::atomic<bool>* cancel = nullptr,
                               const GoodsSearchOptions& options = {});

// "\"phrase\"\r\nEşya Fihristi metinlerinde bu tanıma rastlanılamamıştır.\r\nKelimeleri tek tek ..."
QString goodsWordByWordQuestion(const QString& phrase);
// "Arama tamamlandı. Toplam N sonuç bulundu." or "Arama sonucu bulunamadı"
QString goodsResultText(int count);

} // namespace velora::tariff
