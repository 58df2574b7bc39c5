#pragma once
// The order action control's tests: one configuration per program, the
// session of "alice" (session id "S1", password "pw1", operator code "I"),
// an account model that knows its accounts' users, a fixed clock, settings
// by key, and a recorder of what the control hands to its sender.
#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Records/TCustomRecord.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Links/TRv7TestingSessionModel.h"
#include "Source/Orders/TOrderActionControl.h"
#include "Source/Orders/TOrderDialogSeam.h"

#include <QHash>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "tests/support/QtPrinters.h"

// Failure messages name the texts.
inline std::ostream &operator<<(std::ostream &os, const QString &text)
{
    return os << text.toStdString();
}

namespace actiontest {

using Settings = QHash<QString, QString>;

inline TOrderSettingReader Reader(Settings settings)
{
    return [settings](const QString &, const QString &key) { return settings.value(key); };
}

class FakeAccounts : public TAccountModel
{
public:
    void EnumAccountByUser(const QString &, bool, int, bool, const TAccountEnumCallback &) override {}
    void EnumAccountByUserNMember(bool, int, int, const TAccountEnumCallback &) override {}
    void GetMoreAcctInfo(const QString &) override {}
    TAccount *GetAccountInfo(const QString &acctId) override { return Accounts.GetItem(acctId); }
    void Add(const QString &acctId, const QString &userId)
    {
        auto a = std::make_unique<TAccount>();
        a->AcctId = acctId;
        a->UserId = userId;
        Accounts.Add(acctId, std::move(a));
    }
};

// The session and the account model, installed for one test.
struct Login {
    TRv7TestingSessionModel session;
    FakeAccounts accounts;
    explicit Login(int mode, bool multiInstance = false)
    {
        SetRv7ConnectionModeSource([mode] { return mode; });
        session.LoginID = "alice";
        session.SessionID = "S1";
        session.Password = "pw1";
        session.OperatorCode = "I";
        if (multiInstance)
            session.InstanceList = "INST1,INST2";
        TRv7BaseSessionModel::SetInstance(&session);
        accounts.Add("AC1", "bob");
        accounts.Add("AC2", "carol");
        TAccountModel::SetInstance(&accounts);
    }
    ~Login()
    {
        TAccountModel::SetInstance(nullptr);
        TRv7BaseSessionModel::SetInstance(nullptr);
        SetRv7ConnectionModeSource({});
    }
};

// Gives the session the order rights of a dealer ("ORDReset", "ORDChange",
// "ORDCancel"), as a login would before the control is made.
inline void GrantOrderRights(TRv7BaseSessionModel &session)
{
    for (const char *right : {"ORDReset", "ORDChange", "ORDCancel"})
        session.EntitlementTable().Add(QString::fromLatin1(right).toUpper(),
                                       std::make_unique<TCustomRecord>(QString::fromLatin1(right)));
}

// What the control handed to OnSendMessage.
struct Sent {
    QByteArray line;
    QString key;
    bool isAccountKey = false;
    int target = -1;
};

// A control in a work mode with its sender bound to a recorder that
// answers `accept`.
struct Control {
    Login login;
    TOrderActionControl control;
    QList<Sent> sent;
    bool accept = true;

    explicit Control(int mode, Settings settings = {}, bool multiInstance = false)
        : login(mode, multiInstance)
        , control(Reader(std::move(settings)))
    {
        control.Clock = [] { return QTime(9, 30, 15); };
        control.OnSendMessage.Set(this, [this](const QByteArray &line, const QString &key, bool isAccount, int target) {
            sent << Sent{line, key, isAccount, target};
            return accept;
        });
    }
    QByteArray LastLine() const { return sent.isEmpty() ? QByteArray() : sent.last().line; }
};

// A dialog seam that records every box and answers from a queue (else
// `answer`).
class RecordingSeam : public TOrderDialogSeam
{
public:
    RecordingSeam() : m_scope(this) {}
    int WarningBox(TWarningBoxRequest &request) override
    {
        boxes << request;
        if (moveTo.first >= 0) {
            request.left = moveTo.first;
            request.top = moveTo.second;
        }
        return answer;
    }
    QList<TWarningBoxRequest> boxes;
    int answer = platform::mrOk;
    std::pair<int, int> moveTo{-1, -1};

private:
    TScopedOrderDialogSeam m_scope;
};

inline std::unique_ptr<TtolvOrder> MakeOrder(const QString &number, const QString &account, int side, int quantity)
{
    auto o = std::make_unique<TtolvOrder>();
    o->TolvOrderNo = number;
    o->Account = account;
    o->Symbol = "00005";
    o->Side = side;
    o->Quantity = quantity;
    o->Price = 45.5;
    o->Exch = "SEHK";
    return o;
}

} // namespace actiontest
