#pragma once
// A colour scheme of the price list and the panes: one section of "tolvProfile.ini"
// ("DefaultColor" unless named). Each key the section holds (as a colour
// name or "$" hexadecimal) is returned; the list applies them.
#include "platform/Colors.h"

#include <QString>
#include <optional>

struct TPriceListColorScheme {
    QString section;
    std::optional<platform::TColor> labelBground;     // "coLabelBground"
    std::optional<platform::TColor> monthStrikeBG;    // "coMonthStrikeBGColor"
    std::optional<platform::TColor> buyBground;       // "coBuyColorBground"
    std::optional<platform::TColor> sellBground;      // "coSellColorBground"
    std::optional<platform::TColor> buyFground;       // "coBuyColorFground"
    std::optional<platform::TColor> bidSizeFont;      // "coBidSizeFontColor"
    std::optional<platform::TColor> sellFground;      // "coSellColorFground"
    std::optional<platform::TColor> askSizeFont;      // "coAskSizeFontColor"
    std::optional<platform::TColor> background;       // "coBground"
    std::optional<platform::TColor> foreground;       // "coFground"
    std::optional<platform::TColor> flashCell;        // "coMktFlashCellColor"
    std::optional<platform::TColor> orderFground;     // "coOrderFground"
    std::optional<platform::TColor> comboFground;     // "coComboFground"
};

// Nothing when "tolvProfile.ini" cannot be found.
std::optional<TPriceListColorScheme> ReadPriceListColorScheme(const QString &name);

// The side colours of a depth pane, as a scheme sets them: backgrounds and
// texts where the section holds them, each size colour following its side's
// text colour unless the section names one.
struct TDepthSideColors {
    platform::TColor &buy, &buyText, &bidSize;
    platform::TColor &sell, &sellText, &askSize;
    void Apply(const TPriceListColorScheme &scheme) const;
};
