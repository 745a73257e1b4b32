// The reference tools' files: the terms dictionary (one file per language and initial letter
// under "Dosyalar\Tasarruflu Yazılar\DisData\") and the Meursing table "Meursing.DLL", built from
// the EU Meursing table (meursing/, MIT licence).
#include "sample_data.h"

#include "dictionary_terms.h"
#include "meursing_codes.h"

#include "core/record_file.h"
#include "core/text_rules.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace velora::sample {
namespace {

// ----------------------------------------------------------------------------- dictionary

const QString kDisData = QStringLiteral("Dosyalar\\Tasarruflu Yazılar\\DisData\\");

// Files are named by the Turkish-folded initial letter ("ti" holds "İ…" and "i…", "tı" holds
// "I…" and "ı…"), the name the program looks for first.
QString letterOf(const QString& term) {
    return turkishFold(term.left(1));
}

void writeDictionary(SampleTree& tree) {
    std::map<QString, std::vector<QStringList>> files; // file name → entries in term order
    std::vector<const DictionaryTerm*> terms;
    for (const DictionaryTerm& t : kDictionaryTerms)
        terms.push_back(&t);
    for (int language = 0; language < 2; ++language) {
        const bool turkish = language == 0;
        auto term = [turkish](const DictionaryTerm* t) {
            return turkishFold(QString::fromUtf8(turkish ? t->turkish : t->english));
        };
        QCollator collator{QLocale(QLocale::Turkish, QLocale::Turkey)};
        std::stable_sort(terms.begin(), terms.end(), [&](const DictionaryTerm* a, const DictionaryTerm* b) {
            return collator.compare(term(a), term(b)) < 0;
        });
        for (const DictionaryTerm* t : terms) {
            const QString tr = QString::fromUtf8(t->turkish);
            const QString en = QString::fromUtf8(t->english);
            const QString name =
                (turkish ? QStringLiteral("t") : QStringLiteral("e")) + letterOf(turkish ? tr : en);
            files[name].push_back({tr, en, QString::fromUtf8(t->meaning)});
        }
    }
    for (const auto& [name, entries] : files) {
        // Four reads per entry: two whole lines, the quoted meaning, and a line that is skipped.
        RecordWriter writer;
        for (const QStringList& e : entries) {
            writer.line(e[0]).line(e[1]);
            writer.string(e[2]).endRecord();
            writer.line(QString());
        }
        tree.writeRecordFile(kDisData + name, writer);
    }
}

// ----------------------------------------------------------------------------- Meursing

struct Band {
    double lower = 0;
    bool operator<(const Band& o) const { return lower < o.lower; }
};

double lowerBound(const char* text) {
    return leadingNumber(QString::fromUtf8(text));
}

QString number(double value, QChar decimal) {
    QString s = QString::number(value, 'f', 2);
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    return s.replace(u'.', decimal);
}

// ">=lower<upper", or ">=lower" for the last band of a list.
QString rangeText(const std::vector<double>& lowers, size_t i, QChar decimal) {
    QString s = QStringLiteral(">=") + number(lowers[i], decimal);
    if (i + 1 < lowers.size())
        s += u'<' + number(lowers[i + 1], decimal);
    return s;
}

// Upper bound for amounts: the next band's lower bound, or ten more for the last band.
double middle(const std::vector<double>& lowers, double lower) {
    const auto it = std::upper_bound(lowers.begin(), lowers.end(), lower);
    return (lower + (it == lowers.end() ? lower + 10 : *it)) / 2;
}

std::vector<double> sorted(const std::set<double>& values) {
    return {values.begin(), values.end()};
}

void writeMeursing(SampleTree& tree) {
    std::set<double> fats, starches;
    std::map<double, std::set<double>> proteins; // by fat band
    std::map<double, std::set<double>> sugars;   // by starch band
    std::map<std::tuple<double, double, double, double>, QString> codes;
    for (const MeursingCodeRow& r : kMeursingCodes) {
        const double f = lowerBound(r.milkFat), p = lowerBound(r.milkProtein), s = lowerBound(r.starch),
                     z = lowerBound(r.sugar);
        fats.insert(f);
        proteins[f].insert(p);
        starches.insert(s);
        sugars[s].insert(z);
        codes[{f, p, s, z}] = QString::fromLatin1(r.code);
    }
    const std::vector<double> fatList = sorted(fats), starchList = sorted(starches);
    // The code columns: every sucrose band of every starch band, in order.
    struct Column {
        size_t starch;
        double sugar;
        QString sugarRange;
    };
    std::vector<Column> columns;
    for (size_t s = 0; s < starchList.size(); ++s) {
        const std::vector<double> sugarList = sorted(sugars[starchList[s]]);
        for (size_t z = 0; z < sugarList.size(); ++z)
            columns.push_back({s, sugarList[z], rangeText(sugarList, z, u'.')});
    }
    std::vector<QStringList> records;
    QStringList numbers{QStringLiteral("Süt Yağı"), QStringLiteral("Süt Proteini")};
    QStringList starchRow{QStringLiteral("Nişasta/Glikoz"), QString()};
    QStringList sugarTitle{QStringLiteral("Sakkaroz/İnvert Şeker/İzoglikoz"), QString()};
    QStringList sugarRow{QStringLiteral("Ağırlık %"), QString()};
    for (size_t k = 0; k < columns.size(); ++k) {
        numbers << QString::number(k + 1);
        const bool firstOfStarch = k == 0 || columns[k - 1].starch != columns[k].starch;
        starchRow << (firstOfStarch ? rangeText(starchList, columns[k].starch, u'.')
                                    : QStringLiteral("----"));
        sugarTitle << QString();
        sugarRow << columns[k].sugarRange;
    }
    records.push_back(numbers);
    records.push_back(starchRow);
    records.push_back(sugarTitle);
    records.push_back(sugarRow);

    std::vector<std::pair<QString, QStringList>> amounts;
    for (size_t f = 0; f < fatList.size(); ++f) {
        const std::vector<double> proteinList = sorted(proteins[fatList[f]]);
        for (size_t p = 0; p < proteinList.size(); ++p) {
            // The fat range opens the band; the band's other rows carry it over.
            QStringList row{p == 0 ? u'\t' + rangeText(fatList, f, u',') : QStringLiteral("\t"),
                            rangeText(proteinList, p, u'.')};
            for (const Column& c : columns) {
                const auto it = codes.find({fatList[f], proteinList[p], starchList[c.starch], c.sugar});
                const QString code = it == codes.end() ? QString() : it->second;
                row << code;
                if (code.isEmpty())
                    continue;
                // Illustrative amounts (euro per 100 kg) growing with the composition; the real
                // amounts are set by each year's tariff decision.
                const double t1 = 1.9 * middle(fatList, fatList[f]) +
                                  1.1 * middle(proteinList, proteinList[p]) +
                                  0.22 * middle(starchList, starchList[c.starch]) + 0.45 * c.sugar;
                const double rounded = std::round(t1 * 100) / 100;
                amounts.push_back(
                    {code, {code, number(rounded, u','), number(std::round(rounded * 55) / 100, u',')}});
            }
            records.push_back(row);
        }
    }
    records.push_back({QString()}); // the empty first field ends the table
    records.push_back({QStringLiteral("Ek Kod"), QStringLiteral("T1"), QStringLiteral("T2")});
    std::sort(amounts.begin(), amounts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& a : amounts)
        records.push_back(a.second);
    tree.writeRecords(QStringLiteral("Meursing.DLL"), records);
}

void writeTools(SampleTree& tree) {
    writeDictionary(tree);
    writeMeursing(tree);
}

} // namespace

VELORA_SAMPLE_PART(tools, writeTools);

} // namespace velora::sample
