/*
 * Turns the selection or the account of a position grid into closes, by three routes. Rows closed
 * directly pass through GenOrderByGridRow into one list, which SendList lends to the AddAllOrder
 * hook. A single stop, trailing-stop or reverse close is only described by EntryParams and opened
 * in order entry. Closing one symbol or the whole account builds no orders and asks
 * TOrderActionControl instead. Code that goes on after a message box tests ViewGone first, because
 * m_grid and m_sender may by then be dangling.
 */
#include "Source/Views/Account/TPositionCloseActions.h"

#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Accounts/TPortfolioClass.h"
#include "Source/Core/Accounts/TPortfolioList.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Orders/TOrderActionControl.h"
#include "Source/Orders/TPositionCloseOrders.h"
#include "Source/Orders/TTOLVOrderBaseList.h"
#include "Source/Orders/tolvWarningBox.h"
#include "Source/Views/TRv7MainControl.h"
#include "platform/CommaText.h"
#include "tickpanes/RV7Dialogs.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvLog.h"

#include <QCoreApplication>
#include <QObject>
#include <QStringList>

#include <cmath>

namespace {

const char *const kContext = "TRv7PositionMonFrm";
const QString kPositionCloseActionsSymbol = QStringLiteral("Symbol");
const QString kPositionCloseActionsLongShort = QStringLiteral("L/S");

QString Tr(const char *text)
{
    return QCoreApplication::translate(kContext, text);
}

void Refuse(const QString &text)
{
    RV7MessageDlg(text, TMsgDlgType::Warning, platform::mbOK, 0);
}

bool Asked(const char *caption, const QString &text)
{
    return tolvWarningBox(Tr(caption), text, platform::mrOk, false) == platform::mrOk;
}

void LogDump(const QString &text)
{
    tolvLogMsg(text, tolvLogDump);
}

TsubItem *ItemOf(const QString &symbol)
{
    TsubMgr *manager = TsubMgr::last();
    return manager ? manager->symbolOf(symbol) : nullptr;
}

int NominalMode()
{
    // Unset or non-numeric text gives 0, since toInt answers 0 when it fails.
    return TUserConfigMgr::GetInstance()
        ->GetStrValue(QStringLiteral("CLIENT APP"), QStringLiteral("PVNominalMode"))
        .trimmed()
        .toInt();
}

// The pointers follow the vector's order and stay valid only while the vector still owns the
// orders, so the list must not outlive the call it is made for.
QList<TtolvOrder *> Borrowed(const std::vector<std::unique_ptr<TtolvOrder>> &orders)
{
    QList<TtolvOrder *> out;
    for (const auto &o : orders)
        out << o.get();
    return out;
}

} // namespace

TPositionCloseHooks TPositionCloseHooks::Installed(QObject *sender)
{
    TPositionCloseHooks hooks;
    // The control is looked up once, here. Without it AddAllOrder stays unset, and CloseList and
    // CloseReverse1Click test for that and stop before sending.
    if (TOrderActionControl *control = TOrderActionControl::GetInstance())
        hooks.AddAllOrder = [control, sender](const QList<TtolvOrder *> &orders) {
            return control->AddAllOrder(orders, sender, true);
        };
    hooks.CopyOrder = [sender](TtolvOrder *order) {
        return TRv7EventMgr::GetInstance()->DispatchCopyOrder(sender, order);
    };
    return hooks;
}

// The grid is kept by reference and must outlive the actions' use of it. m_hadView is needed
// because a QPointer is null both for a sender that was never given and for one since destroyed;
// ViewGone means only the second. Fixing m_account here keeps one action on one account even if
// the grid changes account while a box is open.
TPositionCloseActions::TPositionCloseActions(const TPositionCloseGrid &grid, QObject *sender,
                                             TPositionCloseHooks hooks)
    : m_grid(grid)
    , m_sender(sender)
    , m_view(sender)
    , m_hadView(sender != nullptr)
    , m_hooks(std::move(hooks))
    , m_account(grid.CurrentAccount())
{
}

TAccount *TPositionCloseActions::AccountRecord() const
{
    TAccountModel *model = TAccountModel::GetInstance();
    return model && !m_account.isEmpty() ? model->GetAccountInfo(m_account) : nullptr;
}

