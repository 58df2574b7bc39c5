#pragma once
// The deployment settings of the order action control, read once when the
// control is made. Every setting is one row of one table (key, section,
// rule, default), so that the rule of a key is stated in one place (an
// empty or missing value reads as the row's default):
// - a "Y" switch is on when the value's first character is "Y" or "y" (an
//   empty value is off);
// - an "N" switch is on unless the first character is "N" or "n" (an empty
//   value is on);
// - "CancelParent" is on when the value starts with "N" or "n";
// - texts, comma lists and integers as they stand (an integer that does not
//   parse gives its default).
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <span>
#include <variant>

// Reads one setting; empty when it is not set. "CLIENT APP" is the
// deployment section, "Preference" the user's merged one.
using TOrderSettingReader = std::function<QString(const QString &section, const QString &key)>;

struct TOrderActionSettings
{
    bool BetterPrice = false;
    bool BetterPriceWarningDefaultYes = false;
    // Read only in i-Mode; creates the trading-password prompt.
    bool EnableTradingPwd = false;
    bool DisableSplitOpenCloseOrder = true;
    bool OrderBookActionWarn = false;
    bool SelectedActionWarn = true;
    QString PositionView;
    bool PendOrder = false;
    QString Desk;
    bool ChangeOrdUseOutQty = false;
    bool ShowRemainingQty = false;
    bool DoOrdRequest = false;
    bool SendExch = true;
    QString SendExchSpecial;
    QStringList NonAOExchList;
    bool CancelParent = false;
    QString DirectOrderExch;
    bool CoverShortSell = true;
    bool PWDFAllOrder = false;
    bool ChangeDownCheck = false;
    int ClosePositionMode = 0;
    bool NeedComplianceCheck = false;
    bool SubACChangeOrderbyMaster = false;
    bool ChangeOrderAddWorking = false;
    bool TradeWarningDefaultNo = false;
    QStringList MktListForPriceBySpread;
    QStringList MktListForPriceByField;
    QString CustomView;
    bool PlaceOrdSound = false;

    // The Marvo edition: "positionView" upper-cased is "MARVO".
    bool MarvoEdition() const { return PositionView.toUpper() == QLatin1String("MARVO"); }
    // "CustomView" is "QTX", compared without regard to case.
    bool QTXView() const { return CustomView.compare(QLatin1String("QTX"), Qt::CaseInsensitive) == 0; }
    // The exchanges whose tag 20 stays on a line although "sendEXCH" is off:
    // "MANU" for an empty "SendExchSpecial", none for "***", else its comma
    // list.
    std::optional<QStringList> SpecialExchanges() const;

    // Every row of the table read through the reader. With iMode false,
    // "EnableTradingPwd" is not read (and stays off).
    static TOrderActionSettings Read(const TOrderSettingReader &reader, bool iMode);
};

// One row of the table.
enum class TOrderSettingRule { YesOn, NoOff, NLetterOn, Text, CommaList, Integer };
struct TOrderSettingRow
{
    const char *key;
    const char *section;
    TOrderSettingRule rule;
    // What an empty or missing value reads as.
    const char *defaultValue;
    std::variant<bool TOrderActionSettings::*, QString TOrderActionSettings::*, QStringList TOrderActionSettings::*,
                 int TOrderActionSettings::*>
        field;
};
std::span<const TOrderSettingRow> OrderActionSettingRows();
