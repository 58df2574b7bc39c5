#pragma once
// The base of every order entry window. It owns what entry windows share:
// the order entry preferences and scheme colours, the subscription to the
// price item of the symbol being entered and to its tick ladder, the
// subscriptions to the event bus and the shared models, the identity under
// which its orders travel through the order actions ("IdentifyID" is the
// frame's handle text, "PopupID" that text and the submit counter), and the
// single-order submit flow, which asks the descendant for the order's values
// through the Do... operations, builds one order and hands it on.
//
// Every registration is made with the frame as owner and removed by owner
// when the frame goes, so nothing fires into a closed window.
// Main thread only.
#include "Source/Views/TFrameRv7Base.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>

class TAccount;
class TAccountModel;
class TMarginRateModel;
class TSpreadTable;
class TsubItem;
class TsubMgr;
class TtolvOrder;

class TRv7OrderEntryBaseFrm : public TFrameRv7Base
{
    Q_OBJECT
public:
    // Where single orders go: (frame, order) -> sent. The order belongs to
    // the frame, which frees it after the call.
    using TSubmitOrderEvent = std::function<bool(QObject *sender, TtolvOrder *order)>;

    explicit TRv7OrderEntryBaseFrm(QWidget *owner = nullptr);
    ~TRv7OrderEntryBaseFrm() override;

    std::uint8_t GetFrameCategory() const override { return 5; }

    // --- Operations the descendant gives or fills.
    virtual void DoUpdateColor() = 0;
    // An order announced on "CID_COPYORDER".
    virtual void DoCopyOrder(TtolvOrder *order);
    virtual void DoUpdateLotSize(int lotSize) = 0;
    virtual void DoUpdateMaxQty(int maxQty) = 0;
    virtual void DoUpdateSymbolName(const QString &name) = 0;
    virtual void DoUpdateSpreadTable(TSpreadTable *ladder) = 0;
    virtual void DoUpdateShortcutKey(const QString &text, std::uint16_t shortCut, bool flag);
    virtual void DoUpdateShortcutKey();
    // Reads whether the symbol's prices are fractions; descendants call it
    // first.
    virtual void DoUpdatePrice(TsubItem *item);
    virtual void DoUpdateOpenCloseSel(const QString &exchange);
    virtual void DoUpdatePrincipalSel(const QString &exchange);
    virtual void DoUpdateAcctEncoding(TAccount *account);
    virtual void DoUpdateAccount(const QString &accountId);
    virtual void DoAfterUnSubscribeSymbol() = 0;
    virtual void DoSetDisableAcctSel(bool disabled);
    virtual void DoSaveAccountAfterSubmit() = 0;
    // Empties the entry fields.
    virtual void DoClearOrder();
    virtual QString DoGetAccount() = 0;
    virtual QString DoGetSymbol() = 0;
    virtual int DoGetQty() = 0;
    // 0 buy, 1 sell.
    virtual int DoGetBuySellSide() = 0;
    virtual double DoGetPrice() = 0;
    // The order's instruction flags (tag 40).
    virtual int DoGetOrderInstruct() = 0;
    // Completes the order before it is handed on.
    virtual bool DoGetOtherInfo(TtolvOrder &order) = 0;
    // The descendant's checks, which show their own messages.
    virtual bool DoOtherChecking() = 0;
    // Whether the quantity the user typed fits an order; a descendant whose
    // field can hold more says so in its own message.
    virtual bool DoCheckQtyFits() { return true; }
    // The single-order submit flow; the result is also stored in `result`.
    bool DoSubmitOrder(bool &result);
    // The flow the window's buttons run; descendants dispatch by order type.
    virtual bool DoSubmitOrder();
    virtual void DoChangeSymbolNameLang() = 0;
    virtual void DoUpdateMarginRate() = 0;

    // Reads the scheme colours, then DoUpdateColor.
    virtual void UpdateColor();