TPortfolioClass *TPositionCloseActions::Portfolio() const
{
    TPortfolioList *list = TPortfolioList::GetInstance();
    return list && !m_account.isEmpty() ? list->getPortfolio(m_account) : nullptr;
}

bool TPositionCloseActions::MemberRefused() const
{
    if (!TPositionCloseOrders::IsMemberAccount(AccountRecord()))
        return false;
    Refuse(Tr("Member account can not trade"));
    return true;
}

std::unique_ptr<TtolvOrder> TPositionCloseActions::GenOrderByGridRow(int row) const
{
    if (row < 1)
        return nullptr;
    const TPortfolioClass *portfolio = Portfolio();
    const QString symbol = m_grid.CellText(row, kPositionCloseActionsSymbol).trimmed();
    const TPositionDataClass *position = portfolio && !symbol.isEmpty() ? portfolio->getPosData(symbol) : nullptr;
    if (!position)
        return nullptr;
    TPositionCloseOrders::TRow input;
    input.Account = m_account;
    // A side closes only where the user sees which side the row is.
    input.LsText = m_grid.HasColumn(kPositionCloseActionsLongShort) ? m_grid.SideKeyword(row) : QString();
    input.Position = position;
    input.AccountRecord = AccountRecord();
    input.Qtx = TRv7ApplicationProfile::GetInstance()->CustomView;
    input.NominalMode = NominalMode();
    return TPositionCloseOrders::CloseOrderOfRow(input, TTOLVOrderBaseList::GetInstance());
}

bool TPositionCloseActions::GetCloseOrderList(TOrders &orders, QString &logText) const
{
    const std::vector<int> rows = m_grid.SelectedRows();
    if (!m_grid.HasColumn(kPositionCloseActionsSymbol) || rows.empty())
        return false;
    const TPortfolioClass *portfolio = Portfolio();
    if (!portfolio)
        return false;
    // The note is shown after the grid has been read: the monitor may be
    // gone when it closes.
    bool warn = false;
    for (const int row : rows) {
        if (row < 1)
            continue;
        const QString symbol = m_grid.CellText(row, kPositionCloseActionsSymbol).trimmed();
        // These rows are passed over without a log entry, so one row that cannot close does not
        // stop the rest of the selection.
        if (symbol.isEmpty() || !portfolio->getPosData(symbol) || !TPositionCloseOrders::IsClosableProduct(ItemOf(symbol)))
            continue;
        std::unique_ptr<TtolvOrder> order = GenOrderByGridRow(row);
        if (!order)
            continue;
        if (!logText.isEmpty())
            logText += QLatin1Char(',');
        // Such an order is logged but not sent. For row 3 with Side 1 the entry is 3:NegQty:1,
        // whereas a good order on symbol ABC gives 3:ABC:1.
        if (order->Quantity < 1) {
            logText += QStringLiteral("%1:%2:%3").arg(row).arg(QStringLiteral("NegQty")).arg(order->Side);
            continue;
        }
        logText += QStringLiteral("%1:%2:%3").arg(row).arg(symbol).arg(order->Side);
        if (!warn) {
            const TPositionDataClass *position = portfolio->getPosData(symbol);
            // A close with Side 1 works against the long holding (0), any other Side against the
            // short one (1). With LongQty 10 and 7 available to close, 7 != 10 sets warn; once it
            // is set, later rows skip the lookup because one note covers the whole list.
            const int side = order->Side == 1 ? 0 : 1;
            const int held = side == 0 ? position->LongQty : position->ShortQty;
            warn = TPositionCloseOrders::AvailCloseQty(TTOLVOrderBaseList::GetInstance(), position, m_account, side) !=
                   held;
        }
        orders.push_back(std::move(order));
    }
    // warn is set only just before an order is pushed, so back() is never called on an empty list.
    if (warn)
        WarnOutstanding(*orders.back());
    // Clearing the list matters as much as the false answer: CloseList ignores the result and
    // looks only at whether orders is empty.
    if (ViewGone()) {
        orders.clear();
        return false;
    }
    // True can come with an empty list, when each selected row was passed over, so callers also
    // check the size.
    return true;
}

