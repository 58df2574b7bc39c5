/*
 * Keeps the registry of price items, groups and lists, requests them from the feed and hands each
 * received line to the object its key names. The lookup methods return an existing object or make
 * one, sending a request where needed, and the close methods send the matching close line. Lines
 * arrive in processDDSMessage and connection changes in processConnect, which requests everything
 * again or invalidates it. Once a product server is added, items and lists are also subscribed at
 * the server that their product type and the rules select. Callbacks can destroy the manager, so
 * both handlers check a guard before they go on using it.
 */
#include "tolvlib/TsubMgr.h"

#include "platform/CodePage.h"
#include "platform/IniFile.h"
#include "tolvlib/LineParser.h"
#include "tolvlib/tolvLineDispatch.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvSecretMask.h"
#include "tolvlib/tolvPriceText.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstring>

namespace {

// The QPointer turns null when the manager it names is destroyed, so last() then returns nullptr;
// it does not fall back to a manager made earlier.
QPointer<TsubMgr> &Last()
{
    static QPointer<TsubMgr> last;
    return last;
}

bool IsInteger(const QString &text)
{
    int n = 0;
    return platform::ParseDelphiInt(text, n);
}

} // namespace

TsubMgr::TsubMgr(tolvServiceClient *client, QObject *parent)
    : QObject(parent)
    , m_client(client)
{
    if (client) {
        // Copied before InstallHandlers sets this manager's own handler, because processConnect
        // passes connection changes on to the earlier one.
        PreviousOnConnect = client->OnConnect;
        InstallHandlers(client);
    }
    Last() = this;
    // The price text finds bond denominators and display ratios in the
    // symbols' static items of the manager made last, as consumers do.
    SetPriceItemLookup(
        [this](const QString &symbol) -> std::optional<tolvPriceAttributes> {
            // Looking up an unknown symbol creates a static item and requests its image, so the
            // attributes can be read only once that image has arrived. The returned function keeps
            // the raw item pointer and reads the value at the time it is called.
            const TsubItem *item = SymbolOfStatic(symbol);
            return tolvPriceAttributes{item->Key(), [item](int id) { return item->getValue(id); }};
        },
        this);
}

TsubMgr::~TsubMgr()
{
    if (m_destroyed)
        *m_destroyed = true;
    ClearPriceItemLookup(this);
    if (m_client) {
        // The installed handlers capture this, so they have to come off the client and the
        // borrowed servers, which can outlive the manager.
        m_client->OnMessage.Clear(this);
        m_client->OnConnect.Clear(this);
    }
    for (int i = 0; i < Servers.Count(); ++i) {
        tolvServiceClient *server = Servers.GetByIndex(i);
        server->OnMessage.Clear(this);
        server->OnConnect.Clear(this);
    }
    // These tables hold plain pointers; the items, lists and rules belong to m_items, m_lists and
    // m_rules, and the servers to someone else.
    m_itemTable.Clear();
    Lists.Clear();
    Servers.Clear();
    Rules.Clear();
}

TsubMgr *TsubMgr::last()
{
    return Last();
}

QString TsubMgr::ProcessPrefix()
{
    return QString::number(QCoreApplication::applicationPid());
}

void TsubMgr::InstallHandlers(tolvServiceClient *client)
{
    // The main client and the product servers share these two handlers; processConnect and the
    // "verified" branch tell them apart by comparing the sender with the main client's socket.
    client->OnMessage.Set(this, [this](QObject *sender, const QByteArray &line) { processDDSMessage(sender, line); });
    client->OnConnect.Set(this, [this](QObject *sender, bool up) { processConnect(sender, up); });
}

// --- requests ---------------------------------------------------------------

