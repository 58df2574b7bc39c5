// The order book view's cells, colours, fonts and hints. The texts come
// from TOrderBookCells when the grid draws a cell; what changes later (a
// price item's data, account and user names, a currency ratio, the colour
// scheme) repaints only the rows it concerns.
#include "Source/Views/Orders/TOrderBookFlyTreeView.h"
#include "Source/Views/Orders/TOrderBookViewSettings.h"

#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Prices/TFormatter.h"
#include "Source/Core/Prices/TOrderStatData.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Records/TtolvTrade.h"
#include "Source/Links/orderITS.h"
#include "Source/Orders/TTOLVOrderBaseList.h"
#include "Source/Views/Orders/TOrderBookCellDelegate.h"
#include "Source/WorkModes/TAccountGroupLink.h"
#include "Source/WorkModes/TRv7QTXAccountModel.h"
#include "Source/Views/Orders/TOrderBookCells.h"
#include "Source/Views/Orders/TOrderBookGridModel.h"
#include "platform/FontSeam.h"
#include "tolvlib/TAttrObject.h"
#include "tolvlib/TsubItem.h"
#include "ui_TOrderBookFlyTreeView.h"
#include "Source/Views/Orders/TOrderBookGrid.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTimer>

namespace {

QString ClientApp(const char *key)
{
    return TOrderBookViewSettings::ClientAppValue(key);
}

// The callers here test the result for null and then leave colours and options as they are.
TUserConfigMgr *Config()
{
    return TUserConfigMgr::GetInstance();
}

// Names the config section that the colour keys are read from. Without a config it is empty, and
// updateColor(scheme) returns at once on an empty name.
QString ColorScheme()
{
    TUserConfigMgr *config = Config();
    return config ? config->GetStrValue(QStringLiteral("Preference"), QStringLiteral("Color")) : QString();
}

// Sets the role for the active, inactive and disabled states alike, because setColor without a
// colour group covers them all. Any separate disabled look on the same widget is therefore lost
// and has to be made again afterwards, see ShowBookBoxesDisabled.
void Paint(QWidget *widget, QPalette::ColorRole role, platform::TColor color)
{
    if (!widget)
        return;
    QPalette palette = widget->palette();
    palette.setColor(role, platform::ToQColor(color, palette));
    widget->setPalette(palette);
    // A child widget does not fill its own background by default, so without this the new Window
    // colour might not show.
    if (role == QPalette::Window)
        widget->setAutoFillBackground(true);
}

// Bit 29 of OrderFlags2. ParentRepaintDue tests it to tell which orders can affect a parent's row.
constexpr qint32 kWorkChild = 0x20000000;

} // namespace

