/*
 * Turns a text line from the trading server into calls on the orderITS object given at
 * construction. Line is the entry and stops exceptions; Command reads the word before the first
 * bar and calls a handler, or first rewrites the line to the form "image|key|pairs". DataLine
 * trims the key and picks the handler by how the key begins, while ItemUpdate and ListUpdate feed
 * the subscribed items and lists. CustomQueryReply finds the handler of a named query in a table.
 * Between lines the code keeps m_listRows, an index of list rows that is checked against the list
 * before each use.
 */
#include "Source/Links/TITSInboundDispatcher.h"

#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Records/TexchOrder.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Records/TtolvTrade.h"
#include "Source/Core/Text/Rv7Utils.h"
#include "Source/Links/orderITS.h"
#include "platform/CodePage.h"
#include "tolvlib/LineParser.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvSecretMask.h"

#include <QPointer>

#include <cstring>
#include <exception>
#include <string_view>

namespace {

// Cuts the leading command word: "image|7|13|A" gives "7|13|A". A line without a bar gives an
// empty array, not the line itself.
QByteArray AfterFirstBar(const QByteArray &line)
{
    const qsizetype bar = line.indexOf('|');
    return bar < 0 ? QByteArray() : line.mid(bar + 1);
}

// An exception from processCommand is passed on to the caller; for ListUpdate it ends in Line,
// which logs it.
TAttrObject Parsed(const QByteArray &line)
{
    TAttrObject attrs;
    attrs.processCommand(line);
    return attrs;
}

// Accepts one leading sign and then digits: "-12" and "+7" pass, while "", "-" and "1.5" do not.
// The length is not limited, so a true answer does not mean that the number fits an int.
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
    // An example: "error|SUBORDER|123|not|found|13|A" has five fields before its first tag, 13.
    // The words "not" and "found" would be read as pairs if they stayed, so the result is
    // "SUBORDER|123|13|A".
    const tolvLineHead head = tolvReadLineHead(line);
    // command, type, key: the record reads its pairs from the fourth field.
    if (head.fields <= 3)
        return rest;
    const qsizetype typeEnd = rest.indexOf('|');
    const qsizetype keyEnd = typeEnd < 0 ? -1 : rest.indexOf('|', typeEnd + 1);
    if (keyEnd < 0)
        return rest;
    // The type and key come from rest and the pairs from the full line, because head.offset counts
    // from the start of the line, command included. keyEnd + 1 keeps the bar that parts the key
    // from the first tag.
    return rest.first(keyEnd + 1) + line.sliced(head.offset);
}

} // namespace

// Holds a reference and does not own the object; its must be alive whenever a line is passed in.
TITSInboundDispatcher::TITSInboundDispatcher(orderITS &its) : m_its(its) {}

// --- command dispatch ---------------------------------------------------------------

void TITSInboundDispatcher::Line(QObject *sender, const QByteArray &line)
{
    // Nothing thrown below leaves this method, so a line that cannot be read costs that line and
    // the caller goes on with the next. Changes made before the throw are not undone.
    try {
        Command(sender, line);
    } catch (const std::exception &e) {
        // The reader may have cut the line otherwise than the mask does and
        // name a secret value in its message.
        tolvLogMsg(QStringLiteral("Exception ") + tolvMaskSecretsOfLine(QString::fromLocal8Bit(e.what()), line),
                   tolvLogError);
        tolvLogMsg(QStringLiteral("ITS Process Message: ") + orderITS::GenLogMsg(line), tolvLogInfo);
    } catch (...) {
        tolvLogMsg(QStringLiteral("ITS Process Message: unknown exception: ") + orderITS::GenLogMsg(line),
                   tolvLogError);
    }
}

