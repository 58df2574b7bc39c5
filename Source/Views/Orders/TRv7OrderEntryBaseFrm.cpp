/*
 * Base of the order entry windows: it keeps settings, the subscribed price item and its spread
 * table in step with the event bus, and builds and submits the order from what the descendant's
 * hooks return. InitializeFrame reads the settings, registers the callbacks and then pushes the
 * first values out through the Do... hooks. A symbol change goes through SubscribeSymbol, and item
 * updates then fan out from UpdateSymbolItem. DoSubmitOrder validates, fills and sends the order,
 * after which ApplyClearRule decides whether the form is emptied. UnRegistserCallBack must run
 * while the descendant still exists if its unsubscribe hook is to be called.
 */
#include "Source/Views/Orders/TRv7OrderEntryBaseFrm.h"

#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/Core/Prices/TMarginRateModel.h"
#include "Source/Core/Prices/TSpreadCollection.h"
#include "Source/Core/Prices/TSymbolGroupRate.h"
#include "Source/Core/Prices/TSpreadTable.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Text/Rv7Utils.h"
#include "Source/Core/Text/TErrorStr.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Orders/TOrderActionControl.h"
#include "platform/CodePage.h"
#include "platform/NumberParse.h"
#include "tickpanes/RV7Dialogs.h"
#include "tolvlib/TConvertSymbolMgr.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvLog.h"

#include <QScopedValueRollback>
#include <memory>

namespace {

const QString kPreference = QStringLiteral("Preference");
const QString kClientApp = QStringLiteral("CLIENT APP");
const QString kCopyOrder = QStringLiteral("CID_COPYORDER");
const QString kRv7OrderEntryBaseFrmColorUpdate = QStringLiteral("CID_COLORUPDATE");
const QString kQtySizeUpdate = QStringLiteral("CID_QTYSIZEUPDATE");
const QString kEntryPref = QStringLiteral("CID_ORDERENTRYPREF");
const QString kCalcResult = QStringLiteral("CID_ADDORDAFTERCALCRESULT");
const QString kShortCutKey = QStringLiteral("CID_UPDATESHORTCUTKEY");
const QString kAcctEncoding = QStringLiteral("CID_ACCTENCODINGUPDATE");
const QString kPopupPref = QStringLiteral("CID_MESSAGEPOPUPPREF");
const QString kCustomQueryEnd = QStringLiteral("CID_CUSTOMQUERYEND");
// Serves both as the selection channel and as the key read from the selection's values, so the two
// uses change together.
constexpr int kSharedAccount = 10;

bool StartsWithY(const QString &text)
{
    return text.startsWith(u'Y', Qt::CaseInsensitive);
}

// Surrounding blanks are accepted. Callers choose their own fallback when this returns false and
// do not rely on what is left in out.
bool Rv7OrderEntryBaseFrmReadInt(const QString &text, int &out)
{
    return platform::TryStrToInt(text.trimmed().toLatin1(), out);
}

} // namespace

TRv7OrderEntryBaseFrm::TRv7OrderEntryBaseFrm(QWidget *owner) : TFrameRv7Base(owner) {}

TRv7OrderEntryBaseFrm::~TRv7OrderEntryBaseFrm()
{
    // The descendant has gone already: only what needs no virtual call.
    DropRegistrations();
}

// --- settings

QString TRv7OrderEntryBaseFrm::Preference(const char *key)
{
    return TUserConfigMgr::GetInstance()->GetStrValue(kPreference, QString::fromLatin1(key));
}

bool TRv7OrderEntryBaseFrm::PreferenceOn(const char *key)
{
    return StartsWithY(Preference(key));
}

QString TRv7OrderEntryBaseFrm::ClientApp(const char *key)
{
    return TRv7ApplicationProfile::GetInstance()->getValue(kClientApp, QString::fromLatin1(key));
}

void TRv7OrderEntryBaseFrm::ShowWarning(const QString &text)
{
    RV7MessageDlg(text, TMsgDlgType::Warning, platform::mbOK, 0);
}

// --- start

