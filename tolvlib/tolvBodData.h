#pragma once
// The beginning-of-day (static) data of symbols, loaded once from a web page:
// per symbol a "default" line that fills the attributes an image left empty.
// The page is fetched asynchronously on the main thread's event loop.
#include "tolvlib/TQuickHash.h"
#include "tolvlib/tolvEvent.h"

#include <QObject>
#include <QString>
#include <memory>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;
class TsubItem;

class tolvBodData
{
public:
    QString Symbol;
    QString Line; // "default|" + symbol + "|" + the rest of the page line

    // Starts loading the page at url; refused (and logged) once a loader exists.
    static void setupBodDataMap(const QString &url, const tolvEvent<bool> &onLoaded);
    // Makes a loader that loads nothing: pages are handed to HandleSaveBodData.
    static void setupBodDataMap(const tolvEvent<bool> &onLoaded);
    static const tolvBodData *BodDataOf(const QString &symbol);
};

// Symbol -> static data of the process (the records are kept by the loader).
TQuickHash<tolvBodData> &BodDataMap();

class tolvBodDataHttp : public QObject
{
    Q_OBJECT
public:
    tolvBodDataHttp(const QString &url, const tolvEvent<bool> &onLoaded);
    ~tolvBodDataHttp() override;

    // The loader of the process, nullptr until set up.
    static tolvBodDataHttp *Instance();
    // Drops the loader and the store (program end, tests).
    static void Release();

    // Stores a page: parses it, files new symbols, fills live items and
    // notifies them, then raises OnLoaded.
    void HandleSaveBodData(const QString &text);
    void processPage(const QString &text);
    void startLoad();
    void dispatchData();

    QString Url;
    tolvEvent<bool> OnLoaded;
    // Longest wait for the page.
    int TimeoutMs = 60000;

private:
    void OnFinished(QNetworkReply *reply);

    QNetworkAccessManager *m_http = nullptr;
    std::vector<std::unique_ptr<tolvBodData>> m_pending;
    std::vector<std::unique_ptr<tolvBodData>> m_stored;
    std::vector<TsubItem *> m_toNotify;
};