void TITSInboundDispatcher::Command(QObject *sender, const QByteArray &line)
{
    // Written before any check, so lines that are ignored further down show in the dump too. The
    // test spares building the text while no log is open.
    if (tolvLogIsOpen())
        tolvLogMsg(m_its.LogName + QStringLiteral(">|") + orderITS::GenLogMsg(line), tolvLogDump);
    const qsizetype bar = line.indexOf('|');
    if (bar < 0)
        return;
    const QByteArrayView command = QByteArrayView(line).first(bar);
    const qsizetype bar2 = line.indexOf('|', bar + 1);
    // A line needs two bars to be acted on, whatever its command; the code below relies on bar2
    // when it cuts the second field.
    if (bar2 < 0)
        return;
    // The pushes first, without copying the line.
    if (command == "image" || command == "update") {
        DataLine(sender, line);
        return;
    }
    // For "querytrade|7|13|A" the bars stand at 10 and 12, so rest is "7|13|A", second is "7" and
    // restBar is 1, the place of the second bar within rest.
    const QByteArray rest = line.mid(bar + 1);
    const QByteArray second = line.mid(bar + 1, bar2 - bar - 1);
    const qsizetype restBar = bar2 - bar - 1;

    if (command == "DDS") {
        // The wrapped line carries its own command and key: "DDS|image|ORD1|..." goes on as
        // "image|ORD1|...".
        DataLine(sender, rest);
    } else if (command == "session") {
        // verifySuccess may end in the destruction of the orderITS object, so the pointer is
        // tested before the object is touched again.
        QPointer<orderITS> self(&m_its);
        m_its.verifySuccess(sender);
        if (self && Rv7ConnectionMode() == cmIMode)
            m_its.initITSData();
    } else if (command == "disconnect") {
        m_its.processDisconnect(rest);
    } else if (command == "querysuborder") {
        // The second field is replaced by a fixed key, so the reply takes the same path as a
        // pushed record: "querysuborder|7|13|A" becomes "image|SUBORDER|13|A". The querytrade
        // branch does the same with TRADE.
        DataLine(sender, "image|SUBORDER" + rest.mid(restBar));
    } else if (command == "querytrade") {
        DataLine(sender, "image|TRADE" + rest.mid(restBar));
    } else if (command == "queryaccount") {
        m_its.processQueryAccount("image|handle|" + rest);
    } else if (command == "position") {
        m_its.processQueryPosition("image|" + rest);
    } else if (command == "boddata") {
        m_its.processBODQueryPosition("image|" + rest, second);
    } else if (command == "error") {
        // A number in the second field stands where a key is expected, so the word "handle" is put
        // before it: "error|42|..." becomes "image|handle|42|...". Other text already serves as
        // the key. This general report comes before the order or trade record is processed.
        if (IsInteger(second))
            m_its.processGeneralErr("image|handle|" + rest);
        else
            m_its.processGeneralErr("image|" + rest);
        // The record takes the pairs after the key; when further words stand
        // before the first tag, from that tag on, where the log's masking
        // reads them too, so that no secret the mask hides is logged by the
        // record as a tag or a value of another pair.
        if (second.contains("SUBORDER"))
            m_its.processExchOrder(ErrorRecordLine(line, rest));
        else if (second.contains("TRADE"))
            m_its.processTrade(ErrorRecordLine(line, rest));
    } else if (command == "sendmessage") {
        // This handler gets the line with its command word still on it, unlike the other commands
        // here.
        m_its.processSettlement(line);
    } else if (command == "customquery") {
        // The second field takes the place of the key in the reply and is also passed by itself,
        // since it tells whether more parts follow.
        CustomQueryReply("image|" + rest, second);
    }
}

// --- data lines ---------------------------------------------------------------------

