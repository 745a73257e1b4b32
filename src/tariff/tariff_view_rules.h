#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace velora {

// How a position row of the tariff list is drawn, by its indent level. The colour applies to the
// position number and the description.
struct TariffRowLook {
    enum class Colour { Default, WindowText, Rgb };
    Colour colour = Colour::Default;
    int rgb = 0; // 0xRRGGBB when colour is Rgb
    bool bold = false;
};
TariffRowLook tariffRowLook(int indentLevel, bool descriptionEmpty);

// The lines of a row's tooltip: the first blank at or after character 80 ends a line (the blank
// is dropped), until the rest is at most 80 characters or has no blank from character 80 on.
QStringList wrapTooltipLines(QStringView description);

} // namespace velora
