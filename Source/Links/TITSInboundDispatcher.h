#pragma once
// The reading side of the trading-server client: every line a trading-server
// socket receives is classified by its command and, for data lines, by its
// item key, and handed to the client's handler of that kind (a record for an
// event, an attribute object for an event or a channel), or taken as an
// update of a subscribed item or list. The replies of the named queries are
// routed by their query name (attribute 457).
//
// It owns nothing the client shows: the items, lists and events stay the
// client's; what it keeps is its own index of list rows.
//
// Main thread only.
#include <QByteArray>
#include <QHash>
#include <QString>

class QObject;
class TsubListData;
class orderITS;

class TITSInboundDispatcher
{
public:
    // its outlives this object (it owns it).
    explicit TITSInboundDispatcher(orderITS &its);
    TITSInboundDispatcher(const TITSInboundDispatcher &) = delete;
    TITSInboundDispatcher &operator=(const TITSInboundDispatcher &) = delete;

    // Every line of a trading-server client; an exception is logged and the
    // line dropped.
    void Line(QObject *sender, const QByteArray &line);
    // One line as received: logged (masked) at dump level, then routed by
    // its command.
    void Command(QObject *sender, const QByteArray &line);
    // A data line: command, item key, then tag and value pairs.
    void DataLine(QObject *sender, const QByteArray &line);
    // One reply line of a named query: "image|" + progress + "|" + pairs.
    void CustomQueryReply(const QByteArray &reply, const QByteArray &progress);

private:
    QString DecodeReply(const QByteArray &line) const;
    void ItemUpdate(const QString &key, const QByteArray &line);
    void ListUpdate(const QString &name, const QByteArray &command, const QByteArray &key, const QByteArray &line);
    // The row of the list whose first attribute is key (the first such row),
    // or the list's row count when none is.
    int ListRowOf(const QString &name, const TsubListData &list, const QString &key);
    // Notes where a list line left its row, after the row took the line.
    void ListRowTaken(const QString &name, const TsubListData &list, int row, const QString &key);

    orderITS &m_its;
    // Rows of each list by their first attribute, so a list image of n rows
    // costs n look-ups rather than n row scans. It is checked against the list
    // (the same object, as many rows) and read again from the list whenever
    // it no longer matches.
    struct ListRowIndex {
        const TsubListData *list = nullptr;
        int rows = 0;
        QHash<QString, int> firstRow;
        bool valid = false;
    };
    QHash<QString, ListRowIndex> m_listRows;
};