void TRv7OrderEntryBaseFrm::InitializeFrame()
{
    // The order matters: InitConfig sets FBondDenominator, which DoUpdatePrice needs as soon as
    // UpdateQtySizeForBus subscribes a symbol. The name language is read last, and
    // DoChangeSymbolNameLang then lets the descendant react to it. These steps call virtual hooks,
    // so they cannot run from the base constructor.
    InitConfig();
    RegisterCallBack();
    UpdateColor();
    UpdateQtySizeForBus();
    UpdateEntryPreference();
}

void TRv7OrderEntryBaseFrm::InitConfig()
{
    FCalculate = StartsWithY(ClientApp("CALCULATE"));
    SetNeedCalcMode(PreferenceOn("ConfirmationPlaceOrd"));
    int denominator = 0;
    // An unreadable preference becomes 0, which is different from -1: only -1 makes DoUpdatePrice
    // take the denominator from the price item.
    FBondDenominator = Rv7OrderEntryBaseFrmReadInt(Preference("BondPriceDenominator"), denominator) ? denominator : 0;
    const TRv7ApplicationProfile *profile = TRv7ApplicationProfile::GetInstance();
    // Account selection is locked only when both hold: the connection is in cmIMode and the login
    // is not a master login.
    FDisableAcctSel = Rv7ConnectionMode() == cmIMode && !profile->GetIsMasterLogin();
    DoSetDisableAcctSel(FDisableAcctSel);
    FQtyThousandPeriod = PreferenceOn("QtyThousandPeriod");
}

void TRv7OrderEntryBaseFrm::SetNeedCalcMode(bool on)
{
    FNeedCalc = on;
    // HandleAddOrderAfterCalc compares this text with the one in the event to recognise the
    // window's own orders.
    FIdentifyID = GetHandleText();
    // The order actions are looked up at the call: a window may outlive an
    // installed control, never the other way round.
    FOnSubmitOrder = [](QObject *sender, TtolvOrder *order) {
        TOrderActionControl *actions = TOrderActionControl::GetInstance();
        // With no order actions installed the order counts as not sent.
        return actions && actions->AddOrder(sender, order);
    };
}

void TRv7OrderEntryBaseFrm::UpdateEntryPreference()
{
    FClearOrd = PreferenceOn("ClearOrd");
    FEnhanceClear = PreferenceOn("EnhanceClear");
    FSymbolNameLanguage = Preference("SymbolNameLanguage");
    FQtyThousandPeriod = PreferenceOn("QtyThousandPeriod");
    DoChangeSymbolNameLang();
}

void TRv7OrderEntryBaseFrm::UpdateColor()
{
    InitializeColor();
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    // The "Color" preference holds the name of another configuration section, and the colours are
    // read from that section.
    const QString scheme = Preference("Color");
    // A scheme without a key keeps the colour the frame had.
    const auto read = [&](const char *key, platform::TColor &field) {
        const QString name = QString::fromLatin1(key);
        if (!config->GetStrValue(scheme, name).trimmed().isEmpty())
            field = config->GetColorValue(scheme, name);
    };
    read("coBuyColorBground", FBuyBgColor);
    read("coBuyColorFground", FBuyFgColor);
    read("coSellColorBground", FSellBgColor);
    read("coSellColorFground", FSellFgColor);
    read("FEColor", FFEColor);
    read("coFormInactive", FFormInactiveColor);
    DoUpdateColor();
}

// --- subscriptions

