/*
 * Frames an order book container as a desktop window and connects it to the rest of the client.
 * The constructor makes only the frame and its keyboard actions; Clone adds the container, its
 * control over the shared order list and the handlers. Key actions reach the container through
 * RunKey, while the container's requests go out to the action control, the event manager and the
 * main control. Layouts, open parameters and expand requests share one form, a comma text of
 * name=value pairs. An object without a container must keep working, which is why methods test
 * m_container.
 */
#include "Source/Views/Orders/TRv7OrderBookFrm.h"

#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/Core/Prices/tolvCharge.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Text/Rv7ResourceLabel.h"
#include "Source/Core/Text/Rv7Utils.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Orders/TFilterControl.h"
#include "Source/Orders/TOrderActionControl.h"
#include "Source/Orders/TTOLVOrderBaseList.h"
#include "Source/Views/Orders/TOrderBookContainerPro.h"
#include "Source/Views/Orders/TOrderHistory.h"
#include "Source/Views/Orders/TOrderBookControl.h"
#include "Source/Views/Orders/TOrderBookFlyTreeView.h"
#include "Source/Views/TRv7Action.h"
#include "Source/Views/TRv7MainControl.h"
#include "Source/Views/TTolvBtnFactory.h"
#include "platform/CommaText.h"
#include "tickpanes/RV7Dialogs.h"
#include "tolvlib/tolvLog.h"
#include "ui_TRv7OrderBookFrm.h"

#include <QCoreApplication>
#include <QMap>
#include <QTimer>
#include <QWindow>

namespace {

// The kinds of caption button that GetTolvButton asks the button factory for.
constexpr int kShowHideKind = 1;
constexpr int kSaveLayoutKind = 22;
const QString kCategory = QStringLiteral("Order Book");
const QString kClientApp = QStringLiteral("CLIENT APP");
const QString kPreference = QStringLiteral("Preference");

// Shared by all order book windows; it decides the menu group and position they report.
bool g_newCategoryStyle = false;

// The context is spelled out because a free function has no tr() of its own; it has to equal the
// class name for the translations to be found.
QString FrmText(const char *text)
{
    return QCoreApplication::translate("TRv7OrderBookFrm", text);
}

// False without a session, so entitlement-bound items stay hidden until there is one.
bool Entitled(const QString &name)
{
    const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    return session && session->CheckEntitlement(name);
}

// The name=value pairs of a comma text; the first "=" splits.
QMap<QString, QString> PairsOf(const QString &text)
{
    QMap<QString, QString> pairs;
    for (const QString &item : platform::FromCommaText(text)) {
        const qsizetype at = item.indexOf(u'=');
        // An item without "=" or with nothing before it is dropped. Caption=A=B gives the value
        // A=B under Caption, and a name that comes twice keeps its last value.
        if (at > 0)
            pairs.insert(item.left(at), item.mid(at + 1));
    }
    return pairs;
}

QString PairText(const QString &name, const QString &value) { return name + u'=' + value; }

} // namespace