namespace {

// The pipe separates the fields of a line, so a text that holds one would shift the fields after
// it.
bool FeedSafeAscii(char16_t c) { return c >= 0x20 && c < 0x7F && c != u'|'; }

// Writes text as its bytes at out; false (out left anywhere) when a
// character is not feed-safe ASCII.
bool PutAscii(char *&out, QStringView text)
{
    const char16_t *in = text.utf16();
    char *o = out;
    for (qsizetype i = 0, n = text.size(); i < n; ++i) {
        const char16_t c = in[i];
        if (!FeedSafeAscii(c))
            return false;
        // The cast loses nothing, since the check limits c to 0x20 through 0x7E.
        o[i] = char(c);
    }
    out = o + text.size();
    return true;
}

// A request line verb|handle|[key|mode|mode|], the handle being prefix, "_"
// when there is a prefix, name and suffix. Made in one piece straight from
// the texts, as a window opening thousands of series asks for as many;
// empty when any text holds more than feed-safe ASCII, which the encoding
// (and refusing) path then handles.
QByteArray AsciiKeyLine(const char *verb, QStringView prefix, QStringView name, QStringView suffix,
                        QStringView key, const char *mode)
{
    const qsizetype verbSize = qsizetype(std::strlen(verb));
    const qsizetype modeSize = mode ? qsizetype(std::strlen(mode)) : 0;
    const qsizetype handleSize = prefix.size() + (prefix.isEmpty() ? 0 : 1) + name.size() + suffix.size();
    // Has to be exact, as the buffer starts uninitialized and is never trimmed. Verb "open",
    // prefix "12", name and key "ABC", no suffix and mode "both" give 4 + 1 + 6 + 1 + (3 + 6 + 4 +
    // 1) = 26 bytes, the length of "open|12_ABC|ABC|mode|both|". The 6 inside the brackets is
    // "|mode|".
    const qsizetype size = verbSize + 1 + handleSize + 1 + (mode ? key.size() + 6 + modeSize + 1 : 0);
    QByteArray line(size, Qt::Uninitialized);
    char *out = line.data();
    std::memcpy(out, verb, size_t(verbSize));
    out += verbSize;
    *out++ = '|';
    if (!PutAscii(out, prefix))
        return {};
    if (!prefix.isEmpty())
        *out++ = '_';
    const char *nameBytes = out;
    if (!PutAscii(out, name) || !PutAscii(out, suffix))
        return {};
    *out++ = '|';
    // The key is most often the name itself, whose bytes are written already.
    const bool keyIsName = key.size() == name.size() && key.utf16() == name.utf16();
    if (mode) {
        // keyIsName compares buffer addresses, not characters. An equal text in another buffer
        // just takes the slower branch, with the same result.
        if (keyIsName) {
            std::memcpy(out, nameBytes, size_t(key.size()));
            out += key.size();
        } else if (!PutAscii(out, key)) {
            return {};
        }
        std::memcpy(out, "|mode|", 6);
        out += 6;
        std::memcpy(out, mode, size_t(modeSize));
        out += modeSize;
        *out++ = '|';
    } else if (!keyIsName) {
        // The key is checked even when the line does not carry it.
        for (const QChar c : key)
            if (!FeedSafeAscii(c.unicode()))
                return {};
    }
    return line;
}

} // namespace

QByteArray TsubMgr::KeyLine(const char *verb, const QString &handle, const QString &key, const char *mode) const
{
    // The handle is already complete here, so it is passed as the name, without prefix or suffix.
    if (QByteArray line = AsciiKeyLine(verb, {}, handle, {}, key, mode); !line.isEmpty())
        return line;
    // A refused key gives an empty line, which sendDDSMessage drops, so callers need no check of
    // their own. A line feed in the key shows up in the log as \x0a.
    if (!IsFeedKeySafe(handle) || !IsFeedKeySafe(key)) {
        // Shown escaped: the key's own line breaks must not split the log either.
        QByteArray shown;
        for (const char c : platform::FromUnicode(key))
            if (c == '|' || uchar(c) < 0x20 || uchar(c) == 0x7F)
                shown += "\\x" + QByteArray::number(uchar(c), 16).rightJustified(2, '0');
            else
                shown += c;
        tolvLogMsg(QByteArray("Feed key refused (holds \"|\" or a control character): ") + shown, tolvLogError);
        return {};
    }
    const QByteArray h = platform::FromUnicode(handle);
    // Without a mode the line carries no key, so the key is checked above but not encoded.
    const QByteArray k = mode ? platform::FromUnicode(key) : QByteArray();
    QByteArray line;
    line.reserve(qsizetype(std::strlen(verb)) + h.size() + k.size() + (mode ? qsizetype(std::strlen(mode)) : 0) + 10);
    line.append(verb).append('|').append(h).append('|');
    if (mode)
        line.append(k).append("|mode|").append(mode).append('|');
    return line;
}

QByteArray TsubMgr::SymbolRequest(const QString &symbol) const
{
    // Passing the same string as name and key lets AsciiKeyLine copy the bytes it has already
    // written. A symbol outside plain ASCII falls through to KeyLine, which encodes or refuses it.
    if (QByteArray line = AsciiKeyLine("open", Prefix, symbol, {}, symbol, "both"); !line.isEmpty())
        return line;
    return KeyLine("open", handlePrefix() + symbol, symbol, "both");
}

QByteArray TsubMgr::StaticRequest(const QString &symbol) const
{
    // The suffix returns in the key of the answer, where isStaticImage recognises it and the text
    // before it names the item.
    const QStringView suffix = u"_STATICIMAGE";
    if (QByteArray line = AsciiKeyLine("open", Prefix, symbol, suffix, symbol, "image"); !line.isEmpty())
        return line;
    return KeyLine("open", handlePrefix() + symbol + suffix.toString(), symbol, "image");
}