void TRv7OrderEntryBaseFrm::RegisterCallBack()
{
    // Makes repeated calls harmless; without it each event would be handled once per registration.
    if (m_registered)
        return;
    m_registered = true;
    TRv7EventMgr *bus = TRv7EventMgr::GetInstance();
    bus->RegisterChannelizedCallback(kCopyOrder, [this](void *data, void *) { CopyOrder(data); }, this, this);
    bus->RegisterChannelizedCallback(kRv7OrderEntryBaseFrmColorUpdate, [this](void *, void *) { UpdateColor(); }, this, this);
    bus->RegisterChannelizedCallback(kQtySizeUpdate, [this](void *, void *) { UpdateQtySizeForBus(); }, this, this);
    bus->RegisterChannelizedCallback(kEntryPref, [this](void *, void *) { UpdateEntryPreference(); }, this, this);
    bus->RegisterChannelizedCallback(kCalcResult, [this](void *data, void *) { HandleAddOrderAfterCalc(data); },
                                     this, this);
    bus->RegisterChannelizedCallback(kShortCutKey, [this](void *data, void *) { UpdateShortCutKey(data); }, this,
                                     this);
    bus->RegisterChannelizedCallback(kAcctEncoding, [this](void *data, void *) { UpdateAcctEncoding(data); }, this,
                                     this);
    TGlobalSelection::GetInstance()->Listen(
        TGlobalSelection::Channel(kSharedAccount), this,
        [this](const TSelectionChange &change) {
            // The change is a variant: other alternatives and a null object are ignored, so the
            // account on display stays.
            const auto *values = std::get_if<const TAttrObject *>(&change);
            if (values && *values)
                DoUpdateAccount((*values)->getValue(kSharedAccount));
        },
        this);
    bus->RegisterChannelizedCallback(kPopupPref, [this](void *, void *) { updateMessagePopupPref(); }, this, this);
    // The model is remembered so that DropRegistrations can tell whether the current instance is
    // still the one registered with.
    m_accountModel = TAccountModel::GetInstance();
    if (m_accountModel) {
        m_accountModel->RegisterChannelizedCallback(
            kCustomQueryEnd, [this](void *data, void *) { UpdateAcctEncoding(data); }, this, this);
        m_accountModel->RegisterCallback([this](void *data, void *) { AccountInfoUpdate(data); }, this, this);
    }
    m_marginModel = TMarginRateModel::GetInstance();
    m_marginModel->RegisterCallback([this](void *data, void *) { MarginRateUpdate(data); }, this, this);
}

void TRv7OrderEntryBaseFrm::UnRegistserCallBack()
{
    // DropRegistrations resets m_registered, so its value is saved first. The virtual
    // DoAfterUnSubscribeSymbol, reached through UnSubscribeSymbol, thus runs only for a frame that
    // was registered, and a second call skips it.
    const bool registered = m_registered;
    DropRegistrations();
    if (registered)
        UnSubscribeSymbol();
}

void TRv7OrderEntryBaseFrm::DropRegistrations()
{
    // The price item and the awaited ladder are released before the m_registered test because
    // SubscribeSymbol can attach them without RegisterCallBack having run. Nothing in this method
    // may call a Do... hook, since the destructor uses it too.
    if (TsubItem *item = SymbolItem())
        item->DeleteOnData(this, &TRv7OrderEntryBaseFrm::FeedSymbolItem);
    if (!m_awaitedLadder.isEmpty()) {
        TSpreadCollection::GetInstance()->RemoveSpreadCallBack(this);
        m_awaitedLadder.clear();
    }
    if (!m_registered)
        return;
    m_registered = false;
    TGlobalSelection::GetInstance()->Remove(TGlobalSelection::Channel(kSharedAccount), this);
    TRv7EventMgr *bus = TRv7EventMgr::GetInstance();
    for (const QString &channel :
         {kCopyOrder, kRv7OrderEntryBaseFrmColorUpdate, kQtySizeUpdate, kEntryPref, kCalcResult, kShortCutKey, kAcctEncoding, kPopupPref})
        bus->RemoveChannelizedCallback(channel, this);
    // A model replaced meanwhile took its registrations with it.
    if (m_accountModel && m_accountModel == TAccountModel::GetInstance()) {
        m_accountModel->RemoveChannelizedCallback(kCustomQueryEnd, this);
        m_accountModel->RemoveCallback(this);
    }
    m_accountModel = nullptr;
    if (m_marginModel && m_marginModel == TMarginRateModel::GetInstance())
        m_marginModel->RemoveCallback(this);
    m_marginModel = nullptr;
}

void TRv7OrderEntryBaseFrm::CopyOrder(void *data)
{
    if (data)
        DoCopyOrder(static_cast<TtolvOrder *>(data));
}

