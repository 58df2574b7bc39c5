/*
 * Gathers errors, broadcasts, announcements and position changes and passes them on as alerts. The
 * constructor only listens to the position and order stores; the client's error events and the
 * broadcast items are connected when the Subscribe methods are called. Order errors go out as
 * published records while ErrorAlertOn is set, and general errors become a message box or go to
 * OnGeneralMessage. The subscribed items are remembered so that the destructor can take this
 * object's handlers off them.
 */
#include "Source/WorkModes/TiAlertControl.h"

#include "Source/Core/Accounts/TPortfolioClass.h"
#include "Source/Core/Accounts/TPortfolioList.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/WorkModes/DataModel/TQTXPortfolioList.h"
#include "Source/Core/Text/Rv7ErrorTexts.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Links/orderITS.h"
#include "Source/Orders/TTOLVOrderBaseList.h"
#include "tolvlib/TAttrObject.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubList.h"
#include "tolvlib/TsubMgr.h"

TAlertControl *TiAlertControl::Self()
{
    return this;
}

// ITS may still be null after the fall-back to the installed client, so each method that uses it
// checks first.
TiAlertControl::TiAlertControl(orderITS *its) : ITS(its ? its : orderITS::GetInstance())
{
    ErrorAlertOn = true;
    const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    // Positions are followed only in AE-Mode and only for a session with this entitlement.
    // m_listensToPositions records that the listener was really added, which is what the
    // destructor goes by.
    if (TRv7ApplicationProfile::GetInstance()->ConnectionMode == TRv7ApplicationProfile::AEMode && session
        && session->CheckEntitlement(QStringLiteral("ROLE.SYNTHETICMEM"))) {
        if (TPortfolioList *portfolios = TPortfolioList::GetInstance()) {
            portfolios->Listen(TQTXPortfolioList::SelfPositionUpdateChannel, this,
                               [this](TPositionDataClass *position) { SelfPositionUpdate(position); }, this);
            m_listensToPositions = true;
        }
    }
    if (TTOLVOrderBaseList *orders = TTOLVOrderBaseList::GetInstance()) {
        orders->Listen(
            this, TStoreRecordKind::Order,
            [this](const TOrderStoreChange &change) {
                if (change.Order())
                    ReceiveOrder(change.Order());
            },
            this);
        m_listensToOrders = true;
    }
}

TiAlertControl::~TiAlertControl()
{
    // The stores are fetched again instead of being kept as pointers, and are skipped when there
    // is no instance at this point.
    if (m_listensToPositions)
        if (TPortfolioList *portfolios = TPortfolioList::GetInstance())
            portfolios->Remove(TQTXPortfolioList::SelfPositionUpdateChannel, this);
    if (m_listensToOrders)
        if (TTOLVOrderBaseList *orders = TTOLVOrderBaseList::GetInstance())
            orders->StopListening(this);
    if (ITS) {
        ITS->OnOrderError.Clear(this);
        ITS->OnSubOrderError.Clear(this);
        ITS->OnGeneralErr.Clear(this);
    }
    // These stay null until their subscribe method has run and got an item.
    for (TsubItem *item : {m_broadcast, m_reply})
        if (item)
            item->DeleteAllOnData(this);
    if (m_announcement)
        m_announcement->DeleteAllOnData(this);
}

void TiAlertControl::SubscribeError()
{
    if (!ITS)
        return;
    ITS->OnOrderError.Set(this, [this](std::unique_ptr<TtolvOrder> order) { OnReceiveOrderError(std::move(order)); });
    ITS->OnSubOrderError.Set(this,
                             [this](std::unique_ptr<TexchOrder> order) { OnReceiveSubOrderError(std::move(order)); });
    ITS->OnGeneralErr.Set(this, [this](const TAttrObject &message) { OnGeneralErr(message); });
    if (TsubListData *list = ITS->SubscribeList(QStringLiteral("EXCHANGE"))) {
        // A list that has State 1 or already holds entries is handled at once; otherwise the work
        // waits for its completion. Deleting before adding keeps a second SubscribeError from
        // registering the handler twice.
        if (list->State == 1 || list->Count() > 0) {
            OnExchangeListReceived(list);
        } else {
            m_exchangeList = list;
            list->DeleteOnComplete(this);
            list->AddOnComplete(this, [this](TsubList *l) { OnExchangeListReceived(l); });
        }
    }
}

void TiAlertControl::OnExchangeListReceived(TsubList *list)
{
    if (!list || !ITS)
        return;
    // Taken off first, so that a later completion of the same list does not subscribe all its
    // exchanges again.
    list->DeleteOnComplete(this);
    m_exchangeList = nullptr;
    if (list->Count() > 0)
        ITS->OnSubOrderError.Set(
            this, [this](std::unique_ptr<TexchOrder> order) { OnReceiveSubOrderError(std::move(order)); });
    for (const QString &exchange : list->Strings)
        ITS->subscribeSUBERROR(exchange);
}

