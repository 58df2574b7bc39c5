/*
 * Puts a row of order-action buttons above the views of an order book window and decides which of
 * them show. Most buttons run an action of the shown view; cancel-all and activate-all collect
 * that view's visible order numbers and raise OnActionOnList. SetOrderActionBtn sets the
 * visibility again from action codes and an order number, with other rules in the QTX edition and
 * the book/unbook mode. Panel resizes reach eventFilter, which splits the width in two and shifts
 * the right-hand buttons. The form pointer pro is null after the destructor, so colouring and
 * event filtering test it first.
 */
#include "Source/Views/Orders/TOrderBookContainerPro.h"

#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Orders/TTOLVOrderBaseList.h"
#include "Source/Views/Orders/TOrderBookFlyTreeView.h"
#include "jyxComponent/TjyxButton.h"
#include "tolvlib/tolvLog.h"
#include "ui_TOrderBookContainerPro.h"

#include <QEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// With no session object the answer is no, so a right counts as missing until a session confirms
// it.
bool Entitled(const QString &name)
{
    const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    return session && session->CheckEntitlement(name);
}

// The right panel's buttons keep their distance from its right edge.
constexpr int kRightDesignWidth = 332;
// The left panel's full width in pixels. Added to the 332 of the right panel it gives 1055, the
// panel width at which the right-hand buttons stand at their design positions.
constexpr int kLeftWidth = 723;

// The flag bits that forbid changing an order: 40 0x1 and 0x40000, 489
// 0x08000000, 490 0x80000 and 0x100000.
bool Changeable(const TtolvOrder *order)
{
    // A null order counts as not changeable, so callers need no test of their own. The bits are
    // spread over three flag words, and a single one of them set is enough to refuse.
    return order && !IsSIOrder(order) && !(order->OrderFlags & 0x00000001) && !(order->OrderFlags & 0x00040000) &&
           !(order->OrderFlags2 & 0x08000000) && !(order->OrderFlags3 & 0x00080000) &&
           !(order->OrderFlags3 & 0x00100000);
}

} // namespace

// The order of the steps matters: design positions are noted before the event filters can move a
// button, and the design colours are set before InitializeColor so that a colour scheme can
// replace them. The virtual call at the end runs this class's version, with pro already set.
TOrderBookContainerPro::TOrderBookContainerPro(QWidget *owner)
    : TOrderBookContainer(owner), pro(new Ui::TOrderBookContainerPro)
{
    m_buttonPanel = new QFrame(this);
    pro->setupUi(m_buttonPanel);
    // Index 0 puts the panel above whatever the base class has already added to its vertical
    // layout.
    if (auto *box = qobject_cast<QVBoxLayout *>(layout()))
        box->insertWidget(0, m_buttonPanel);
    // PlaceRightButtons adds its shift to this stored x and not to the current one, so repeated
    // resizes do not add up.
    for (TjyxButton *button : m_buttonPanel->findChildren<TjyxButton *>())
        button->setProperty("designLeft", button->x());
    m_buttonPanel->installEventFilter(this);
    pro->rightButtonPanel->installEventFilter(this);

    // The clicked button is passed on as the sender, which the all-orders actions hand over with
    // their list. With this as the context object, Qt drops the connection when the container
    // goes.
    const auto bind = [this](TjyxButton *button, void (TOrderBookContainerPro::*handler)(QObject *)) {
        connect(button, &QPushButton::clicked, this, [this, button, handler] { (this->*handler)(button); });
    };
    bind(pro->bCancel, &TOrderBookContainerPro::actCancelExecute);
    bind(pro->bChange, &TOrderBookContainerPro::actChangeExecute);
    bind(pro->bActivate, &TOrderBookContainerPro::actActivateExecute);
    bind(pro->bInactivate, &TOrderBookContainerPro::actInactiveExecute);
    bind(pro->bConfirm, &TOrderBookContainerPro::actConfirmExecute);
    bind(pro->BookUnBookBtn, &TOrderBookContainerPro::actBookUnBookExecute);
    bind(pro->bReject, &TOrderBookContainerPro::actRejectExecute);
    bind(pro->bApprove, &TOrderBookContainerPro::actApproveExecute);
    bind(pro->bReset, &TOrderBookContainerPro::actResetExecute);
    bind(pro->bWork, &TOrderBookContainerPro::actWorkExecute);
    bind(pro->bVoid, &TOrderBookContainerPro::actVoidExecute);
    bind(pro->bAllocate, &TOrderBookContainerPro::bAllocateClick);
    bind(pro->bCancelAll, &TOrderBookContainerPro::actCancelAllExecute);
    bind(pro->bActivateAll, &TOrderBookContainerPro::actActivateAllExecute);
    // "INAC ALL" has no handler.
    connect(pro->bReload, &QPushButton::clicked, this, &TOrderBookContainerPro::actreloadExecute);

    // The design's caption colours, until a scheme gives its own.
    constexpr platform::TColor olive = 0x008080, purple = 0x800080;
    const std::pair<TjyxButton *, platform::TColor> colours[] = {
        {pro->bCancel, platform::clRed},         {pro->bChange, platform::clWindowText}, {pro->bActivate, platform::clNavy},
        {pro->bInactivate, platform::clGreen},   {pro->bConfirm, olive},                 {pro->BookUnBookBtn, olive},
        {pro->bReject, platform::clMaroon},      {pro->bApprove, purple},                {pro->bReset, platform::clGray},
        {pro->bWork, platform::clNavy},          {pro->bVoid, platform::clWindowText},   {pro->bAllocate, platform::clWindowText},
        {pro->bReload, platform::clWindowText},  {pro->bCancelAll, platform::clRed},     {pro->bInactivateAll, platform::clGreen},
        {pro->bActivateAll, platform::clNavy},
    };
    for (const auto &[button, colour] : colours)
        button->SetFontColor(colour);

    // ButtonHiding returns this flag, so the views are told to leave their own action buttons out
    // while the panel offers them.
    m_hideViewButtons = true;
    DealerCheck = false;
    InitializeColor();
}

