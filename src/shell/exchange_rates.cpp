/*
 * Splits the server's "|"-separated rate answer into the home-page strip, filling each rate that
 * has a value and keeping "-" for the rest.
 */
#include "shell/exchange_rates.h"

#include <QStringList>

namespace velora {

ExchangeRates parseExchangeRates(const QString& answer) {
    ExchangeRates out;
    const QStringList fields = answer.split(QLatin1Char('|'));
    // Field numbers are 1-based. value() gives an empty string past the end, so "a|b" yields
    // dollar selling "a TL", euro selling "b TL", "-" for both buying rates, and the default
    // title.
    auto rate = [&](int field) {
        const QString value = fields.value(field - 1).trimmed();
        return value.isEmpty() ? QStringLiteral("-") : value + QStringLiteral(" TL");
    };
    out.dollarBuying = rate(3);
    out.dollarSelling = rate(1);
    out.euroBuying = rate(4);
    out.euroSelling = rate(2);
    if (fields.size() >= 5)
        out.title = QString::fromUtf8("DÖVİZ KURLARI (") + fields.at(4).trimmed() + QLatin1Char(')');
    return out;
}

} // namespace velora
