#include "tickpanes/PriceListColorScheme.h"

#include "platform/IniFile.h"
#include "tolvlib/tolvIniFile.h"

#include <memory>

std::optional<TPriceListColorScheme> ReadPriceListColorScheme(const QString &name)
{
    const std::unique_ptr<platform::IniFile> ini = tolvIniFile(QStringLiteral("tolvProfile.ini"));
    if (!ini || !ini->Exists())
        return std::nullopt;
    TPriceListColorScheme s;
    s.section = name.isEmpty() ? QStringLiteral("DefaultColor") : name;
    auto read = [&](const char *key) -> std::optional<platform::TColor> {
        const QString text = ini->ReadString(s.section, QString::fromLatin1(key)).trimmed();
        platform::TColor value = 0;
        if (text.isEmpty() || !platform::TryStringToColor(text, value))
            return std::nullopt;
        return value;
    };
    s.labelBground = read("coLabelBground");
    s.monthStrikeBG = read("coMonthStrikeBGColor");
    s.buyBground = read("coBuyColorBground");
    s.sellBground = read("coSellColorBground");
    s.buyFground = read("coBuyColorFground");
    s.bidSizeFont = read("coBidSizeFontColor");
    s.sellFground = read("coSellColorFground");
    s.askSizeFont = read("coAskSizeFontColor");
    s.background = read("coBground");
    s.foreground = read("coFground");
    s.flashCell = read("coMktFlashCellColor");
    s.orderFground = read("coOrderFground");
    s.comboFground = read("coComboFground");
    return s;
}

void TDepthSideColors::Apply(const TPriceListColorScheme &scheme) const
{
    if (scheme.buyBground)
        buy = *scheme.buyBground;
    if (scheme.buyFground)
        buyText = *scheme.buyFground;
    bidSize = scheme.bidSizeFont.value_or(buyText);
    if (scheme.sellBground)
        sell = *scheme.sellBground;
    if (scheme.sellFground)
        sellText = *scheme.sellFground;
    askSize = scheme.askSizeFont.value_or(sellText);
}