// Expects ui, m_model and m_popup to exist already. The cells are made first because the
// registrations below depend on their QTX flag. RemoveCellChannels is the counterpart that takes
// the registrations back.
void TOrderBookFlyTreeView::InitCells()
{
    m_cells = std::make_unique<TOrderBookCells>(this);
    m_cells->OnSymbolReceived = [this](TsubItem *item) { OnSymbolReceived(item); };
    m_cells->OnBoardLot = [this](TsubItem *item) { UpdateOrderStaticData(item); };
    // Lets the cells reach an order by its number through the view's rows. The result is null when
    // the order has no row or the row's record is not an order, so the cells must allow for that.
    m_cells->RowOrder = [this](const QString &orderNo) -> TtolvOrder * {
        TOrderBookNode *row = FindOrderNode(orderNo);
        return row ? dynamic_cast<TtolvOrder *>(row->Record) : nullptr;
    };
    // The model asks for the colour through this callback, so a changed colour or option takes
    // effect with a repaint and nothing is stored per row.
    m_model->SetRowColor([this](const TOrderBookNode *row) { return RowBackground(row); });
    // In AE-Mode account names come later: the view keeps the accounts it
    // waits on.
    if (Rv7ConnectionMode() == cmAEMode) {
        // The list is created only when there is none, since emplace() would throw away the codes
        // already waiting. As long as there is no list, AccountQueryEnd returns at once.
        if (!PendingAcctNameList)
            PendingAcctNameList.emplace();
        // This pointer, like the other model pointers below, is kept in a member so that
        // RemoveCellChannels unregisters from the same object. A null member means there is
        // nothing to unregister.
        m_accountModel = TAccountModel::GetInstance();
        if (m_accountModel)
            m_accountModel->RegisterChannelizedCallback(
                QStringLiteral("CID_CUSTOMQUERYEND"), [this](void *, void *) { AccountQueryEnd(); }, this, this);
        if (m_cells->QTX) {
            if (m_accountModel)
                m_accountModel->RegisterChannelizedCallback(
                    QStringLiteral("CID_QUERYBANKLISTEND"), [this](void *, void *) { AcctBankListUpdate(); }, this, this);
            m_groupModel = TRv7QTXAccountModel::GetInstance();
            if (m_groupModel)
                m_groupModel->RegisterChannelizedCallback(
                    TAccountGroupLink::NewAccountChannel, this,
                    [this](void *data, void *) { NewAccountAdd(static_cast<TAccount *>(data)); });
            // The order list drops a user's orders when the user leaves the
            // watched list: the view lets go of them and filters again.
            m_orderList = TTOLVOrderBaseList::GetInstance();
            if (m_orderList)
                m_orderList->RegisterChannelizedCallback(
                    QStringLiteral("CID_REFRESHORDERLIST"), [this](void *, void *) { RefreshOrderList(); }, this, this);
            m_its = orderITS::GetInstance();
            if (m_its)
                m_its->RegisterChannelizedCallback(
                    QStringLiteral("CID_USERPROFILEBACK"),
                    [this](void *data, void *) { NewUserAdd(static_cast<TUserProfile *>(data)); }, this, this);
        }
    }
    // Only the first letter counts, in either case: "Y", "yes" and "Yes" switch the option on,
    // while an empty value or anything else leaves it off.
    if (TUserConfigMgr *config = Config())
        ChildOrderBGColor = config->GetStrValue(QStringLiteral("Preference"), QStringLiteral("ChildOrderBGColor"))
                                .startsWith(u'Y', Qt::CaseInsensitive);
    // TradeDetail switches the hints on. TradeDetailShowBy may name the one column key they appear
    // for; when it is empty, they appear for every column.
    TradeDetail = ClientApp("tradedetail").startsWith(u'Y', Qt::CaseInsensitive);
    TradeDetailShowBy = ClientApp("TradeDetailShowBy").trimmed();
    // Neither timer is single-shot. The show timer ticks each second until ActivateHint stops it,
    // which lets a hint wait until the mouse reaches the right column. The hide timer closes the
    // hint after ten seconds, and HideHint stops it.
    m_hintShow = new QTimer(this);
    m_hintShow->setObjectName(QStringLiteral("HintShowTimer"));
    m_hintShow->setInterval(1000);
    connect(m_hintShow, &QTimer::timeout, this, &TOrderBookFlyTreeView::ActivateHint);
    m_hintHide = new QTimer(this);
    m_hintHide->setObjectName(QStringLiteral("HintHideTimer"));
    m_hintHide->setInterval(10000);
    connect(m_hintHide, &QTimer::timeout, this, &TOrderBookFlyTreeView::HideHint);
    // The ToolTip flag makes the label a window of its own that can reach beyond the view, while
    // the view still owns and deletes it. Plain text keeps characters such as "<" in the hint from
    // being read as markup.
    m_hintWindow = new QLabel(this, Qt::ToolTip);
    m_hintWindow->setObjectName(QStringLiteral("HintWindow"));
    m_hintWindow->setTextFormat(Qt::PlainText);
    m_hintWindow->setWordWrap(true);
    m_hintWindow->hide();
    if (QAction *font = m_popup->findChild<QAction *>(QStringLiteral("Font1")))
        connect(font, &QAction::triggered, this, &TOrderBookFlyTreeView::Font1Click);
    // The titles offer the same menu; "Font" then picks the title font.
    QHeaderView *header = ui->OrderGrid->header();
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    // popup() returns before a menu item is chosen, so the flag has to outlast this handler.
    // Font1Click reads it when "Font" is triggered.
    connect(header, &QWidget::customContextMenuRequested, this, [this, header](const QPoint &at) {
        PopupOverTitle = true;
        m_popup->popup(header->mapToGlobal(at));
    });
    // Clears what a menu opened over the titles left behind; otherwise "Font" chosen over the grid
    // would go on changing the title font.
    connect(ui->OrderGrid, &QWidget::customContextMenuRequested, this, [this] { PopupOverTitle = false; });
    InitializeColor();
}

// The registered callbacks capture this view, so they must be removed before it is destroyed. The
// pointers are cleared at the end, which makes a second call do nothing.
void TOrderBookFlyTreeView::RemoveCellChannels()
{
    // Both channels are removed here although the bank list channel is registered only when the
    // cells' QTX flag is set.
    if (m_accountModel) {
        m_accountModel->RemoveChannelizedCallback(QStringLiteral("CID_CUSTOMQUERYEND"), this);
        m_accountModel->RemoveChannelizedCallback(QStringLiteral("CID_QUERYBANKLISTEND"), this);
    }
    if (m_groupModel)
        m_groupModel->RemoveChannelizedCallback(TAccountGroupLink::NewAccountChannel, this);
    if (m_its)
        m_its->RemoveChannelizedCallback(QStringLiteral("CID_USERPROFILEBACK"), this);
    if (m_orderList)
        m_orderList->RemoveChannelizedCallback(QStringLiteral("CID_REFRESHORDERLIST"), this);
    m_orderList = nullptr;
    m_accountModel = nullptr;
    m_groupModel = nullptr;
    m_its = nullptr;
}

// --- rows of one kind

template <class F>
void TOrderBookFlyTreeView::ForOrderRows(F &&each)
{
    // Rows whose record is not an order are passed over, so the callback gets a valid order each
    // time. as_const keeps the loop from detaching a shared Qt container. The callback must not
    // add to or remove from OrderNodeList, because the loop is still walking it.
    for (TOrderBookNode *row : std::as_const(OrderNodeList))
        if (auto *order = dynamic_cast<TtolvOrder *>(row->Record))
            each(row, order);
}

void TOrderBookFlyTreeView::RepaintOrderRow(const QString &orderNo)
{
    if (TOrderBookNode *row = FindOrderNode(orderNo))
        m_model->NodeChanged(row);
}

// The child's BasketID is looked up as an order number, which is how it leads to the parent's row.
// The parent then goes through displaydata, unlike RepaintOrderRow, which only reports the row as
// changed to the model.
void TOrderBookFlyTreeView::RepaintParentOrder(TtolvOrder *order)
{
    if (!order)
        return;
    TOrderBookNode *row = FindOrderNode(order->BasketID);
    if (!row)
        return;
    // Counts parent rows found, before it is known whether the row's record is an order.
    ++ParentRepaints;
    if (auto *parent = dynamic_cast<TtolvOrder *>(row->Record))
        displaydata(parent, row);
}