TOrderBookContainerPro::~TOrderBookContainerPro()
{
    // The panels outlive this part of the object: no event of theirs may
    // reach the form's pointers once they are gone.
    m_buttonPanel->removeEventFilter(this);
    pro->rightButtonPanel->removeEventFilter(this);
    // Frees just the form's record of pointers. The buttons are widgets below m_buttonPanel and go
    // with it when QWidget deletes its children.
    delete pro;
    pro = nullptr;
}

// Searches the whole panel by object name, so a button moved from the right half to the left is
// still found. The result is null when no button has that name.
TjyxButton *TOrderBookContainerPro::ActionButton(const char *name) const
{
    return m_buttonPanel->findChild<TjyxButton *>(QString::fromLatin1(name));
}

// Tests isHidden and not isVisible, so a button that was shown still counts while the window
// itself is off screen. Each half is searched for direct children, the left one first.
QStringList TOrderBookContainerPro::ShownButtons() const
{
    QStringList names;
    for (QFrame *panel : {pro->leftButtonPanel, pro->rightButtonPanel})
        for (const TjyxButton *button : panel->findChildren<TjyxButton *>(Qt::FindDirectChildrenOnly))
            if (!button->isHidden())
                names << button->objectName();
    return names;
}

bool TOrderBookContainerPro::eventFilter(QObject *watched, QEvent *event)
{
    if (!pro)
        return TOrderBookContainer::eventFilter(watched, event);
    // The left panel keeps its width, the right one takes the rest; neither
    // makes the window wider than the user wants it.
    if (watched == m_buttonPanel && event->type() == QEvent::Resize) {
        // At a panel width of 1200 the left part gets 723 and the right 477; at 600 the left gets
        // 600 and the right 0. A changed size of the right part raises its own Resize event, which
        // leads to PlaceRightButtons through the test below.
        const int width = m_buttonPanel->width();
        pro->leftButtonPanel->setGeometry(0, 0, std::min(kLeftWidth, width), m_buttonPanel->height());
        pro->rightButtonPanel->setGeometry(kLeftWidth, 0, std::max(0, width - kLeftWidth), m_buttonPanel->height());
    }
    if (watched == pro->rightButtonPanel && event->type() == QEvent::Resize)
        PlaceRightButtons();
    return TOrderBookContainer::eventFilter(watched, event);
}

// The shift is 0 at the design width of 332 and 145 at 477, which keeps the distance to the right
// edge constant. The parent test leaves out a cancel-all button that setCheckEntitle has moved to
// the left panel, where its x is fixed.
void TOrderBookContainerPro::PlaceRightButtons()
{
    const int shift = pro->rightButtonPanel->width() - kRightDesignWidth;
    for (TjyxButton *button : {pro->bCancelAll, pro->bInactivateAll, pro->bActivateAll})
        if (button->parentWidget() == pro->rightButtonPanel)
            button->move(button->property("designLeft").toInt() + shift, button->y());
}