void TPositionCloseActions::WarnOutstanding(const TtolvOrder &) const
{
    RV7MessageDlg(Tr("Note - you may still have outstanding position due to Stop Gain or Stop Loss order or order is "
                     "just filled. Please verify your position again."),
                  TMsgDlgType::Warning, platform::mbOK, 0);
}

void TPositionCloseActions::SendList(TOrders &orders) const
{
    // The hook's answer is not used: the clear below frees the orders whatever it returned, so no
    // pointer to them may be kept past this call.
    if (m_hooks.AddAllOrder)
        m_hooks.AddAllOrder(Borrowed(orders));
    orders.clear();
}

void TPositionCloseActions::CloseList(bool force)
{
    if (MemberRefused())
        return;
    TOrders orders;
    QString logText;
    GetCloseOrderList(orders, logText);
    if (orders.empty() || !m_hooks.AddAllOrder)
        return;
    // The flag is OR-ed in so that the other bits of OrderFlags survive, and it must be set before
    // SendList, which frees the orders.
    if (force)
        for (const auto &order : orders)
            order->OrderFlags |= TPositionCloseOrders::kForceCloseFlag;
    LogDump(force ? QStringLiteral("Position View: Force close position [%1].").arg(logText)
                  : QStringLiteral("Position View: close position Menu [%1].").arg(logText));
    SendList(orders);
}

void TPositionCloseActions::FClosePositionClick()
{
    CloseList(false);
}

void TPositionCloseActions::ForceClosePosition()
{
    CloseList(true);
}

QString TPositionCloseActions::EntryParams(const TtolvOrder &order, int closeMode)
{
    return platform::ToCommaText({QStringLiteral("Symbol=") + order.Symbol,
                                  QStringLiteral("OrderType=%1").arg(order.Side),
                                  QStringLiteral("Qty=%1").arg(order.Quantity), QStringLiteral("Account=") + order.Account,
                                  QStringLiteral("CloseMode=%1").arg(closeMode)});
}

void TPositionCloseActions::CloseReverse1Click()
{
    if (!m_hooks.AddAllOrder || MemberRefused())
        return;
    TOrders orders;
    QString logText;
    if (!GetCloseOrderList(orders, logText))
        return;
    // The number of orders built decides, not the number of rows selected: three rows of which
    // only one can close still go to order entry, and nothing is sent from here.
    if (orders.size() == 1) {
        TRv7MainControl::GetInstance()->ExecuteFunction(m_sender, QStringLiteral("QTXEntry"),
                                                        EntryParams(*orders.front(), kCloseModeReverse));
        return;
    }
    if (orders.size() < 2)
        return;
    // The count is fixed first because the loop appends to the same vector and would otherwise
    // never reach its end. Three closes become six orders: 0 to 2 close, 3 to 5 reverse them in
    // the same sequence, so every close precedes the reversals.
    const size_t closes = orders.size();
    for (size_t i = 0; i < closes; ++i) {
        orders.push_back(TPositionCloseOrders::ReverseOf(*orders[i]));
        logText += QStringLiteral(",Reverse:%1:%2").arg(orders[i]->Symbol).arg(orders[i]->Side);
    }
    LogDump(QStringLiteral("Position View: Close&Reverse position [%1].").arg(logText));
    SendList(orders);
}

void TPositionCloseActions::CloseThroughEntry(int closeMode)
{
    if (MemberRefused())
        return;
    const std::vector<int> rows = m_grid.SelectedRows();
    if (rows.empty())
        return;
    if (rows.size() > 1) {
        Refuse(Tr("Close with stop order only can close one symbol a time"));
        return;
    }
    const std::unique_ptr<TtolvOrder> order = GenOrderByGridRow(rows.front());
    if (!order || order->Quantity <= 0)
        return;
    if (const TPortfolioClass *portfolio = Portfolio())
        if (const TPositionDataClass *position = portfolio->getPosData(order->Symbol)) {
            const int side = order->Side == 1 ? 0 : 1;
            const int held = side == 0 ? position->LongQty : position->ShortQty;
            if (TPositionCloseOrders::AvailCloseQty(TTOLVOrderBaseList::GetInstance(), position, m_account, side) != held)
                WarnOutstanding(*order);
        }
    if (ViewGone())
        return;
    TRv7MainControl::GetInstance()->ExecuteFunction(m_sender, QStringLiteral("QTXEntry"),
                                                    EntryParams(*order, closeMode));
}

