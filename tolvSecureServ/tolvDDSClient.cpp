/*
 * Turns subscriptions into request lines and spreads the server's answers over the registered
 * handlers. Each key has one list of records and cached messages, held in both m_index and
 * m_order, so the two must change together. Subscribe sends a request unless the key is already
 * streaming, in which case it replays the cache. OnServerMessage takes the key back out of the
 * subscription name, updates the cache and then calls the handlers, which may change the lists or
 * destroy the client. A lost connection empties everything, so the user has to subscribe again.
 */
#include "tolvSecureServ/tolvDDSClient.h"

#include "platform/CodePage.h"
#include "platform/IniFile.h"
#include "tolvlib/tolvServiceSession.h"

#include <QPointer>
#include <QRandomGenerator>

#include <algorithm>
#include <stdexcept>

namespace {

QByteArray Wire(const QString &text)
{
    return platform::FromUnicode(text);
}

TDDSResponseType TypeOf(const QString &command)
{
    if (command == QLatin1String("image"))
        return ddsImage;
    if (command == QLatin1String("update"))
        return ddsUpdate;
    if (command == QLatin1String("error"))
        return ddsError;
    if (command == QLatin1String("close"))
        return ddsClose;
    if (command == QLatin1String("verified"))
        return ddsVerified;
    // Unknown commands still reach the handlers of their key, but leave the cache alone.
    return ddsUndefined;
}

} // namespace

TSubscriptionList::TSubscriptionList(const QString &key)
    : Key(key)
{
}

tolvDDSClient::tolvDDSClient(QObject *owner, const QString &prefix, const QString &sectionName)
    : tolvCustomClient(owner, sectionName)
    , m_prefix(prefix)
{
    Init();
}

tolvDDSClient::tolvDDSClient(QObject *owner, const QString &prefix, int port, const QString &host)
    : tolvCustomClient(owner, port, host)
    , m_prefix(prefix)
{
    Init();
}

tolvDDSClient::~tolvDDSClient() = default;

void tolvDDSClient::Init()
{
    m_instanceId = QString::number(QRandomGenerator::global()->bounded(10000));
    tolvConnectEvent own;
    own.Set(this, [this](QObject *sender, bool connected) { OnConnectHandler(sender, connected); });
    // AssignConnectEvent would only store this as the user's event, and a lost connection would go
    // unnoticed here.
    SetConnectEvent(own);
}

void tolvDDSClient::AssignConnectEvent(const tolvConnectEvent &event)
{
    m_onConnectUser = event;
}

void tolvDDSClient::OnConnectHandler(QObject *sender, bool connected)
{
    if (!connected)
        ClearBuffer();
    m_onConnectUser(sender, connected);
}

void tolvDDSClient::Verify(const QString &user, const QString &session)
{
    SendToServer(tolvServiceSession::AttachLine(session, user));
}

QByteArray tolvDDSClient::Name(const QString &key) const
{
    // Prefix "P", instance 42 and key "EUR" give "P42_#EUR#". OnServerMessage cuts the key out
    // between the first two "#", so neither prefix nor key may contain one.
    return Wire(m_prefix + m_instanceId + QStringLiteral("_#") + key + u'#');
}

std::shared_ptr<TSubscriptionList> tolvDDSClient::Find(const QString &key) const
{
    return m_index.value(key);
}

const TSubscriptionList *tolvDDSClient::Subscription(const QString &key) const
{
    // The pointer is borrowed: it is valid only while the list stays registered.
    return m_index.value(key).get();
}

void tolvDDSClient::Remove(const QString &key)
{
    // For an unknown key take yields a null pointer, which matches nothing in m_order.
    const std::shared_ptr<TSubscriptionList> list = m_index.take(key);
    std::erase(m_order, list);
}

void tolvDDSClient::SubscribeSymbol(const QString &key, TDDSModeTypes modes, void *customData,
                                    TDDSMsgHandler handler)
{
    Subscribe("open", key, customData, std::move(handler), modes);
}

