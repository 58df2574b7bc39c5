#pragma once
// The order entry window "QTXEntry": the trader picks an account, an order
// type, a symbol, a side and a quantity, fills what the type needs and
// presses Open or Close. The form holds the fixed controls; the account,
// type, symbol, quantity and price fields are made at run time and placed by
// their labels. The face follows the selected type (which groups show, where
// they sit, how tall the window asks to be); the reference texts beside the
// prices show the bounds the checks enforce.
//
// A market order goes through the base frame's single-order flow: the price
// is 0 (instruction 1), or with the tolerance box the side's live price plus
// or minus the tolerance (instruction 257). A limit order without legs goes
// the same way at its price. Before anything is sent the window checks the
// prices of each type against the market: the bounds of the reference texts.
//
// The window is also filled from outside: by name=value parameters when a
// part of the client opens "QTXEntry" (a close from the position window
// opens it in a close mode, locked to that one closing order), by orders
// copied over the event bus, by an order or group to amend (the window then
// lives in the change-order form) and by its saved layout data. Its part
// TQTXEntryFill (owned) does that work; the functions here hand it on.
//
// Controls carry their form names as object names, for hosts and tests.
// Main thread only.
#include "Source/Views/Orders/TRv7OrderEntryBaseFrm.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;
class QLineEdit;
class TAccountEdit;
class TQTXEntryFill;
class TQTXLinkedOrders;
class TTolvButton;
class TPriceEntryEdit;
class TQuantityEdit;
class TRV7OrderTypesComboBox;
class TSymbolHistoryEdit;
namespace Ui {
class TRv7QTXEntryFrm;
}

class TRv7QTXEntryFrm : public TRv7OrderEntryBaseFrm
{
    Q_OBJECT
    // Sets the fields and controls as the user would.
    friend class TQTXEntryFill;
    // Builds linked groups from the fields and submits them as the window.
    friend class TQTXLinkedOrders;

public:
    // Where linked groups go: (orders in leg order, 0, confirm) -> sent.
    using TSubmitOrdersEvent = std::function<bool(const QList<TtolvOrder *> &orders, int, bool confirm)>;

    // The window published as the last active entry window.
    static constexpr int kLastEntryPointer = 10000;

    explicit TRv7QTXEntryFrm(QWidget *owner = nullptr);
    ~TRv7QTXEntryFrm() override;

    // --- identity
    QString GetFrameName() const override { return QStringLiteral("QTXEntry"); }
    int GetFrameGroupIndex() const override { return 0; }
    int GetFrameMenuItemIndex() const override { return 29; }
    QString GetMenuCaption() const override;
    QString GetTitleCaption() const override;
    QString GetRequireEntitlement() const override { return QStringLiteral("OE"); }
    bool GetIsVisible() const override;
    bool GetIsSingleInstance() const override { return false; }
    bool GetIsLoop() const override { return true; }
    bool GetIsGlobalShortCut() const override { return false; }
    QRect GetDefaultSize() const override;
    TFrameRv7Base *Clone() override;
    void ProcessActivateEvent(QObject *sender) override;
    void ProcessDeactivateEvent(QObject *sender) override;
    // The show/hide button of the top panel, made on the first call.
    QList<TTolvButton *> GetTolvButton() override;
    // A caption button's click: the show/hide button toggles the top panel.
    void handleTolvBtnClick(TTolvButton &button);
    // Applies the show/hide button's state: 1 shows the top panel and the
    // type's face again (values kept), 0 hides it and asks for the height
    // of the action group.
    void handleShowHideBtn();
    TTolvButton *ShowHideButton() const { return FShowHideBtn.get(); }

    // The height of entry windows, shared by all; 490 once the first window
    // is initialised (0 before).
    static int DefaultHeight();

    // --- the order types
    // The types offered by the session's entitlements, in list order.
    static QStringList EntitledOrderTypes();
    void SetOrderTypes(const QStringList &types);
    // Applies the selected type's face.
    void cbxOrderTypeChange();
    // Selects a type (when offered) and applies its face.
    void SetOrderType(const QString &type);
    QString OrderType() const;
    void UpdateBtnCapiton();