void TPositionCloseActions::ClosePositionOfSymbol()
{
    if (MemberRefused())
        return;
    const std::vector<int> rows = m_grid.SelectedRows();
    if (rows.empty())
        return;
    if (rows.size() > 1) {
        Refuse(Tr("Close holding position of a symbol only can close one symbol a time"));
        return;
    }
    if (!m_grid.HasColumn(kPositionCloseActionsLongShort)) {
        Refuse(Tr("Miss column %1, can not identify position").arg(kPositionCloseActionsLongShort));
        return;
    }
    // Everything needed from the grid is read before the question, since the grid may be gone by
    // the time it is answered.
    const int row = rows.front();
    if (row < 1)
        return;
    const QString symbol = m_grid.CellText(row, kPositionCloseActionsSymbol).trimmed();
    // The question names the side as the row shows it; the close takes it
    // from the row's data.
    const QString shownSide = m_grid.CellText(row, kPositionCloseActionsLongShort).trimmed();
    const QString lsText = m_grid.SideKeyword(row);
    if (symbol.isEmpty())
        return;
    // The order of the two tests matters: ViewGone has to be asked after the box has closed.
    if (!Asked("Close Position",
               Tr("Are you sure to close all %1 position of this product(%2)?").arg(shownSide, symbol))
        || ViewGone())
        return;
    const TPortfolioClass *portfolio = Portfolio();
    if (!portfolio)
        return;
    LogDump(QStringLiteral("Position View: Close Button position [%1,%2,%3].").arg(m_account, symbol, lsText));
    // An empty keyword, which a net row gives, becomes 2, as does any other text.
    const int side = lsText == QLatin1String("Long") ? 0 : lsText == QLatin1String("Short") ? 1 : 2;
    if (TOrderActionControl *control = TOrderActionControl::GetInstance())
        control->CloseSpecifyHoldingPosition(m_sender, m_account, side, symbol);
}

void TPositionCloseActions::CloseAllPosition()
{
    if (MemberRefused())
        return;
    if (!Asked("Close All Warning !", Tr("Do you want to Close all?")) || ViewGone())
        return;
    const TPortfolioClass *portfolio = Portfolio();
    if (!portfolio)
        return;
    QStringList symbols;
    QString text;
    // The portfolio is walked after the question, so this covers the positions held when the user
    // answered, whether or not the grid has them selected.
    for (int i = 0; i < portfolio->Positions.Count(); ++i) {
        const TPositionDataClass *position = portfolio->Positions.GetByIndex(i);
        // Either side holding at least 1 is enough, and a symbol is listed once even if several
        // positions carry it.
        if (!position || (position->LongQty < 1 && position->ShortQty < 1) || symbols.contains(position->Symbol))
            continue;
        if (!TPositionCloseOrders::IsClosableProduct(ItemOf(position->Symbol)))
            continue;
        symbols << position->Symbol;
        text += QLatin1Char(',') + position->Symbol;
    }
    if (symbols.isEmpty())
        return;
    LogDump(QStringLiteral("Position View: Close All position [%1%2].").arg(m_account, text));
    if (TOrderActionControl *control = TOrderActionControl::GetInstance())
        control->CloseAccountHoldingPosition(m_sender, m_account, symbols);
}

void TPositionCloseActions::CancelNonCompOrder()
{
    if (!Asked("Cancel All Orders", Tr("Do you want to cancel all orders of this account?")) || ViewGone())
        return;
    if (TOrderActionControl *control = TOrderActionControl::GetInstance())
        control->CancelAccountOrders(m_sender, m_account);
}

void TPositionCloseActions::GridDoubleClicked(int row)
{
    if (Portfolio() && m_grid.HasColumn(kPositionCloseActionsSymbol) && m_hooks.CopyOrder)
        if (const std::unique_ptr<TtolvOrder> order = GenOrderByGridRow(row)) {
            if (const TsubItem *item = ItemOf(order->Symbol)) {
                bool ok = false;
                const double nominal = item->getValue(3).trimmed().toDouble(&ok);
                if (ok && std::isfinite(nominal))
                    order->Price = nominal;
            }
            m_hooks.CopyOrder(order.get());
        }
    FClosePositionClick();
}