    // --- The rest.
    void SetNeedCalcMode(bool on);
    void SubscribeSymbol(const QString &symbol);
    void UnSubscribeSymbol();
    void UpdateSymbolItem(TsubItem *item);
    // The feed's update of the symbol's item: UpdateSymbolItem, marked as
    // coming from the feed (IsFeedUpdate) while it runs.
    void FeedSymbolItem(TsubItem *item);
    // True while the window follows a feed update. Many come in a second;
    // an edition may then gather what it shows and show it once per turn
    // of the event loop.
    bool IsFeedUpdate() const { return m_feedUpdate; }
    void SubscribeSpread(const QString &ladderId);
    // A ladder announced by the collection: taken only when it is the one
    // waited for.
    void UpdateSpreadTable(TSpreadTable *ladder);
    void UpdateSymbolName(TsubItem *item);
    void UpdateQtySize(TsubItem *item);
    // Attribute 20 of the symbol's item; empty without one.
    QString GetExch() const;
    // A whole number is padded to five digits, then the symbol converter
    // has its say.
    static QString GetValidSymbol(const QString &symbol);
    // Keeps backspace, ".", "/", digits and Latin letters; any other key
    // becomes no key (a null character).
    static QChar SymbolEditKeyPress(QChar key);
    // The account's name when the model knows it and its user is accessible.
    static QString GetAccountName(const QString &accountId);

    // The price item of the symbol last subscribed (borrowed from its
    // subscription manager, nullptr once that is gone).
    TsubItem *SymbolItem() const;
    // The ladder id waited for; empty when none is awaited.
    const QString &AwaitedLadder() const { return m_awaitedLadder; }
    // The bus handler of a calculated result (public for the bus tests).
    void HandleAddOrderAfterCalc(void *data);

    // --- Fields, read by the descendant (and by tests).
    // Until a scheme names them: blue and red faces with white text, the
    // light yellow of an active entry, the button face when inactive.
    platform::TColor FBuyBgColor = platform::RGB(0, 0, 160);
    platform::TColor FBuyFgColor = platform::RGB(255, 255, 255);
    platform::TColor FSellBgColor = platform::RGB(176, 0, 0);
    platform::TColor FSellFgColor = platform::RGB(255, 255, 255);
    platform::TColor FFEColor = platform::RGB(255, 255, 192);
    platform::TColor FFormInactiveColor = platform::clBtnFace;
    bool FClearOrd = false;
    bool FEnhanceClear = false;
    bool FChangeMode = false;
    bool FCalculate = false;
    bool FDisableAcctSel = false;
    bool FQtyThousandPeriod = false;
    QString FSymbolNameLanguage;
    QString FIdentifyID;
    TSubmitOrderEvent FOnSubmitOrder;
    int FCloseMode = 0;
    int FOpenMode = 0;
    int FPopupCount = 0;
    bool FStopGroupChange = false;
    bool FChangeHadGain = false;
    bool FChangeHadLoss = false;
    int FBondDenominator = -1;
    bool FIsBondPrice = false;
    int FPriceDenominator = 0;
    bool FNeedCalc = false;

protected:
    // Per-instance start; the descendant calls it once its controls exist.
    virtual void InitializeFrame();
    virtual void RegisterCallBack();
    virtual void UnRegistserCallBack();
    virtual void InitConfig();
    void UpdateEntryPreference();
    // The "CID_QTYSIZEUPDATE" handler.
    void UpdateQtySizeForBus();
    // The next "PopupID" of this frame; the counter grows by one.
    QString NextPopupId();
    // The clear rule after a submit.
    void ApplyClearRule(bool result);
    // A message of the entry checks: warning box, OK button.
    static void ShowWarning(const QString &text);
    static QString Preference(const char *key);
    static bool PreferenceOn(const char *key);
    static QString ClientApp(const char *key);

private:
    // Every registration and the price item's callback, without a call to
    // the descendant.
    void DropRegistrations();
    void CopyOrder(void *data);
    void UpdateShortCutKey(void *data);
    void UpdateAcctEncoding(void *data);
    void UpdateAccount(void *data);
    void updateMessagePopupPref();
    void AccountInfoUpdate(void *data);
    void MarginRateUpdate(void *data);

    QPointer<TsubMgr> m_symbolManager;
    TsubItem *m_symbolItem = nullptr;
    bool m_feedUpdate = false;
    QString m_awaitedLadder;
    bool m_registered = false;
    // The account model registered with, so that removal reaches the same one.
    TAccountModel *m_accountModel = nullptr;
    TMarginRateModel *m_marginModel = nullptr;
};
