#pragma once

#include <QString>

namespace velora {

// The exchange-rate strip of the home page.
struct ExchangeRates {
    QString dollarBuying = QStringLiteral("-");
    QString dollarSelling = QStringLiteral("-");
    QString euroBuying = QStringLiteral("-");
    QString euroSelling = QStringLiteral("-");
    QString title = QString::fromUtf8("DÖVİZ KURLARI");
};

// The server's "|"-separated answer: field 1 dollar selling, 2 euro selling, 3 dollar buying,
// 4 euro buying, 5 the date of the rates. Each rate is followed by " TL"; a missing field shows "-".
ExchangeRates parseExchangeRates(const QString& answer);

} // namespace velora
