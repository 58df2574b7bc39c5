// The handlers of the trading-server client's inbound lines: the inbound
// dispatcher (TITSInboundDispatcher) routes each line here by its kind, and
// each handler turns it into a record for an event, or an attribute object
// for an event or a channel.
#include "Source/Links/orderITS.h"

#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Text/Rv7Terminate.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Records/TexchOrder.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Records/TtolvTrade.h"
#include "Source/Links/TITSInboundDispatcher.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "platform/CodePage.h"
#include "tickpanes/RV7Dialogs.h"
#include "tolvlib/LineParser.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvSecretMask.h"

#include <QCoreApplication>
#include <QTimer>

#include <exception>
#include <optional>

namespace {

// The rest of the line after its first "|" (empty when there is none),
// without a copy: valid while the line lives.
QByteArray AfterFirstBar(const QByteArray &line)
{
    const qsizetype bar = line.indexOf('|');
    return bar < 0 ? QByteArray() : QByteArray::fromRawData(line.constData() + bar + 1, line.size() - bar - 1);
}

TAttrObject Parsed(const QByteArray &line)
{
    TAttrObject attrs;
    attrs.processCommand(line);
    return attrs;
}

// The record an account image is read into. Images come one per account and
// name the same tags, so one record is kept from image to image: each image
// refreshes the texts of the one before in place (an image replaces every
// value, whatever the record held) instead of building some forty new ones.
// Any other command, and a line read while the kept record is being handed
// out, gets a record of its own.
class AccountRecord
{
public:
    explicit AccountRecord(const QByteArray &line)
        : m_kept(!Busy() && line.startsWith("image|")), m_attrs(m_kept ? Kept() : m_own)
    {
        if (!m_kept) {
            m_attrs.processCommand(line);
            return;
        }
        Busy() = true;
        m_attrs.SetKey(QString());
        try {
            m_attrs.processCommand(line);
        } catch (...) {
            Busy() = false;
            throw;
        }
    }
    ~AccountRecord()
    {
        if (m_kept)
            Busy() = false;
    }
    AccountRecord(const AccountRecord &) = delete;
    AccountRecord &operator=(const AccountRecord &) = delete;
    TAttrObject &operator*() { return m_attrs; }

private:
    static TAttrObject &Kept()
    {
        static TAttrObject kept;
        return kept;
    }
    static bool &Busy()
    {
        static bool busy = false;
        return busy;
    }
    bool m_kept;
    TAttrObject m_own;
    TAttrObject &m_attrs;
};

int IntOr(const QString &text, int fallback)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : fallback;
}

// Builds the record of a data line (command, key, pairs) and hands it over
// only when someone listens.
template <class Record, class Event>
void HandOver(const Event &event, const QByteArray &line)
{
    if (!event.Assigned())
        return;
    event(Record::CreateFromCommand(AfterFirstBar(line)));
}

} // namespace

// --- command dispatch ---------------------------------------------------------------

void orderITS::processITSMessage(QObject *sender, const QByteArray &line)
{
    m_dispatch->Line(sender, line);
}

void orderITS::processCommand(QObject *sender, const QByteArray &line)
{
    m_dispatch->Command(sender, line);
}

void orderITS::processDDSMessage(QObject *sender, const QByteArray &line)
{
    m_dispatch->DataLine(sender, line);
}

// --- records ------------------------------------------------------------------------

void orderITS::processOrder(const QByteArray &line)
{
    HandOver<TtolvOrder>(OnOrder, line);
}

void orderITS::processAcctOrder(const QByteArray &line)
{
    HandOver<TtolvOrder>(OnAcctOrder, line);
}

void orderITS::processOrderError(const QByteArray &line)
{
    HandOver<TtolvOrder>(OnOrderError, line);
}

void orderITS::processTrade(const QByteArray &line)
{
    HandOver<TtolvTrade>(OnTrade, line);
}

void orderITS::processCMPTrade(const QByteArray &line)
{
    HandOver<TtolvTrade>(OnCMPTrade, line);
}

void orderITS::processSubOrderError(const QByteArray &line)
{
    HandOver<TexchOrder>(OnSubOrderError, line);
}