// Compares the order with what the two sets remember of it and asks for a parent repaint only on a
// change. When Status goes from 2 to 5, the number enters InacChildList and repaintParent becomes
// true; a second update with 5 changes nothing; going back to 2 removes the number and asks again.
// The flag is only ever raised here, so a true value passed in by the caller survives.
void TOrderBookFlyTreeView::processWorkChildOrder(TtolvOrder *order, bool &repaintParent)
{
    const QString &no = order->TolvOrderNo;
    const bool inac = order->Status == 5;
    if (InacChildList.contains(no) != inac) {
        if (inac)
            InacChildList.insert(no);
        else
            InacChildList.remove(no);
        repaintParent = true;
    }
    const bool unmanaged = order->ProgressFlags == 4;
    if (UnmanageChildList.contains(no) != unmanaged) {
        if (unmanaged)
            UnmanageChildList.insert(no);
        else
            UnmanageChildList.remove(no);
        repaintParent = true;
    }
}

// Decides whether an update to one record also makes the row of the parent order out of date.
// Orders are judged by their own flags, exchange orders by the order row above them, and trades do
// not count.
bool TOrderBookFlyTreeView::ParentRepaintDue(TPublishedRecord *record, TOrderBookNode *row)
{
    bool due = false;
    // The remark matters only if its mode is not -1 and the column is on show. With the column
    // hidden, an exchange order never causes a parent repaint.
    const bool remarks = m_cells->ExchRemarkMode != -1 && getColumnIndex(QStringLiteral("REMARKS(S)")) >= 0;
    if (auto *order = dynamic_cast<TtolvOrder *>(record)) {
        if (!(order->OrderFlags2 & kWorkChild) || m_cells->QTX)
            return false;
        if (remarks || getColumnIndex(QStringLiteral("AVAILABLE_QTY")) >= 0)
            due = true;
        // Called even when due is already true, because the call also keeps the two child sets
        // current. Skipping it would leave them stale and make a later comparison report a false
        // change or miss a real one.
        processWorkChildOrder(order, due);
        return due;
    }
    if (dynamic_cast<TtolvTrade *>(record) || !remarks)
        return false;
    // An exchange order of a work child: the parent gathers its remark.
    TOrderBookNode *orderRow = row ? row->Parent : nullptr;
    auto *child = orderRow ? dynamic_cast<TtolvOrder *>(orderRow->Record) : nullptr;
    return child && (child->OrderFlags2 & kWorkChild);
}

// --- company-trade cells

void TOrderBookFlyTreeView::displayCMD(TtolvOrder *order)
{
    // An order without a row is ignored. The texts are written into the row itself, so there is
    // nowhere to keep them before the row exists.
    TOrderBookNode *row = order ? FindOrderNode(order) : nullptr;
    if (!row)
        return;
    // The table starts at code -1, so the index is the code plus one: -1 gives "Reje", 0 an empty
    // text, 3 "Comp" and 7 "Conf". A code outside -1 to 7 gives "Unkn". A new code needs both a
    // new entry and a wider range check.
    static const char *const kTexts[] = {"Reje", "", "Pend", "Part", "Comp", "Canc", "Inac", "Unkn", "Conf"};
    const int code = order->CMPTradeStatus;
    QString status = (code >= -1 && code <= 7) ? QString::fromLatin1(kTexts[code + 1]) : QStringLiteral("Unkn");
    if (!status.isEmpty())
        status = QCoreApplication::translate("TOrderBookFlyTreeView", status.toLatin1().constData());
    // Stores the text in the row's own Cells under the column key, and only for columns that are
    // present. The "** " prefix is added to each of them, so status code 0 leaves just the stars
    // in STATUS.
    const auto put = [&](const char *key, const QString &text) {
        if (getColumnIndex(QString::fromLatin1(key)) >= 0)
            row->Cells.insert(QString::fromLatin1(key), QStringLiteral("** ") + text);
    };
    put("STATUS", status);
    put("FILL_QTY", QString::number(order->CMPTradeQty));
    put("FILL_PRICE", QString::number(order->CMPTradeAvgPrice));
    // While the view is held the model is not told of a change at once; the row is only passed to
    // NodeTouched.
    if (IsHeld())
        TOrderBookGridModel::NodeTouched(row);
    else
        m_model->NodeChanged(row);
}

void TOrderBookFlyTreeView::proccessCMDUpdate(TtolvOrder *order)
{
    displayCMD(order);
}

void TOrderBookFlyTreeView::displayCmpOrders(const TOrderList &orders)
{
    for (TtolvOrder *order : orders)
        displayCMD(order);
}

// --- cells that change later

void TOrderBookFlyTreeView::OnSymbolReceived(TsubItem *item)
{
    if (!item)
        return;
    // With the QTX flag set, a symbol's arrival repaints rows for its name only, not for price or
    // queue quantity.
    if (!m_cells->QTX) {
        RefreshPriceBySymbolItem(item);
        RefreshQueueQtyBySymbolItem(item);
    }
    RefreshSymbolName(item);
}

void TOrderBookFlyTreeView::RefreshPriceBySymbolItem(TsubItem *item)
{
    // toInt() gives 0 for an empty or unreadable text as well, so an item with neither field
    // filled repaints nothing.
    if (item->getValue(1500).trimmed().toInt() == 0 && item->getValue(1504).trimmed().toInt() == 0)
        return;
    const QString &symbol = item->Key();
    // A std::function, because the lambda has to call itself. It walks down from an order row to
    // everything below it, but skips a Group child together with all that hangs under that group.
    std::function<void(TOrderBookNode *)> repaint = [&](TOrderBookNode *row) {
        m_model->NodeChanged(row);
        for (auto &child : row->Children)
            if (child->Kind != TOrderBookNode::Group)
                repaint(child.get());
    };
    ForOrderRows([&](TOrderBookNode *row, TtolvOrder *order) {
        if (order->Symbol != symbol)
            return;
        // For a work parent only its own row is reported; the rows beneath it are not walked from
        // here.
        if (TOrderBookCells::isWorkParentOrder(order))
            m_model->NodeChanged(row);
        else
            repaint(row);
    });
}