QByteArray TsubMgr::GroupRequest(const QString &name) const
{
    // GroupStem looks for this suffix in the answer's key; changing it here alone would leave
    // group pages unrecognised.
    const QStringView suffix = u"_GROUP";
    if (QByteArray line = AsciiKeyLine("open", Prefix, name, suffix, name, "image"); !line.isEmpty())
        return line;
    return KeyLine("open", handlePrefix() + name + suffix.toString(), name, "image");
}

QByteArray TsubMgr::ListRequest(const QString &name) const
{
    // ListPrefix is part of the handle because listDataOf files the list under the same prefixed
    // name, and isGroupData looks up the rows' keys under it.
    return KeyLine("list", handlePrefix() + ListPrefix + name, name, "both");
}

QByteArray TsubMgr::CloseRequest(const QString &handle) const
{
    // The handle also stands in for the key, which is checked but not sent because there is no
    // mode.
    return KeyLine("close", handle, handle, nullptr);
}

// A null client means the main connection. DumpOnly changes only the log level; the line is sent
// either way. Nothing is queued: a line for a connection that is down is dropped, and
// processConnect requests the subscriptions again when the connection comes up.
void TsubMgr::sendDDSMessage(const QByteArray &line, tolvServiceClient *client, bool DumpOnly)
{
    if (line.isEmpty())
        return; // a request refused for its key
    // Applies to lines for product servers as well, since it comes before the client is looked at.
    if (WaitVerified && !Verified)
        return; // the requests are all sent again once "verified" arrives
    const tolvLogLevel level = DumpOnly ? tolvLogDump : tolvLogInfo;
    if (!client) {
        if (!m_client || !m_client->GetIsConnected())
            return;
        tolvLogMsg(QByteArray(">DDS|(") + QByteArray::number(m_client->GetClientSocket()->localPort()) + ')' + line,
                   level);
        m_client->SendMessage(line);
        return;
    }
    if (!client->GetIsConnected())
        return;
    tolvLogMsg(QByteArray(">DDS[") + platform::FromUnicode(client->Host) + ':' + QByteArray::number(client->Port) + "]|" + line,
               level);
    client->SendMessage(line);
}

void TsubMgr::subscribeTo(const QString &symbol, bool DumpOnly)
{
    sendDDSMessage(SymbolRequest(symbol), nullptr, DumpOnly);
}

void TsubMgr::subscribeToList(const QString &name)
{
    sendDDSMessage(ListRequest(name), nullptr, false);
}

// --- items and lists ----------------------------------------------------------

TsubItem *TsubMgr::MakeItem(const QString &symbol)
{
    auto made = std::make_unique<TsubItem>();
    TsubItem *item = made.get();
    item->SetKey(symbol);
    item->Manager = this;
    // Copied so that items made after AddDDSServer are routed like the ones it switched over
    // itself.
    item->ProductRouting = ProductRouting;
    m_items.push_back(std::move(made));
    m_itemTable.Add(item);
    return item;
}

// An empty symbol gets an item but no request. For a closed item, call this before adding a
// callback: with a callback already present the item is not requested again, unless it is static.
TsubItem *TsubMgr::symbolOf(const QString &symbol, bool DumpOnly)
{
    TsubItem *item = m_itemTable.Get(symbol);
    if (!item) {
        item = MakeItem(symbol);
        if (!symbol.isEmpty()) {
            subscribeTo(symbol, DumpOnly);
            item->Requested = true;
            item->Closed = false;
        }
        return item;
    }
    // A static item is always requested again, as so far only its image was asked for. A live item
    // is requested again only when it is closed and has no callbacks; otherwise its subscription
    // is taken to be running.
    if ((item->CallbackCount() == 0 || item->Static) && !symbol.isEmpty() && (item->Closed || item->Static)) {
        subscribeTo(symbol, DumpOnly);
        item->Requested = true;
        item->Closed = false;
        item->Static = false; // a static item becomes a live one
    }
    return item;
}

TsubItem *TsubMgr::SymbolOfStatic(const QString &symbol, bool DumpOnly)
{
    // An existing item is returned as it is, live or static, and no request is sent.
    if (TsubItem *item = m_itemTable.Get(symbol))
        return item;
    TsubItem *item = MakeItem(symbol);
    item->Static = true;
    sendDDSMessage(StaticRequest(symbol), nullptr, DumpOnly);
    return item;
}