    // --- the fields
    void SetAccount(const QString &accountId);
    // The member's manual hedge entry: the account field shows the member
    // (fixed), and orders go to the member's hedge account.
    void SetHedgeEntry(bool on);
    // In hedge entry: the hedge account as the trading server reported it.
    void SetHedgeAccount(const QString &account);
    // Position adjustments for any account the login may see.
    void SetAdjustPosition(bool on);
    void SetSymbol(const QString &symbol);
    void edtAcctExit();
    void SymbolEditExit();
    void ClearSymbolInfo();

    // --- the base frame's operations
    // The scheme's colours on every control, then the active or inactive
    // background.
    void UpdateColor() override;
    void DoUpdateColor() override;
    void DoUpdateLotSize(int lotSize) override;
    void DoUpdateMaxQty(int maxQty) override;
    void DoUpdateSymbolName(const QString &name) override;
    void DoUpdateSpreadTable(TSpreadTable *ladder) override;
    void DoUpdatePrice(TsubItem *item) override;
    void DoUpdateAcctEncoding(TAccount *account) override;
    void DoUpdateAccount(const QString &accountId) override;
    void DoAfterUnSubscribeSymbol() override;
    void DoSetDisableAcctSel(bool disabled) override;
    void DoSaveAccountAfterSubmit() override;
    void DoClearOrder() override;
    QString DoGetAccount() override;
    QString DoGetSymbol() override;
    int DoGetQty() override;
    int DoGetBuySellSide() override;
    double DoGetPrice() override;
    int DoGetOrderInstruct() override;
    bool DoGetOtherInfo(TtolvOrder &order) override;
    bool DoOtherChecking() override;
    // A quantity beyond what an order carries is refused with its own
    // message, never read as another number.
    bool DoCheckQtyFits() override;
    bool QtyTextFits() const;
    // A buy price not above bid - minimum delta, a sell price not below
    // ask + minimum delta (the item's values now); no side: invalid.
    bool IsValidPrice(double price);
    // What every submit checks first: account, symbol, quantity, then the
    // window's own checks; each failure shows its message.
    bool CheckEntry();
    bool DoSubmitOrder() override;
    // The builders of linked orders: an entry with gain/loss legs or closing
    // legs alone, trailing legs, a close followed by a reverse open, and a
    // trace order. Each checks, sends and clears as one submit. Its part
    // TQTXLinkedOrders (owned) builds them; these hand it on.
    bool SubmitStopOrder();
    bool SubmitTrailStopOrder();
    bool SubmitCloseReverse();
    bool SubmitTraceOrder();
    // One new group id ("<prefix><user>_<seed>_<counter>"), or false with the
    // reason in error. The counter moves also when the id fails.
    bool GetGroupId(QString &error, QString &groupId);
    // A number as an instruction text writes it: "." as the separator, at
    // most 15 significant digits, no trailing zeros.
    static QString InstructionNumber(double value);
    void DoChangeSymbolNameLang() override;
    void DoUpdateMarginRate() override;
    // "<=" and the largest quantity the account can afford on the chosen
    // side at the current price, "0" when none; empty while unknown.
    void UpdateMaxOrderQty();
    using TRv7OrderEntryBaseFrm::DoSubmitOrder;

    // --- filled from outside
    // Open parameters: the first item is a comma text of name=value pairs
    // ("Symbol", "Account", "Qty", "OrderType" (the side), "OpenClose",
    // "CloseMode", "OpenMode").
    void SetupParam(const QStringList &params) override;
    // An order announced on "CID_COPYORDER" (the publisher's).
    void DoCopyOrder(TtolvOrder *order) override;
    // The type and prices of a copied order or group.
    void CopyOrderType(const TtolvOrder *order);
    // Fills the window with an order or group to amend; from then on the
    // window amends and never places.
    bool CopyChangeOrder(const TtolvOrder *order);
    // Writes the amendment into order (a copy of the one given to
    // CopyChangeOrder); false when the window's checks refuse it.
    bool GetChangeOrder(TtolvOrder &order);
    // Only the fixed fields: "Symbol"/"FixSymbol", "OrderType"/
    // "FixOrderType", "Account"/"FixAccount", "Qty"/"FixQty".
    QByteArray GetLayoutData() const override;
    void SetLayoutData(const QByteArray &bytes) override;
    // An instruction text's values by name: ";" and ":" count as ","; the
    // first of a name counts.
    static QHash<QString, QString> InstructionValues(const QString &text);
    // The close quantity of a close-mode window (0: none given).
    int CloseQuantity() const { return FCloseQty; }
    // The hosting change-order form hands it the window's buttons.
    QAbstractButton *OpenButton() const;
    QAbstractButton *CloseButton() const;