void TOrderBookFlyTreeView::RefreshQueueQtyBySymbolItem(TsubItem *item)
{
    // Only symbol keys containing "/" matter, and only while the queue column is on show. All
    // exchange rows are then repainted, without matching them to the symbol.
    if (!item->Key().contains(u'/') || getColumnIndex(QStringLiteral("QUEU_QTY")) < 0)
        return;
    for (TOrderBookNode *row : std::as_const(ExchNodeList))
        m_model->NodeChanged(row);
}

void TOrderBookFlyTreeView::RefreshSymbolName(TsubItem *item)
{
    // An item that holds no data yet could not improve the name on show, so its rows are left
    // alone.
    if (!TOrderBookCells::HoldsData(item))
        return;
    const bool name = getColumnIndex(QStringLiteral("SYMBOL_NAME")) >= 0;
    const bool remark = getColumnIndex(QStringLiteral("REMARKS(S)")) >= 0;
    if (!name && !remark)
        return;
    ForOrderRows([&](TOrderBookNode *row, TtolvOrder *order) {
        if (order->Symbol == item->Key())
            m_model->NodeChanged(row);
    });
}

void TOrderBookFlyTreeView::UpdateOrderStaticData(TsubItem *item)
{
    if (!item)
        return;
    // These three columns are the only ones this update repaints for. If none is on show, the walk
    // over the order rows is saved.
    const bool shown = getColumnIndex(QStringLiteral("BOARD_LOT")) >= 0 || getColumnIndex(QStringLiteral("DR")) >= 0 ||
                       getColumnIndex(QStringLiteral("CR")) >= 0;
    if (!shown)
        return;
    ForOrderRows([&](TOrderBookNode *row, TtolvOrder *order) {
        if (order->Symbol == item->Key())
            m_model->NodeChanged(row);
    });
}

void TOrderBookFlyTreeView::UpdateDRCR(TOrderStatData *statistics)
{
    if (!statistics || (getColumnIndex(QStringLiteral("DR")) < 0 && getColumnIndex(QStringLiteral("CR")) < 0))
        return;
    // Matches on currency alone, so one statistics update repaints the orders of every account in
    // that currency.
    ForOrderRows([&](TOrderBookNode *row, TtolvOrder *order) {
        if (order->Currency == statistics->Currency)
            m_model->NodeChanged(row);
    });
}

void TOrderBookFlyTreeView::UpdateDRCR(const TAttrObject *account)
{
    if (!account || (getColumnIndex(QStringLiteral("DR")) < 0 && getColumnIndex(QStringLiteral("CR")) < 0))
        return;
    // Value 10 of the object is compared with the Account of each order, so it has to carry the
    // same account code.
    const QString key = account->getValue(10);
    ForOrderRows([&](TOrderBookNode *row, TtolvOrder *order) {
        if (order->Account == key)
            m_model->NodeChanged(row);
    });
}

// Goes through the account codes whose names were missing, and for each one that can now be
// resolved updates the group captions and order rows. Codes still unknown stay in the list for the
// next query end.
void TOrderBookFlyTreeView::AccountQueryEnd()
{
    if (!PendingAcctNameList)
        return;
    TAccountModel *model = TAccountModel::GetInstance();
    QStringList &pending = *PendingAcctNameList;
    bool changed = false;
    // The index moves on only when an entry stays, because a removal brings the next entry to the
    // same place. With "", "A1", "B2" and only B2 known, the empty entry goes, A1 stays and the
    // index becomes 1, then B2 goes, leaving "A1".
    for (qsizetype i = 0; i < pending.size();) {
        // A copy, not a reference: the entry is removed from the list below while the code is
        // still needed for the captions and rows.
        const QString code = pending.at(i);
        TAccount *account = model && !code.isEmpty() ? model->GetAccountInfo(code) : nullptr;
        if (code.isEmpty()) {
            pending.removeAt(i);
            continue;
        }
        // An account that is found but is not an own account keeps waiting too, just like an
        // unknown one.
        if (!account || !account->IsOwnAccount()) {
            ++i;
            continue;
        }
        pending.removeAt(i);
        // Second-level group keys begin with the account code and a comma. Matching with the comma
        // keeps code "A1" from also catching a key such as "A10,...".
        for (auto it = GroupNodeList2.cbegin(); it != GroupNodeList2.cend(); ++it)
            if (it.key().startsWith(code + u',')) {
                it.value()->OwnText = u'#' + code + u' ' + account->DisplayAcctName;
                m_model->NodeChanged(it.value());
                changed = true;
            }
        if (getColumnIndex(QStringLiteral("ACCOUNT_NAME")) >= 0)
            ForOrderRows([&](TOrderBookNode *row, TtolvOrder *order) {
                if (order->Account == code) {
                    m_model->NodeChanged(row);
                    changed = true;
                }
            });
    }
    if (!changed)
        return;
    // Limits how often a full refresh runs. If the last one was too recent, NeedRefresh only notes
    // that one is due, so several query ends in quick succession do not each start their own.
    if (Clock() - LastRefreshTime > 1.1574e-5)
        Refresh();
    else
        NeedRefresh = true;
}

