#pragma once
// A colour scheme of the price list and the panes: one section of "tolvProfile.ini"
// ("DefaultColor" unless named). Each key the section holds (as a colour
// name or "$" hexadecimal) is returned; the list applies them.
#include "platform/Colors.h"

#include <QHash>
#include <QString>
#include <optional>

// One section of "tolvProfile.ini" ("DefaultColor" unless named), read key
// by key as colours (colour names or "$" hexadecimal). The file is read once,
// when this is made: a scheme's keys are then found in memory, with no look
// at the file per key (a profile may hold thousands of sections).
class TColorSchemeSection
{
public:
    explicit TColorSchemeSection(const QString &section);
    ~TColorSchemeSection();
    TColorSchemeSection(const TColorSchemeSection &) = delete;
    TColorSchemeSection &operator=(const TColorSchemeSection &) = delete;

    // The file was found / exists on disk.
    bool opened() const { return m_opened; }
    bool exists() const { return m_exists; }
    const QString &name() const { return m_name; }
    // The key's colour; nothing when the file or key is missing or holds no colour.
    std::optional<platform::TColor> color(const char *key) const;
    // Sets out from the key when it holds a colour; whether it did.
    bool read(const char *key, platform::TColor &out) const;

private:
    QString m_name;
    bool m_opened = false;
    bool m_exists = false;
    // The section's values by case-folded key (the first of a repeated key).
    QHash<QString, QString> m_values;
};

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