void TRv7OrderEntryBaseFrm::UpdateShortCutKey(void *data)
{
    // The bus fires this channel only with its dispatch item, or with none.
    if (const auto *item = static_cast<const TDispatchItem *>(data))
        DoUpdateShortcutKey(item->Text, std::uint16_t(item->Value), item->Flag);
    else
        DoUpdateShortcutKey();
}

// Reached from the bus channel and from the account model's query-end channel; both must pass a
// TAccount or null for the cast to hold.
void TRv7OrderEntryBaseFrm::UpdateAcctEncoding(void *data)
{
    if (data)
        DoUpdateAcctEncoding(static_cast<TAccount *>(data));
}

void TRv7OrderEntryBaseFrm::updateMessagePopupPref()
{
    // Acts only on a real change, because SetNeedCalcMode also replaces the identity text and the
    // submit handler.
    const bool needCalc = PreferenceOn("ConfirmationPlaceOrd");
    if (needCalc != FNeedCalc)
        SetNeedCalcMode(needCalc);
}

void TRv7OrderEntryBaseFrm::MarginRateUpdate(void *data)
{
    const auto *rates = static_cast<const TSymbolGroupRate *>(data);
    const TsubItem *item = SymbolItem();
    // Rates arrive for other symbols as well, so only those matching the subscribed item's key
    // refresh the display.
    if (rates && item && rates->Symbol() == item->Key())
        DoUpdateMarginRate();
}

void TRv7OrderEntryBaseFrm::AccountInfoUpdate(void *data)
{
    const auto *account = static_cast<const TAccount *>(data);
    // A change to the selected account can alter the margin shown, so it leads to the same hook as
    // a rate change; other accounts are skipped.
    if (account && account->AcctId == DoGetAccount())
        DoUpdateMarginRate();
}

void TRv7OrderEntryBaseFrm::HandleAddOrderAfterCalc(void *data)
{
    const auto *item = static_cast<const TDispatchItem *>(data);
    // The event reaches each registered entry window. Only the one whose identity text matches
    // goes on, and only if the flag is set.
    if (!item || !item->Flag || item->Text != FIdentifyID)
        return;
    // A window in close or open mode closes outright and never reaches the clear rule; otherwise
    // the form is cleared if ClearOrd is on and it is not in change mode.
    if (FCloseMode > 0 || FOpenMode > 0)
        Close();
    else if (!FChangeMode && FClearOrd)
        DoClearOrder();
}

void TRv7OrderEntryBaseFrm::UpdateQtySizeForBus()
{
    const QString symbol = DoGetSymbol().trimmed();
    // With no symbol there is no item to take limits from, so the lot size is 1 and the maximum
    // comes from StockMaxLotSize, or 0 if that is unreadable. With a symbol, subscribing again
    // recomputes both through UpdateQtySize.
    if (symbol.isEmpty()) {
        DoUpdateLotSize(1);
        int maxQty = 0;
        DoUpdateMaxQty(Rv7OrderEntryBaseFrmReadInt(Preference("StockMaxLotSize"), maxQty) ? maxQty : 0);
        return;
    }
    SubscribeSymbol(symbol);
}

// --- the price item and its ladder

TsubItem *TRv7OrderEntryBaseFrm::SymbolItem() const
{
    // The item is given out only while a manager is set, so callers have a single null case to
    // test.
    return m_symbolManager ? m_symbolItem : nullptr;
}

void TRv7OrderEntryBaseFrm::SubscribeSymbol(const QString &symbol)
{
    if (symbol.isEmpty())
        return;
    // The old subscription is dropped before the new symbol is looked up, so an unknown symbol
    // ends up with no live feed. An empty symbol returns earlier and leaves the current
    // subscription running.
    UnSubscribeSymbol();
    TsubMgr *manager = TsubMgr::last();
    if (!manager)
        return;
    TsubItem *item = manager->symbolOf(symbol);
    if (!item)
        return;
    m_symbolManager = manager;
    m_symbolItem = item;
    item->AddOnData(this, &TRv7OrderEntryBaseFrm::FeedSymbolItem);
    // An item already in state 1 is shown at once without waiting for its next update. This path
    // bypasses FeedSymbolItem, so m_feedUpdate is not raised and the two kinds of update can be
    // told apart.
    if (item->State == 1)
        UpdateSymbolItem(item);
}