void TOrderBookContainerPro::InitializeColor()
{
    TOrderBookContainer::InitializeColor();
    if (!pro)
        return;
    // The "Color" preference names the section that holds the scheme. A missing configuration
    // gives an empty name and returns here, so the has helper below can use config without a null
    // test. A blank key leaves the colour it would set as it is.
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const QString section = config ? config->GetStrValue(QStringLiteral("Preference"), QStringLiteral("Color")) : QString();
    if (section.isEmpty())
        return;
    const auto has = [&](const char *key) { return !config->GetStrValue(section, QString::fromLatin1(key)).trimmed().isEmpty(); };
    if (has("BackColor")) {
        const QColor back = platform::ToQColor(config->GetColorValue(section, QStringLiteral("BackColor")));
        for (QWidget *panel : {static_cast<QWidget *>(this), static_cast<QWidget *>(m_buttonPanel),
                               static_cast<QWidget *>(pro->leftButtonPanel), static_cast<QWidget *>(pro->rightButtonPanel)}) {
            QPalette palette = panel->palette();
            palette.setColor(QPalette::Window, back);
            panel->setPalette(palette);
            // Without this Qt would not fill the panel with the palette's Window colour.
            panel->setAutoFillBackground(true);
        }
    }
    for (TjyxButton *button : m_buttonPanel->findChildren<TjyxButton *>()) {
        if (has("ButtonBackColor"))
            button->SetColor(config->GetColorValue(section, QStringLiteral("ButtonBackColor")));
        // The scheme's text colour replaces the design colours.
        if (has("ButtonFontColor"))
            button->SetFontColor(config->GetColorValue(section, QStringLiteral("ButtonFontColor")));
    }
}

// --- the panel's state

void TOrderBookContainerPro::SetReloadButton(bool flag)
{
    // The reload button stays hidden in this system.
    m_reload = flag;
}

// Turning the mode on lets the book button take the place of confirm. SetOrderActionBtn then
// leaves confirm alone, since code 9 would otherwise bring it back at the next selection.
void TOrderBookContainerPro::SetBookUnBook(bool flag)
{
    m_bookUnBook = flag;
    if (!flag)
        return;
    pro->BookUnBookBtn->show();
    pro->bConfirm->hide();
    pro->bConfirm->setEnabled(false);
}

// Outside the book/unbook mode a caption is ignored. Within it the caption decides the button's
// state too: a text enables and shows it, an empty one disables it and hides it only if
// HideBookButtonWithoutCaption is set.
void TOrderBookContainerPro::SetBookUnBookCaption(QObject *, const QString &caption)
{
    if (!m_bookUnBook)
        return;
    if (!caption.isEmpty()) {
        pro->BookUnBookBtn->setEnabled(true);
        pro->BookUnBookBtn->show();
    } else {
        pro->BookUnBookBtn->setEnabled(false);
        if (HideBookButtonWithoutCaption)
            pro->BookUnBookBtn->hide();
    }
    pro->BookUnBookBtn->setText(caption);
}

void TOrderBookContainerPro::setCheckEntitle(bool flag)
{
    m_checkEntitle = flag;
    if (!flag || !QtxEdition())
        return;
    if (Entitled(QStringLiteral("ORDChange")))
        pro->bChange->show();
    if (Entitled(QStringLiteral("ORDCancel")))
        pro->bCancel->show();
    // Reset and cancel-all share the space from x 130 on. With the reset right, reset stands at
    // 130 and cancel-all at 195; without it cancel-all takes 130.
    const bool reset = Entitled(QStringLiteral("ORDReset"));
    pro->bReset->move(130, pro->bReset->y());
    pro->bReset->setVisible(reset);
    if (Entitled(QStringLiteral("ORDCancelAll"))) {
        // Qt hides a widget that gets a new parent, so show has to come after setParent.
        pro->bCancelAll->setParent(pro->leftButtonPanel);
        pro->bCancelAll->move(reset ? 195 : 130, 1);
        pro->bCancelAll->show();
    }
}