void orderITS::processExchOrder(const QByteArray &line)
{
    if (!OnExchOrder.Assigned())
        return;
    std::unique_ptr<TexchOrder> order = TexchOrder::CreateFromCommand(AfterFirstBar(line));
    if (!IsAEMode() && !TRv7ApplicationProfile::GetInstance()->GetIsMasterLogin()) {
        const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
        const QString login = session ? session->GetLoginID() : QString();
        if (order->User != login && order->Account != login)
            return;
    }
    OnExchOrder(std::move(order));
}

void orderITS::processComm(const QByteArray &line)
{
    // Built even without a listener; it is only lent to one.
    std::unique_ptr<TtolvOrder> order = TtolvOrder::CreateFromCommand(AfterFirstBar(line));
    OnComm(order.get());
}

// --- attribute pushes ---------------------------------------------------------------

void orderITS::processSummaryMessage(const QByteArray &line)
{
    if (!Summary)
        Summary = std::make_unique<TAttrObject>();
    Summary->processCommand(line);
    OnStatus(this);
}

void orderITS::processITSHeartBeat(QObject *sender, const QByteArray &line)
{
    if (!OnHeartBeat.Assigned())
        return;
    OnHeartBeat(sender, IntOr(Parsed(line).getValue(5), 1));
}

void orderITS::processAcctDeviceMsg(QObject *sender, const QByteArray &line)
{
    AcctDeviceText = Parsed(line).getValue(25);
    if (!AcctDeviceText.isEmpty())
        OnAcctDeviceMsg(sender, platform::FromUnicode(AcctDeviceText));
}

void orderITS::processAccountInfo(const QByteArray &line, const QByteArray &key)
{
    const bool sim = key.startsWith("ACCTSIM_");
    QByteArrayView split; // account or account + "_" + currency
    bool any = false;
    if (sim) {
        split = QByteArrayView(key).sliced(8);
        any = true;
    } else {
        const QByteArrayView k = key.startsWith("ACCT_M*_") ? QByteArrayView(key).sliced(7) : QByteArrayView(key);
        if (const qsizetype us = k.indexOf('_'); us >= 0) {
            split = k.sliced(us + 1);
            any = true;
        }
    }
    QString account, currency;
    if (any) {
        const qsizetype us = split.indexOf('_');
        account = platform::ToUnicode(us < 0 ? split : split.first(us));
        if (us >= 0)
            currency = platform::ToUnicode(split.sliced(us + 1));
    }
    // The attribute object of the line, keyed, tag 10 (and 23) filled from
    // the key where the line leaves them empty.
    const auto fill = [&](TAttrObject &attrs) {
        attrs.SetKey(platform::ToUnicode(key));
        if (attrs.getValue(10).isEmpty() && !account.isEmpty())
            attrs.setValue(10, account);
        if (!currency.isEmpty() && attrs.getValue(23).isEmpty())
            attrs.setValue(23, currency);
    };
    if (sim || !currency.isEmpty()) {
        AccountRecord record(line);
        TAttrObject &attrs = *record;
        fill(attrs);
        if (sim)
            FireChannelizedEvent(currency.isEmpty() ? QStringLiteral("CID_ACCOUNTSIMUPDATE")
                                                    : QStringLiteral("CID_ACCOUNTCURRENCYSIMUPDATE"),
                                 &attrs);
        else
            FireAccountCurrencyUpdate(&attrs);
        return;
    }
    // A balance image of one account: a typed listener (the account model)
    // stores the values straight from the line, so the attribute object is
    // read only for a listener that asks for it.
    struct Lazy {
        const QByteArray &line;
        const decltype(fill) &filler;
        std::optional<AccountRecord> record;
        TAttrObject &Get()
        {
            if (!record) {
                record.emplace(line);
                filler(**record);
            }
            return **record;
        }
    } lazy{line, fill, std::nullopt};
    // One pointer: the notice's function keeps it without an allocation.
    const TAccountInfoNotice notice(&line, account, [&lazy]() -> const TAttrObject & { return lazy.Get(); });
    TAttrObject *untyped = HasUntypedAccountInfoListener() ? &lazy.Get() : nullptr;
    Fire(AccountInfoChannel, notice, untyped);
}

void orderITS::processQueryAccount(const QByteArray &line)
{
    AccountRecord record(line);
    FireAccountInfoUpdate(&*record);
}

