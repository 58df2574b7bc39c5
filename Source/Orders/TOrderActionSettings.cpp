#include "Source/Orders/TOrderActionSettings.h"

#include "platform/IniFile.h"

#include <type_traits>

namespace {

constexpr const char *kClientApp = "CLIENT APP";
constexpr const char *kPreference = "Preference";

using S = TOrderActionSettings;
using R = TOrderSettingRule;

const TOrderSettingRow kRows[] = {
    {"BETTERPRICE", kClientApp, R::YesOn, &S::BetterPrice},
    {"BETTERPRICEWarningDefaultYes", kClientApp, R::YesOn, &S::BetterPriceWarningDefaultYes},
    {"EnableTradingPwd", kClientApp, R::YesOn, &S::EnableTradingPwd},
    {"DisableSplitOpenCloseOrder", kClientApp, R::NoOff, &S::DisableSplitOpenCloseOrder},
    {"OrderBookActionWarn", kClientApp, R::YesOn, &S::OrderBookActionWarn},
    {"SelectedActionWarn", kClientApp, R::NoOff, &S::SelectedActionWarn},
    {"positionView", kClientApp, R::Text, &S::PositionView},
    {"PendOrder", kClientApp, R::YesOn, &S::PendOrder},
    {"DESK", kClientApp, R::Text, &S::Desk},
    {"ChangeOrdUseOutQty", kClientApp, R::YesOn, &S::ChangeOrdUseOutQty},
    {"showRemainingQty", kClientApp, R::YesOn, &S::ShowRemainingQty},
    {"DoOrdRequest", kClientApp, R::YesOn, &S::DoOrdRequest},
    {"sendEXCH", kClientApp, R::NoOff, &S::SendExch},
    {"SendExchSpecial", kClientApp, R::Text, &S::SendExchSpecial},
    {"NonAOExchList", kClientApp, R::CommaList, &S::NonAOExchList},
    {"CancelParent", kClientApp, R::NLetterOn, &S::CancelParent},
    {"DirectOrderExch", kClientApp, R::Text, &S::DirectOrderExch},
    {"CoverShortSell", kClientApp, R::NoOff, &S::CoverShortSell},
    {"PWDFAllOrder", kClientApp, R::YesOn, &S::PWDFAllOrder},
    {"ChangeDownCheck", kClientApp, R::YesOn, &S::ChangeDownCheck},
    {"closePositionMode", kClientApp, R::Integer, &S::ClosePositionMode},
    {"NeedComplianceCheck", kClientApp, R::YesOn, &S::NeedComplianceCheck},
    {"SubACChangeOrderbyMaster", kClientApp, R::YesOn, &S::SubACChangeOrderbyMaster},
    {"ChangeOrderAddWorking", kClientApp, R::YesOn, &S::ChangeOrderAddWorking},
    {"TRADEWARNINGDefaultNo", kClientApp, R::YesOn, &S::TradeWarningDefaultNo},
    {"MktListForPriceBySpread", kClientApp, R::CommaList, &S::MktListForPriceBySpread},
    {"MktListForPriceByField", kClientApp, R::CommaList, &S::MktListForPriceByField},
    {"CustomView", kClientApp, R::Text, &S::CustomView},
    {"PlaceOrdSound", kPreference, R::YesOn, &S::PlaceOrdSound},
};

bool StartsWith(const QString &value, char letter)
{
    return !value.isEmpty() && value[0].toUpper() == QLatin1Char(letter);
}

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
        if (!iMode && qstrcmp(row.key, "EnableTradingPwd") == 0)
            continue;
        const QString value = reader ? reader(QString::fromLatin1(row.section), QString::fromLatin1(row.key)) : QString();
        std::visit(
            [&](auto member) {
                using T = std::remove_reference_t<decltype(s.*member)>;
                if constexpr (std::is_same_v<T, bool>) {
                    switch (row.rule) {
                    case R::YesOn: s.*member = StartsWith(value, 'Y'); break;
                    case R::NoOff: s.*member = !StartsWith(value, 'N'); break;
                    default: s.*member = StartsWith(value, 'N'); break;
                    }
                } else if constexpr (std::is_same_v<T, QStringList>) {
                    s.*member = CommaList(value);
                } else if constexpr (std::is_same_v<T, int>) {
                    int number = 0;
                    if (platform::ParseDelphiInt(value.trimmed(), number))
                        s.*member = number;
                } else {
                    s.*member = value;
                }
            },
            row.field);
    }
    AddMissing(s.MktListForPriceBySpread, QStringLiteral("SEHK"));
    AddMissing(s.MktListForPriceByField, QStringLiteral("HKFE"));
    return s;
}