// The tag links this table to RunKey and InitializeKeyActionVisible: a new row also needs a case
// in RunKey, or its key does nothing. The list is built once, and callers may keep the reference.
const QList<TRv7OrderBookFrm::TKeyAction> &TRv7OrderBookFrm::KeyActions()
{
    static const QList<TKeyAction> actions = {
        {501, "KeyCancel", "KeyCancel", "Order Book Cancel order"},
        {502, "KeyCancelAll", "KeyCancelAll", "Order Book Cancel All Orders"},
        {503, "KeyChange", "KeyChange", "Order Book Change order"},
        {504, "KeyActive", "KeyActive", "Order Book Active Order"},
        {505, "KeyInactive", "KeyInactive", "Order Book Inactive Order"},
        {506, "KeyApprove", "KeyApprove", "Order Book Approve Order"},
        {507, "KeyReject", "KeyReject", "Order Book Reject Order"},
        {508, "KeyConfirm", "KeyConfirm", "Order Book Confirm Order"},
        {509, "KeyWork", "KeyWork", "Order Book Work Order"},
        {510, "KeyActivateAll", "KeyActivateAll", "Order Book Activate All Orders "},
        {511, "KeyInactivateAll", "KeyInactivateAll", "Order Book Inactivate All Orders"},
        {512, "KeyCancelLastNewOrder", "KeyCancelLastNewOrder", "Order Book Cancel Last New Order"},
        {513, "KeyCancelNReplace", "KeyCancelNReplace", "Order Book Cancel And Replace Order"},
        {514, "KeyCancelNReverse", "KeyCancelNReverse", "Order Book Cancel And Reverse Order"},
        {515, "KeyFocusOrderBook", "KeyFocusOrderBook", "Set Focus On Order Book"},
        {516, "KeyOrdbkPage", "KeyOrdbkPage", "Order Book Focuse On Change View Combo Box"},
        {517, "KeyOrderEnq", "KeyOrderEnq", "Order Book Filter Queue Order"},
        {518, "KeyOrderAllEnq", "KeyOrderAllEnq", "Order Book Show All Orders"},
        {519, "KeyOrderRejEnq", "KeyOrderRejEnq", "Order Book Filter Reject Order"},
        {520, "KeyPrint", "KeyPrint", "Order Book Print Button Shortcut"},
        {521, "KeySearchOrder", "KeySearchOrder", "Order Book Show Search Form"},
        {522, "KeySetFilterFocus", "KeySetFilterFocus", "Order Book Focuse On Filter Value Editor"},
        {523, "KeyTranEnq", "KeyTranEnq", "Order Book Filter Comp Order"},
        {524, "KeyChangeQty", "KeyChangeQty", "Order Book Change order qty"},
        {525, "KeyZoom", "KeyZoom", "Expand the orderbook"},
        {526, "KeyPlus1S", "Key+1S", "Order Book Change Order Price +1Spread"},
        {527, "KeyMinus1S", "Key-1S", "Order Book Change Order Price -1Spread"},
        {812, "KeyNext", "KeyNext", ""},
        {813, "KeyPrev", "KeyPrev", ""},
    };
    return actions;
}

// Without a configuration the flag falls back to false, the old menu places.
void TRv7OrderBookFrm::ReadCategoryStyle()
{
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    g_newCategoryStyle = config && config->GetBooleanValue(kClientApp, QStringLiteral("NewCategoryStyle"));
}

void TRv7OrderBookFrm::NewCategoryStyle(bool on) { g_newCategoryStyle = on; }

// No container is made here. Until Clone adds one to a new window, RunKey and the layout methods
// have nothing to act on.
TRv7OrderBookFrm::TRv7OrderBookFrm(QWidget *owner, const QString &registeredName)
    : TFrameRv7Base(owner), ui(std::make_unique<Ui::TRv7OrderBookFrm>()), m_registeredName(registeredName)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("Rv7OrderBookFrm"));
    MakeKeyActions();
}

TRv7OrderBookFrm::~TRv7OrderBookFrm()
{
    // The window leaves the order book group and every channel it joined;
    // the control goes before the container it serves.
    if (m_container)
        TRv7MainControl::GetInstance()->HandleFrameQueue(this, false);
    RemoveHandlers();
    // The control was built on the container, so it is released while the container still exists.
    m_control.reset();
    delete m_container.data();
    TGlobalSelection *selection = TGlobalSelection::GetInstance();
    // Another order book may have been activated since. The entry is removed only if it still
    // names this window; otherwise the other one's entry would be lost, and leaving this one would
    // keep a dangling pointer.
    if (selection && selection->GetPointerValue(kActiveOrderBookKey) == this)
        selection->RemovePointerValue(kActiveOrderBookKey);
}

void TRv7OrderBookFrm::MakeKeyActions()
{
    for (const TKeyAction &key : KeyActions()) {
        // These two are listed but hidden, and they get no trigger handler, as RunKey has no case
        // for them.
        const bool hidden = key.Tag == 812 || key.Tag == 813;
        auto *action = new TRv7Action(key.Tag, QString::fromLatin1(key.Name), QString::fromLatin1(key.Caption),
                                      kCategory, !hidden, this);
        action->setToolTip(QString::fromLatin1(key.Hint));
        action->setStatusTip(QString::fromLatin1(key.Hint));
        if (!hidden) {
            const int tag = key.Tag;
            connect(action, &QAction::triggered, this, [this, tag] { RunKey(tag); });
        }
        actionListKeyboard.append(action);
    }
}

// Gives nullptr for a tag that is not in the table.
TRv7Action *TRv7OrderBookFrm::KeyAction(int tag) const
{
    for (TRv7Action *action : actionListKeyboard)
        if (action->GetTag() == tag)
            return action;
    return nullptr;
}