    // --- buttons
    void BtnOpenClick();
    void BtnCloseClick();

    // The first show of the window's form (bus "CID_FORMSHOWN").
    void HandleOnFormShown(void *sender);

    // --- state (read by tests and the wrappers)
    int FSide = -1;
    double FBid = 0;
    double FAsk = 0;
    double FMinDeltaPrice = 0;
    double FQuoteDelta = 0;
    TSpreadTable *FSpreadTable = nullptr;
    bool FKeepActiveColor = false;
    int FStopMode = 0;
    QString FGroupPrefix = QStringLiteral("G");
    QString FGroupSeedKey = QStringLiteral("RVGroupID");
    TSubmitOrdersEvent FOnSubmitOrders;
    bool FForceClose = false;
    bool FHedgeEntry = false;
    bool FAdjustPosition = false;
    int FOpenClose = 0;
    bool FRelayoutOnly = false;
    int FMaxQty = 0;
    // A close-mode window's quantity: never more may be entered.
    int FCloseQty = 0;

    // Run-time controls (owned by the window).
    TAccountEdit *edtAcct = nullptr;
    TRV7OrderTypesComboBox *cbxOrderType = nullptr;
    TSymbolHistoryEdit *SymbolEdit = nullptr;
    TQuantityEdit *edtQty = nullptr;
    TPriceEntryEdit *edtprice = nullptr;
    TPriceEntryEdit *edtTrailStep = nullptr;
    TPriceEntryEdit *edtGain = nullptr;
    TPriceEntryEdit *edtLoss = nullptr;
    TPriceEntryEdit *edtTick = nullptr;

protected:
    void InitializeFrame() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void InitUI();
    void BindForm();
    void cbMaxTickClick();
    void cbGainClick();
    void cbLossClick();
    void cbPercentageClick();
    void SideClick();
    void RequestHeight(int height);
    // Checks a side as a click would (0 buy, 1 sell).
    void CheckSide(int side);
    // The quantity bound of the field: the symbol's maximum, in a close
    // mode never above the close quantity.
    void ApplyQtyBound();
    void FocusNextAfter(QWidget *from);
    QList<QWidget *> KeyChain() const;
    // A double click on a reference text takes its price into the edit:
    // ePrice into edtprice, and the gain and loss texts the same way.
    void ePriceDblClick(QWidget *text, TPriceEntryEdit *target);
    // The reference boxes' texts (the big bid and ask boxes fit their font
    // to the text). Shown at once, except during a feed update: a busy
    // feed moves the prices many times a second, and laying out a box's
    // text each time costs more than working the values out, so the
    // newest texts are shown once the event loop turns (ShowPendingTexts).
    void ShowText(QLineEdit *edit, const QString &text, bool big = false);
    void ShowBigPrice(QLineEdit *edit, const QString &text) { ShowText(edit, text, true); }
    void ShowPendingTexts();
    void SetBackground(platform::TColor color);
    // The live side price of the symbol now (1 bid, 2 ask); 0 without data.
    double LivePrice(int attribute) const;
    // Keeps one reference on the account the window shows in the shown-
    // accounts list, so the account model keeps its balances coming while
    // no other view shows it; an empty account releases the reference.
    void HoldShownAccount(const QString &account);

    std::unique_ptr<Ui::TRv7QTXEntryFrm> ui;
    std::unique_ptr<TQTXEntryFill> m_fill;
    std::unique_ptr<TQTXLinkedOrders> m_linked;
    std::unique_ptr<TTolvButton> FShowHideBtn;
    bool m_formShownRegistered = false;
    struct PendingText {
        QLineEdit *edit;
        QString text;
        bool big;
    };
    std::vector<PendingText> m_pendingTexts;
    bool m_pendingQueued = false;
    // The account this window holds in the shown-accounts list.
    QString m_heldAccount;
};