TsubList *TsubMgr::listOf(const QString &name, bool subscribe)
{
    TsubList *list = Lists.GetItem(name);
    if (!list) {
        auto made = std::make_unique<TsubList>();
        list = made.get();
        list->Name = name;
        list->Manager = this;
        m_lists.push_back(std::move(made));
        Lists.AddItem(name, list);
        if (subscribe && !name.isEmpty()) {
            sendDDSMessage(GroupRequest(name), nullptr, false);
            list->Requested = true;
        } else {
            // Marked closed although nothing was opened, so that a later call with subscribe set
            // takes the reopening branch below.
            list->Closed = true;
        }
        return list;
    }
    if (list->CallbackCount() == 0 && list->Closed && subscribe) {
        // Pages append to Strings, so without this the members of a reopened group would follow
        // the old ones.
        list->Clear();
        list->NextPage.clear();
        list->State = 0;
        sendDDSMessage(GroupRequest(name), nullptr, false);
        list->Requested = true;
        list->Closed = false;
    }
    return list;
}

TsubListData *TsubMgr::listDataOf(const QString &name, bool subscribe)
{
    // Groups and lists share the table Lists; the prefix in the key keeps a list apart from a
    // group of the same name. Callers must expect nullptr when the prefixed key itself belongs to
    // a group.
    const QString key = ListPrefix + name;
    TsubList *found = Lists.GetItem(key);
    auto *list = found && found->IsListData() ? static_cast<TsubListData *>(found) : nullptr;
    if (found && !list)
        return nullptr; // a group of that name holds the key
    if (!list) {
        auto made = std::make_unique<TsubListData>();
        list = made.get();
        list->Name = name;
        list->Manager = this;
        list->ProductRouting = ProductRouting;
        m_lists.push_back(std::move(made));
        Lists.AddItem(key, list);
        if (subscribe && !name.isEmpty()) {
            subscribeToList(name);
            list->Requested = true;
        } else {
            list->Closed = true;
        }
        return list;
    }
    // Counts the row callbacks, not the completion callbacks that listOf looks at, so a list with
    // only completion callbacks is still reopened.
    if (list->DataCallbackCount() == 0 && list->Closed && subscribe) {
        list->Clear();
        list->State = 0;
        subscribeToList(name);
        list->Requested = true;
        list->Closed = false;
    }
    return list;
}

void TsubMgr::CloseSymbol(TsubItem *item)
{
    // While a request is unanswered no close line is sent. The first line to arrive clears
    // Requested, and if the item still has no callbacks ApplyItemLine closes it then.
    if (!item->Closed && !item->Requested) {
        const QByteArray line = CloseRequest(handlePrefix() + item->Key());
        sendDDSMessage(line, nullptr, false);
        // A routed item may be open at its product server too, under the same handle, so the same
        // line closes it there.
        if (item->ProductRouting && GetSubItemProdType(item) > 0)
            if (tolvServiceClient *server = GetDDSServerByProduct(item))
                sendDDSMessage(line, server, false);
        item->Closed = true;
    }
    item->State = 3;
}

void TsubMgr::CloseList(TsubList *list)
{
    list->State = 0;
    list->Clear();
    // As in CloseSymbol, an unanswered request delays the close line; processDDSMessage calls this
    // again when the page arrives and nobody is listening.
    if (!list->Closed && !list->Requested) {
        sendDDSMessage(CloseRequest(handlePrefix() + list->Name + QStringLiteral("_GROUP")), nullptr, false);
        list->Closed = true;
    }
}

void TsubMgr::CloseListData(TsubListData *list)
{
    // Looked up before Clear, because the server follows from the first row's product type and
    // attributes, and Clear destroys the rows.
    tolvServiceClient *server = list->ProductRouting ? GetDDSServerByProduct(list) : nullptr;
    list->Clear();
    if (!list->Closed && !list->Requested) {
        const QByteArray line = CloseRequest(handlePrefix() + ListPrefix + list->Name);
        sendDDSMessage(line, nullptr, false);
        if (server)
            sendDDSMessage(line, server, false);
        list->Closed = true;
    }
    list->State = 0;
}

// --- received lines -----------------------------------------------------------

bool TsubMgr::isGroup(QString &name) const
{
    // The name is cut only on a match; on false it is left unchanged.
    const qsizetype stem = GroupStem(name);
    if (stem < 0)
        return false;
    name.truncate(stem);
    return true;
}

