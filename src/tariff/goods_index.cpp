#include "tariff/goods_index.h"

#include "core/codepage.h"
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

// A term as the bytes of the files; unusable when it has a character outside the code page.
struct ByteTerm {
    std::string bytes;
    bool usable = true;
};

bool nameMatches(std::string_view name, const std::vector<ByteTerm>& terms) {
    // The comparison text is a blank followed by the name: a term beginning with a blank also
    // matches at the very start of the name.
    for (const ByteTerm& t : terms) {
        if (!t.usable)
            continue;
        const std::string_view term(t.bytes);
        if (term.empty())
            return true;
        if (term[0] == ' ' && name.substr(0, term.size() - 1) == term.substr(1))
            return true;
        if (name.find(term) != std::string_view::npos)
            return true;
    }
    return false;
}

} // namespace

GoodsSearchOutcome searchGoods(const QString& dataRoot, const QStringList& files, const QStringList& terms,
                               const std::function<void(int)>& fileDone, const std::atomic<bool>* cancel) {
    GoodsSearchOutcome out;
    std::vector<ByteTerm> byteTerms;
    for (const QString& term : terms) {
        ByteTerm t;
        const QByteArray encoded = cp1254::encode(term);
        t.bytes.assign(encoded.constData(), static_cast<size_t>(encoded.size()));
        t.usable = cp1254::decode(t.bytes) == term;
        byteTerms.push_back(std::move(t));
    }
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
            if (nameMatches(fields[0].bytes, byteTerms))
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
