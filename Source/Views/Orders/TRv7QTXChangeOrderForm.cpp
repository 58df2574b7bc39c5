#include "Source/Views/Orders/TRv7QTXChangeOrderForm.h"

#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Text/Rv7ResourceLabel.h"
#include "Source/Orders/TOrderActionControl.h"
#include "Source/Orders/TTOLVOrderList.h"
#include "Source/Views/Orders/TRv7QTXEntryFrm.h"
#include "Source/Views/TRv7Action.h"
#include "Source/Views/TRv7FunctionBase.h"
#include "Source/Views/TRv7MainControl.h"

#include "ui_TRv7QTXChangeOrderForm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QScreen>

namespace {

constexpr int kSubmitTag = 1400;

} // namespace

TRv7QTXChangeOrderForm::TRv7QTXChangeOrderForm(QWidget *owner)
    : QDialog(owner)
    , ui(std::make_unique<Ui::TRv7QTXChangeOrderForm>())
{
    ui->setupUi(this);
    keySubmitChangeAction = new TRv7Action(kSubmitTag, QStringLiteral("btnSubmit"),
                                           tr("Submit When Change Order"), Rv7ResourceLabel::ChangeOrder.Fetch(),
                                           true, this);
    keySubmitChangeAction->setToolTip(tr("Submit When Change Order"));
    addAction(keySubmitChangeAction);
    connect(keySubmitChangeAction, &QAction::triggered, this, [this] { HandleSubmitChangeOrder(); });
    // Over a maximised main window the form opens in the middle of its screen.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow *>(top) && top->isMaximized() && top->screen()) {
            const QRect area = top->screen()->availableGeometry();
            move(area.center() - rect().center());
            break;
        }
    }
    FormCreate();
}

TRv7QTXChangeOrderForm::~TRv7QTXChangeOrderForm()
{
    DropSharedAction();
}

void TRv7QTXChangeOrderForm::FormCreate()
{
    setWindowTitle(Rv7ResourceLabel::ChangeOrder.Fetch());
    TRv7MainControl *registry = TRv7MainControl::GetInstance();
    TRv7FunctionBase *function = registry ? registry->GetFunctionByName(QStringLiteral("QTXEntry")) : nullptr;
    TFrameRv7Base *prototype = function ? function->GetFunctionFrame() : nullptr;
    if (!prototype)
        return;
    TFrameRv7Base *clone = prototype->Clone();
    m_entry = qobject_cast<TRv7QTXEntryFrm *>(clone);
    if (!m_entry) {
        delete clone;
        return;
    }
    m_entry->setParent(this);
    ui->layoutClient->addWidget(m_entry);
    // The hosted window's buttons amend; they never place a new order.
    for (QAbstractButton *button : {m_entry->OpenButton(), m_entry->CloseButton()}) {
        disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
        connect(button, &QAbstractButton::clicked, this, [this, button] { HandleChangeOrder(button); });
    }
}

QString TRv7QTXChangeOrderForm::OrderNumber() const
{
    return m_order ? m_order->TolvOrderNo : QString();
}

bool TRv7QTXChangeOrderForm::CopyChangeOrder(const TtolvOrder &order)
{
    setWindowTitle(Rv7ResourceLabel::ChangeOrder.Fetch() + QLatin1Char('(') + order.TolvOrderNo + QLatin1Char(')'));
    m_order = std::make_unique<TtolvOrder>();
    m_order->assign(order);
    if (!m_entry)
        return false;
    // The window reads the group's members from the order as given.
    return m_entry->CopyChangeOrder(&order);
}

bool TRv7QTXChangeOrderForm::HandleSubmitChangeOrder()
{
    return HandleChangeOrder(nullptr);
}

bool TRv7QTXChangeOrderForm::HandleChangeOrder(QObject *sender)
{
    if (!m_entry || !m_order)
        return false;
    TOrderActionControl *actions = TOrderActionControl::GetInstance();
    // The stored order as it is now, when the store still has it.
    const TtolvOrder *stored =
        actions && actions->OrderList ? actions->OrderList->getOrderByOrderNum(m_order->TolvOrderNo) : nullptr;
    auto copy = std::make_unique<TtolvOrder>();
    copy->assign(stored ? *stored : *m_order);
    if (!m_entry->GetChangeOrder(*copy))
        return false;
    if (!actions)
        return false;
    // The order actions may ask first: the form can be gone once they answer.
    const QPointer<TRv7QTXChangeOrderForm> self(this);
    const bool sent = copy->GroupMark ? actions->ChangeStopGroupOrder(sender, copy.get())
                                      : actions->ChangeOrder(sender, copy.get());
    if (self && sent && Modal)
        accept();
    return sent;
}

void TRv7QTXChangeOrderForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TRv7QTXChangeOrderForm::FormShow()
{
    if (Modal) {
        if (TRv7MainControl *registry = TRv7MainControl::GetInstance())
            keySubmitChangeAction->SetShortCut(registry->GetShortCut(QString::number(kSubmitTag)));
    }
    if (m_entry) {
        const QRect size = m_entry->GetDefaultSize();
        if (size.width() > 0 && size.height() > 0)
            resize(size.width(), size.height());
    }
}

void TRv7QTXChangeOrderForm::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    if (isActiveWindow())
        FormActivate();
    else
        FormDeactivate();
}

void TRv7QTXChangeOrderForm::FormActivate()
{
    TGlobalSelection::GetInstance()->SetPointerValue(kSubmitPointer, keySubmitChangeAction);
}

void TRv7QTXChangeOrderForm::FormDeactivate()
{
    DropSharedAction();
}

void TRv7QTXChangeOrderForm::DropSharedAction()
{
    TGlobalSelection *selection = TGlobalSelection::GetInstance();
    // Another form's action stays where it is.
    if (keySubmitChangeAction && selection->GetPointerValue(kSubmitPointer) == keySubmitChangeAction)
        selection->RemovePointerValue(kSubmitPointer);
}