// Returns the position of the underscore before a part that starts with "GROUP", or -1.
// "ABC_GROUP" gives 3. In "ABC_GROUP_2" the last part is a number, so the part before it is tested
// and the result is 3 again. "ABC_2" has no underscore further left and gives -1.
qsizetype TsubMgr::GroupStem(QStringView name)
{
    qsizetype us = name.lastIndexOf(u'_');
    if (us < 0)
        return -1;
    QStringView part = name.mid(us + 1);
    if (IsInteger(part.toString())) {
        // With us at 0 the search below would start at -1, which Qt takes to mean the last
        // character.
        if (us == 0)
            return -1;
        const qsizetype before = name.lastIndexOf(u'_', us - 1);
        if (before < 0)
            return -1;
        part = name.mid(before + 1, us - before - 1);
        us = before;
    }
    if (!part.startsWith(u"GROUP"))
        return -1;
    return us;
}

bool TsubMgr::isGroupData(const QString &key) const
{
    const qsizetype us = key.lastIndexOf(u'_');
    if (us < 0 || !key.startsWith(ListPrefix) || !IsInteger(key.mid(us + 1)))
        return false;
    // The text before the row number has to be a known key, which keeps a symbol that merely ends
    // in an underscore and a number from being taken for a list row.
    return Lists.GetItem(key.left(us)) != nullptr;
}

bool TsubMgr::isStaticImage(const QString &key) const
{
    const qsizetype us = key.lastIndexOf(u'_');
    // The compared part starts at the underscore itself, so "X_STATICIMAGE" matches and
    // "XSTATICIMAGE" does not.
    return us >= 0 && QStringView(key).mid(us).compare(u"_STATICIMAGE", Qt::CaseInsensitive) == 0;
}

// A key is tested as a group first, then as a list row, then as a static image, and only then
// taken as a plain symbol. Lines that are neither image nor update are errors, the "verified"
// notice, or are just logged.
void TsubMgr::processDDSMessage(QObject *sender, const QByteArray &line)
{
    const tolvLineDispatch dispatch;
    AliveGuard self(this);
    LineParser parser(line, true, "|");
    QByteArrayView command, keyBytes;
    const bool hasCommand = parser.Next(command);
    // The parser now stands behind the key, which is where ApplyItemLine and the error handling
    // continue reading.
    const bool hasKey = hasCommand && parser.Next(keyBytes) && !keyBytes.isEmpty();
    const bool image = command.size() == 5 && std::memcmp(command.data(), "image", 5) == 0;
    const bool live = image || (command.size() == 6 && std::memcmp(command.data(), "update", 6) == 0);

    auto stripPrefix = [this](QString &key) {
        // The extra character is the underscore that joins prefix and name: with prefix "12" the
        // key "12_ABC" becomes "ABC".
        if (!Prefix.isEmpty() && key.startsWith(Prefix))
            key.remove(0, Prefix.size() + 1);
    };

    if (live && hasKey) {
        // Nearly every line is an image or update of a single symbol: its
        // key, once the prefix is off, holds no "_" (so it names no group,
        // list row or static image) and is plain ASCII, and is looked up as
        // it stands, without being decoded.
        QByteArrayView prefix;
        if (AsciiPrefix(prefix)) {
            QByteArrayView bare = keyBytes;
            // The limit matters for a key that is nothing but the prefix, because sliced must not
            // start beyond the end.
            if (!prefix.isEmpty() && bare.startsWith(prefix))
                bare = bare.sliced(std::min(prefix.size() + 1, bare.size()));
            {
                bool plain = false;
                TsubItem *item = m_itemTable.GetAscii(bare, '_', plain);
                // A plain key without an item is ignored here, since the slower path could not
                // find one either; the hook still gets the line.
                if (plain) {
                    if (item)
                        ApplyItemLine(item, command, line, parser, false);
                    if (self)
                        MessageHook(sender, line);
                    return;
                }
            }
        }
        QString key = platform::ToUnicode(keyBytes);
        stripPrefix(key);
        // A key may carry any number of group suffixes; they are measured
        // off in place, so a long run of them costs one pass over the key.
        qsizetype stem = GroupStem(key);
        if (stem >= 0) {
            // "ABC_GROUP_2_GROUP" first gives 11, then "ABC_GROUP_2" gives 3, and "ABC" ends the
            // loop, so the group is "ABC".
            for (qsizetype next; (next = GroupStem(QStringView(key).left(stem))) >= 0;)
                stem = next;
            TsubList *list = Lists.GetItem(key.left(stem));
            if (list && !list->IsListData()) {
                // Cleared before anything else, as CloseList sends its close line only when no
                // request is outstanding.
                list->Requested = false;
                if (list->CallbackCount() > 0) {
                    list->processDDSMessage(line);
                    if (!self)
                        return;
                    // NextPage serves as the handle just as the feed sent it, without a prefix
                    // being added. It is empty after the last page, which ends the chain of
                    // requests.
                    if (!list->NextPage.isEmpty())
                        sendDDSMessage(KeyLine("open", list->NextPage, list->Name, "image"), nullptr, false);
                } else {
                    CloseList(list);
                }
            }
        } else if (isGroupData(key)) {
            TsubList *found = Lists.GetItem(key.left(key.lastIndexOf(u'_')));
            // isGroupData only shows that the key exists; the entry may still be a group, which
            // the cast below must not touch.
            if (found && found->IsListData()) {
                auto *list = static_cast<TsubListData *>(found);
                list->Requested = false;
                if (list->DataCallbackCount() > 0)
                    list->processDDSMessage(platform::FromUnicode(key), line);
                else
                    CloseListData(list);
            }
        } else if (isStaticImage(key)) {
            if (TsubItem *item = m_itemTable.Get(key.left(key.lastIndexOf(u'_'))))
                ApplyItemLine(item, command, line, parser, true);
        } else if (TsubItem *item = m_itemTable.Get(key)) {
            ApplyItemLine(item, command, line, parser, false);
        }
    } else if (command == "error") {
        tolvLogMsg(tolvMaskSecrets(line), tolvLogError);
        QString key = platform::ToUnicode(keyBytes);
        stripPrefix(key);
        if (isStaticImage(key))
            key = key.left(key.lastIndexOf(u'_'));
        // Only items are looked up, so an error for a group or list normally ends in the manager's
        // own processError, as does one without a key.
        if (TsubItem *item = hasKey ? m_itemTable.Get(key) : nullptr) {
            item->Requested = false;
            if (item->CallbackCount() > 0)
                item->processError(parser);
            else
                item->CloseSubscription();
        } else {
            processError(parser);
        }
    } else if (command == "verified" && WaitVerified && m_client && sender == m_client->GetClientSocket()) {
        // Has to be set before reconnect, as sendDDSMessage drops every request while verification
        // is pending.
        Verified = true;
        reconnect();
    } else {
        tolvLogMsg(QByteArray("DDS>|") + tolvMaskSecrets(line), tolvLogInfo);
    }
    if (self)
        MessageHook(sender, line);
}