// Runs the container command behind a key. A window without a container ignores its keys.
void TRv7OrderBookFrm::RunKey(int tag)
{
    TOrderBookContainerPro *c = m_container;
    if (!c)
        return;
    switch (tag) {
    case 501: c->actCancelExecute(this); break;
    case 502: c->actCancelAllExecute(this); break;
    case 503: c->actChangeExecute(this); break;
    case 504: c->actActivateExecute(this); break;
    case 505: c->actInactiveExecute(this); break;
    case 506: c->actApproveExecute(this); break;
    case 507: c->actRejectExecute(this); break;
    case 508: c->actConfirmExecute(this); break;
    case 509: c->actWorkExecute(this); break;
    case 510: c->actActivateAllExecute(this); break;
    // Inactivating every order has no handler.
    case 511: break;
    case 512: c->CancelLastNewOrder(this); break;
    case 513: c->CancelNReplaceOrder(this); break;
    case 514: c->CancelNReverseOrder(this); break;
    case 515: c->FocusOrderBook(this); break;
    case 516: c->FocusViewList(); break;
    case 517: c->FilterQueu(this); break;
    case 518: c->FilterAll(this); break;
    case 519: c->FilterReje(this); break;
    case 520: c->PrintScreens(); break;
    case 521: c->QuickSearch(this); break;
    case 522: c->setFilterFocus(this); break;
    case 523: c->FilterComp(this); break;
    case 524: c->actChangeQtyExecute(this); break;
    case 525: c->ResizeViewBtnClick(); break;
    case 526: c->actPlus1SExecute(nullptr); break;
    case 527: c->actMinus1SExecute(nullptr); break;
    default: break;
    }
}

// --- identity

int TRv7OrderBookFrm::GetFrameGroupIndex() const { return g_newCategoryStyle ? 3 : 2; }

int TRv7OrderBookFrm::GetFrameMenuItemIndex() const
{
    // The sub-account book has no menu item of its own: a saved desktop and
    // the order ticket open it by name, the menu's "Order Book" is the one.
    if (m_registeredName == QLatin1String("Order Book SA"))
        return -1;
    // In the old style the book takes place 7, just before the completed (8), outstanding (9) and
    // fund (10) books.
    return g_newCategoryStyle ? 16 : 7;
}

QString TRv7OrderBookFrm::GetMenuCaption() const { return Rv7ResourceLabel::OrderBook.Fetch(); }

// The user's own caption comes first; without one the title is fetched anew, so it follows the
// label's current text.
QString TRv7OrderBookFrm::GetTitleCaption() const
{
    return m_clientCaption.isEmpty() ? Rv7ResourceLabel::OrderBook.Fetch() : m_clientCaption;
}

bool TRv7OrderBookFrm::GetIsVisible() const { return Entitled(GetRequireEntitlement()); }

QList<TRv7Action *> TRv7OrderBookFrm::GetActionList()
{
    // An instance in any mode but 0 offers no keyboard actions.
    if (TRv7ApplicationProfile::GetInstance()->InstanceMode != 0)
        return {};
    return actionListKeyboard;
}

QList<TTolvButton *> TRv7OrderBookFrm::GetTolvButton()
{
    // The buttons are made on first use and kept, so later calls return the same two.
    // SetLayoutData and SetupParam rely on this when they call the method just to have the buttons
    // exist.
    if (!m_showHideBtn) {
        TTolvBtnFactory *factory = TTolvBtnFactory::GetInstanse();
        m_showHideBtn = factory->GetButton(kShowHideKind);
        m_saveLayoutBtn = factory->GetButton(kSaveLayoutKind);
        // Both or neither: with one missing the other is dropped too, and the next call tries
        // again.
        if (!m_showHideBtn || !m_saveLayoutBtn) {
            m_showHideBtn.reset();
            m_saveLayoutBtn.reset();
            return {};
        }
        // Status 1 means the action panel is shown, 0 that it is hidden.
        m_showHideBtn->Status = 1;
        m_showHideBtn->OnClick = [this](TTolvButton &button) { handleTolvBtnClick(button); };
        m_saveLayoutBtn->OnClick = [this](TTolvButton &) { handleSaveRunTimeLayoutBtnClick(this); };
    }
    // The window stays the owner; callers get plain pointers and must not delete them.
    return {m_showHideBtn.get(), m_saveLayoutBtn.get()};
}