void TiAlertControl::OnReceiveError(TsubItem *item)
{
    if (!ErrorAlertOn || !item)
        return;
    // A negative code suppresses one notice and is then reset: an item with -1 fires nothing and
    // is left at 0, so its next data passes this test unless a new negative code is set.
    if (item->ErrorCode < 0) {
        item->ErrorCode = 0;
        return;
    }
    // The prefix is nine characters long, which is why nine are compared; a key such as
    // "SUBERROR_ABC" passes true.
    FireRecordOf(item, item->Key().left(9) == QLatin1String("SUBERROR_"));
}

void TiAlertControl::OnReceiveOrderError(std::unique_ptr<TtolvOrder> order)
{
    // The order is owned by this call and destroyed when it returns, so a listener must not keep
    // the pointer.
    if (ErrorAlertOn && order)
        FireEvent(static_cast<TPublishedRecord *>(order.get()));
}

void TiAlertControl::OnReceiveSubOrderError(std::unique_ptr<TexchOrder> order)
{
    if (ErrorAlertOn && order)
        FireEvent(static_cast<TPublishedRecord *>(order.get()));
}

void TiAlertControl::OnGeneralErr(const TAttrObject &message)
{
    // Runs inside the trading server's line: the box is handed on and opens
    // after the line has been handled.
    const QString code = message.getValue(39);
    // A numeric code is looked up first: " 12 " is trimmed and read as 12, while "A12" is not a
    // number and leaves the text empty. With no text found, OnGeneralMessage takes over the whole
    // message if it is set; only without it does the text of tag 25 serve.
    bool numeric = false;
    const int value = code.trimmed().toInt(&numeric);
    QString text = numeric ? GetITSErrorMsg(value) : QString();
    if (text.isEmpty() && OnGeneralMessage) {
        OnGeneralMessage(message);
        return;
    }
    if (text.isEmpty())
        text = message.getValue(25);
    const QString box = GeneralErrorText(code, text);
    if (!box.isEmpty())
        ShowErrorBox(box);
}

void TiAlertControl::SubscribeBroadCastMsg()
{
    if (ITS) {
        m_broadcast = ITS->SubscribeSymbol(QStringLiteral("broadcast"));
        if (m_broadcast) {
            // Removing the handler before adding it means that a repeated call still leaves a
            // single registration.
            m_broadcast->DeleteOnData(Self(), &TAlertControl::OnReceiveBroadCastMsg);
            m_broadcast->AddOnData(Self(), &TAlertControl::OnReceiveBroadCastMsg);
        }
    }
    // Announcements come through the TsubMgr, not the trading-server client, so this part also
    // runs when ITS is null.
    const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    if (session && session->CheckEntitlement(QStringLiteral("OEAnnouncement"))) {
        if (TsubMgr *prices = TsubMgr::last()) {
            m_announcement = prices->symbolOf(QStringLiteral("Announcement"));
            if (m_announcement) {
                m_announcement->DeleteOnData(Self(), &TAlertControl::OnReceiveAnnouncementMsg);
                m_announcement->AddOnData(Self(), &TAlertControl::OnReceiveAnnouncementMsg);
            }
        }
    }
}

void TiAlertControl::SubscribeBroadCastMsgReply()
{
    if (!ITS)
        return;
    m_reply = ITS->SubscribeSymbol(QStringLiteral("broadcast_reply"));
    if (m_reply) {
        m_reply->DeleteOnData(Self(), &TAlertControl::OnReceiveBroadCastMsg);
        m_reply->AddOnData(Self(), &TAlertControl::OnReceiveBroadCastMsg);
    }
    // Set whenever there is a client, even if no item was returned.
    ReplySubscribed = true;
}

void TiAlertControl::SelfPositionUpdate(const TPositionDataClass *position)
{
    TPortfolioList *portfolios = TPortfolioList::GetInstance();
    if (!position || !portfolios || !TUserProfile::IsInstalled())
        return;
    const TUserProfile *profile = TUserProfile::GetInstance();
    // The incoming position only supplies the symbol; the quantities come from the two member
    // portfolios.
    const TPortfolioClass *hedge = portfolios->getPortfolio(profile->MemberHedgeAccount);
    const TPortfolioClass *client = portfolios->getPortfolio(profile->SyntheticMemberAccount);
    const TPositionDataClass *h = hedge ? hedge->getPosData(position->Symbol) : nullptr;
    const TPositionDataClass *c = client ? client->getPosData(position->Symbol) : nullptr;
    // Nothing is compared until both accounts have a position in the symbol. With the hedge 100
    // long and the client 100 short, the call carries 100, 0, 0, 100.
    if (h && c)
        PositionUpdate(position->Symbol, h->LongQty, h->ShortQty, c->LongQty, c->ShortQty);
}
