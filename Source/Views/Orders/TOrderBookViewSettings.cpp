/*
 * Fills an order book view's settings from two text stores: the "CLIENT APP" section of the
 * application profile and the "Preference" section of the user configuration. Each Read method
 * looks up its own group of keys and turns the texts into flags, lists and numbers through the
 * small helpers below. The groups overlap, so a field such as SortByClick takes the value of
 * whichever method ran last. A store without an instance reads as empty text, which leads to the
 * same defaults as a blank setting.
 */
#include "Source/Views/Orders/TOrderBookViewSettings.h"

#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"

namespace {

QString OrderBookViewSettingsClientApp(const char *key)
{
    return TOrderBookViewSettings::ClientAppValue(key);
}

QString Preference(const char *key)
{
    return TOrderBookViewSettings::PreferenceValue(key);
}

// Only the first letter counts, in either case: "y" and "Yes" pass, " Y" with a leading space does
// not. Empty text is neither Yes nor No, so Yes(...) makes a setting off by default and !No(...)
// makes it on by default.
bool Yes(const QString &text) { return text.startsWith(u'Y', Qt::CaseInsensitive); }
bool No(const QString &text) { return text.startsWith(u'N', Qt::CaseInsensitive); }

// Blank, fractional or overflowing text gives the fallback: " 4 " reads as 4, "2.5" as the
// fallback. The range is not checked, so "-1" comes through as -1.
int IntOr(const QString &text, int fallback)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : fallback;
}

QStringList Flags(const QString &text)
{
    // Splitting an empty text would give a list of one empty string, not an empty list.
    if (text.trimmed().isEmpty())
        return {};
    // The parts are not trimmed: "a, b" becomes "A" and " B".
    return text.toUpper().split(u',');
}

} // namespace

void TOrderBookViewSettings::ReadClientApp()
{
    TradeMoveDifAccount = Yes(OrderBookViewSettingsClientApp("tMvDifAccount"));
    AllowNonWorkTradeMovement = Yes(OrderBookViewSettingsClientApp("AllowNonWorkTradeMovement"));
    AllowNonShortSellTradeMovement = Yes(OrderBookViewSettingsClientApp("AllowNonShortSellTradeMovement"));
    // A blank setting leaves the list as it was, so a second read does not empty it, unlike
    // AckOPFlags below.
    if (const QString in = OrderBookViewSettingsClientApp("TradeMovementMoveInOF"); !in.trimmed().isEmpty())
        TradeMovementMoveInOF = in.split(u',');
    if (const QString out = OrderBookViewSettingsClientApp("TradeMovementMoveOutOF"); !out.trimmed().isEmpty())
        TradeMovementMoveOutOF = out.split(u',');
    UserRefColumn = OrderBookViewSettingsClientApp("Show_USER_REF");
    ApprFilter = !No(OrderBookViewSettingsClientApp("ApprFilter"));
    OpenEndShowComp = Yes(OrderBookViewSettingsClientApp("OpenEndShowComp"));
    NewWorkOrderMode = Yes(OrderBookViewSettingsClientApp("NewWorkOrderMode"));
    // Kept the other way round from the setting: true only when the text begins with N, so a blank
    // setting leaves it false.
    ChangeNCancelOff = No(OrderBookViewSettingsClientApp("ChangeNCancel"));
    ChildOrderSortByPrice = Yes(OrderBookViewSettingsClientApp("ChildOrderSortByPrice"));
    AckOPFlags = Flags(OrderBookViewSettingsClientApp("ackOPflag"));
    const QString remark = OrderBookViewSettingsClientApp("UpdateExchRemark");
    // Blank text is replaced by "-1"; any other text is kept as it stands, spaces included.
    UpdateExchRemark = remark.trimmed().isEmpty() ? QStringLiteral("-1") : remark;
    ChangeHeaderFont = Yes(OrderBookViewSettingsClientApp("ChangeHeaderFont"));
    SortChildOrderByBS = Yes(OrderBookViewSettingsClientApp("SortChildOrderByBS"));
    ShowExchDetail = !No(OrderBookViewSettingsClientApp("show_exchdetail"));
    ShowOrdActionBtnByStatus = Yes(OrderBookViewSettingsClientApp("ShowOrdActionBtnByStatus"));
    // A dealer login ("G..." customer type) acts only on its own dealers' orders.
    DealerCheck = OrderBookViewSettingsClientApp("CustomerType").startsWith(u'G', Qt::CaseInsensitive);
}

// Reads again part of what ReadCommonPreference and ReadChildOrderPreference read, and the
// precisions; the sort fields other than SortByClick and the double-click mode keep their values.
void TOrderBookViewSettings::ReadPreference()
{
    SortByClick = Yes(Preference("SortByClick"));
    ChildOrderBGColor = Yes(Preference("ChildOrderBGColor"));
    ShowChildByParent = Yes(Preference("ShowChildByParent"));
    ChildOrderMoreInfo = Yes(Preference("ChildOrderMoreInfo"));
    SelectionMode = Preference("OBSelectionMode");
    ShowOthersOrder = Yes(Preference("ShowOthersOrder"));
    ReadPrecision();
}

// Neither the precisions nor the child order fields are read here; they need ReadPrecision and
// ReadChildOrderPreference, or ReadPreference for both.
void TOrderBookViewSettings::ReadCommonPreference()
{
    OBSortRealTime = Yes(Preference("OBSortRealTime"));
    SortByClick = Yes(Preference("SortByClick"));
    MultiSort = Yes(Preference("OrdBookMultiSort"));
    AddChildMode = Yes(Preference("AddChildMode"));
    DblClickMode = Preference("OrdBookVelmora");
    SelectionMode = Preference("OBSelectionMode");
    ShowOthersOrder = Yes(Preference("ShowOthersOrder"));
    SecondarySortChecked = Yes(Preference("OBSecondarySortChecked"));
    SecondarySortField = Preference("OBSecondarySort");
}

void TOrderBookViewSettings::ReadChildOrderPreference()
{
    ShowChildByParent = Yes(Preference("ShowChildByParent"));
    ChildOrderMoreInfo = Yes(Preference("ChildOrderMoreInfo"));
    ChildOrderBGColor = Yes(Preference("ChildOrderBGColor"));
}

void TOrderBookViewSettings::ReadPrecision()
{
    AvgPriceMode = IntOr(Preference("AvgPriceMode"), 0);
    // The fallback applies to each number alone: with "abc" here and "4" for the amount, prices
    // get 3 and amounts 4.
    PricePrecision = IntOr(Preference("defaultprecision"), 3);
    QtyPrecision = IntOr(Preference("QtyPrecision"), 0);
    AmountPrecision = IntOr(Preference("AmountPrecision"), 2);
    // Turned round from the setting, so zero decimals are hidden unless the user asked for them
    // with a Y.
    HideZeroDecimals = !Yes(Preference("ShowZeroDecimal"));
}

QString TOrderBookViewSettings::ClientAppValue(const char *key)
{
    // The instance is looked up at each call and may be null; the null string returned then counts
    // as a blank setting in the helpers above.
    const TRv7ApplicationProfile *profile = TRv7ApplicationProfile::GetInstance();
    return profile ? profile->getValue(QStringLiteral("CLIENT APP"), QString::fromLatin1(key)) : QString();
}

QString TOrderBookViewSettings::PreferenceValue(const char *key)
{
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    return config ? config->GetStrValue(QStringLiteral("Preference"), QString::fromLatin1(key)) : QString();
}