// Cancel, cancel all and change follow their entitlements; the other tags up to 527 are hidden.
// Tags 812 and 813 lie outside the range and keep the state they were created with.
void TRv7OrderBookFrm::InitializeKeyActionVisible()
{
    for (TRv7Action *action : actionListKeyboard) {
        switch (action->GetTag()) {
        case 501: action->setVisible(Entitled(QStringLiteral("ORDCancel"))); break;
        case 502: action->setVisible(Entitled(QStringLiteral("ORDCancelAll"))); break;
        case 503: action->setVisible(Entitled(QStringLiteral("ORDChange"))); break;
        default:
            if (action->GetTag() >= 504 && action->GetTag() <= 527)
                action->setVisible(false);
            break;
        }
    }
}

// Clears the container's multi filters, but only for the default action of a mode 0 instance.
void TRv7OrderBookFrm::CustomAction(bool isDefault)
{
    if (!isDefault || TRv7ApplicationProfile::GetInstance()->InstanceMode != 0 || !m_container)
        return;
    m_container->ClearMultiFilters();
}

// --- the window

TFrameRv7Base *TRv7OrderBookFrm::Clone()
{
    auto *frame = new TRv7OrderBookFrm(nullptr, m_registeredName);
    const TRv7ApplicationProfile *profile = TRv7ApplicationProfile::GetInstance();
    // A window opened for the order ticket or an expand request is set up by its opener, so it is
    // neither asked for a caption nor given the default views.
    const bool prepared = profile->OrderBookForTicket || profile->ExpandRequestActive;
    // A window a saved desktop rebuilds (the start, a layout load, the
    // unlock) takes its caption from its layout: nobody is asked.
    if (!prepared && !profile->DesktopLoading) {
        QString answer;
        // A cancelled or empty answer leaves the standard caption in place.
        if (RV7InputQuery(FrmText("Please input the caption"), QString(), answer) && !answer.isEmpty()) {
            frame->m_clientCaption = answer;
            // This flag makes SetLayoutData leave the caption alone, so a layout applied later
            // cannot overwrite what the user typed.
            frame->m_clientCaptionSet = true;
        }
    }
    auto *container = new TOrderBookContainerPro(frame);
    frame->ui->layoutClient->addWidget(container);
    // Has to be set before InitializeFrame and RegisterHandlers are called, as the first returns
    // at once without a container.
    frame->m_container = container;
    container->OnExpandRequest.Set(frame, [frame](TOrderBookContainer *) { frame->HandelExpandRequest(frame); });
    frame->m_control = std::make_unique<TOrderBookControl>(container, TTOLVOrderBaseList::GetInstance());
    frame->InitializeFrame();
    container->OnActionOnList.Set(frame, [](QObject *sender, const QStringList &numbers, int code) {
        // The action control is looked up when an action is taken, not when the window is built,
        // so one installed later is still found; with none, the action goes nowhere.
        if (TOrderActionControl *actions = TOrderActionControl::GetInstance())
            actions->OnActionTaken(static_cast<void *>(sender), numbers, code);
    });
    container->OnAlertOrder.Set(frame, [](TtolvOrder *order, const QString &kind, bool flag) {
        TRv7EventMgr::GetInstance()->DispatchAlertOrder(order, kind, flag);
    });
    container->OnReload.Set(frame, [] {
        if (TTOLVOrderBaseList *list = TTOLVOrderBaseList::GetInstance())
            list->reloadTolvOrder();
    });
    container->OnPositionView.Set(frame, [frame](QObject *sender, const QString &account) {
        frame->HandleOpenPositionView(sender, account);
    });
    container->OnNonFinalOrders.Set(frame, [frame](QObject *sender, const QString &account) {
        frame->HandleOpenNonFinalStatusOB(sender, account);
    });
    frame->RegisterHandlers();
    // A prepared window skips the default views and the colours. SetLayoutData brings the form
    // data and applies the colours when its layout arrives.
    if (!prepared) {
        container->createdefaultvw();
        container->SetOrderBookType(0);
        frame->ApplyColors();
    }
    return frame;
}

