/*
 * Supplies the fixture that the margin simulation suites build on. SetUp installs the session and
 * the account model as process-wide instances and answers message boxes; Image and Market play
 * quotes into the feed. Open clones an order list whose simulate and submit events end in Record,
 * so a test reads the outcome from simulated and submitted instead of from a server. TearDown
 * takes the frame down before the things it listens to.
 */
#pragma once
// The margin simulation views over a price feed on loopback, an AE-Mode
// account model holding ACC1 (user bob) for the login alice, and message
// boxes answered OK and recorded. Settings go into the process
// configuration and are cleared again.
#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/Core/Records/TCustomRecord.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Links/TRv7TestingSessionModel.h"
#include "Source/Views/Account/TRv7MargniSimFrame.h"
#include "Source/WorkModes/TAEAccountModel.h"
#include "platform/MessageSeam.h"
#include "tests/Source/Views/Account/AccountListSite.h"
#include "tests/support/PriceFeed.h"
#include "tolvlib/TsubItem.h"

#include <QList>
#include <QPair>
#include <QStringList>

#include <memory>

namespace marginsimtest {

// The instances hold the addresses of members of this object. A derived fixture therefore calls
// this SetUp first and this TearDown last.
class MarginSimTest : public testsupport::PriceFeed
{
protected:
    void SetUp() override
    {
        PriceFeed::SetUp();
        session.LoginID = QStringLiteral("alice");
        session.OperatorCode = QStringLiteral("D");
        TRv7BaseSessionModel::SetInstance(&session);
        TAccountModel::SetInstance(&accounts);
        Add("ACC1", "bob");
        Add("ACC2", "bob");
        // The call returns the responder in force before, which TearDown puts back. Answering mrOk
        // at once keeps a box from waiting for a user.
        m_savedResponder = platform::SetMessageResponder([this](platform::MessageRequest &request) {
            boxes << request.text;
            return int(platform::mrOk);
        });
    }
    void TearDown() override
    {
        frame.reset();
        platform::SetMessageResponder(m_savedResponder);
        // Comes after the frame is gone, so no frame reacts to the emptied selection.
        TGlobalSelection::GetInstance()->setValue(10, QString());
        // The keys go to empty, not to the value they had before Set.
        for (const auto &[section, key] : std::as_const(m_set))
            TUserConfigMgr::GetInstance()->StoreIniValue(section, key, "");
        TAccountModel::SetInstance(nullptr);
        TRv7BaseSessionModel::SetInstance(nullptr);
        PriceFeed::TearDown();
    }

    void Set(const QString &section, const QString &key, const QString &value)
    {
        TUserConfigMgr::GetInstance()->StoreIniValue(section, key, value);
        m_set.append({section, key});
    }
    void Entitle(const QString &right)
    {
        // The table is keyed in upper case while the record keeps the spelling given: "MarginSim"
        // is filed under MARGINSIM.
        session.EntitlementTable().Add(right.toUpper(), std::make_unique<TCustomRecord>(right));
    }

    TAccount *Add(const QString &id, const QString &user)
    {
        auto a = std::make_unique<TAccount>();
        a->AcctId = id;
        a->UserId = user;
        a->DisplayAcctName = "NAME " + id;
        accounts.AddNewAccount(std::move(a));
        // Looked up again because the pointer has been moved into the model, which owns the
        // account.
        return accounts.GetAccountInfo(id);
    }

    // An image of the symbol, waited for until its item holds it.
    void Image(const QString &symbol, const QByteArray &pairs)
    {
        // The registration below uses this as its key. Removing it first lets a test send several
        // images of one symbol without piling up callbacks.
        TsubItem *item = mgr->symbolOf(symbol);
        // An item nobody listens to is closed again at once.
        item->DeleteAllOnData(this);
        item->AddOnData(static_cast<const void *>(this), [](TsubItem *) {});
        server.Send("image|" + symbol.toUtf8() + "|" + pairs);
        ASSERT_TRUE(testsupport::WaitUntil([&] { return item->State == 1; })) << server.Transcript().toStdString();
    }
    // The group list that the price lines offer.
    void Market(const QByteArray &symbols)
    {
        QByteArray pairs;
        // Tags count up from 1400: "00005,HSIZ6" becomes 1400|00005|1401|HSIZ6|. Nothing is
        // awaited here, so a caller needing the list waits itself.
        int tag = 1400;
        for (const QByteArray &symbol : symbols.split(','))
            pairs += QByteArray::number(tag++) + '|' + symbol + '|';
        server.Send("image|QTX_GROUP|" + pairs);
    }

    // A frame on the selected account, with its runs and submits recorded.
    TRv7MargniSimFrame &Open(const QString &account = QStringLiteral("ACC1"))
    {
        TGlobalSelection::GetInstance()->setValue(10, account);
        // Replaces an earlier frame, so a reference from a former Open is dead after this call.
        frame.reset(static_cast<TRv7MargniSimFrame *>(prototype.Clone()));
        frame->OnSimulate.Set(static_cast<const void *>(this), [this](void *, const TRv7MargniSimFrame::TOrderTable &t) {
            Record(t, simulated);
            return true;
        });
        frame->OnSubmit.Set(static_cast<const void *>(this), [this](void *, const TRv7MargniSimFrame::TOrderTable &t) {
            Record(t, submitted);
            return true;
        });
        return *frame;
    }

    // Plain copies of an order's values, readable after the table is gone. Side starts at -1
    // because 0 already means a buy.
    struct Sent {
        QString key, symbol, account, user, kind, source;
        double price = 0, price41 = 0;
        qint64 quantity = 0;
        int side = -1, status = 0, openClose = 0;
    };
    static void Record(const TRv7MargniSimFrame::TOrderTable &table, QList<QList<Sent>> &into)
    {
        QList<Sent> orders;
        for (int i = 0; i < table.Count(); ++i) {
            const TtolvOrder *o = table.GetByIndex(i);
            // Recovers the key an order was filed under by asking the table for its symbol and
            // then for Order_0 up to the last line. An Order_n match wins, and an order found
            // under neither has an empty key.
            QString key = table.GetItem(o->Symbol) == o ? o->Symbol : QString();
            for (int n = 0; n < TRv7MargniSimFrame::kMaxLines; ++n)
                if (table.GetItem(QStringLiteral("Order_%1").arg(n)) == o)
                    key = QStringLiteral("Order_%1").arg(n);
            orders << Sent{key, o->Symbol, o->Account, o->User, o->Text457, o->OrderSource,
                           double(o->Price), double(o->StopPrice), o->Quantity, o->Side, o->Status, o->OpenClose};
        }
        // Appends one list per event, so simulated[0] is the first run and its size the number of
        // orders.
        into << orders;
    }

    accountlisttest::Login login;
    TRv7TestingSessionModel session;
    TAEAccountModel accounts;
    TRv7MargniSimFrame prototype;
    std::unique_ptr<TRv7MargniSimFrame> frame;
    QStringList boxes;
    QList<QList<Sent>> simulated, submitted;

private:
    platform::MessageResponder m_savedResponder;
    QList<QPair<QString, QString>> m_set;
};

} // namespace marginsimtest