void TITSInboundDispatcher::DataLine(QObject *sender, const QByteArray &line)
{
    // The parser hands out views into line, so command, rawKey and, at first, key are valid as
    // long as line is. The comparison of end addresses below works for the same reason.
    LineParser parser(line, false, "|");
    QByteArrayView command, rawKey;
    if (!parser.Next(command) || !parser.Next(rawKey))
        return;
    // A line without a closing "|" after its key has only one token.
    if (rawKey.data() + rawKey.size() >= line.constData() + line.size())
        return;
    // Tested on the key as received, before the prefix and the "#" marks are cut. The 8 is the
    // length of "SUMMARY_"; comparing sizes first avoids decoding the name for keys that cannot
    // match.
    if (!m_its.SummaryName.isEmpty() && rawKey.startsWith("SUMMARY_") && rawKey.size() == 8 + m_its.SummaryName.size()
        && platform::ToUnicode(rawKey.sliced(8)) == m_its.SummaryName) {
        m_its.processSummaryMessage(line);
        ItemUpdate(QString::fromLatin1(rawKey), line);
        return;
    }

    // The prefix is cut when the first underscore ends it exactly: with the prefix "AB", "AB_ORD1"
    // becomes "ORD1", while "ABC_ORD1" and "ORD_1" stay whole. With no prefix set nothing is cut
    // here.
    QByteArrayView key = rawKey;
    const qsizetype us = key.indexOf('_');
    if (us >= 0 && !m_its.ItemPrefix.isEmpty() && us == m_its.ItemPrefix.size() && QLatin1StringView(key.first(us)) == m_its.ItemPrefix)
        key = key.sliced(us + 1);
    if (key.startsWith('#'))
        key = key.sliced(1);
    // Declared out here because key may end up as a view into it; inside the branch it would be
    // gone before the chain below reads key.
    QByteArray normal;
    if (key.endsWith('#')) {
        key.chop(1);
    } else if (const qsizetype hash = key.indexOf("#_"); hash >= 0) {
        // Takes the mark out of the middle of a key: "ACCT#_12" becomes "ACCT_12". Changing the
        // text needs a copy, which the other two forms avoid by shortening the view.
        normal = key.toByteArray();
        normal.remove(hash, 1);
        key = normal;
    }

    // Compared in place: every data line walks this chain.
    auto begins = [&key](std::string_view prefix) {
        return size_t(key.size()) >= prefix.size() && std::memcmp(key.data(), prefix.data(), prefix.size()) == 0;
    };
    // The order of the tests matters, since the first match wins: a longer beginning must come
    // before a shorter one that it contains. SUMMARY_ITS and ACCT_DEVICE stand before SUMMARY and
    // ACCT, ORDA before ORD and ACCTPOS before ACCT; swapped, the shorter test would take their
    // lines.
    if (begins("SUMMARY_ITS")) {
        m_its.processITSHeartBeat(sender, line);
    } else if (begins("ACCT_DEVICE")) {
        m_its.processAcctDeviceMsg(sender, line);
    } else if (begins("SUMMARY")) {
        // The general handler runs first, then the item subscribed under this key, if there is one
        // and the profile allows it.
        m_its.processSummaryMessage(line);
        ItemUpdate(platform::ToUnicode(key), line);
    } else if (begins("ERRORD")) {
        m_its.processOrderError(line);
    } else if (begins("ORDA")) {
        m_its.processAcctOrder(line);
    } else if (begins("ORD")) {
        m_its.processOrder(line);
    } else if (begins("SUBORDER")) {
        m_its.processExchOrder(line);
    } else if (begins("TRADE")) {
        m_its.processTrade(line);
    } else if (begins("SUBERROR")) {
        m_its.processSubOrderError(line);
    } else if (begins("CALC")) {
        m_its.processComm(line);
    } else if (begins("ACCTPOS")) {
        m_its.processAccountPosition(line);
    } else if (begins("ACCT")) {
        // The key is read during the call only: no copy of it is made.
        m_its.processAccountInfo(line, QByteArray::fromRawData(key.data(), key.size()));
    } else if (begins("CMPTRD")) {
        m_its.processCMPTrade(line);
    } else if (begins("GROUP")) {
        m_its.processAccountGroup(line);
    } else if (begins("AGRP")) {
        m_its.processGroupAccounts(line);
    } else if (begins("Announcement")) {
        ItemUpdate(QStringLiteral("Announcement"), line);
    } else if (begins("EXCH_STATUS")) {
        ItemUpdate(QStringLiteral("EXCH_STATUS"), line);
    } else if (key == "CURRENCY") {
        // The whole key has to be CURRENCY here, not just its beginning. ListUpdate adds the row
        // number to the key itself, so it needs the key without one.
        ListUpdate(QStringLiteral("CURRENCY"), command.toByteArray(), key.toByteArray(), line);
    } else if (key.compare("EXCHANGE", Qt::CaseInsensitive) == 0
               || key.compare("EXCHANGEMKTDATA", Qt::CaseInsensitive) == 0) {
        // The list is looked up under the spelling that was received, although the test above
        // ignores case.
        ListUpdate(platform::ToUnicode(key), command.toByteArray(), key.toByteArray(), line);
    } else if (begins("AVAILABLE_MARKETS")) {
        ListUpdate(QStringLiteral("AVAILABLE_MARKETS"), command.toByteArray(), key.toByteArray(), line);
    } else if (begins("USERINFO_") || begins("broadcast") || (key.size() == 4 && key[3] == '=')
               || begins("refresh")) {
        // The third test takes keys of four bytes that end in an equals sign, such as "ABC=".
        ItemUpdate(platform::ToUnicode(key), line);
    } else if (begins("sessionmon_")) {
        ListUpdate(platform::ToUnicode(key), command.toByteArray(), key.toByteArray(), line);
    } else if (begins("cutloss_") || begins("attribute") || begins("BANKINFO_")) {
        ItemUpdate(platform::ToUnicode(key), line);
    } else if (begins("cutlossfail_")) {
        m_its.OnCutLossFail(sender, line);
    } else if (begins("STATISTIC_")) {
        m_its.processMemberStatisticMsg(line);
    } else if (begins("customsort_")) {
        m_its.OnCustomSort(sender, line);
    }
}

