#pragma once

#include "support/fixture_builder.h"
#include "tools/dictionary.h"
#include "tools/meursing.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace velora::test {

using DictionaryRow = std::array<QString, 3>; // Turkish term, English term, meaning

// A dictionary file in the four-line layout: Turkish term, English term, quoted meaning, a skipped
// line. `name` is the file name under the dictionary folder ("ti", "eI").
inline QString dictionaryText(const std::vector<DictionaryRow>& rows) {
    QString text;
    for (const DictionaryRow& r : rows)
        text += r[0] + QStringLiteral("\r\n") + r[1] + QStringLiteral("\r\n\"") + r[2] +
                QStringLiteral("\"\r\n\r\n");
    return text;
}

inline void writeDictionaryFile(const TempDataRoot& data, const QString& name,
                                const std::vector<DictionaryRow>& rows) {
    data.writeText(kDictionaryFolder + name, dictionaryText(rows));
}

// A small Meursing table whose bands are easy to reason about:
//   rows 5-6: fat [0, 1.5) with protein [0, 2.5) (written "2,5") and [2.5, 100);
//   row 7: fat [1.5, 3); row 8: fat [40, 55); row 9: fat [55, 70); nothing from 70 on.
//   column 1: starch [0, 5), sucrose [0, 5); column 2: starch "----" (still [0, 5)), sucrose
//   [5, 100); column 3: starch [5, 100), any sucrose; columns 4-19 match nothing.
// Codes are "7" + row + column ("7051" = row 5, column 1); 7092 has no amounts in part 2.
inline QString meursingFixtureText(const QStringList& extraAmounts = {}) {
    auto quoted = [](const QStringList& fields) {
        QStringList q;
        for (const QString& f : fields)
            q << u'"' + f + u'"';
        return q.join(u',') + QStringLiteral("\r\n");
    };
    auto heading = [](const QString& first, const QStringList& cells) {
        QStringList row{first, QString()};
        row << cells;
        while (row.size() < kMeursingFields)
            row << QStringLiteral(">=200");
        return row;
    };
    QString text;
    QStringList numbers;
    for (int k = 1; k <= kMeursingColumns; ++k)
        numbers << QString::number(k);
    text += quoted(heading(QStringLiteral("Süt Yağı"), numbers));
    text += quoted(heading(QStringLiteral("Nişasta"),
                           {QStringLiteral(">=0<5"), QStringLiteral("----"), QStringLiteral(">=5")}));
    text += quoted(heading(QStringLiteral("Sakkaroz"), {}));
    text += quoted(heading(QStringLiteral("Aralık"),
                           {QStringLiteral(">=0<5"), QStringLiteral(">=5"), QStringLiteral(">=0")}));
    const std::vector<std::pair<QString, QString>> rows = {
        {QStringLiteral("\t>=0<1,5"), QStringLiteral(">=0<2,5")},
        {QStringLiteral("\t"), QStringLiteral(">=2.5")},
        {QStringLiteral("\t>=1,5<3"), QStringLiteral(">=0")},
        {QStringLiteral("\t>=40<55"), QStringLiteral(">=0<1")},
        {QStringLiteral("\t>=55<70"), QStringLiteral(">=0")},
    };
    QStringList amounts;
    for (size_t r = 0; r < rows.size(); ++r) {
        QStringList row{rows[r].first, rows[r].second};
        for (int k = 1; k <= kMeursingColumns; ++k) {
            const QString code =
                k <= 3 ? QStringLiteral("7%1%2").arg(r + 5, 2, 10, QLatin1Char(u'0')).arg(k) : QString();
            row << code;
            if (!code.isEmpty() && code != u"7092")
                amounts << code;
        }
        text += quoted(row);
    }
    text += QStringLiteral("\"\"\r\n\"Kod\",\"T1\",\"T2\"\r\n");
    // T1 = 12,5 for every code, T2 = 4,75 (written with a decimal comma and a tab, as some data is).
    for (const QString& code : std::as_const(amounts))
        text += quoted({code, QStringLiteral("12,5"), QStringLiteral("\t4,75")});
    for (const QString& line : extraAmounts)
        text += line + QStringLiteral("\r\n");
    return text;
}

inline void writeMeursingFixture(const TempDataRoot& data, const QStringList& extraAmounts = {}) {
    data.writeText(kMeursingFile, meursingFixtureText(extraAmounts));
}

} // namespace velora::test