bool TsubMgr::AsciiPrefix(QByteArrayView &prefix)
{
    // Prefix is a plain field: it is compared with the copy last seen, and
    // while both share their text that is one pointer comparison.
    const bool same = Prefix.size() == m_prefixSeen.size()
        && (Prefix.constData() == m_prefixSeen.constData() || Prefix == m_prefixSeen);
    if (!same) {
        // The copy shares its text with Prefix, which makes the next comparison the cheap pointer
        // check.
        m_prefixSeen = Prefix;
        // These bytes are valid for comparing only when the loop below finds plain ASCII;
        // otherwise the caller decodes the key instead.
        m_prefixBytes = Prefix.toLatin1();
        m_prefixAscii = true;
        for (QChar c : Prefix)
            if (c.unicode() >= 0x80)
                m_prefixAscii = false;
    }
    prefix = m_prefixBytes;
    return m_prefixAscii;
}

// Handles three cases: a static image is stored and dispatched whether or not there are callbacks,
// a line for an item with callbacks makes it live, and a line nobody listens for is stored and the
// item closed. The parser must stand just behind the key.
void TsubMgr::ApplyItemLine(TsubItem *item, QByteArrayView command, const QByteArray &line, LineParser &parser,
                            bool staticImage)
{
    // The line is cut once: the item takes its pairs from where the key ended.
    if (staticImage) {
        item->ErrorCode = 0;
        item->State = 3;
        item->processParsedLine(command, parser);
        item->DispatchData(line);
        return;
    }
    item->Requested = false;
    if (item->CallbackCount() > 0) {
        item->ErrorCode = 0;
        item->TakeUpdateTime();
        item->processParsedLine(command, parser);
        if (command.size() == 5 && std::memcmp(command.data(), "image", 5) == 0)
            item->processBodData(nullptr);
        // Set before dispatching, so the callbacks already see the item as live.
        item->State = 1;
        item->DispatchApplied(line);
    } else {
        item->ErrorCode = 0;
        item->State = 3;
        // Routing is held off while the pairs are applied, because the item is closed right
        // afterwards. The catch resets the flag, so an exception does not leave it set for later
        // lines.
        item->SuppressRouting = true;
        try {
            item->processParsedLine(command, parser);
        } catch (...) {
            item->SuppressRouting = false;
            throw;
        }
        item->SuppressRouting = false;
        item->CloseSubscription();
    }
}

void TsubMgr::processError(LineParser &parser)
{
    tolvReadFeedError(parser, ErrorText, ErrorCode);
    // Other codes are only kept in ErrorText and ErrorCode, without a notification.
    if (ErrorCode == 20)
        OnFeedError(this);
}