// An empty or unknown order number gives a null order. The codes are still evaluated then, and the
// rules that look into the order have to allow for null.
void TOrderBookContainerPro::SetOrderActionBtn(const QSet<int> &actions, const QString &orderNo)
{
    TTOLVOrderBaseList *list = TTOLVOrderBaseList::GetInstance();
    TtolvOrder *order = list && !orderNo.isEmpty() ? list->getOrderByOrderNum(orderNo) : nullptr;
    const bool si = order && IsSIOrder(order);
    const auto has = [&actions](int code) { return actions.contains(code); };

    if (QtxEdition()) {
        // A null order fails Changeable, so code 6 cannot show the button without an order, while
        // code 86 shows it whatever the order's flags say.
        pro->bChange->setVisible((Changeable(order) && has(6)) || has(86));
        pro->bCancel->setVisible(has(7));
        pro->bReset->setVisible(has(5));
        for (TjyxButton *button : {pro->bInactivate, pro->bReject, pro->bAllocate, pro->bActivate, pro->bConfirm,
                                   pro->bApprove, pro->bWork, pro->bVoid})
            button->hide();
        return;
    }
    pro->bInactivate->setVisible(has(1));
    // An SI order goes by its own codes: 81, 82 and 80 stand in for 2, 7 and 10. A set holding
    // just 7 shows cancel for another order but hides it for an SI order, which needs 82.
    pro->bReject->setVisible(has(si ? 81 : 2));
    pro->bAllocate->setVisible(has(4));
    pro->bReset->setVisible(has(5));
    pro->bChange->setVisible(has(6));
    pro->bCancel->setVisible(has(si ? 82 : 7));
    pro->bActivate->setVisible(has(8));
    if (!m_bookUnBook)
        pro->bConfirm->setVisible(has(9));
    pro->bApprove->setVisible(has(si ? 80 : 10));
    bool work = has(58);
    // With the dealer check on, code 58 is not enough: the order must have no dealer or name the
    // current user. Without an installed user profile, an order that has a dealer keeps the button
    // hidden.
    if (work && DealerCheck && order) {
        const QString dealer = order->GetDealer();
        const TUserProfile *user = TUserProfile::IsInstalled() ? TUserProfile::GetInstance() : nullptr;
        work = dealer.isEmpty() || (user && dealer == user->UserId);
    }
    pro->bWork->setVisible(work);
    pro->bVoid->setVisible(has(68));
}

// --- the buttons' handlers

#define ON_VIEW(call)                                                                                                  \
    do {                                                                                                               \
        if (TOrderBookFlyTreeView *view = CurrentView())                                                              \
            view->call();                                                                                              \
    } while (false)

// These handlers do nothing when no view is shown, and none of them uses its sender. The quantity
// change and the plus and minus steps are not bound to a button in the constructor; they run when
// called directly.
void TOrderBookContainerPro::actCancelExecute(QObject *) { ON_VIEW(cancelorder); }
void TOrderBookContainerPro::actChangeExecute(QObject *) { ON_VIEW(changeprice); }
void TOrderBookContainerPro::actChangeQtyExecute(QObject *) { ON_VIEW(changeqty); }
void TOrderBookContainerPro::actActivateExecute(QObject *) { ON_VIEW(activateorder); }
void TOrderBookContainerPro::actInactiveExecute(QObject *) { ON_VIEW(inactivateorder); }
void TOrderBookContainerPro::actApproveExecute(QObject *) { ON_VIEW(approveorder); }
void TOrderBookContainerPro::actRejectExecute(QObject *) { ON_VIEW(rejectorder); }
void TOrderBookContainerPro::actConfirmExecute(QObject *) { ON_VIEW(confirmorder); }
void TOrderBookContainerPro::actResetExecute(QObject *) { ON_VIEW(resetorder); }
void TOrderBookContainerPro::actWorkExecute(QObject *) { ON_VIEW(WorkOrder); }
void TOrderBookContainerPro::actVoidExecute(QObject *) { ON_VIEW(voidOrder); }
void TOrderBookContainerPro::bAllocateClick(QObject *) { ON_VIEW(allocateFillOrder); }
void TOrderBookContainerPro::actPlus1SExecute(QObject *) { ON_VIEW(changeOrderPlus1S); }
void TOrderBookContainerPro::actMinus1SExecute(QObject *) { ON_VIEW(changeOrderMinus1S); }
void TOrderBookContainerPro::actBookUnBookExecute(QObject *) { ON_VIEW(BookUnBookOrder); }

#undef ON_VIEW

// Hands over order numbers, not pointers, so the receiver looks the orders up itself. Null entries
// are skipped, and with no number left the event is not raised.
void TOrderBookContainerPro::ActOnVisible(QObject *sender, int code)
{
    TOrderBookFlyTreeView *view = CurrentView();
    if (!view)
        return;
    TOrderBookBaseView::TOrderList orders;
    view->getVisibleOrderList(orders, true);
    QStringList numbers;
    for (const TtolvOrder *order : std::as_const(orders))
        if (order)
            numbers << order->TolvOrderNo;
    if (!numbers.isEmpty())
        OnActionOnList(sender, numbers, code);
}

void TOrderBookContainerPro::actActivateAllExecute(QObject *sender) { ActOnVisible(sender, kActivateAll); }

void TOrderBookContainerPro::actCancelAllExecute(QObject *sender)
{
    // The right is asked for again when the action runs, so a call that does not come from the
    // button is refused and logged as well.
    if (!Entitled(QStringLiteral("ORDCancelAll"))) {
        tolvLogMsg(QStringLiteral("OrderBook Do not have the entitlement of OrderCancelAll"), tolvLogError);
        return;
    }
    ActOnVisible(sender, kCancelAll);
}

// Only raises the event; the reload is up to whoever has registered on OnReload.
void TOrderBookContainerPro::actreloadExecute()
{
    OnReload();
}