void TRv7OrderEntryBaseFrm::FeedSymbolItem(TsubItem *item)
{
    // The rollback restores the earlier value on leaving the scope, even if a hook throws.
    const QScopedValueRollback<bool> feed(m_feedUpdate, true);
    UpdateSymbolItem(item);
}

void TRv7OrderEntryBaseFrm::UpdateSymbolItem(TsubItem *item)
{
    if (!item)
        return;
    m_symbolItem = item;
    UpdateSymbolName(item);
    UpdateQtySize(item);
    // This runs on each feed update too, so SubscribeSpread has to cope with being called again
    // for the same ladder.
    SubscribeSpread(item->getValue(73));
    DoUpdatePrice(item);
    DoUpdateOpenCloseSel(item->getValue(20));
    DoUpdatePrincipalSel(item->getValue(20));
}

void TRv7OrderEntryBaseFrm::UnSubscribeSymbol()
{
    if (TsubItem *item = SymbolItem())
        item->DeleteOnData(this, &TRv7OrderEntryBaseFrm::FeedSymbolItem);
    if (!m_awaitedLadder.isEmpty()) {
        TSpreadCollection::GetInstance()->RemoveSpreadCallBack(this);
        m_awaitedLadder.clear();
    }
    DoAfterUnSubscribeSymbol();
}

void TRv7OrderEntryBaseFrm::SubscribeSpread(const QString &ladderId)
{
    TSpreadCollection *ladders = TSpreadCollection::GetInstance();
    // The previous wait is cancelled first, so repeated updates leave one registration at most and
    // an old symbol's ladder is no longer awaited. A known ladder is then delivered at once; an
    // unknown one is awaited, unless its id is empty.
    if (!m_awaitedLadder.isEmpty()) {
        ladders->RemoveSpreadCallBack(this);
        m_awaitedLadder.clear();
    }
    if (TSpreadTable *ladder = ladders->GetSpreadTable(ladderId)) {
        DoUpdateSpreadTable(ladder);
        return;
    }
    if (ladderId.isEmpty())
        return;
    m_awaitedLadder = ladderId;
    ladders->RegisterSpreadCallBack(
        this, [this](void *data, void *) { UpdateSpreadTable(static_cast<TSpreadTable *>(data)); }, this);
}

void TRv7OrderEntryBaseFrm::UpdateSpreadTable(TSpreadTable *ladder)
{
    // Another symbol's ladder may be announced first: its ticks would step
    // this symbol's prices wrongly, so only the awaited one is taken.
    if (!ladder || m_awaitedLadder.isEmpty() || ladder->TableId() != m_awaitedLadder)
        return;
    // The wait is ended before the hook runs, so if the hook leads to a new subscription, that new
    // wait is not removed afterwards.
    m_awaitedLadder.clear();
    TSpreadCollection::GetInstance()->RemoveSpreadCallBack(this);
    DoUpdateSpreadTable(ladder);
}

void TRv7OrderEntryBaseFrm::UpdateSymbolName(TsubItem *item)
{
    if (!item)
        return;
    const auto chinese = [item](int attribute, int codePage) {
        return DeCodeChinese(platform::FromUnicode(item->getValue(attribute)), codePage);
    };
    // FSymbolNameLanguage decides when it is "E", "T" or "S"; any other value falls back to the
    // general Language setting of 1, 2 or 3. If the chosen name is empty, attribute 21 is used:
    // with "T" and nothing in attribute 36, the window shows attribute 21.
    QString name;
    if (FSymbolNameLanguage == QLatin1String("E"))
        name = item->getValue(10);
    else if (FSymbolNameLanguage == QLatin1String("T"))
        name = chinese(36, 950);
    else if (FSymbolNameLanguage == QLatin1String("S"))
        name = chinese(505, 936);
    else {
        switch (TUserConfigMgr::GetInstance()->GetIntValue(kPreference, QStringLiteral("Language"))) {
        case 1: name = item->getValue(10); break;
        case 2: name = chinese(36, 950); break;
        case 3: name = chinese(505, 936); break;
        default: break;
        }
    }
    if (name.isEmpty())
        name = item->getValue(21);
    DoUpdateSymbolName(name);
}

