#pragma once
// The broker-code map: broker queues of the price feed name brokers by
// number, and brokerOf turns a number into the broker (number and name). The
// map is filled from a broker file fetched over HTTP; the download runs on
// the main thread's event loop, never on a thread of its own.
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class tolvBrokerHttp;

class tolvBroker
{
public:
    tolvBroker(const QString &number, const QString &name) : number(number), name(name) {}

    QString number; // the map key it was made for
    QString name;

    // The broker of a number, or nullptr. While a download runs, waits for
    // it at most BrokerEventTimeOut ms, keeping the window painted meanwhile.
    static std::shared_ptr<const tolvBroker> brokerOf(const QString &number);
    // Replaces the loader and starts loading the map from the url.
    static void setupBrokerMap(const QString &url, int timeout);
    // Replaces the loader by one without url; loads nothing.
    static void setupBrokerMap();
};

using TBrokerMap = QMap<QString, std::shared_ptr<tolvBroker>>;

// Key of a broker number: the number itself above 8999, else the number
// rounded down to a multiple of ten; at least four digits ("%4.4d").
QString BrokerKeyOf(int number);

// The process-wide map, key -> broker; several keys may share one broker.
const TBrokerMap &brokerMap();
// Empties the map (tests; the program only ever adds to it).
void ClearBrokerMap();

// Code page of the broker file: 0 the system code page, else 950 or 936.
extern int BrokerCodePage;
// How long brokerOf waits for a running download, in ms.
extern int BrokerEventTimeOut;
// False while a download runs.
bool BrokerLoadEventIsSet();
// The current loader (nullptr before the first setupBrokerMap).
tolvBrokerHttp *brokerHttp();
// Called after a broker file has been processed (Sender = the loader). The
// owner (may be null) guards the call: a destroyed owner is never called.
using TBrokerLoadedEvent = std::function<void(tolvBrokerHttp *sender)>;
void SetBrokerOnLoaded(QObject *owner, TBrokerLoadedEvent event);

// One download of a broker file.
class tolvBrokerHttp : public QObject
{
    Q_OBJECT
public:
    explicit tolvBrokerHttp(const QString &url = QString(), QObject *parent = nullptr);
    ~tolvBrokerHttp() override;

    const QString &url() const { return m_url; }
    // Starts the download (nothing without url); returns false when not started.
    bool startLoad();
    bool isLoading() const { return m_reply != nullptr; }
    // Merges a broker file's text into the map (main thread).
    void processBroker(const QString &text);

signals:
    // The download ended, processed or not.
    void loadEnded();

private:
    void HandleSaveData();

    QString m_url;
    std::unique_ptr<QNetworkAccessManager> m_http;
    QNetworkReply *m_reply = nullptr; // owned while loading
};