void TOrderBookFlyTreeView::AcctBankListUpdate()
{
    if (getColumnIndex(QStringLiteral("Bank")) < 0)
        return;
    ForOrderRows([&](TOrderBookNode *row, TtolvOrder *order) {
        // Orders without a bank account have no bank text that the new list could change.
        if (!order->BankAcctId.isEmpty())
            m_model->NodeChanged(row);
    });
}

void TOrderBookFlyTreeView::NewAccountAdd(TAccount *account)
{
    // removeAll returns the number of entries removed, so 0 means that no cell was waiting for
    // this account. The entry is taken out before the column test, so it does not linger while the
    // column is hidden.
    if (!account || !m_cells->PendingAcctList.removeAll(account->AcctId))
        return;
    if (getColumnIndex(QStringLiteral("ACCOUNT_NAME")) < 0)
        return;
    ForOrderRows([&](TOrderBookNode *row, TtolvOrder *order) {
        if (order->Account == account->AcctId)
            m_model->NodeChanged(row);
    });
}

void TOrderBookFlyTreeView::NewUserAdd(TUserProfile *profile)
{
    // As in NewAccountAdd, a profile nobody waits for ends the call here, and a match leaves the
    // list even when the column is hidden.
    if (!profile || !m_cells->PendingUserList.removeAll(profile->UserId))
        return;
    if (getColumnIndex(QStringLiteral("ACCOUNT_NAME")) < 0)
        return;
    TAccountModel *model = TAccountModel::GetInstance();
    // Orders carry no user directly here, so each one is traced through its account to that
    // account's UserId. Accounts of type 0 are left out, as are orders whose account is not known.
    ForOrderRows([&](TOrderBookNode *row, TtolvOrder *order) {
        TAccount *account = model ? model->GetAccountInfo(order->Account) : nullptr;
        if (account && account->AcctType != 0 && account->UserId == profile->UserId)
            m_model->NodeChanged(row);
    });
}

// Works out names and group captions anew and repaints only those whose text really differs from
// what was drawn before.
void TOrderBookFlyTreeView::UpdateEncoding()
{
    const bool shown = getColumnIndex(QStringLiteral("ACCOUNT_NAME")) >= 0;
    // Must be matched by EndUpdate at the end. The return statements in between leave only the
    // lambdas, not this method; an early return added to the method itself would break the pair.
    BeginUpdate();
    if (shown)
        ForOrderRows([&](TOrderBookNode *row, TtolvOrder *order) {
            // Only names that have been drawn are remembered. A row without an entry has no old
            // text to compare, so it is skipped.
            const auto drawn = m_cells->DrawnAccountNames.constFind(order->TolvOrderNo);
            if (drawn == m_cells->DrawnAccountNames.cend())
                return;
            const QString now = m_cells->Text(order, QStringLiteral("RAccount_Name"));
            // The new text replaces the remembered one, so the next call compares against what is
            // now shown. The iterator is not used after the insert, which may invalidate it.
            if (now != *drawn) {
                m_cells->DrawnAccountNames.insert(order->TolvOrderNo, now);
                m_model->NodeChanged(row);
            }
        });
    if (ViewType == vTree) {
        const auto recaption = [&](const QHash<QString, TOrderBookNode *> &groups, const QString &field) {
            for (TOrderBookNode *group : groups) {
                TtolvOrder *order = nullptr;
                // Searches depth first for any order below the group: each child's own record is
                // tested before its children. One order is enough, since the caption is built from
                // the grouping field that the group's orders share.
                std::function<TtolvOrder *(TOrderBookNode *)> first = [&](TOrderBookNode *node) -> TtolvOrder * {
                    for (auto &child : node->Children) {
                        if (auto *found = dynamic_cast<TtolvOrder *>(child->Record))
                            return found;
                        if (TtolvOrder *below = first(child.get()))
                            return below;
                    }
                    return nullptr;
                };
                order = first(group);
                // A group with no order beneath it keeps its caption, as there is nothing to build
                // one from.
                if (!order)
                    continue;
                const QString caption = getRowTag(order, field);
                if (caption != group->OwnText) {
                    group->OwnText = caption;
                    m_model->NodeChanged(group);
                }
            }
        };
        recaption(GroupNodeList1, m_group1);
        recaption(GroupNodeList2, m_group2);
    }
    EndUpdate();
}

void TOrderBookFlyTreeView::SetFUpdateExchRemark(const QString &setting)
{
    m_cells->SetFUpdateExchRemark(setting);
}

// --- colours