void tolvDDSClient::SubscribeList(const QString &key, TDDSModeTypes modes, void *customData, TDDSMsgHandler handler)
{
    Subscribe("list", key, customData, std::move(handler), modes);
}

void tolvDDSClient::Subscribe(const QByteArray &command, const QString &key, void *customData,
                              TDDSMsgHandler handler, TDDSModeTypes modes)
{
    auto record = std::make_shared<TSubscriptionRecord>();
    record->Modes = modes;
    record->Handler = std::move(handler);
    record->CustomData = customData;

    std::shared_ptr<TSubscriptionList> list = Find(key);
    if (!list) {
        list = std::make_shared<TSubscriptionList>(key);
        m_order.push_back(list);
        m_index.insert(key, list);
    }
    // A request is needed when nobody is listed, the key was closed, or so far only images were
    // asked for. Otherwise the stream is already running.
    if (list->Records.empty() || list->Closed || !list->UpdatesWanted) {
        const bool image = modes.contains(ddsImageMode);
        const bool update = modes.contains(ddsUpdateMode);
        if (image || update) {
            QByteArray line = command + '|' + Name(key);
            if (modes.contains(ddsGroupMode))
                line += "_GROUP";
            // SubscribeSymbol for "EUR" with image and update sends
            // "open|P42_#EUR#|EUR|mode|both|"; group mode makes the name "P42_#EUR#_GROUP".
            line += '|' + Wire(key) + "|mode|" + (image && update ? "both|" : image ? "image|" : "update|");
            SendToServer(line);
        }
        // An image-only request leaves this false, so the next subscriber asks the server again.
        if (update)
            list->UpdatesWanted = true;
    } else if (modes.contains(ddsImageMode) && record->Handler) {
        // The server sends no second image for a key already streaming:
        // the newcomer gets the cached one.
        QPointer<tolvDDSClient> self(this);
        // Copied before any handler runs, because a handler may change or clear the cache being
        // walked.
        std::vector<TTOLVMessage> replay;
        for (const auto &[row, msg] : list->RowMessages) {
            // A row entry is created by any message for that row, even one that brings no image,
            // so entries without fields are skipped.
            if (msg.GetFieldCount() > 0)
                replay.push_back(msg);
        }
        if (replay.empty() && list->Message.GetAttributeCount() > 0)
            replay.push_back(list->Message);
        for (const TTOLVMessage &msg : replay) {
            record->Handler(ddsImage, msg, customData);
            if (!self)
                return;
        }
    }
    // A newcomer that wanted only the image stays listed until the next message for the key has
    // been handled.
    list->Records.push_back(record);
    list->Closed = false;
}

void tolvDDSClient::CloseWhenEmpty(TSubscriptionList &list, bool connected)
{
    // Without a connection no close line can go out, so the list is not marked closed.
    if (list.Records.empty() && connected) {
        SendToServer("close|" + Name(list.Key) + '|');
        list.Closed = true;
    }
}

void tolvDDSClient::Unsubscribe(const QString &key, void *customData)
{
    const std::shared_ptr<TSubscriptionList> list = Find(key);
    if (!list)
        return;
    std::erase_if(list->Records, [customData](const auto &r) { return !customData || r->CustomData == customData; });
    CloseWhenEmpty(*list, CheckConnection());
}

void tolvDDSClient::UnsubscribeAll(void *customData)
{
    const bool connected = CheckConnection();
    // Walks a copy, since the log handler runs while a close line is sent and may change m_order.
    const auto lists = m_order;
    for (const auto &list : lists) {
        std::erase_if(list->Records,
                      [customData](const auto &r) { return !customData || r->CustomData == customData; });
        if (!list->Closed)
            CloseWhenEmpty(*list, connected);
    }
}

void tolvDDSClient::ClearBuffer()
{
    m_order.clear();
    m_index.clear();
}