void TsubMgr::processConnect(QObject *sender, bool connected)
{
    QPointer<TsubMgr> self(this);
    if (m_client && sender == m_client->GetClientSocket()) {
        if (connected) {
            // If verification is required these requests are dropped, and the "verified" line
            // triggers reconnect once more.
            reconnect();
        } else {
            // Invalidating items can run callbacks that destroy the manager, hence the check
            // before Verified is reset. The reset makes the next connection wait for its own
            // "verified" line.
            invalidateSymbols();
            if (!self)
                return;
            Verified = false;
        }
    } else if (connected && ProductRouting) {
        // A product server has come up: it gets the subscriptions routed to it, while the main
        // connection is left alone.
        SendPendingMessage(sender);
    }
    if (self)
        PreviousOnConnect(sender, connected);
}

// Sends everything to the main client; product servers get their share from SendPendingMessage.
// Static items ask for their image again, the others for image and updates.
void TsubMgr::reconnect()
{
    for (int i = 0; i < m_itemTable.Count(); ++i) {
        TsubItem *item = m_itemTable.At(i);
        if (item->Static)
            sendDDSMessage(StaticRequest(item->Key()), nullptr, false);
        else
            sendDDSMessage(SymbolRequest(item->Key()), nullptr, false);
    }
    for (int i = 0; i < Lists.Count(); ++i) {
        TsubList *list = Lists.GetByIndex(i);
        if (list->IsListData())
            sendDDSMessage(ListRequest(list->Name), nullptr, false);
        else if (!list->Name.isEmpty())
            sendDDSMessage(GroupRequest(list->Name), nullptr, false);
    }
}

void TsubMgr::invalidateSymbols()
{
    if (!InvalidateOnDisconnect)
        return;
    QPointer<TsubMgr> self(this);
    // The count is read again on each turn, since callbacks may add items while the loop runs.
    for (int i = 0; i < m_itemTable.Count(); ++i) {
        m_itemTable.At(i)->invalidate();
        if (!self)
            return;
    }
    // Groups keep their members and State. Invalidating a list runs no callbacks, so no guard is
    // needed in this loop.
    for (int i = 0; i < Lists.Count(); ++i)
        if (TsubList *list = Lists.GetByIndex(i); list->IsListData())
            static_cast<TsubListData *>(list)->invalidate();
}

// --- product routing ------------------------------------------------------------

bool TsubMgr::AddDDSServer(const QString &name, tolvServiceClient *client)
{
    // A second server under the same name replaces the first, whose handlers are removed so that
    // it no longer delivers lines here.
    if (tolvServiceClient *old = Servers.GetItem(name)) {
        old->OnMessage.Clear();
        old->OnConnect.Clear();
        Servers.DeleteItem(name);
    }
    Servers.AddItem(name, client);
    InstallHandlers(client);
    // Servers are borrowed: one that goes away leaves the routing table.
    connect(client, &QObject::destroyed, this, [this, name, client] {
        // By now the name may belong to a newer server, whose entry must stay. The client is being
        // destroyed, so only its address is compared.
        if (Servers.GetItem(name) == client)
            Servers.DeleteItem(name);
    });
    const bool first = !ProductRouting;
    ProductRouting = true;
    // Needed only once: objects made later copy the flag from the manager. Nothing is subscribed
    // here; that happens when the server reports its connection.
    if (first) {
        for (int i = 0; i < m_itemTable.Count(); ++i)
            m_itemTable.At(i)->ProductRouting = true;
        for (int i = 0; i < Lists.Count(); ++i)
            if (TsubList *list = Lists.GetByIndex(i); list->IsListData())
                static_cast<TsubListData *>(list)->ProductRouting = true;
    }
    return true;
}

bool TsubMgr::AddDDSRule(const QString &productType, const QString &ruleText)
{
    QString text = ruleText;
    // Lets a rule list its attribute ids with plus signs: "10+11" is read as "10,11".
    text.replace(u'+', u',');
    bool changed = false;
    if (TPriceDDSRule *rule = Rules.GetItem(productType)) {
        // The new text goes through a rule of its own first, so both sides are compared in the
        // form CommaText returns, and an unchanged rule causes no new subscriptions.
        TPriceDDSRule probe;
        probe.SetCommaText(text);
        if (probe.CommaText() != rule->CommaText()) {
            rule->SetCommaText(text);
            changed = true;
        }
    } else {
        auto made = std::make_unique<TPriceDDSRule>();
        made->ProductType = productType;
        made->SetCommaText(text);
        Rules.AddItem(productType, made.get());
        m_rules.push_back(std::move(made));
        changed = true;
    }
    int type = 0;
    // Runs after the rule is stored, because the server lookup reads it. A product type that is
    // not a non-negative number triggers nothing.
    if (changed && platform::ParseDelphiInt(productType, type) && type >= 0)
        SendPendingMessage(this, type);
    return true;
}