// Copies the configured settings into the container. The client application values are read and
// applied first, then the user's preferences.
void TRv7OrderBookFrm::InitializeFrame()
{
    if (!m_container)
        return;
    TOrderBookViewSettings &settings = m_container->ViewSettings;
    settings.ReadClientApp();
    m_container->OrderHistory()->OpenEndShowComp = settings.OpenEndShowComp;
    m_container->HideBookButtonWithoutCaption = settings.ShowOrdActionBtnByStatus;
    m_container->DealerCheck = settings.DealerCheck;
    m_container->SetApprovalHist(false);
    m_container->SetBookUnBook(false);
    // The others'-orders switch goes through SetShowOthersOrder, which acts
    // on a change only.
    const bool showOthers = settings.ShowOthersOrder;
    settings.ReadPreference();
    const bool wanted = settings.ShowOthersOrder;
    // Puts the old value back so that SetShowOthersOrder can see a change. With false before and
    // true preferred, the setting returns to false and the call switches it on; left at true, the
    // call would find nothing to do.
    settings.ShowOthersOrder = showOthers;
    m_container->setIsSortByClick(settings.SortByClick);
    m_container->SetShowOthersOrder(wanted);
    m_container->setCheckEntitle(true);
}

// Joins the channels this window reacts to, once per window. The callbacks capture the window, so
// whatever is added here needs its counterpart in RemoveHandlers.
void TRv7OrderBookFrm::RegisterHandlers()
{
    if (m_registered)
        return;
    m_registered = true;
    TRv7EventMgr *events = TRv7EventMgr::GetInstance();
    events->RegisterChannelizedCallback(
        QStringLiteral("CID_COLORUPDATE"), [this](void *, void *) { ApplyColors(); }, this, this);
    events->RegisterChannelizedCallback(
        QStringLiteral("CID_ACCTENCODINGUPDATE"),
        [this](void *, void *) {
            if (m_container && m_container->CurrentView())
                m_container->CurrentView()->UpdateEncoding();
        },
        this, this);
    // Binds a channel to a container method that takes no data. The container is tested at each
    // call, since it can be gone while the window is still registered.
    const auto onContainer = [this](const char *channel, void (TOrderBookContainer::*call)()) {
        TRv7EventMgr::GetInstance()->RegisterChannelizedCallback(
            QString::fromLatin1(channel),
            [this, call](void *, void *) {
                if (m_container)
                    (m_container.data()->*call)();
            },
            this, this);
    };
    onContainer("CID_OBCOMMPREF", &TOrderBookContainer::commonSettingUpdate);
    onContainer("CID_OBCHILDORDPREF", &TOrderBookContainer::childOrdSettingUpdate);
    onContainer("CID_OBAUTOFILTERPREF", &TOrderBookContainer::ProcessAutoFilterPrefUpdate);
    onContainer("CID_DATAPRECISION", &TOrderBookContainer::dataPrecisionUpdate);
    // This registration takes no context object, so the callback guards itself with a QPointer and
    // does nothing once the window is gone.
    if (tolvCharge *charge = tolvCharge::GetInstance())
        charge->RegisterCommissionNFee(this, [self = QPointer<TRv7OrderBookFrm>(this)](void *data, void *) {
            if (!self || !self->m_container || !data)
                return;
            if (TOrderBookFlyTreeView *view = self->m_container->CurrentView())
                view->UpdateDRCR(static_cast<const TAttrObject *>(data));
        });
    TGlobalSelection *selection = TGlobalSelection::GetInstance();
    // Lets the order entry's account (kind 1) and symbol (kind 2) filter this book. The key serves
    // twice: it names the channel and picks the value out of the attributes received.
    const auto onAutoFilter = [this, selection](int key, int kind) {
        selection->Listen(
            TGlobalSelection::Channel(key), this,
            [this, key, kind](const TSelectionChange &change) {
                // A selection change can carry other kinds of data; anything but a non-null
                // attribute object is ignored.
                const auto *values = std::get_if<const TAttrObject *>(&change);
                if (!values || !*values || !m_container)
                    return;
                m_container->ProcessAutoFilter(this, (*values)->getValue(key), kind);
            },
            this);
    };
    onAutoFilter(TGlobalSelection::kOrderEntryAccount, 1);
    onAutoFilter(TGlobalSelection::kOrderEntrySymbol, 2);
    selection->Listen(
        TGlobalSelection::Channel(4003), this,
        [this](const TSelectionChange &change) {
            const auto *values = std::get_if<const TAttrObject *>(&change);
            if (!values || !*values || !m_container)
                return;
            const QString orderNo = (*values)->getValue(4003);
            // An empty order number leaves the present selection as it is.
            if (!orderNo.isEmpty())
                m_container->SelectOrder(orderNo);
        },
        this);
    // False announces the window to the alert dispatcher; RemoveHandlers sends true to take it
    // back.
    events->DispatchAlertFormHandle(this, false);
}

