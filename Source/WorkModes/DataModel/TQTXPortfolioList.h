#pragma once
// The portfolio list of every work mode: it builds each account's positions
// from the trading server's position messages ("ACCTPOS_" + account), keeps
// an account's positions subscribed while it is selected, current or in the
// monitors' list (shared list 4007), and announces every position it fills
// on "CID_POSITIONDATAUPDATE" (and a position of the login's own member
// accounts also on "CID_SELFPOSITIONUPDATE").
//
// Portfolio marks: Dirty is "updated" (announced by the poll), ModelFlag1
// "subscribed", ModelFlag2 "loaded" (a message for the account came).
#include "Source/Core/Accounts/TPortfolioList.h"

#include <QPointer>

class TAttrObject;
class orderITS;

class TQTXPortfolioList : public TPortfolioList
{
public:
    static inline const TNotifyChannel<TPositionDataClass *> PositionDataUpdateChannel{
        QStringLiteral("CID_POSITIONDATAUPDATE")};
    static inline const TNotifyChannel<TPositionDataClass *> SelfPositionUpdateChannel{
        QStringLiteral("CID_SELFPOSITIONUPDATE")};

    // Takes the position event of the installed trading-server client (if
    // any) and follows list 4007; in i-Mode the login's account becomes the
    // current one and is subscribed at once.
    explicit TQTXPortfolioList(TGlobalSelection *selection = nullptr);
    ~TQTXPortfolioList() override;

    void CreatePortfolioByAcct(const QString &account) override;
    void AcctChange(const TSelectionChange &change) override;
    void AcctMonChange(const TSelectionChange &change) override;

    // One position message (an attribute record).
    void processPositionMsg(const TAttrObject &record);
    // Without a trading-server client both do nothing.
    void SubscribePosition(const QString &account);
    void UnSubscribePosition(const QString &account);
    // The login's own accounts are known: its member accounts join list 4007.
    void UpdateSelfAccount(void *data);

    static bool IsSubscribed(const TPortfolioClass &p) { return p.ModelFlag1; }
    static bool IsLoaded(const TPortfolioClass &p) { return p.ModelFlag2; }

private:
    // Steps shared by a selection-list entry of list 10 and of list 4007:
    // `other` is the list that also holds accounts whose positions stay.
    bool ListEntryChange(const TListObject &entry, int other);

    QPointer<orderITS> m_its;
};