void TRv7OrderEntryBaseFrm::UpdateQtySize(TsubItem *item)
{
    if (!item)
        return;
    // Unreadable lot size and product type both become 1. Types 2 and 3 ask the configuration for
    // a maximum specific to the item; the rest use StockMaxLotSize. For example, attribute 24
    // "500", attribute 22 "1" and a preference of "3000" give a lot size of 500 and a maximum of
    // 3000.
    int lotSize = 1;
    if (!Rv7OrderEntryBaseFrmReadInt(item->getValue(24), lotSize))
        lotSize = 1;
    int productType = 1;
    if (!Rv7OrderEntryBaseFrmReadInt(item->getValue(22), productType))
        productType = 1;
    int maxQty = 0;
    if (productType == 2 || productType == 3)
        maxQty = TUserConfigMgr::GetInstance()->GetMaxOrderQuantity(kPreference, item);
    else if (!Rv7OrderEntryBaseFrmReadInt(Preference("StockMaxLotSize"), maxQty))
        maxQty = 0;
    DoUpdateLotSize(lotSize);
    DoUpdateMaxQty(maxQty);
}

void TRv7OrderEntryBaseFrm::DoUpdatePrice(TsubItem *item)
{
    // Both fields are reset first so that a bond's denominator does not carry over to the next
    // symbol. A readable attribute 1500 marks a bond price: with "32" there, a FBondDenominator of
    // -1 gives 32, while 64 gives 64.
    FIsBondPrice = false;
    FPriceDenominator = 0;
    int denominator = 0;
    if (item && Rv7OrderEntryBaseFrmReadInt(item->getValue(1500), denominator)) {
        FIsBondPrice = true;
        FPriceDenominator = FBondDenominator == -1 ? denominator : FBondDenominator;
    }
}

QString TRv7OrderEntryBaseFrm::GetExch() const
{
    const TsubItem *item = SymbolItem();
    return item ? item->getValue(20) : QString();
}

QString TRv7OrderEntryBaseFrm::GetValidSymbol(const QString &symbol)
{
    QString result = symbol;
    bool allDigits = !symbol.isEmpty();
    // The range test is needed because isDigit also accepts digits of other scripts. Only plain
    // numbers shorter than five digits are padded: "700" becomes "00700", while "123456", "A50"
    // and an empty text go to the symbol map unchanged.
    for (QChar c : symbol)
        allDigits = allDigits && c.isDigit() && c.unicode() < 128;
    if (allDigits && result.size() < 5)
        result = result.rightJustified(5, u'0');
    return TConvertSymbolMgr::SymbolMapCtrl()->GetSymbol(result);
}

QChar TRv7OrderEntryBaseFrm::SymbolEditKeyPress(QChar key)
{
    const char16_t c = key.unicode();
    const bool kept = c == u'\b' || c == u'.' || c == u'/' || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') ||
                      (c >= u'a' && c <= u'z');
    // A rejected key is returned as the null character. Backspace is on the accepted list so that
    // editing still works; a space or a hyphen is rejected.
    return kept ? key : QChar();
}

QString TRv7OrderEntryBaseFrm::GetAccountName(const QString &accountId)
{
    TAccountModel *model = TAccountModel::GetInstance();
    const TAccount *account = model ? model->GetAccountInfo(accountId) : nullptr;
    // An unknown account, no installed user profile and a user this login cannot access all give
    // the same empty name, so a caller cannot tell them apart.
    if (!account || !TUserProfile::IsInstalled() || !TUserProfile::GetInstance()->isAccessableUser(account->UserId))
        return {};
    return account->DisplayAcctName;
}

// --- hooks with an empty base body