void TRv7OrderBookFrm::RemoveHandlers()
{
    // A window that never registered, or has already left, has nothing to undo, so the destructor
    // may call this at any time.
    if (!m_registered)
        return;
    m_registered = false;
    TRv7EventMgr *events = TRv7EventMgr::GetInstance();
    events->RemoveChannelizedCallback(QStringLiteral("CID_COLORUPDATE"), this);
    events->RemoveChannelizedCallback(QStringLiteral("CID_ACCTENCODINGUPDATE"), this);
    for (const char *channel : {"CID_OBCOMMPREF", "CID_OBCHILDORDPREF", "CID_OBAUTOFILTERPREF", "CID_DATAPRECISION"})
        events->RemoveChannelizedCallback(QString::fromLatin1(channel), this);
    if (tolvCharge *charge = tolvCharge::GetInstance())
        charge->RemoveCommissionNFee(this);
    // The keys have to cover the selection channels listened to in RegisterHandlers, or the
    // selection would keep an entry for this window.
    for (int key : {4001, 4002, 4003})
        TGlobalSelection::GetInstance()->Remove(TGlobalSelection::Channel(key), this);
    events->DispatchAlertFormHandle(this, true);
}

// Colours go from the outside in: the frame, the container, then the view on show.
void TRv7OrderBookFrm::ApplyColors()
{
    InitializeColor();
    if (m_container) {
        m_container->InitializeColor();
        if (TOrderBookFlyTreeView *view = m_container->CurrentView())
            view->updateColor();
    }
}

// Call this after the caption changes: it sets the window title and tells the listener, who may
// show the caption elsewhere.
void TRv7OrderBookFrm::ResetCaption()
{
    const QString caption = GetTitleCaption();
    setWindowTitle(caption);
    OnCaptionReset(this, caption);
}

void TRv7OrderBookFrm::ProcessActivateEvent(QObject *sender)
{
    TFrameRv7Base::ProcessActivateEvent(sender);
    if (m_container)
        m_container->FocusOrderBook(this);
    // Marks this as the active order book; the destructor withdraws the mark.
    TGlobalSelection::GetInstance()->SetPointerValue(kActiveOrderBookKey, this);
}

void TRv7OrderBookFrm::ProcessDeactivateEvent(QObject *sender) { TFrameRv7Base::ProcessDeactivateEvent(sender); }

// --- layout

QByteArray TRv7OrderBookFrm::GetLayoutData() const
{
    // The pair names are the stored format and must match those SetLayoutData looks up. FormDate
    // in particular has to keep its spelling, or layouts saved earlier would lose their views.
    QStringList pairs;
    pairs << PairText(QStringLiteral("Caption"), GetTitleCaption())
          << PairText(QStringLiteral("IsExpanding"), IsExpandedCopy ? QStringLiteral("1") : QStringLiteral("0"))
          << PairText(QStringLiteral("isClientInput"), m_clientCaptionSet ? QStringLiteral("1") : QStringLiteral("0"));
    if (m_container) {
        // A window whose buttons were never made counts as showing its panel.
        const int state = m_showHideBtn ? m_showHideBtn->Status : 1;
        pairs << PairText(QStringLiteral("ShowHideBtn"), state == 1 ? QStringLiteral("1") : QStringLiteral("0"));
        pairs << PairText(QStringLiteral("FormDate"), m_container->GetFormData());
    }
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const QString scheme = config ? config->GetStrValue(kPreference, QStringLiteral("Color")) : QString();
    // With the scheme Dark the item reads Colors=ColorScheme=Dark. Split at the first "=", it
    // gives the name Colors and the value ColorScheme=Dark.
    pairs << PairText(QStringLiteral("Colors"), platform::ToCommaText({PairText(QStringLiteral("ColorScheme"), scheme)}));
    return GetBytes(platform::ToCommaText(pairs));
}

