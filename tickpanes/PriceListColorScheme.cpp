#include "tickpanes/PriceListColorScheme.h"

#include "platform/IniFile.h"
#include "tolvlib/tolvIniFile.h"

#include <memory>

TColorSchemeSection::TColorSchemeSection(const QString &section)
    : m_ini(tolvIniFile(QStringLiteral("tolvProfile.ini"))),
      m_name(section.isEmpty() ? QStringLiteral("DefaultColor") : section)
{
}

TColorSchemeSection::~TColorSchemeSection() = default;

bool TColorSchemeSection::exists() const { return m_ini && m_ini->Exists(); }

std::optional<platform::TColor> TColorSchemeSection::color(const char *key) const
{
    if (!m_ini)
        return std::nullopt;
    const QString text = m_ini->ReadString(m_name, QString::fromLatin1(key)).trimmed();
    platform::TColor value = 0;
    if (text.isEmpty() || !platform::TryStringToColor(text, value))
        return std::nullopt;
    return value;
}

bool TColorSchemeSection::read(const char *key, platform::TColor &out) const
{
    const std::optional<platform::TColor> value = color(key);
    if (value)
        out = *value;
    return value.has_value();
}

std::optional<TPriceListColorScheme> ReadPriceListColorScheme(const QString &name)
{
    const TColorSchemeSection section(name);
    if (!section.exists())
        return std::nullopt;
    TPriceListColorScheme s;
    s.section = section.name();
    auto read = [&](const char *key) { return section.color(key); };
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
