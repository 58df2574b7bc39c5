/*
 * Turns named text settings into a TOrderActionSettings by walking one table whose rows give the
 * key, section, rule, default and target member. Read fetches each text, falls back on the row's
 * default when it is empty, and parses it by the type of the member. A new setting of a type
 * already handled therefore needs a row and no parsing code. Two markets are added to their lists
 * after the walk, whatever was configured.
 */
#include "Source/Orders/TOrderActionSettings.h"

#include "platform/IniFile.h"

#include <type_traits>

namespace {

constexpr const char *kClientApp = "CLIENT APP";
constexpr const char *kPreference = "Preference";

using S = TOrderActionSettings;
using R = TOrderSettingRule;

// The rule matters only for bool members; for the others the member's type decides the parsing.
// YesOn and NoOff differ on unclear text: a value of 1 is off under YesOn and on under NoOff.
const TOrderSettingRow kRows[] = {
    {"BETTERPRICE", kClientApp, R::YesOn, "N", &S::BetterPrice},
    {"BETTERPRICEWarningDefaultYes", kClientApp, R::YesOn, "N", &S::BetterPriceWarningDefaultYes},
    {"EnableTradingPwd", kClientApp, R::YesOn, "N", &S::EnableTradingPwd},
    {"DisableSplitOpenCloseOrder", kClientApp, R::NoOff, "Y", &S::DisableSplitOpenCloseOrder},
    {"OrderBookActionWarn", kClientApp, R::YesOn, "N", &S::OrderBookActionWarn},
    {"SelectedActionWarn", kClientApp, R::NoOff, "Y", &S::SelectedActionWarn},
    {"positionView", kClientApp, R::Text, "", &S::PositionView},
    {"PendOrder", kClientApp, R::YesOn, "N", &S::PendOrder},
    {"DESK", kClientApp, R::Text, "", &S::Desk},
    {"ChangeOrdUseOutQty", kClientApp, R::YesOn, "N", &S::ChangeOrdUseOutQty},
    {"showRemainingQty", kClientApp, R::YesOn, "N", &S::ShowRemainingQty},
    {"DoOrdRequest", kClientApp, R::YesOn, "N", &S::DoOrdRequest},
    {"sendEXCH", kClientApp, R::NoOff, "Y", &S::SendExch},
    {"SendExchSpecial", kClientApp, R::Text, "", &S::SendExchSpecial},
    {"NonAOExchList", kClientApp, R::CommaList, "", &S::NonAOExchList},
    {"CancelParent", kClientApp, R::NLetterOn, "", &S::CancelParent},
    {"DirectOrderExch", kClientApp, R::Text, "", &S::DirectOrderExch},
    {"CoverShortSell", kClientApp, R::NoOff, "Y", &S::CoverShortSell},
    {"PWDFAllOrder", kClientApp, R::YesOn, "N", &S::PWDFAllOrder},
    {"ChangeDownCheck", kClientApp, R::YesOn, "N", &S::ChangeDownCheck},
    {"closePositionMode", kClientApp, R::Integer, "0", &S::ClosePositionMode},
    {"NeedComplianceCheck", kClientApp, R::YesOn, "N", &S::NeedComplianceCheck},
    {"SubACChangeOrderbyMaster", kClientApp, R::YesOn, "N", &S::SubACChangeOrderbyMaster},
    {"ChangeOrderAddWorking", kClientApp, R::YesOn, "N", &S::ChangeOrderAddWorking},
    {"TRADEWARNINGDefaultNo", kClientApp, R::YesOn, "N", &S::TradeWarningDefaultNo},
    {"MktListForPriceBySpread", kClientApp, R::CommaList, "", &S::MktListForPriceBySpread},
    {"MktListForPriceByField", kClientApp, R::CommaList, "", &S::MktListForPriceByField},
    {"CustomView", kClientApp, R::Text, "", &S::CustomView},
    {"PlaceOrdSound", kPreference, R::YesOn, "N", &S::PlaceOrdSound},
};

bool StartsWith(const QString &value, char letter)
{
    // Only the first character counts and its case does not, so yes passes for Y. Text with a
    // leading space does not.
    return !value.isEmpty() && value[0].toUpper() == QLatin1Char(letter);
}

// Blank entries are dropped and the rest trimmed: "A,, B " gives A and B.
QStringList CommaList(const QString &value)
{
    QStringList out;
    for (const QString &item : value.split(QLatin1Char(',')))
        if (!item.trimmed().isEmpty())
            out << item.trimmed();
    return out;
}

void AddMissing(QStringList &list, const QString &market)
{
    if (!list.contains(market))
        list << market;
}

} // namespace

std::span<const TOrderSettingRow> OrderActionSettingRows()
{
    return kRows;
}

// An empty setting means MANU alone, and three asterisks give no list at all. Callers must tell
// that nullopt from an empty list, which a setting of only commas produces.
std::optional<QStringList> TOrderActionSettings::SpecialExchanges() const
{
    if (SendExchSpecial.isEmpty())
        return QStringList{QStringLiteral("MANU")};
    if (SendExchSpecial == QLatin1String("***"))
        return std::nullopt;
    return CommaList(SendExchSpecial);
}

TOrderActionSettings TOrderActionSettings::Read(const TOrderSettingReader &reader, bool iMode)
{
    TOrderActionSettings s;
    for (const TOrderSettingRow &row : kRows) {
        // Outside iMode this key is not read at all, and the member keeps its initial value.
        if (!iMode && qstrcmp(row.key, "EnableTradingPwd") == 0)
            continue;
        // An unset reader yields empty text for each key, so the settings then come from the
        // table's defaults.
        QString value = reader ? reader(QString::fromLatin1(row.section), QString::fromLatin1(row.key)) : QString();
        if (value.isEmpty())
            value = QString::fromLatin1(row.defaultValue);
        // Each row holds a pointer to a member of one of several types. The visit picks the
        // matching branch at compile time, and a type without its own branch is assigned the text
        // as it is.
        std::visit(
            [&](auto member) {
                using T = std::remove_reference_t<decltype(s.*member)>;
                if constexpr (std::is_same_v<T, bool>) {
                    switch (row.rule) {
                    case R::YesOn: s.*member = StartsWith(value, 'Y'); break;
                    case R::NoOff: s.*member = !StartsWith(value, 'N'); break;
                    // Serves NLetterOn: a value starting with N switches the setting on, while an
                    // empty one leaves it off.
                    default: s.*member = StartsWith(value, 'N'); break;
                    }
                } else if constexpr (std::is_same_v<T, QStringList>) {
                    s.*member = CommaList(value);
                } else if constexpr (std::is_same_v<T, int>) {
                    int number = 0;
                    // Text that is not a number leaves the member at its initial value instead of
                    // setting 0.
                    if (platform::ParseDelphiInt(value.trimmed(), number))
                        s.*member = number;
                } else {
                    s.*member = value;
                }
            },
            row.field);
    }
    // Has to follow the loop, because reading a list replaces it. A configured "A,B" becomes A, B,
    // SEHK, and a list that already has the market is unchanged.
    AddMissing(s.MktListForPriceBySpread, QStringLiteral("SEHK"));
    AddMissing(s.MktListForPriceByField, QStringLiteral("HKFE"));
    return s;
}
