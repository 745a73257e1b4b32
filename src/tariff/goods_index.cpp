#include "tariff/goods_index.h"

#include "core/folded_search.h"
#include "core/paths.h"
#include "core/record_file.h"

#include <QDir>
#include <algorithm>
#include <string>
#include <string_view>

namespace velora::tariff {

using namespace Qt::Literals::StringLiterals;

QString goodsIndexFolder() {
    return u"Dosyalar\\Eşya Fihristi\\"_s;
}

QStringList goodsIndexFiles(const QString& dataRoot) {
    // The folder as it exists on disk (any letter case); the file names as the listing gives them.
    QString folder = resolvePath(dataRoot, goodsIndexFolder() + u"x"_s);
    folder.chop(1);
    QStringList names;
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : entries) {
        // "EsyaFihristi ?.dll": "?" is exactly one character; names compare ignoring case.
        if (name.size() == 18 && name.startsWith(u"EsyaFihristi "_s, Qt::CaseInsensitive) &&
            name.endsWith(u".dll"_s, Qt::CaseInsensitive))
            names << name;
    }
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = QString::compare(a, b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    QStringList files;
    for (const QString& name : names)
        files << goodsIndexFolder() + name;
    files << goodsIndexFolder() + u"EsyaFihristi tumu.dll"_s;
    return files;
}

QString goodsCode(const GoodsEntry& entry) {
    return entry.hsNumber.size() > entry.reference.size() ? entry.hsNumber : entry.reference;
}

namespace {

// The comparison text is a blank followed by the name, folded as the phrase is: a term beginning
// with a blank also matches at the very start of the name, and "ayakkabı" finds "Ayakkabı, spor".
bool nameMatches(std::string_view name, const std::vector<FoldedNeedle>& terms, std::string& text) {
    text.assign(1, ' ');
    text.append(name);
    for (const FoldedNeedle& t : terms)
        if (!t.isImpossible() && containsFolded(text, t))
            return true;
    return false;
}

} // namespace

GoodsSearchOutcome searchGoods(const QString& dataRoot, const QStringList& files, const QStringList& terms,
                               const std::function<void(int)>& fileDone, const std::atomic<bool>* cancel) {
    GoodsSearchOutcome out;
    std::vector<FoldedNeedle> needles;
    for (const QString& term : terms)
        needles.emplace_back(term);
    std::string text;
    std::vector<FieldView> fields;
    int done = 0;
    for (const QString& file : files) {
        if (cancel && cancel->load(std::memory_order_relaxed)) {
            out.cancelled = true;
            return out;
        }
        Result<RecordReader> opened = RecordReader::open(resolvePath(dataRoot, file));
        if (!opened.ok()) {
            out.failure = opened.failure;
            return out;
        }
        RecordReader& reader = opened.value;
        while (!reader.atEnd()) {
            if (!reader.readFields(3, fields)) {
                out.failure = reader.failure();
                return out;
            }
            if (nameMatches(fields[0].bytes, needles, text))
                out.entries.push_back({fields[0].text(), fields[1].text(), fields[2].text()});
        }
        ++done;
        if (fileDone)
            fileDone(done);
    }
    return out;
}

QString goodsWordByWordQuestion(const QString& phrase) {
    return u"\""_s + phrase +
           u"\"\r\nEşya Fihristi metinlerinde bu tanıma rastlanılamamıştır.\r\n"_s
           u"Kelimeleri tek tek arattırmak ister misiniz?"_s;
}

QString goodsResultText(int count) {
    if (count == 0)
        return u"Arama sonucu bulunamadı"_s;
    return u"Arama tamamlandı. Toplam "_s + QString::number(count) + u" sonuç bulundu."_s;
}

} // namespace velora::tariff