void TRv7OrderEntryBaseFrm::DoCopyOrder(TtolvOrder *) {}
void TRv7OrderEntryBaseFrm::DoUpdateShortcutKey(const QString &, std::uint16_t, bool) {}
void TRv7OrderEntryBaseFrm::DoUpdateShortcutKey() {}
void TRv7OrderEntryBaseFrm::DoUpdateOpenCloseSel(const QString &) {}
void TRv7OrderEntryBaseFrm::DoUpdatePrincipalSel(const QString &) {}
void TRv7OrderEntryBaseFrm::DoUpdateAcctEncoding(TAccount *) {}
void TRv7OrderEntryBaseFrm::DoUpdateAccount(const QString &) {}
void TRv7OrderEntryBaseFrm::DoSetDisableAcctSel(bool) {}
void TRv7OrderEntryBaseFrm::DoClearOrder() {}

// --- submitting

QString TRv7OrderEntryBaseFrm::NextPopupId()
{
    // The running number keeps ids apart within one window: with identity text "5012" the first
    // order gets "5012-0" and the next "5012-1".
    const QString id = QStringLiteral("%1-%2").arg(FIdentifyID).arg(FPopupCount);
    ++FPopupCount;
    return id;
}

void TRv7OrderEntryBaseFrm::ApplyClearRule(bool result)
{
    // Nothing is cleared unless ClearOrd is on. Without EnhanceClear the form is emptied even
    // after a failed submit, except in change mode; with EnhanceClear it is emptied only after a
    // successful one, change mode included.
    if ((!FChangeMode && FClearOrd && !FEnhanceClear) || (FClearOrd && FEnhanceClear && result))
        DoClearOrder();
}

bool TRv7OrderEntryBaseFrm::DoSubmitOrder()
{
    bool result = false;
    return DoSubmitOrder(result);
}

bool TRv7OrderEntryBaseFrm::DoSubmitOrder(bool &result)
{
    // Set before the checks, so that each early return leaves the caller with false.
    result = false;
    const QString account = DoGetAccount();
    if (account.isEmpty()) {
        ShowWarning(TErrorStr::getErrorString(11));
        return false;
    }
    const QString symbol = DoGetSymbol();
    if (symbol.isEmpty()) {
        ShowWarning(TErrorStr::getErrorString(9));
        return false;
    }
    // Runs before DoGetQty, so the quantity is read only once the descendant has accepted that it
    // fits. This check and DoOtherChecking return without a warning from here.
    if (!DoCheckQtyFits())
        return false;
    const int quantity = DoGetQty();
    if (quantity <= 0) {
        ShowWarning(TErrorStr::getErrorString(8));
        return false;
    }
    if (!DoOtherChecking())
        return false;

    auto order = std::make_unique<TtolvOrder>();
    order->Account = account;
    order->Symbol = symbol;
    order->Quantity = quantity;
    order->Price = DoGetPrice();
    order->Exch = GetExch();
    order->Side = DoGetBuySellSide();
    order->OrderFlags = DoGetOrderInstruct();
    if (const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance())
        order->OrderSource = session->OperatorCode;
    bool named = true;
    // The identity text travels with the order only when the calculation step is on and the window
    // has something to do afterwards: an enhanced clear, or closing itself.
    if (FCalculate && FNeedCalc && (FEnhanceClear || FCloseMode > 0 || FOpenMode > 0))
        named = order->SetOption(QStringLiteral("IdentifyID"), FIdentifyID);
    // SetOption stands to the left of && so that the popup id is still added when the identity
    // text was refused.
    named = order->SetOption(QStringLiteral("PopupID"), NextPopupId()) && named;
    DoGetOtherInfo(*order);
    // A refused option is only logged; the order is still sent.
    if (!named)
        tolvLogMsg(QStringLiteral("Order entry: the order's identity did not fit its option list"), tolvLogError);
    // The order actions may ask the user first: the window can be gone
    // once they answer.
    const QPointer<TRv7OrderEntryBaseFrm> self(this);
    // The order stays owned here and is lent to the handler for the call. An unset handler counts
    // as not sent.
    const bool sent = FOnSubmitOrder && FOnSubmitOrder(this, order.get());
    // After this point members are used again, so a destroyed window must leave here, with the
    // outcome passed on only through the return value.
    if (!self)
        return sent;
    result = sent;
    DoSaveAccountAfterSubmit();
    order.reset();
    // Comes after the account has been saved, since clearing may empty the fields the descendant
    // reads.
    ApplyClearRule(result);
    return result;
}