void orderITS::processAccountPosition(const QByteArray &line)
{
    if (OnAccountPosition.Assigned())
        OnAccountPosition(Parsed(line));
}

void orderITS::processQueryPosition(const QByteArray &line)
{
    if (OnQueryPosition.Assigned())
        OnQueryPosition(Parsed(line));
}

void orderITS::processBODQueryPosition(const QByteArray &line, const QByteArray &progress)
{
    if (OnBODQueryPosition.Assigned())
        OnBODQueryPosition(Parsed(line), IsLastMessage(progress));
}

void orderITS::processMemberStatisticMsg(const QByteArray &line)
{
    TAttrObject attrs = Parsed(line);
    FireChannelizedEvent(QStringLiteral("CID_USERSTATISTICMSG"), &attrs);
}

void orderITS::processAccountGroup(const QByteArray &line)
{
    OnAccountGroup(this, line);
}

void orderITS::processGroupAccounts(const QByteArray &line)
{
    OnGroupAccounts(this, line);
}

void orderITS::processSettlement(const QByteArray &line)
{
    if (OnSettlement.Assigned())
        OnSettlement(platform::ToUnicode(line));
}

// --- errors and the forced end ------------------------------------------------------

namespace {

// Error code 21: the box and the end, posted to the event loop once however
// many such lines arrive.
void PostSessionInvalid(orderITS &its)
{
    // Not inside the read loop: the box's own loop would handle the link's
    // later lines under it, and a second code 21 would stack a second box.
    // The posted end is a child timer of this client, so a second code 21
    // finds it, and it goes with the client.
    static const QString kEndTimer = QStringLiteral("SessionInvalidEnd");
    if (its.findChild<QTimer *>(kEndTimer, Qt::FindDirectChildrenOnly)) {
        tolvLogMsg(QStringLiteral("Session invalid again: the program is closing already"), tolvLogInfo);
        return;
    }
    auto *end = new QTimer(&its);
    end->setObjectName(kEndTimer);
    end->setSingleShot(true);
    QObject::connect(end, &QTimer::timeout, &its, [] {
        RV7MessageDlg(QCoreApplication::translate("orderITS", "Session invalid,the program will be closed"),
                      TMsgDlgType::Information, platform::mbOK, 0);
        // The session ended by the server's word: the exit code says so.
        Rv7Terminate(2);
    });
    end->start(0);
}

} // namespace

void orderITS::processGeneralErr(const QByteArray &line)
{
    // A query error names the view that asked (74) and goes to it alone,
    // whether or not anyone takes general errors. Without that listener
    // nothing else is read: the other error lines are left to their records.
    const bool general = OnGeneralErr.Assigned();
    if (!general && !line.toUpper().contains("CUSTOMQUERY"))
        return;
    TAttrObject attrs;
    try {
        attrs = Parsed(line);
    } catch (const std::exception &) {
        if (general)
            throw;
        return;
    }
    const QString code = attrs.getValue(39);
    if (code != QLatin1String("30")
        && attrs.getValue(9).compare(QLatin1String("CUSTOMQUERY"), Qt::CaseInsensitive) == 0
        && !attrs.getValue(74).trimmed().isEmpty()) {
        const TAttrObject *error = &attrs;
        Fire(CustomQueryErrorChannel, error);
        return;
    }
    if (!general)
        return;
    if (code == QLatin1String("30")) {
        OnITSVerifyFailed(this);
        return;
    }
    if (code == QLatin1String("21")) {
        PostSessionInvalid(*this);
        return;
    }
    OnGeneralErr(attrs);
}

void orderITS::processDisconnect(const QByteArray &rest)
{
    if (!OnSessionDisconnect.Assigned())
        return;
    const TAttrObject attrs = Parsed("image|1|" + rest);
    const TResponceObject response(6, false, attrs.getValue(25), IntOr(attrs.getValue(39), 0));
    OnSessionDisconnect(response);
}

// --- log masking --------------------------------------------------------------------

QString orderITS::GenLogMsg(const QString &line)
{
    return tolvMaskSecrets(line);
}

QString orderITS::GenLogMsg(const QByteArray &line)
{
    return platform::ToUnicode(tolvMaskSecrets(line));
}
