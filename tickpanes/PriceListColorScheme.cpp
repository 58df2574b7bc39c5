/*
 * Reads a named colour section of the profile file and lays its colours over a pane's own. The
 * section is loaded whole into a map by the constructor, so later lookups do not touch the file.
 * ReadPriceListColorScheme gathers the known keys as optional colours, and Apply then overwrites
 * only what the scheme supplies, apart from the two size colours, which it sets each time.
 */
#include "tickpanes/PriceListColorScheme.h"

#include "platform/IniFile.h"
#include "tolvlib/tolvIniFile.h"

#include <memory>

TColorSchemeSection::TColorSchemeSection(const QString &section)
    : m_name(section.isEmpty() ? QStringLiteral("DefaultColor") : section)
{
    const std::unique_ptr<platform::IniFile> ini = tolvIniFile(QStringLiteral("tolvProfile.ini"));
    if (!ini)
        return;
    m_opened = true;
    m_exists = ini->Exists();
    if (!m_exists)
        return;
    // One reading of the file: the section's lines as the reads by key give
    // them (names without regard to case, the first copy of a key).
    for (const QString &line : ini->ReadSectionValues(m_name)) {
        // Only the first "=" splits the line, so a value may itself contain one. Keys are folded
        // here and again in color(), which makes the lookup ignore case.
        const qsizetype eq = line.indexOf(u'=');
        const QString key = line.left(eq).toCaseFolded();
        if (!m_values.contains(key))
            m_values.insert(key, line.mid(eq + 1));
    }
}

TColorSchemeSection::~TColorSchemeSection() = default;

std::optional<platform::TColor> TColorSchemeSection::color(const char *key) const
{
    // A missing key, an empty value and a text that is no colour all give the same empty result.
    const auto found = m_values.constFind(QString::fromLatin1(key).toCaseFolded());
    if (found == m_values.constEnd())
        return std::nullopt;
    const QString text = found->trimmed();
    platform::TColor value = 0;
    if (text.isEmpty() || !platform::TryStringToColor(text, value))
        return std::nullopt;
    return value;
}

// Leaves out untouched on failure, so a caller can put its default there beforehand.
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
    // No scheme at all differs from a scheme with gaps: past this point each unreadable colour is
    // just left empty.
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
    // Has to follow the buyText step: without a size colour of its own the bid size takes the text
    // colour just settled, be it the scheme's or the one already held.
    bidSize = scheme.bidSizeFont.value_or(buyText);
    if (scheme.sellBground)
        sell = *scheme.sellBground;
    if (scheme.sellFground)
        sellText = *scheme.sellFground;
    askSize = scheme.askSizeFont.value_or(sellText);
}