// With a rule, the server name is the type followed by the item's attribute values: type 5 with
// ids 10 and 11 holding "A" and "B" looks for "5_A_B". A missing item leaves the values empty,
// giving "5__". If no server has that name the result is nullptr, without falling back to the
// default names, which apply only to types without a rule.
tolvServiceClient *TsubMgr::ServerByType(int type, const TAttrObject *item) const
{
    if (const TPriceDDSRule *rule = Rules.GetItem(QString::number(type))) {
        QString name = QString::number(type);
        for (const QString &idText : rule->AttributeIds) {
            int id = 0;
            if (platform::ParseDelphiInt(idText, id) && id >= 0)
                name += u'_' + (item ? item->getValue(id) : QString());
        }
        return Servers.GetItem(name);
    }
    return Servers.GetItem(type == 2 || type == 3 ? QStringLiteral("FDDS") : QStringLiteral("SDDS"));
}

tolvServiceClient *TsubMgr::GetDDSServerByProduct(const TsubItem *item) const
{
    return ServerByType(GetSubItemProdType(item), item);
}

tolvServiceClient *TsubMgr::GetDDSServerByProduct(const TsubListData *list) const
{
    // The first row stands for the whole list: its product type and attributes decide the server
    // for all rows.
    const TsubItem *row = list ? list->FirstRow() : nullptr;
    return ServerByType(GetSubItemProdType(row), row);
}

void TsubMgr::SubscribeSymbolUpdate(TsubItem *item)
{
    if (tolvServiceClient *server = GetDDSServerByProduct(item))
        sendDDSMessage(SymbolRequest(item->Key()), server, false);
}

void TsubMgr::SubscribeListUpdate(TsubListData *list)
{
    if (tolvServiceClient *server = GetDDSServerByProduct(list))
        sendDDSMessage(ListRequest(list->Name), server, false);
}

void TsubMgr::SendPendingMessage(QObject *socket)
{
    tolvServiceClient *server = nullptr;
    // The socket is matched to its server by address; a sender that is no product server's socket
    // does nothing.
    for (int i = 0; i < Servers.Count() && !server; ++i)
        if (Servers.GetByIndex(i)->GetClientSocket() == socket)
            server = Servers.GetByIndex(i);
    if (!server)
        return;
    for (int i = 0; i < m_itemTable.Count(); ++i) {
        TsubItem *item = m_itemTable.At(i);
        // State 0 means no answer has arrived yet, so there is nothing to choose a server by.
        // Static items need only their image and are not routed.
        if (item->ProductRouting && !item->Static && item->State != 0 && GetSubItemProdType(item) > 0
            && GetDDSServerByProduct(item) == server)
            SubscribeSymbolUpdate(item);
    }
    for (int i = 0; i < Lists.Count(); ++i) {
        TsubList *list = Lists.GetByIndex(i);
        if (!list->IsListData())
            continue;
        auto *data = static_cast<TsubListData *>(list);
        if (data->ProductRouting && data->State != 0 && GetDDSServerByProduct(data) == server)
            SubscribeListUpdate(data);
    }
}

// Used after a rule change: subscribes what has this product type at the server the new rule
// selects. The first parameter is not used.
void TsubMgr::SendPendingMessage(QObject *, int productType)
{
    if (!Rules.GetItem(QString::number(productType)))
        return;
    for (int i = 0; i < m_itemTable.Count(); ++i) {
        TsubItem *item = m_itemTable.At(i);
        if (!item->ProductRouting || item->Static || item->State == 0 || GetSubItemProdType(item) != productType)
            continue;
        tolvServiceClient *server = GetDDSServerByProduct(item);
        // A server that is still down is skipped; when it connects, the socket overload above
        // sends these subscriptions.
        if (server && server->GetIsConnected())
            SubscribeSymbolUpdate(item);
    }
    for (int i = 0; i < Lists.Count(); ++i) {
        TsubList *list = Lists.GetByIndex(i);
        if (!list->IsListData())
            continue;
        auto *data = static_cast<TsubListData *>(list);
        // A list counts under the product type of its first row, the same row that
        // GetDDSServerByProduct goes by.
        if (!data->ProductRouting || data->State == 0 || GetListDataProdType(data) != productType)
            continue;
        tolvServiceClient *server = GetDDSServerByProduct(data);
        if (server && server->GetIsConnected())
            SubscribeListUpdate(data);
    }
}