void TITSInboundDispatcher::ItemUpdate(const QString &key, const QByteArray &line)
{
    // Summary items are fed when the profile names summary ids; with an empty SummaryIDList the
    // line stops here. The calls to processSummaryMessage in DataLine are not affected.
    if (key.startsWith(QLatin1String("SUMMARY"))
        && TRv7ApplicationProfile::GetInstance()->getValue(QStringLiteral("CLIENT APP"), QStringLiteral("SummaryIDList"))
               .isEmpty())
        return;
    TsubItem *item = m_its.Items.GetItem(key);
    if (!item)
        return;
    // Set before the line is read, so State stays 1 even if processCommand throws. The item takes
    // the values in first, so that receivers called by DispatchData find them in place.
    item->State = 1;
    item->processCommand(line);
    item->DispatchData(line);
}

void TITSInboundDispatcher::ListUpdate(const QString &name, const QByteArray &command, const QByteArray &key,
                          const QByteArray &line)
{
    TsubListData *list = m_its.ListItems.GetItem(name);
    if (!list)
        return;
    list->State = 1;
    // Attribute 0 tells the rows of a list apart; the server's line names the list but not the
    // row, so the row is worked out here.
    const QString first = Parsed(line).getValue(0);
    const int row = ListRowOf(name, *list, first);
    // The pairs after the key as received: the line after "command|key|".
    const qsizetype keyEnd = line.indexOf('|', line.indexOf('|') + 1);
    // Cut from the raw line rather than rebuilt from the parsed attributes, so the list gets the
    // bytes unchanged. If row 3 is found, "image|CURRENCY|0|ABC|" is passed on as
    // "image|CURRENCY_3|0|ABC|".
    const QByteArray pairs = keyEnd < 0 ? QByteArray() : line.mid(keyEnd + 1);
    const QByteArray rowKey = key + '_' + QByteArray::number(row);
    // The row callbacks may reach this list again (or drop it from the
    // table): the list is looked up anew afterwards.
    list->processDDSMessage(rowKey, command + '|' + rowKey + '|' + pairs);
    // The address is compared before list is used again: if a callback removed or replaced the
    // list, the old pointer must not be followed. The index then stays as it is, and ListRowOf
    // checks it on the next line.
    if (TsubListData *after = m_its.ListItems.GetItem(name); after == list)
        ListRowTaken(name, *list, row, first);
}

