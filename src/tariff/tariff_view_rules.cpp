/*
 * Pure drawing rules for the tariff list: a fixed colour and weight for each indent level, and the
 * breaking of long descriptions into tooltip lines.
 */
#include "tariff/tariff_view_rules.h"

namespace velora {

TariffRowLook tariffRowLook(int indentLevel, bool descriptionEmpty) {
    using C = TariffRowLook::Colour;
    switch (indentLevel) {
    case 0:
        // A level-0 row with no description gets the default look, the same as levels outside 0 to
        // 9.
        if (descriptionEmpty)
            return {};
        return {C::Rgb, 0xC00000, true};
    case 1:
        return {C::Rgb, 0x000000, true};
    case 2:
        return {C::WindowText, 0, false};
    case 3:
        return {C::Rgb, 0x0000C0, false};
    case 4:
        return {C::Rgb, 0x800000, false};
    case 5:
        return {C::Rgb, 0xFF00FF, false};
    case 6:
        return {C::Rgb, 0x00C000, false};
    case 7:
        return {C::Rgb, 0x804000, false};
    case 8:
        return {C::Rgb, 0x808080, false};
    case 9:
        return {C::Rgb, 0xFFC080, false};
    default:
        return {};
    }
}

QStringList wrapTooltipLines(QStringView description) {
    constexpr qsizetype kWidth = 80;
    QStringList lines;
    QStringView rest = description;
    for (;;) {
        // Character 80 counted from 1 is index 79.
        const qsizetype blank = rest.size() > kWidth ? rest.indexOf(QLatin1Char(' '), kWidth - 1) : -1;
        if (blank < 0) {
            lines << rest.toString();
            return lines;
        }
        lines << rest.left(blank).toString();
        rest = rest.mid(blank + 1);
    }
}

} // namespace velora