void TOrderBookFlyTreeView::InitializeColor()
{
    // The base view goes first, so that the settings below have the last word on widgets both of
    // them touch.
    TOrderBookBaseView::InitializeColor();
    TUserConfigMgr *config = Config();
    if (!config)
        return;
    const QString scheme = ColorScheme();
    const QString fontScheme = config->GetStrValue(QStringLiteral("Preference"), QStringLiteral("FontStyle"));
    const auto color = [&](const char *key) { return config->GetColorValue(scheme, QString::fromLatin1(key)); };
    // A value that is negative as a signed number is not taken as the title colour if
    // coOrdFixedColor holds something; that key then supplies the colour.
    platform::TColor titleBack = color("TitleBackColor");
    if (qint32(titleBack) < 0 && !config->GetStrValue(scheme, QStringLiteral("coOrdFixedColor")).trimmed().isEmpty())
        titleBack = platform::TColor(config->GetIntValue(scheme, QStringLiteral("coOrdFixedColor")));
    // Kept in a member because updateColor(scheme) paints the header with it again later.
    TitleBack = titleBack;
    // A key the scheme does not hold leaves that colour as it was.
    const auto has = [&](const char *key) {
        return !config->GetStrValue(scheme, QString::fromLatin1(key)).trimmed().isEmpty();
    };
    const auto paint = [&](QWidget *widget, QPalette::ColorRole role, const char *key) {
        if (has(key))
            Paint(widget, role, color(key));
    };
    // Fonts come from a section of their own, named by FontStyle. A font without a family counts
    // as not configured, and the present title font stays.
    const QFont title = config->GetFontValue(fontScheme, QStringLiteral("TitleFont"));
    if (!title.family().isEmpty())
        m_titleFont = title;
    if (has("TitleFontColor"))
        m_titleFontColor = color("TitleFontColor");
    for (QWidget *panel : {static_cast<QWidget *>(this), static_cast<QWidget *>(ui->Panel1),
                           static_cast<QWidget *>(ui->Panel2), static_cast<QWidget *>(ui->Panel5)})
        paint(panel, QPalette::Window, "BackColor");
    TOrderBookGrid *grid = ui->OrderGrid;
    paint(grid, QPalette::Base, "GridBackColor");
    paint(grid, QPalette::Text, "DataColor");
    QHeaderView *header = grid->header();
    if (has("TitleBackColor")) {
        Paint(header, QPalette::Button, titleBack);
        Paint(header, QPalette::Window, titleBack);
    }
    paint(header, QPalette::ButtonText, "TitleFontColor");
    paint(ui->FilterFieldValue, QPalette::Text, "DataColor");
    for (QWidget *button : {static_cast<QWidget *>(ui->GoFilterBtn), static_cast<QWidget *>(ui->MoreBtn),
                            static_cast<QWidget *>(ui->btnSTAT)}) {
        paint(button, QPalette::ButtonText, "ButtonFontColor");
        paint(button, QPalette::Button, "ButtonBackColor");
    }
    for (QLabel *text : {ui->lbComp, ui->lbCanc, ui->lbPart, ui->lbQueu, ui->lbReje, ui->lbInac, ui->lbPend, ui->lbPCXL,
                         ui->lbConf, ui->lbFilterText})
        paint(text, QPalette::WindowText, "LabelFontColor");
    ApplyTitleFont();
    // Has to come after the painting above, which sets the disabled state to the same colours as
    // the active one.
    ShowBookBoxesDisabled();
}

void TOrderBookFlyTreeView::ShowBookBoxesDisabled()
{
    if (OrderBookType() <= 0)
        return;
    // The scheme's colours are set for every state, so the disabled look is
    // made here: the text halfway to the panel, the box the panel's colour.
    const QColor panel = ui->Panel1->palette().color(QPalette::Window);
    // Averages each channel in whole numbers: text 0 on a panel of 200 gives 100, and text 255
    // gives 227.
    const auto faded = [&panel](const QColor &text) {
        return QColor((text.red() + panel.red()) / 2, (text.green() + panel.green()) / 2,
                      (text.blue() + panel.blue()) / 2);
    };
    for (QCheckBox *box : {ui->CompBox, ui->InacBox, ui->PendBox, ui->PartBox, ui->RejeBox, ui->CancBox,
                           ui->QueueBox, ui->ConfBox, ui->PCBox}) {
        QPalette palette = box->palette();
        palette.setColor(QPalette::Disabled, QPalette::Base, panel);
        palette.setColor(QPalette::Disabled, QPalette::Button, panel);
        // The faded colour is worked out from the active one, not from the present disabled one.
        // Repeated calls thus give the same result, whereas fading the disabled colour again would
        // bring the text closer to the panel each time.
        for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
            palette.setColor(QPalette::Disabled, role, faded(palette.color(QPalette::Active, role)));
        box->setPalette(palette);
    }
    for (QLabel *label : {ui->lbComp, ui->lbInac, ui->lbPend, ui->lbPart, ui->lbReje, ui->lbCanc, ui->lbQueu,
                          ui->lbConf, ui->lbPCXL}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::Disabled, QPalette::WindowText,
                         faded(palette.color(QPalette::Active, QPalette::WindowText)));
        label->setPalette(palette);
    }
}

void TOrderBookFlyTreeView::updateColor()
{
    const QString scheme = ColorScheme();
    TUserConfigMgr *config = Config();
    // The selection colour is set here, ahead of the overload, so it is read again even when the
    // scheme name is unchanged and the overload returns early.
    if (config && !config->GetStrValue(scheme, QStringLiteral("coSelectedBground")).trimmed().isEmpty()) {
        QPalette palette = ui->OrderGrid->palette();
        palette.setColor(QPalette::Highlight,
                         platform::ToQColor(platform::TColor(config->GetIntValue(scheme, QStringLiteral("coSelectedBground"))),
                                            palette));
        ui->OrderGrid->setPalette(palette);
    }
    updateColor(scheme);
}