int TITSInboundDispatcher::ListRowOf(const QString &name, const TsubListData &list, const QString &key)
{
    // Finds the row through a map from key to row, so that the list is not searched for every
    // line. The map is trusted while it belongs to the same list object and the row count is
    // unchanged; otherwise it is built again.
    ListRowIndex &index = m_listRows[name];
    const int count = list.getDataCount();
    if (!index.valid || index.list != &list || index.rows != count) {
        index.list = &list;
        index.rows = count;
        index.firstRow.clear();
        // Runs backwards so that the lowest row wins when a key occurs twice, as a later insert
        // replaces an earlier one: for the keys A, B, A the map ends with A at 0 and B at 1.
        for (int i = count - 1; i >= 0; --i)
            if (const TsubItem *r = list.getData(i))
                index.firstRow.insert(r->getValue(0), i);
        index.valid = true;
    }
    // An unknown key gets the row count as its row, one past the last: in a list of 3 rows it
    // becomes row 3, a new row at the end.
    return index.firstRow.value(key, count);
}

void TITSInboundDispatcher::ListRowTaken(const QString &name, const TsubListData &list, int row, const QString &key)
{
    // Brings the index up to date after the list took the line, which saves a full rebuild for
    // every added row. The entry is fetched again because the row callbacks may have come through
    // ListRowOf in the meantime.
    ListRowIndex &index = m_listRows[name];
    const TsubItem *taken = list.getData(row);
    // A row that does not carry the key it was found by (a line whose key
    // attribute the row reads otherwise) or rows come or gone elsewhere:
    // the index is read again from the list on the next line.
    if (!index.valid || index.list != &list || !taken || taken->getValue(0) != key) {
        index.valid = false;
        return;
    }
    // Equal means that the line was meant for a new row at the end. If a nested call has already
    // rebuilt the index with that row, row is below index.rows and nothing is counted twice.
    if (row == index.rows) {
        ++index.rows;
        index.firstRow.insert(key, row); // absent before, or it would have been found
    }
    // Catches rows that callbacks added or removed while the line was being processed; the next
    // ListRowOf then reads the whole list.
    if (index.rows != list.getDataCount())
        index.valid = false;
}

// --- replies of the named queries ----------------------------------------------------

QString TITSInboundDispatcher::DecodeReply(const QByteArray &line) const
{
    // 54936 is the code page number of GB18030. This setting comes first, so a CodePage that is
    // also set has no effect while SupportMultiLang is on.
    if (m_its.SupportMultiLang)
        return DeCodeChinese(line, 54936);
    if (m_its.CodePage >= 1)
        return DeCodeChinese(line, m_its.CodePage);
    return platform::ToUnicode(line);
}

