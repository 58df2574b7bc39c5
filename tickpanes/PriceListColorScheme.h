#pragma once
// A colour scheme of the price list and the panes: one section of "tolvProfile.ini"
// ("DefaultColor" unless named). Each key the section holds (as a colour
// name or "$" hexadecimal) is returned; the list applies them.
#include "platform/Colors.h"

#include <QString>
#include <memory>
#include <optional>

namespace platform {
class IniFile;
}

// One section of "tolvProfile.ini" ("DefaultColor" unless named), read key
// by key as colours (colour names or "$" hexadecimal).
class TColorSchemeSection
{
public:
    explicit TColorSchemeSection(const QString &section);
    ~TColorSchemeSection();
    TColorSchemeSection(const TColorSchemeSection &) = delete;
    TColorSchemeSection &operator=(const TColorSchemeSection &) = delete;

    // The file was found / exists on disk.
    bool opened() const { return m_ini != nullptr; }
    bool exists() const;
    const QString &name() const { return m_name; }
    // The key's colour; nothing when the file or key is missing or holds no colour.
    std::optional<platform::TColor> color(const char *key) const;
    // Sets out from the key when it holds a colour; whether it did.
    bool read(const char *key, platform::TColor &out) const;

private:
    std::unique_ptr<platform::IniFile> m_ini;
    QString m_name;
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