void TOrderBookFlyTreeView::updateColor(const QString &scheme)
{
    // Reapplying the scheme already in force is skipped. Changed values under the same scheme name
    // therefore do not get past this point.
    if (scheme.isEmpty() || scheme == m_scheme)
        return;
    // Runs before the keys below, which then override it where the scheme holds them:
    // GridBackColor, for example, gives way to coOrdBkBground.
    InitializeColor();
    m_scheme = scheme;
    ++ColorApplied;
    TUserConfigMgr *config = Config();
    if (!config)
        return;
    const auto integer = [&](const char *key) {
        return platform::TColor(config->GetIntValue(scheme, QString::fromLatin1(key)));
    };
    // RowBackground reads these four colours while drawing and takes 0 to mean that no such colour
    // is set.
    SellRowColor = platform::TColor(integer("coOrdBkSellRowBground"));
    BuyRowColor = platform::TColor(integer("coOrdBkBuyRowBground"));
    CancOrRejeRowColor = platform::TColor(integer("coOrdBkCancOrRejeRowBground"));
    ShortSellRowColor = platform::TColor(integer("coOrdBkShortSellRowBground"));
    // A key the scheme does not hold leaves the colour as it was, rather
    // than painting black.
    const auto paintKey = [&](QWidget *widget, QPalette::ColorRole role, const char *key) {
        if (!config->GetStrValue(scheme, QString::fromLatin1(key)).trimmed().isEmpty())
            Paint(widget, role, integer(key));
    };
    paintKey(ui->Panel5, QPalette::Window, "coBPanelFground");
    TOrderBookGrid *grid = ui->OrderGrid;
    Paint(grid->header(), QPalette::Button, TitleBack);
    paintKey(grid, QPalette::Base, "coOrdBkBground");
    paintKey(grid, QPalette::Text, "coOrdBkFground");
    paintKey(grid, QPalette::HighlightedText, "coOrdSelectedFground");
    for (QWidget *field : {static_cast<QWidget *>(ui->FilterFieldName), static_cast<QWidget *>(ui->FilterFieldValue),
                           static_cast<QWidget *>(ui->FilterFieldState)}) {
        paintKey(field, QPalette::Base, "coEntryInactiveBground");
        paintKey(field, QPalette::Text, "coEntryInactiveFground");
    }
    grid->setFrameShape(QFrame::NoFrame);
    // Comes after coOrdBkFground on purpose of order: both set the grid's text colour, and
    // DataColor wins when the scheme holds both.
    if (!config->GetStrValue(scheme, QStringLiteral("DataColor")).trimmed().isEmpty())
        Paint(grid, QPalette::Text, config->GetColorValue(scheme, QStringLiteral("DataColor")));
    m_cells->SetRowColors(config->GetStrValue(scheme, QStringLiteral("DataColor")));
    SetGridComponentColumn();
    for (QCheckBox *box : {ui->CompBox, ui->PartBox, ui->RejeBox, ui->InacBox, ui->CancBox, ui->ConfBox, ui->PendBox,
                           ui->QueueBox, ui->PCBox, ui->cbMember, ui->cbClient}) {
        if (!config->GetStrValue(scheme, QStringLiteral("coCheckBackColor")).trimmed().isEmpty())
            Paint(box, QPalette::Base, config->GetColorValue(scheme, QStringLiteral("coCheckBackColor")));
        // The palette is fetched after the Base colour was painted, so writing it back keeps that
        // colour. Setting it directly, not through Paint, gives the box the panel's colour without
        // switching on its background filling.
        QPalette palette = box->palette();
        palette.setColor(QPalette::Window, ui->Panel1->palette().color(QPalette::Window));
        box->setPalette(palette);
        if (!config->GetStrValue(scheme, QStringLiteral("coCheckTickColor")).trimmed().isEmpty())
            Paint(box, QPalette::Text, config->GetColorValue(scheme, QStringLiteral("coCheckTickColor")));
    }
    // Painting Base and Text just now also overwrote the disabled state, so the faded look that
    // InitializeColor had made must be made again.
    ShowBookBoxesDisabled();
    // Row colours are asked for only when rows are drawn, so rows already on screen need this to
    // take on the new ones.
    RepaintAll();
}

// Does nothing while the view's column list and the model differ in size, that is, while the
// columns are not yet in step.
void TOrderBookFlyTreeView::SetGridComponentColumn()
{
    // The delegate draws the tick boxes and buttons in the grid's palette:
    // buttons take the scheme's button face and the data colour.
    if (m_currentColumns.size() != m_model->columnCount())
        return;
    TUserConfigMgr *config = Config();
    if (!config)
        return;
    const QString scheme = ColorScheme();
    QPalette palette = ui->OrderGrid->palette();
    const auto set = [&](QPalette::ColorRole role, const char *key) {
        if (!config->GetStrValue(scheme, QString::fromLatin1(key)).trimmed().isEmpty())
            palette.setColor(role, platform::ToQColor(config->GetColorValue(scheme, QString::fromLatin1(key)), palette));
    };
    set(QPalette::Button, "ButtonBackColor");
    set(QPalette::ButtonText, "DataColor");
    ui->OrderGrid->setPalette(palette);
}

// An invalid colour means the row has no background of its own. That is the answer for rows that
// are not orders, for selected rows, and for work children unless ChildOrderBGColor is on.
QColor TOrderBookFlyTreeView::RowBackground(const TOrderBookNode *row) const
{
    auto *order = row ? dynamic_cast<TtolvOrder *>(row->Record) : nullptr;
    if (!order || row->Kind != TOrderBookNode::Order)
        return {};
    if (TOrderBookCells::isWorkChildOrder(order) && !ChildOrderBGColor)
        return {};
    const QModelIndex index = m_model->IndexOf(row);
    // A selected row gets no colour of its own, so that the selection colour is not covered.
    if (ui->OrderGrid->selectionModel() && ui->OrderGrid->selectionModel()->isSelected(index))
        return {};
    platform::TColor color = 0;
    const int status = order->statusNumber();
    // The first match wins: status -1 or 4, then side 0, then side 1. A colour of 0 is skipped, so
    // an order with side 1 and status 4 falls through to SellRowColor when CancOrRejeRowColor is
    // 0.
    if (CancOrRejeRowColor != 0 && (status == -1 || status == 4))
        color = CancOrRejeRowColor;
    else if (BuyRowColor != 0 && order->Side == 0)
        color = BuyRowColor;
    else if (SellRowColor != 0 && order->Side == 1)
        color = SellRowColor;
    // Tested apart from the chain, so it overrides whatever was chosen there. A short sell with
    // status 4 gets ShortSellRowColor, not the colour for status 4, unless ShortSellRowColor is 0.
    if (ShortSellRowColor != 0 && order->Side == 1 && order->ShortSellType != 0)
        color = ShortSellRowColor;
    return color == 0 ? QColor() : platform::ToQColor(color);
}

