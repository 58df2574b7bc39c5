// The inbound side of the trading-server client: every line a trading-server
// socket receives is classified by its command and, for data lines, by its
// item key, and turned into a record for an event, an attribute object for
// an event or a channel, or an update of a subscribed item or list.
#include "Source/Links/orderITS.h"

#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Text/Rv7Terminate.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Records/TexchOrder.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Records/TtolvTrade.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "platform/CodePage.h"
#include "tickpanes/RV7Dialogs.h"
#include "tolvlib/LineParser.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvSecretMask.h"

#include <QCoreApplication>
#include <QTimer>

#include <exception>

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

bool IsInteger(QByteArrayView text)
{
    if (text.isEmpty())
        return false;
    qsizetype i = (text.front() == '-' || text.front() == '+') ? 1 : 0;
    if (i == text.size())
        return false;
    for (; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

// The record part of an error line (type, key, pairs; the command cut off):
// the rest as it is, or, when words stand between the key and the first tag,
// type and key followed by the pairs from the first tag on.
QByteArray ErrorRecordLine(const QByteArray &line, const QByteArray &rest)
{
    const tolvLineHead head = tolvReadLineHead(line);
    // command, type, key: the record reads its pairs from the fourth field.
    if (head.fields <= 3)
        return rest;
    const qsizetype typeEnd = rest.indexOf('|');
    const qsizetype keyEnd = typeEnd < 0 ? -1 : rest.indexOf('|', typeEnd + 1);
    if (keyEnd < 0)
        return rest;
    return rest.first(keyEnd + 1) + line.sliced(head.offset);
}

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
    try {
        processCommand(sender, line);
    } catch (const std::exception &e) {
        // The reader may have cut the line otherwise than the mask does and
        // name a secret value in its message.
        tolvLogMsg(QStringLiteral("Exception ") + tolvMaskSecretsOfLine(QString::fromLocal8Bit(e.what()), line),
                   tolvLogError);
        tolvLogMsg(QStringLiteral("ITS Process Message: ") + GenLogMsg(line), tolvLogInfo);
    } catch (...) {
        tolvLogMsg(QStringLiteral("ITS Process Message: unknown exception: ") + GenLogMsg(line),
                   tolvLogError);
    }
}

void orderITS::processCommand(QObject *sender, const QByteArray &line)
{
    if (tolvLogIsOpen())
        tolvLogMsg(LogName + QStringLiteral(">|") + GenLogMsg(line), tolvLogDump);
    const qsizetype bar = line.indexOf('|');
    if (bar < 0)
        return;
    const QByteArrayView command = QByteArrayView(line).first(bar);
    const qsizetype bar2 = line.indexOf('|', bar + 1);
    if (bar2 < 0)
        return;
    // The pushes first, without copying the line.
    if (command == "image" || command == "update") {
        processDDSMessage(sender, line);
        return;
    }
    const QByteArray rest = line.mid(bar + 1);
    const QByteArray second = line.mid(bar + 1, bar2 - bar - 1);
    const qsizetype restBar = bar2 - bar - 1;

    if (command == "DDS") {
        processDDSMessage(sender, rest);
    } else if (command == "session") {
        QPointer<orderITS> self(this);
        verifySuccess(sender);
        if (self && IsIMode())
            initITSData();
    } else if (command == "disconnect") {
        processDisconnect(rest);
    } else if (command == "querysuborder") {
        processDDSMessage(sender, "image|SUBORDER" + rest.mid(restBar));
    } else if (command == "querytrade") {
        processDDSMessage(sender, "image|TRADE" + rest.mid(restBar));
    } else if (command == "queryaccount") {
        processQueryAccount("image|handle|" + rest);
    } else if (command == "position") {
        processQueryPosition("image|" + rest);
    } else if (command == "boddata") {
        processBODQueryPosition("image|" + rest, second);
    } else if (command == "error") {
        if (IsInteger(second))
            processGeneralErr("image|handle|" + rest);
        else
            processGeneralErr("image|" + rest);
        // The record takes the pairs after the key; when further words stand
        // before the first tag, from that tag on, where the log's masking
        // reads them too, so that no secret the mask hides is logged by the
        // record as a tag or a value of another pair.
        if (second.contains("SUBORDER"))
            processExchOrder(ErrorRecordLine(line, rest));
        else if (second.contains("TRADE"))
            processTrade(ErrorRecordLine(line, rest));
    } else if (command == "sendmessage") {
        processSettlement(line);
    } else if (command == "customquery") {
        ProcessCustomQuery("image|" + rest, second);
    }
}

// --- data lines ---------------------------------------------------------------------

void orderITS::processDDSMessage(QObject *sender, const QByteArray &line)
{
    LineParser parser(line, false, "|");
    QByteArrayView command, rawKey;
    if (!parser.Next(command) || !parser.Next(rawKey))
        return;
    // A line without a closing "|" after its key has only one token.
    if (rawKey.data() + rawKey.size() >= line.constData() + line.size())
        return;
    if (!SummaryName.isEmpty() && rawKey.startsWith("SUMMARY_") && rawKey.size() == 8 + SummaryName.size()
        && platform::ToUnicode(rawKey.sliced(8)) == SummaryName) {
        processSummaryMessage(line);
        ItemUpdate(QString::fromLatin1(rawKey), line);
        return;
    }

    QByteArrayView key = rawKey;
    const qsizetype us = key.indexOf('_');
    if (us >= 0 && !ItemPrefix.isEmpty() && us == ItemPrefix.size() && QLatin1StringView(key.first(us)) == ItemPrefix)
        key = key.sliced(us + 1);
    if (key.startsWith('#'))
        key = key.sliced(1);
    QByteArray normal;
    if (key.endsWith('#')) {
        key.chop(1);
    } else if (const qsizetype hash = key.indexOf("#_"); hash >= 0) {
        normal = key.toByteArray();
        normal.remove(hash, 1);
        key = normal;
    }

    auto begins = [&key](const char *prefix) { return key.startsWith(prefix); };
    if (begins("SUMMARY_ITS")) {
        processITSHeartBeat(sender, line);
    } else if (begins("ACCT_DEVICE")) {
        processAcctDeviceMsg(sender, line);
    } else if (begins("SUMMARY")) {
        processSummaryMessage(line);
        ItemUpdate(platform::ToUnicode(key), line);
    } else if (begins("ERRORD")) {
        processOrderError(line);
    } else if (begins("ORDA")) {
        processAcctOrder(line);
    } else if (begins("ORD")) {
        processOrder(line);
    } else if (begins("SUBORDER")) {
        processExchOrder(line);
    } else if (begins("TRADE")) {
        processTrade(line);
    } else if (begins("SUBERROR")) {
        processSubOrderError(line);
    } else if (begins("CALC")) {
        processComm(line);
    } else if (begins("ACCTPOS")) {
        processAccountPosition(line);
    } else if (begins("ACCT")) {
        processAccountInfo(line, key.toByteArray());
    } else if (begins("CMPTRD")) {
        processCMPTrade(line);
    } else if (begins("GROUP")) {
        processAccountGroup(line);
    } else if (begins("AGRP")) {
        processGroupAccounts(line);
    } else if (begins("Announcement")) {
        ItemUpdate(QStringLiteral("Announcement"), line);
    } else if (begins("EXCH_STATUS")) {
        ItemUpdate(QStringLiteral("EXCH_STATUS"), line);
    } else if (key == "CURRENCY") {
        ListUpdate(QStringLiteral("CURRENCY"), command.toByteArray(), key.toByteArray(), line);
    } else if (key.compare("EXCHANGE", Qt::CaseInsensitive) == 0
               || key.compare("EXCHANGEMKTDATA", Qt::CaseInsensitive) == 0) {
        ListUpdate(platform::ToUnicode(key), command.toByteArray(), key.toByteArray(), line);
    } else if (begins("AVAILABLE_MARKETS")) {
        ListUpdate(QStringLiteral("AVAILABLE_MARKETS"), command.toByteArray(), key.toByteArray(), line);
    } else if (begins("USERINFO_") || begins("broadcast") || (key.size() == 4 && key[3] == '=')
               || begins("refresh")) {
        ItemUpdate(platform::ToUnicode(key), line);
    } else if (begins("sessionmon_")) {
        ListUpdate(platform::ToUnicode(key), command.toByteArray(), key.toByteArray(), line);
    } else if (begins("cutloss_") || begins("attribute") || begins("BANKINFO_")) {
        ItemUpdate(platform::ToUnicode(key), line);
    } else if (begins("cutlossfail_")) {
        OnCutLossFail(sender, line);
    } else if (begins("STATISTIC_")) {
        processMemberStatisticMsg(line);
    } else if (begins("customsort_")) {
        OnCustomSort(sender, line);
    }
}

void orderITS::ItemUpdate(const QString &key, const QByteArray &line)
{
    if (key.startsWith(QLatin1String("SUMMARY"))
        && TRv7ApplicationProfile::GetInstance()->getValue(QStringLiteral("CLIENT APP"), QStringLiteral("SummaryIDList"))
               .isEmpty())
        return;
    TsubItem *item = Items.GetItem(key);
    if (!item)
        return;
    item->State = 1;
    item->processCommand(line);
    item->DispatchData(line);
}

void orderITS::ListUpdate(const QString &name, const QByteArray &command, const QByteArray &key,
                          const QByteArray &line)
{
    TsubListData *list = ListItems.GetItem(name);
    if (!list)
        return;
    list->State = 1;
    const QString first = Parsed(line).getValue(0);
    const int row = ListRowOf(name, *list, first);
    // The pairs after the key as received: the line after "command|key|".
    const qsizetype keyEnd = line.indexOf('|', line.indexOf('|') + 1);
    const QByteArray pairs = keyEnd < 0 ? QByteArray() : line.mid(keyEnd + 1);
    const QByteArray rowKey = key + '_' + QByteArray::number(row);
    // The row callbacks may reach this list again (or drop it from the
    // table): the list is looked up anew afterwards.
    list->processDDSMessage(rowKey, command + '|' + rowKey + '|' + pairs);
    if (TsubListData *after = ListItems.GetItem(name); after == list)
        ListRowTaken(name, *list, row, first);
}

int orderITS::ListRowOf(const QString &name, const TsubListData &list, const QString &key)
{
    ListRowIndex &index = m_listRows[name];
    const int count = list.getDataCount();
    if (!index.valid || index.list != &list || index.rows != count) {
        index.list = &list;
        index.rows = count;
        index.firstRow.clear();
        for (int i = count - 1; i >= 0; --i)
            if (const TsubItem *r = list.getData(i))
                index.firstRow.insert(r->getValue(0), i);
        index.valid = true;
    }
    return index.firstRow.value(key, count);
}

void orderITS::ListRowTaken(const QString &name, const TsubListData &list, int row, const QString &key)
{
    ListRowIndex &index = m_listRows[name];
    const TsubItem *taken = list.getData(row);
    // A row that does not carry the key it was found by (a line whose key
    // attribute the row reads otherwise) or rows come or gone elsewhere:
    // the index is read again from the list on the next line.
    if (!index.valid || index.list != &list || !taken || taken->getValue(0) != key) {
        index.valid = false;
        return;
    }
    if (row == index.rows) {
        ++index.rows;
        index.firstRow.insert(key, row); // absent before, or it would have been found
    }
    if (index.rows != list.getDataCount())
        index.valid = false;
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
    AccountRecord record(line);
    TAttrObject &attrs = *record;
    attrs.SetKey(platform::ToUnicode(key));
    const bool sim = key.startsWith("ACCTSIM_");
    QByteArray split; // account or account + "_" + currency
    bool any = false;
    if (sim) {
        split = key.mid(8);
        any = true;
    } else {
        QByteArray k = key.startsWith("ACCT_M*_") ? key.mid(7) : key;
        if (const qsizetype us = k.indexOf('_'); us >= 0) {
            split = k.mid(us + 1);
            any = true;
        }
    }
    QString account, currency;
    if (any) {
        const qsizetype us = split.indexOf('_');
        account = platform::ToUnicode(us < 0 ? split : split.left(us));
        if (us >= 0)
            currency = platform::ToUnicode(split.mid(us + 1));
    }
    if (attrs.getValue(10).isEmpty() && !account.isEmpty())
        attrs.setValue(10, account);
    if (!currency.isEmpty() && attrs.getValue(23).isEmpty())
        attrs.setValue(23, currency);
    if (sim)
        FireChannelizedEvent(currency.isEmpty() ? QStringLiteral("CID_ACCOUNTSIMUPDATE")
                                                : QStringLiteral("CID_ACCOUNTCURRENCYSIMUPDATE"),
                             &attrs);
    else if (!currency.isEmpty())
        FireAccountCurrencyUpdate(&attrs);
    else
        FireAccountInfoUpdate(&attrs);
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