void TITSInboundDispatcher::CustomQueryReply(const QByteArray &reply, const QByteArray &progress)
{
    // Reads the reply in two forms: attrs from the bytes as received, and decoded as text in the
    // server's encoding. A failure in the decoding drops the reply before any handler runs,
    // whereas an invalid attribute id in the parsing keeps what was read so far.
    TAttrObject attrs;
    QString decoded;
    try {
        try {
            attrs.processCommand(reply);
        } catch (const EInvalidAttrId &e) {
            // A double-byte name whose trail byte is "|" cuts the pairs on
            // a single-byte system. What came before it stands, and the
            // receivers that read names cut them from the line itself:
            // dropping the reply would lose the whole record.
            tolvLogMsg(QString::fromUtf8(e.what()) + QStringLiteral(" ProcessCustomQuery reads the msg in part: ") +
                           orderITS::GenLogMsg(reply),
                       tolvLogWarning);
        }
        decoded = DecodeReply(reply);
    } catch (const std::exception &e) {
        tolvLogMsg(QString::fromUtf8(e.what()) + QStringLiteral(" ProcessCustomQuery get exception by the msg: ") +
                       orderITS::GenLogMsg(reply),
                   tolvLogError);
        return;
    }
    const bool last = orderITS::IsLastMessage(progress);
    // Attribute 457 carries the name of the query, which is matched against the table below.
    const QString name = attrs.getValue(457);
    // The decoded text turned into bytes again with FromUnicode, for the handlers that build order
    // and trade records from a line. Handlers that take reply get the bytes as they came from the
    // server.
    const QByteArray records = platform::FromUnicode(decoded);

    using Handler = void (*)(orderITS &, TAttrObject &, const QByteArray &reply, const QByteArray &records,
                             const QByteArray &progress, bool last);
    // The lambdas capture nothing, so they convert to plain function pointers and the static table
    // is built once. Whatever a handler needs has to come in through its parameters.
    struct Entry {
        const char *name;
        Handler handler;
    };
    // The first five names compare exactly, every later one ignoring case.
    static const Entry table[] = {
        {"GetMoreAcctInfo",
         [](orderITS &i, TAttrObject &a, const QByteArray &r, const QByteArray &, const QByteArray &, bool) {
             // One reply does two things here: it is passed on first, and with SubscribeCMPTrade
             // set the value of attribute 13 then goes into a subscription.
             i.OnQueryMoreAcctInfo(a, r);
             if (i.SubscribeCMPTrade)
                 i.SubscribeCMPTradeByUser(a.getValue(13));
         }},
        {"LoadRiskManAcctStatus",
         [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &, const QByteArray &, bool) {
             i.OnQueryRiskManAcctStatus(a);
         }},
        {"LoadRiskManAttributeValue",
         [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &, const QByteArray &, bool) {
             i.OnQueryRiskManAttributeValue(a);
         }},
        {"GetSeedID", [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &, const QByteArray &,
                         bool) { i.OnSeedID(a); }},
        {"GetMarginRatio", [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &, const QByteArray &,
                              bool) { i.OnQueryMarginRatio(a); }},
        {"LoadUserMembers", [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &,
                               const QByteArray &, bool) { i.ProcessQueryMembers(a); }},
        {"LoadCurrencyInfo", [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &,
                                const QByteArray &, bool last) { i.ProcessQueryCurrencyInfo(a, last); }},
        {"LoadUserAccounts",
         [](orderITS &i, TAttrObject &a, const QByteArray &r, const QByteArray &, const QByteArray &, bool last) {
             // A reply may come in several parts: OnUserAccounts runs for each part and
             // OnUserAccountsEnd after the last. A receiver may destroy the object in between,
             // hence the guarded pointer.
             QPointer<orderITS> self(&i);
             i.OnUserAccounts(a, r);
             if (self && last)
                 i.OnUserAccountsEnd(a);
         }},
        {"LoadUserSubOrders", [](orderITS &i, TAttrObject &, const QByteArray &, const QByteArray &d,
                                 const QByteArray &, bool) { i.processExchOrder(d); }},
        {"LoadUserTrades", [](orderITS &i, TAttrObject &, const QByteArray &, const QByteArray &d,
                              const QByteArray &, bool) { i.processTrade(d); }},
        {"LoadBODPosition", [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &,
                               const QByteArray &, bool last) { i.OnBODQueryPosition(a, last); }},
        {"LoadUnavailableStock", [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &,
                                    const QByteArray &, bool last) { i.OnUnavailableStock(a, last); }},
        {"LoadManualSubOrders",
         [](orderITS &i, TAttrObject &, const QByteArray &, const QByteArray &d, const QByteArray &, bool) {
             // The record is built when someone listens, and from the text after "image|", so the
             // progress field comes first in what CreateFromCommand reads.
             if (i.OnManualExchOrder.Assigned())
                 i.OnManualExchOrder(TexchOrder::CreateFromCommand(AfterFirstBar(d)));
         }},
        {"LoadManualTrades",
         [](orderITS &i, TAttrObject &, const QByteArray &, const QByteArray &d, const QByteArray &, bool) {
             if (i.OnManualTrade.Assigned())
                 i.OnManualTrade(TtolvSEHKManuTrade::CreateFromCommand(AfterFirstBar(d)));
         }},
        {"LoadCTFAllData",
         [](orderITS &i, TAttrObject &, const QByteArray &, const QByteArray &d, const QByteArray &, bool last) {
             if (i.OnCTFAllData.Assigned())
                 i.OnCTFAllData(TtolvTrade::CreateFromCommand(AfterFirstBar(d)), last);
         }},
        {"LoadCommission", [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &, const QByteArray &,
                              bool) { i.OnCommission(a); }},
        {"LoadFee", [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &, const QByteArray &,
                       bool) { i.OnFee(a); }},
        {"LoadPosCallBySymbol", [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &,
                                   const QByteArray &, bool last) { i.OnPosCallBySymbol(a, last); }},
        {"LoadPosCallByAccount", [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &,
                                    const QByteArray &, bool last) { i.OnPosCallByAccount(a, last); }},
        {"LoadMultiplyCurrency", [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &,
                                    const QByteArray &, bool last) { i.OnMultiplyCurrency(a, last); }},
        {"GetMarginBySymbolAcct", [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &,
                                     const QByteArray &, bool) { i.OnMarginBySymbolAcct(a); }},
        {"LoadAcctShortCut", [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &,
                                const QByteArray &, bool last) { i.OnAcctShortCut(a, last); }},
        {"LoadCurrencyBal", [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &,
                               const QByteArray &, bool last) { i.OnCurrencyBal(a, last); }},
        {"LoadTOLVGroupMembers", [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &,
                                    const QByteArray &, bool last) { i.OnTOLVGroupMembers(a, last); }},
        {"LoadTOLVAccountMarginRatio", [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &,
                                          const QByteArray &, bool last) { i.OnTOLVAccountMarginRatio(a, last); }},
        {"LoadHistoryOrders", [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &,
                                 const QByteArray &, bool last) { i.OnHistoryOrders(a, last); }},
        {"LoadHistorySubOrders", [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &,
                                    const QByteArray &, bool last) { i.OnHistorySubOrders(a, last); }},
        {"LoadHistoryTrades", [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &,
                                 const QByteArray &, bool last) { i.OnHistoryTrades(a, last); }},
        {"LoadAcGrpFile", [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &, const QByteArray &,
                             bool last) { i.OnAcGrpFile(a, last); }},
        {"LoadProdGrpFile", [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &,
                               const QByteArray &, bool last) { i.OnProdGrpFile(a, last); }},
        {"LoadMargParaFile", [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &,
                                const QByteArray &, bool last) { i.OnMargParaFile(a, last); }},
        {"LoadCustomerOpenMultiplyBalance",
         [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &, const QByteArray &, bool last) {
             i.OnCustomerOpenMultiplyBalance(a, last);
         }},
        {"LoadCustomerPSL", [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &,
                               const QByteArray &, bool) { i.OnCustomerPSL(a); }},
        {"LoadCustomerInvesID", [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &,
                                   const QByteArray &, bool last) { i.OnCustomerInvesID(a, last); }},
        {"LoadForwardPosition", [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &,
                                   const QByteArray &, bool last) { i.OnForwardPosition(a, last); }},
        {"LoadMarginFreezeAcctByUser", [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &,
                                          const QByteArray &, bool) { i.OnMarginFreezeAcct(a); }},
        {"LoadAllAcctRiskManAttrValueByUser", [](orderITS &i, TAttrObject &a, const QByteArray &,
                                                 const QByteArray &, const QByteArray &,
                                                 bool) { i.OnAllAcctRiskManAttrValue(a); }},
        {"LoadClosingDate", [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &,
                               const QByteArray &, bool) { i.OnClosingDate(a); }},
        {"LoadClosePosDate", [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &,
                                const QByteArray &, bool) { i.OnClosePosDate(a); }},
        {"LoadCustomAccountBalance", [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &,
                                        const QByteArray &, bool) { i.OnCustomAccountBalance(a); }},
        {"LoadMasterAccounts",
         [](orderITS &i, TAttrObject &a, const QByteArray &r, const QByteArray &, const QByteArray &, bool last) {
             // Without a receiver the closing event is not fired either, even for the last part.
             if (!i.OnMasterAccounts.Assigned())
                 return;
             QPointer<orderITS> self(&i);
             i.OnMasterAccounts(a, r);
             if (self && last)
                 i.FireChannelizedEvent(QStringLiteral("CID_MASTERSUBACCOUNTLOADED"), &a);
         }},
        {"LoadAccountSubOrders", [](orderITS &i, TAttrObject &, const QByteArray &, const QByteArray &d,
                                    const QByteArray &, bool) { i.processExchOrder(d); }},
        {"LoadAccountTrades", [](orderITS &i, TAttrObject &, const QByteArray &, const QByteArray &d,
                                 const QByteArray &, bool) { i.processTrade(d); }},
        {"LoadUserCircleMembers", [](orderITS &i, TAttrObject &a, const QByteArray &r, const QByteArray &,
                                     const QByteArray &, bool) { i.ProcessQueryCircleMembers(a, r); }},
        {"LoadAccountBankList", [](orderITS &i, TAttrObject &a, const QByteArray &r, const QByteArray &,
                                   const QByteArray &, bool last) { i.OnAccountBankList(a, r, last); }},
        // The raw line: its texts are GB18030 whatever the system code
        // page, and the model decodes them itself.
        {"LoadAnnouncement",
         [](orderITS &i, TAttrObject &, const QByteArray &r, const QByteArray &, const QByteArray &, bool) {
             // The receivers get the address of a local parser over the reply's bytes, so they
             // must read it during the call and not keep the pointer.
             const LineParser tokens(r, false, "|");
             i.Fire(orderITS::AnnouncementReplyChannel, &tokens);
         }},
        {"LoadCashInOutHistory",
         [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &, const QByteArray &p, bool) {
             // The progress field is not among the pairs, so it is stored as attribute 405 for
             // receivers that see nothing but the attributes. It replaces a value the reply may
             // have sent under that number.
             a.setValue(405, platform::ToUnicode(p));
             i.FireChannelizedEvent(QStringLiteral("CID_CASHINOUTHISTORY"), &a);
         }},
        {"LoadQTXHistoryOrders",
         [](orderITS &i, TAttrObject &a, const QByteArray &, const QByteArray &, const QByteArray &p, bool last) {
             // Shares OnHistoryOrders with LoadHistoryOrders; the difference is that attribute 405
             // is filled with the progress first.
             a.setValue(405, platform::ToUnicode(p));
             i.OnHistoryOrders(a, last);
         }},
    };
    try {
        int index = 0;
        for (const Entry &entry : table) {
            // The rule depends on the position in the table, so an entry put in among the first
            // five shifts the others: with a new one at the front, GetMarginRatio moves from index
            // 4 to 5 and is compared ignoring case.
            const bool exact = index++ < 5;
            if (name.compare(QLatin1String(entry.name), exact ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0) {
                // The first match ends the search, so a second entry with the same name would not
                // be reached. A name that is not in the table runs no handler and logs nothing
                // here.
                entry.handler(m_its, attrs, reply, records, progress, last);
                break;
            }
        }
    } catch (const std::exception &e) {
        // A handler's exception ends here, logged with the decoded text, so the message shows the
        // reply in the server's encoding. Anything not derived from std::exception goes on to
        // Line.
        tolvLogMsg(QString::fromUtf8(e.what()) + QStringLiteral(" ProcessCustomQuery get exception by the msg: ") +
                       orderITS::GenLogMsg(decoded),
                   tolvLogError);
    }
}
