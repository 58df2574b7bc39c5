#pragma once
// The price subscriptions of one price-feed link: one item per symbol, opened
// on the server the first time it is asked for, kept current by "image" and
// "update" lines, closed when a line finds nobody listening, and re-opened
// after a reconnect. Group lists and list subscriptions likewise. Symbols can
// also be spread over several price servers by product type.
#include "tolvlib/TElHashList.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubList.h"
#include "tolvlib/TsubSymbolTable.h"
#include "tolvlib/tolvServiceClient.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <memory>
#include <vector>

class LineParser;

// Whether text may name a feed subscription: keys are spliced into
// "|"-separated request lines, so a "|" or a control character (a line
// break above all) would add fields or lines of the key's choosing.
inline bool IsFeedKeySafe(const QString &key)
{
    for (const QChar c : key)
        if (c == u'|' || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    return true;
}

// Which attributes, besides the product type, name a product's price server.
class TPriceDDSRule
{
public:
    QString ProductType;
    QStringList AttributeIds;
    void SetCommaText(const QString &text) { AttributeIds = text.split(u',', Qt::SkipEmptyParts); }
    QString CommaText() const { return AttributeIds.join(u','); }
};

class TsubMgr : public QObject
{
    Q_OBJECT
public:
    // Takes over the client's message and connect events (its former connect
    // handler is still called, after the manager's own handling).
    explicit TsubMgr(tolvServiceClient *client, QObject *parent = nullptr);
    ~TsubMgr() override;

    // The manager created last (nullptr before any, or once it is gone).
    static TsubMgr *last();
    // A decimal number unique to this process, for Prefix.
    static QString ProcessPrefix();

    TsubItem *symbolOf(const QString &symbol, bool DumpOnly = false);
    bool containSymbol(const QString &symbol) const { return m_itemTable.Get(symbol) != nullptr; }
    TsubItem *SymbolOfStatic(const QString &symbol, bool DumpOnly = false);
    TsubList *listOf(const QString &name, bool subscribe);
    TsubListData *listDataOf(const QString &name, bool subscribe);
    void subscribeTo(const QString &symbol, bool DumpOnly);
    void subscribeToList(const QString &name);
    // Sends a request line to the client (nullptr: the main link) when it is
    // connected and, with WaitVerified, once verified; otherwise drops it.
    void sendDDSMessage(const QByteArray &line, tolvServiceClient *client, bool DumpOnly);
    QString handlePrefix() const { return Prefix.isEmpty() ? QString() : Prefix + u'_'; }

    bool AddDDSServer(const QString &name, tolvServiceClient *client);
    bool AddDDSRule(const QString &productType, const QString &ruleText);
    tolvServiceClient *GetDDSServerByProduct(const TsubItem *item) const;
    tolvServiceClient *GetDDSServerByProduct(const TsubListData *list) const;
    void SendPendingMessage(QObject *socket);
    void SendPendingMessage(QObject *socket, int productType);
    void SubscribeSymbolUpdate(TsubItem *item);
    void SubscribeListUpdate(TsubListData *list);

    void CloseSymbol(TsubItem *item);
    void CloseList(TsubList *list);
    void CloseListData(TsubListData *list);

    void reconnect();
    void invalidateSymbols();
    void processDDSMessage(QObject *sender, const QByteArray &line);
    void processConnect(QObject *sender, bool connected);
    void processError(LineParser &parser);

    bool isGroup(QString &name) const;
    // Length of name without its last group suffix ("_GROUP..." or
    // "_GROUP..._<n>"); -1 when it has none.
    static qsizetype GroupStem(QStringView name);
    bool isGroupData(const QString &key) const;
    bool isStaticImage(const QString &key) const;

    // Items by symbol, in the order they were made; owned here. Looking an
    // item up here never subscribes it (symbolOf does).
    TsubItem *FindItem(const QString &symbol) const { return m_itemTable.Get(symbol); }
    int ItemCount() const { return m_itemTable.Count(); }
    TsubItem *ItemAt(int index) const { return m_itemTable.At(index); }
    // Group lists by name and list subscriptions by ListPrefix + name; owned.
    TsubList *FindList(const QString &key) const { return Lists.GetItem(key); }
    int ListCount() const { return Lists.Count(); }
    TsubList *ListAt(int index) const { return Lists.GetByIndex(index); }
    // The product price servers by name (borrowed) and the routing rules by
    // product type (decimal text).
    tolvServiceClient *FindServer(const QString &name) const { return Servers.GetItem(name); }
    int ServerCount() const { return Servers.Count(); }
    const TPriceDDSRule *FindRule(const QString &productType) const { return Rules.GetItem(productType); }

    tolvServiceClient *Client() const { return m_client; }
    tolvConnectEvent PreviousOnConnect;
    tolvMessageEvent MessageHook;
    tolvEvent<TsubMgr *> OnFeedError;
    QString ListPrefix = QStringLiteral("#");
    QString Prefix;
    bool InvalidateOnDisconnect = true;
    bool ProductRouting = false;
    bool WaitVerified = false;
    bool Verified = false;
    QString ErrorText;
    int ErrorCode = 0;

private:
    // Every request line naming a key is made here: verb|handle|... A key
    // (or handle) that is not feed-safe makes no line, and says so in the log.
    QByteArray KeyLine(const char *verb, const QString &handle, const QString &key, const char *mode) const;
    QByteArray SymbolRequest(const QString &symbol) const;
    QByteArray CloseRequest(const QString &handle) const;
    QByteArray StaticRequest(const QString &symbol) const;
    QByteArray GroupRequest(const QString &name) const;
    QByteArray ListRequest(const QString &name) const;
    tolvServiceClient *ServerByType(int type, const TAttrObject *item) const;
    void InstallHandlers(tolvServiceClient *client);
    TsubItem *MakeItem(const QString &symbol);
    // A live line for a single item (image, update or static image).
    void ApplyItemLine(TsubItem *item, QByteArrayView command, const QByteArray &line, LineParser &parser,
                       bool staticImage);
    // Prefix as wire bytes, when it is plain ASCII (else the slow path).
    bool AsciiPrefix(QByteArrayView &prefix);

    // Tells a running line handler that a callback destroyed the manager
    // (a QPointer costs two atomic operations per line).
    struct AliveGuard {
        explicit AliveGuard(TsubMgr *m) : mgr(m), outer(m->m_destroyed) { m->m_destroyed = &destroyed; }
        ~AliveGuard()
        {
            if (!destroyed)
                mgr->m_destroyed = outer;
            else if (outer)
                *outer = true;
        }
        explicit operator bool() const { return !destroyed; }
        TsubMgr *mgr;
        bool *outer;
        bool destroyed = false;
    };
    bool *m_destroyed = nullptr;

    TsubSymbolTable<TsubItem> m_itemTable;
    TElHashList<TsubList> Lists;
    TElHashList<tolvServiceClient> Servers;
    TElHashList<TPriceDDSRule> Rules;
    QString m_prefixSeen;
    QByteArray m_prefixBytes;
    bool m_prefixAscii = true;

    QPointer<tolvServiceClient> m_client;
    std::vector<std::unique_ptr<TsubItem>> m_items;
    std::vector<std::unique_ptr<TsubList>> m_lists;
    std::vector<std::unique_ptr<TPriceDDSRule>> m_rules;
};