void TRv7OrderBookFrm::SetLayoutData(const QByteArray &bytes)
{
    TFrameRv7Base::SetLayoutData(bytes);
    const QMap<QString, QString> pairs = PairsOf(GetString(bytes));
    // Tested for presence, because a layout without this pair must leave the close button as it
    // is.
    if (pairs.contains(QStringLiteral("EnableCloseBtn")))
        SetEnableCloseBtn(pairs.value(QStringLiteral("EnableCloseBtn")) == QLatin1String("1"));
    if (pairs.value(QStringLiteral("IsExpanding")) == QLatin1String("1")) {
        IsExpandedCopy = true;
        // Only an outer window that holds this frame is maximized; a frame that is its own window
        // is left alone.
        if (QWidget *form = window(); form && form != this) {
            form->setWindowFlag(Qt::WindowStaysOnTopHint, true);
            form->showMaximized();
        }
    }
    // A caption is taken over only if the user typed it. The standard one is saved too, but with
    // isClientInput=0 it is not restored, so the title keeps following the label instead of a text
    // saved in another language.
    if (!m_clientCaptionSet) {
        m_clientCaptionSet = pairs.value(QStringLiteral("isClientInput")) == QLatin1String("1");
        const QString caption = pairs.value(QStringLiteral("Caption"));
        if (m_clientCaptionSet && !caption.isEmpty()) {
            m_clientCaption = caption;
            ResetCaption();
        }
    }
    const QString formData = pairs.value(QStringLiteral("FormDate"));
    if (!formData.isEmpty() && m_container)
        m_container->SetFormData(formData);
    const QString showHide = pairs.value(QStringLiteral("ShowHideBtn"));
    if (!showHide.isEmpty()) {
        // Makes the buttons if nobody has asked for them yet; otherwise the saved state would have
        // nowhere to go.
        GetTolvButton();
        if (m_showHideBtn) {
            bool ok = false;
            const int state = showHide.toInt(&ok);
            // Text that is not a number counts as 0, which hides the panel.
            m_showHideBtn->Status = ok ? state : 0;
            handleShowHideBtn();
        }
    }
    // Comes last so that it colours the view that is current after the form data has been applied.
    ApplyColors();
}

void TRv7OrderBookFrm::SetupParam(const QStringList &params)
{
    // A window opened by name without parameters keeps its views' filters:
    // an empty text would read as a filter that lets no account kind pass.
    if (params.isEmpty() || params.first().trimmed().isEmpty())
        return;
    const QString &text = params.first();
    // The same text serves twice, first as a filter and then as a layout; each reader picks out
    // the pairs it knows. Parameters after the first are not used.
    SetupFilter(text);
    if (PairsOf(text).value(QStringLiteral("HideRunTimeBtn")) == QLatin1String("1")) {
        GetTolvButton();
        if (m_saveLayoutBtn)
            m_saveLayoutBtn->Visible = false;
    }
    SetLayoutData(GetBytes(text));
}

void TRv7OrderBookFrm::SetupFilter(const QString &text)
{
    if (!m_container)
        return;
    m_container->SetupFilter(text);
}

// Passes one condition on as a field=value item. An empty field is refused, while an empty value
// goes through.
void TRv7OrderBookFrm::setFilterFields(const QString &field, const QString &value, int kind)
{
    if (!m_container || field.isEmpty())
        return;
    m_container->setFilterFields({field + u'=' + value}, kind);
}

bool TRv7OrderBookFrm::HandleAutoFocus(const TtolvOrder &order)
{
    // The container takes a pointer to a changeable order, hence the cast. Without a container the
    // answer is false, meaning the order was not focused.
    return m_container && m_container->processAutoFocusNewOrder(const_cast<TtolvOrder *>(&order));
}

QString TRv7OrderBookFrm::NonFinalStatusFilter(const QString &account)
{
    // Written by the filter itself, so an account holding a quote or a
    // separator stays one value; both account kinds are chosen, or the
    // gate would refuse every order of a known account.
    TFilterControl filter;
    // Multi filtering is switched off and its text emptied, so the result describes nothing but
    // the selection made next.
    filter.SetIsMultiFilter(false);
    filter.SetMultiFilter(QString());
    // Open states and both account kinds are joined in one set, and the account is matched against
    // the RAccount field.
    filter.select(TFilterTypes(ftInactive) | ftPartial | ftPend | ftQueueing | ftMember | ftClient,
                  QStringLiteral("RAccount"), account, QString());
    return filter.toString();
}

// The filter text travels as the open parameter, the form SetupParam reads.
void TRv7OrderBookFrm::HandleOpenNonFinalStatusOB(QObject *sender, const QString &account)
{
    TRv7MainControl::GetInstance()->ExecuteFunction(sender, QStringLiteral("Order Book"),
                                                    NonFinalStatusFilter(account));
}