// --- fonts

void TOrderBookFlyTreeView::setfontsize(int size)
{
    if (size <= 0)
        return;
    // Only the size changes; family and style are carried over from the present data font. A size
    // of 0 or less is refused above, as Qt needs a positive point size.
    QFont font = m_dataFont;
    font.setPointSize(size);
    m_dataFont = font;
    ui->OrderGrid->setFont(font);
    updateFont();
}

void TOrderBookFlyTreeView::updateFont()
{
    ApplyTitleFont();
}

void TOrderBookFlyTreeView::Font1Click()
{
    // Over the title row the title font is chosen, elsewhere the grid font.
    const bool title = PopupOverTitle;
    platform::FontRequest request;
    request.font = title ? m_titleFont : m_dataFont;
    request.caption = QCoreApplication::translate("TOrderBookFlyTreeView", "Font");
    request.parent = this;
    // Nothing changes if the request is not confirmed. Otherwise the chosen font comes back in
    // request.font.
    if (!platform::ShowFontRequest(request))
        return;
    // The title setter also takes a colour; the present one is passed back, since only the font
    // was chosen.
    if (title)
        SetTitleFont(request.font, m_titleFontColor);
    else
        setfont(request.font);
}

// --- hints

void TOrderBookFlyTreeView::ShowOrderHint(const QPoint &at)
{
    if (!TradeDetail)
        return;
    const QModelIndex index = ui->OrderGrid->indexAt(at);
    const QPoint cell(index.column(), index.isValid() ? index.row() : -1);
    const TOrderBookNode *node = TOrderBookGridModel::NodeOf(index);
    // Identifies the cell by column and node, not by row number, because rows under different
    // parents can share a number and rows can move beneath a resting mouse. The mask keeps the
    // hash from being negative, so it cannot equal the -1 that stands for no node.
    const QPoint key(cell.x(), node ? int(qHash(node) & 0x7fffffff) : -1);
    // Entering another cell closes the old hint and arms a new one. Once a hint has been handled,
    // moving within the same cell does not bring it up again.
    if (key != m_hintCell) {
        m_hintCell = key;
        m_hintPending = true;
        HideHint();
    }
    if (m_hintPending) {
        m_hintPos = at;
        // Movement updates the position but does not restart a running timer. The hint may
        // therefore appear while the mouse is still moving, at the last position noted.
        if (!m_hintShow->isActive())
            m_hintShow->start();
    }
}

void TOrderBookFlyTreeView::ActivateHint()
{
    if (!m_hintPending || !TradeDetail)
        return;
    // With a column named, any other column ends the call here with the timer still running and
    // the hint still pending. The test is repeated each second until the mouse is over the right
    // column.
    if (!TradeDetailShowBy.isEmpty()) {
        const QModelIndex index = ui->OrderGrid->indexAt(m_hintPos);
        const QString key = index.isValid() ? m_model->headerData(index.column(), Qt::Horizontal,
                                                                  TOrderBookGridModel::KeyRole)
                                                  .toString()
                                            : QString();
        if (key.compare(TradeDetailShowBy, Qt::CaseInsensitive) != 0)
            return;
    }
    m_hintShow->stop();
    m_hintHide->start();
    // Cleared before the text is fetched, so a row without a hint text is not tried again until
    // the mouse enters another cell.
    m_hintPending = false;
    const QString text = GetHint(m_hintPos);
    if (text.isEmpty())
        return;
    m_hintWindow->setFont(font());
    const QScreen *screen = this->screen();
    const int screenWidth = screen ? screen->geometry().width() : 1024;
    // Measures the text wrapped at the screen's width. The rectangle's height of 0 does not limit
    // the result, which grows with the number of lines.
    const QRect measured = QFontMetrics(font()).boundingRect(QRect(0, 0, screenWidth, 0),
                                                            Qt::TextWordWrap, text.trimmed());
    m_hintWindow->setText(text.trimmed());
    QPalette palette = m_hintWindow->palette();
    palette.setColor(QPalette::Window, QApplication::palette().color(QPalette::ToolTipBase));
    m_hintWindow->setPalette(palette);
    m_hintWindow->setAutoFillBackground(true);
    // Leaves a small margin around the text: a measured 200 by 30 becomes 206 by 32.
    m_hintWindow->resize(measured.width() + 6, measured.height() + 2);
    // The position is relative to the viewport, as indexAt expects, so it is the viewport that
    // must map it to the screen.
    m_hintWindow->move(ui->OrderGrid->viewport()->mapToGlobal(m_hintPos));
    m_hintWindow->show();
}

void TOrderBookFlyTreeView::HideHint()
{
    // Stopping the timer matters even when no hint is visible: an old countdown left running could
    // close the next hint too early.
    m_hintHide->stop();
    if (m_hintWindow->isVisible())
        m_hintWindow->hide();
}

// Gives an empty text for empty space and for rows whose record is not an order, such as trades;
// ActivateHint then shows no window.
QString TOrderBookFlyTreeView::GetHint(const QPoint &at)
{
    const TOrderBookNode *node = TOrderBookGridModel::NodeOf(ui->OrderGrid->indexAt(at));
    auto *order = node ? dynamic_cast<TtolvOrder *>(node->Record) : nullptr;
    if (!order)
        return {};
    return TOrderBookCells::GetAllTradeSta(order, *Formatter(), m_cells->PricePrecision);
}
