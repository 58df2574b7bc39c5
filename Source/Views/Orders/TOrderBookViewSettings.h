#pragma once
// The deployment and preference settings every view of an order book window
// takes when its container builds it: read once by the window, kept by the
// container, copied into each view, and pushed into every built view again
// when a preference event changes some of them.
//
// "CLIENT APP" switches count as on when their text begins with "Y"; the
// exchange detail, approval filter and change-and-cancel switches are read
// for a leading "N" instead, so that a missing value keeps them on.
#include <QString>
#include <QStringList>

struct TOrderBookViewSettings
{
    // One "CLIENT APP" value of the application profile, and one
    // "Preference" value of the user's settings; empty without either.
    static QString ClientAppValue(const char *key);
    static QString PreferenceValue(const char *key);

    // --- "CLIENT APP"
    bool TradeMoveDifAccount = false;        // tMvDifAccount
    bool AllowNonWorkTradeMovement = false;
    bool AllowNonShortSellTradeMovement = false;
    QStringList TradeMovementMoveInOF;       // kept only when not empty
    QStringList TradeMovementMoveOutOF;
    QString UserRefColumn;                   // Show_USER_REF
    bool ApprFilter = true;                  // off only for "N..."
    bool OpenEndShowComp = false;
    bool NewWorkOrderMode = false;
    bool ChangeNCancelOff = false;           // on only for "N..."
    bool ChildOrderSortByPrice = false;
    QStringList AckOPFlags;                  // ackOPflag, upper-cased
    QString UpdateExchRemark = QStringLiteral("-1");
    bool ChangeHeaderFont = false;
    bool SortChildOrderByBS = false;
    bool ShowExchDetail = true;              // show_exchdetail, off only for "N..."
    bool ShowOrdActionBtnByStatus = false;
    // The work button's dealer check (CustomerType).
    bool DealerCheck = false;

    // --- "Preference"
    bool SortByClick = true;
    bool ChildOrderBGColor = false;
    bool ShowChildByParent = false;
    bool ChildOrderMoreInfo = false;
    QString SelectionMode;                   // OBSelectionMode
    bool ShowOthersOrder = false;
    int AvgPriceMode = 0;
    int PricePrecision = 3;                  // defaultprecision
    int QtyPrecision = 0;
    int AmountPrecision = 2;
    bool HideZeroDecimals = true;            // not ShowZeroDecimal
    bool OBSortRealTime = false;
    bool AddChildMode = false;
    bool MultiSort = false;                  // OrdBookMultiSort
    QString DblClickMode;                    // OrdBookVelmora
    bool SecondarySortChecked = false;
    QString SecondarySortField;              // OBSecondarySort

    // The "CLIENT APP" part, in the order the window reads it.
    void ReadClientApp();
    // The "Preference" values the window reads when it opens.
    void ReadPreference();
    // The values of the common-settings event ("CID_OBCOMMPREF").
    void ReadCommonPreference();
    // The values of the child-order event ("CID_OBCHILDORDPREF").
    void ReadChildOrderPreference();
    // The values of the precision event ("CID_DATAPRECISION").
    void ReadPrecision();
};