void tolvDDSClient::OnServerMessage(QObject *sender, const QByteArray &line)
{
    QPointer<tolvDDSClient> self(this);
    tolvCustomClient::OnServerMessage(sender, line);
    if (!self)
        return;

    TTOLVMessage msg(QStringLiteral("|"));
    msg.AddFromString(platform::ToUnicode(line));
    msg.SetHeaderLength(2);
    const QString command = msg.GetHeader(0);
    const QString key = msg.GetHeader(1);
    const TDDSResponseType rType = TypeOf(command);

    if (key == QLatin1String("system")) {
        int code = 0;
        // Every "system" answer except "verified" must carry an integer in attribute 39; if not,
        // the exception leaves before either verify event is raised. For "verified" the code stays
        // 0.
        if (rType != ddsVerified) {
            const QString text = msg.GetAttribute(39);
            if (!platform::ParseDelphiInt(text, code))
                throw std::invalid_argument(("'" + text + "' is not a valid integer value").toStdString());
        }
        OnVerify(rType, code);
        if (self)
            OnVerifyEx(this, rType, code);
        return;
    }

    const qsizetype first = key.indexOf(u'#');
    const qsizetype second = first < 0 ? -1 : key.indexOf(u'#', first + 1);
    if (second < 0)
        return;
    // In "P42_#EUR#_3" the marks are at 4 and 8, so 3 characters from position 5 give "EUR"; the
    // tail "_3" then selects row 3.
    const QString subKey = key.mid(first + 1, second - first - 1);
    const std::shared_ptr<TSubscriptionList> list = Find(subKey);
    if (!list)
        return;

    const QString tail = key.mid(key.lastIndexOf(u'#') + 1);
    TTOLVMessage *target = &list->Message;
    if (tail.startsWith(u'_')) {
        bool isRow = false;
        const int row = tail.mid(1).toInt(&isRow);
        if (isRow) {
            // An existing row is kept and only a new number gets an empty message, so updates
            // build on the cached row.
            target = &list->RowMessages.try_emplace(row, QStringLiteral("|")).first->second;
        } else if (tail.mid(1).contains(QLatin1String("GROUP"))) {
            // Each page names its successor here, and a blank value ends the chain. Group pages
            // share list->Message, so each image replaces the page before.
            const QString next = msg.GetAttribute(1420).trimmed();
            if (!next.isEmpty())
                SendToServer("open|" + Wire(next) + '|' + Wire(subKey) + "|mode|both|");
        }
    }
    switch (rType) {
    case ddsImage:
        *target = msg;
        break;
    case ddsUpdate:
        target->UpdateFrom(msg);
        break;
    case ddsError:
        // An error before any image gives the empty target an image header; a target that already
        // has one stays as it was.
        if (target->HeaderLength() == 0) {
            target->AddHeader(QStringLiteral("image"));
            target->AddHeader(key);
        }
        break;
    default:
        break;
    }

    // Handlers may subscribe, unsubscribe or drop the client: call from a
    // copy, and only records that are still registered.
    const auto records = list->Records;
    for (const auto &record : records) {
        if (rType == ddsUpdate && !record->Modes.contains(ddsUpdateMode))
            continue;
        // The list itself is compared, not just the key, because a handler may have cleared the
        // buffer and subscribed the same key anew.
        if (Find(subKey) != list ||
            std::find(list->Records.begin(), list->Records.end(), record) == list->Records.end())
            continue;
        if (record->Handler)
            record->Handler(rType, msg, record->CustomData);
        if (!self)
            return;
    }
    // One-time image requests are done.
    std::erase_if(list->Records, [](const auto &r) { return !r->Modes.contains(ddsUpdateMode); });
    // An empty list that was never closed stays registered with its cache; the next Subscribe
    // finds no records and sends a new request.
    if (list->Records.empty() && list->Closed && Find(subKey) == list)
        Remove(subKey);
}
