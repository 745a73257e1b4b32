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

// The records worth comparing: a name that holds a term holds the term's bytes in the file, so a
// record without any of them before its end cannot match. A leading blank of a term stands for
// the blank put before the name, which the file does not hold: the rest of the term is looked for
// (all of the file when nothing is left).
class Candidates {
public:
    Candidates(const QStringList& terms, Folding folding, std::string_view bytes) : m_bytes(bytes) {
        for (const QString& term : terms) {
            FoldedNeedle needle(term.startsWith(u' ') ? QStringView(term).mid(1) : QStringView(term),
                                folding);
            if (needle.isImpossible())
                continue;
            m_at.push_back(findFolded(bytes, needle, 0));
            m_needles.push_back(std::move(needle));
        }
    }
    // The first place at or after `from` where a term's bytes begin (npos when none).
    size_t next(size_t from) {
        size_t first = std::string_view::npos;
        for (size_t i = 0; i < m_needles.size(); ++i) {
            // Each kept place is the first at or after an earlier `from`: still right while not behind.
            if (m_at[i] != std::string_view::npos && m_at[i] < from)
                m_at[i] = findFolded(m_bytes, m_needles[i], from);
            first = std::min(first, m_at[i]);
        }
        return first;
    }

private:
    std::string_view m_bytes;
    std::vector<FoldedNeedle> m_needles;
    std::vector<size_t> m_at;
};

} // namespace

GoodsSearchOutcome searchGoods(const QString& dataRoot, const QStringList& files, const QStringList& terms,
                               const std::function<void(int)>& fileDone, const std::atomic<bool>* cancel,
                               const GoodsSearchOptions& options) {
    GoodsSearchOutcome out;
    std::vector<FoldedNeedle> needles;
    for (const QString& term : terms)
        needles.emplace_back(term, options.folding);
    std::string text;
    std::vector<FieldView> fields;
    int done = 0;
    PathResolver resolver(dataRoot);
    for (const QString& file : files) {
        if (cancel && cancel->load(std::memory_order_relaxed)) {
            out.cancelled = true;
            return out;
        }
        Result<RecordReader> opened = RecordReader::openStored(resolver, file);
        if (!opened.ok()) {
            out.failure = opened.failure;
            return out;
        }
        RecordReader& reader = opened.value;
        const std::string_view bytes(reader.data().constData(), static_cast<size_t>(reader.data().size()));
        Candidates candidates(terms, options.folding, bytes);
        while (!reader.atEnd()) {
            const size_t start = static_cast<size_t>(reader.position());
            const size_t candidate = candidates.next(start);
            if (candidate == std::string_view::npos) {
                // Nothing further can match: the rest is only read through, so a broken record still
                // ends the search as it would.
                while (!reader.atEnd())
                    if (!reader.skipFields(3)) {
                        out.failure = reader.failure();
                        return out;
                    }
                break;
            }
            if (!reader.readFields(3, fields)) {
                out.failure = reader.failure();
                return out;
            }
            if (candidate < static_cast<size_t>(reader.position()) &&
                nameMatches(fields[0].bytes, needles, text))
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