void TRv7OrderBookFrm::HandleOpenPositionView(QObject *sender, const QString &account)
{
    TRv7MainControl::GetInstance()->ExecuteFunction(sender, QStringLiteral("Position ViewEx"),
                                                    platform::ToCommaText({PairText(QStringLiteral("AccountID"), account)}));
}

// --- caption buttons, expand, template

void TRv7OrderBookFrm::handleShowHideBtn()
{
    if (!m_container || !m_showHideBtn)
        return;
    // Applies the button's state to the panel. For a completed-order book (type 1) with Status 1
    // the panel stays hidden, yet ButtonPanelShown becomes true, so the user's choice is kept
    // apart from what is visible.
    const bool show = m_showHideBtn->Status == 1;
    // The completed-order book never shows the action panel.
    m_container->ButtonPanel()->setVisible(show && m_container->OrderBookType() != 1);
    m_container->ButtonPanelShown = show;
    if (TOrderBookFlyTreeView *view = m_container->CurrentView())
        view->HandleShowHideBtn();
}

void TRv7OrderBookFrm::handleTolvBtnClick(TTolvButton &button)
{
    if (&button != m_showHideBtn.get())
        return;
    // Goes from 1 to 0, and from any other value to 1, so an odd state read from a layout is put
    // right by one click.
    button.Status = button.Status == 1 ? 0 : 1;
    handleShowHideBtn();
}

void TRv7OrderBookFrm::handleSaveRunTimeLayoutBtnClick(QObject *sender)
{
    // A bound OnSaveLayout takes over completely; otherwise the layout is saved under this frame's
    // own name.
    if (OnSaveLayout) {
        OnSaveLayout(sender);
        return;
    }
    const QByteArray data = GetLayoutData();
    if (data.isEmpty())
        return;
    SaveRuntimeTemplate(this, GetFrameName(), data);
}

void TRv7OrderBookFrm::SaveRuntimeTemplate(QObject *context, const QString &frameName, const QByteArray &data)
{
    // Saving and its message wait until the current click has been handled. Qt drops the call if
    // the context object is destroyed first, and the lambda holds copies of the name and data, so
    // it needs nothing from the window.
    QTimer::singleShot(0, context, [frameName, data] {
        if (TUserConfigMgr::GetInstance()->SaveRuntimeLayout(frameName, data))
            RV7MessageDlg(FrmText("Save template successfully"), TMsgDlgType::Information, platform::mbOK, 0);
        else
            RV7MessageDlg(FrmText("Save template failed"), TMsgDlgType::Warning, platform::mbOK, 0);
    });
}

// Outside dock mode an expand request toggles the outer window between maximized and normal. In
// dock mode it opens a second, maximized copy of this book, and a request made in that copy closes
// it.
void TRv7OrderBookFrm::HandelExpandRequest(QObject *sender)
{
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const bool docking = config && config->GetBooleanValue(kPreference, QStringLiteral("DockMode"));
    if (!docking) {
        // The exclusive or flips the maximized bit alone, so the window's other states survive.
        if (QWidget *form = window(); form && form != this)
            form->setWindowState(form->windowState() ^ Qt::WindowMaximized);
        return;
    }
    if (IsExpandedCopy) {
        Close();
        return;
    }
    QStringList pairs = platform::FromCommaText(GetString(GetLayoutData()));
    // Goes backwards so that a removal does not shift the items still to be checked. The
    // IsExpanding=0 written by GetLayoutData has to give way to the 1 added below.
    for (qsizetype i = pairs.size() - 1; i >= 0; --i)
        if (pairs[i].startsWith(QLatin1String("IsExpanding=")))
            pairs.removeAt(i);
    // The copy opens maximized, without a close button or a save layout button, and is left by
    // another expand request.
    pairs << QStringLiteral("IsExpanding=1") << QStringLiteral("EnableCloseBtn=0") << QStringLiteral("HideRunTimeBtn=1");
    TRv7ApplicationProfile *profile = TRv7ApplicationProfile::GetInstance();
    // Tells Clone that the new window is prepared, which skips the caption question and the
    // default views. The flag is shared by the whole application, so it must be cleared right
    // after the call, or the next book opened normally would start without views.
    profile->ExpandRequestActive = true;
    TRv7MainControl::GetInstance()->ExecuteFunction(sender, GetFrameName(), platform::ToCommaText(pairs));
    profile->ExpandRequestActive = false;
}

// Null for a window that Clone did not build, so callers have to test it.
TOrderBookContainerPro *TRv7OrderBookFrm::Container() const { return m_container; }
