#pragma once
// The scrolling message line at the bottom of the main window. Its text is
// downloaded over HTTP on the main thread (one GET at a time per update) and
// shown as plain text; it moves one pixel to the left every 35 ms and starts
// again at the right edge once it has reached the left one. On the main
// window it is on when "CLIENT APP" "MessageBarUrl_EN" is set, and its text
// is fetched again each time the broker's ticker item changes.
//
// Main thread only.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <memory>

class QLabel;
class QMainWindow;
class QNetworkAccessManager;
class QNetworkReply;
class QWidget;
class orderITS;

class TMessageBar : public QObject
{
    Q_OBJECT
public:
    static constexpr int ScrollIntervalMs = 35;

    // The label is a child of the bar; both are borrowed.
    TMessageBar(QWidget *bar, QLabel *label);
    ~TMessageBar() override;

    // The bar "PanelBar" with its label "lbBarMsg" at the bottom of the
    // window; nullptr (and nothing added) when the bar is off.
    static std::unique_ptr<TMessageBar> CreateOn(QMainWindow *window);
    QWidget *Panel() const { return m_bar; }
    // Watches the ticker item "<BrokerID>_Ticker" of the trading server.
    void queryBarMessage(orderITS *its);
    // Fetches the text for the current "Preference" "Language".
    void updateBarMessage();

    // The "CLIENT APP" key of the address for a "Language" value: 1
    // "MessageBarUrl_EN", 2 "MessageBarUrl_CHT", 3 "MessageBarUrl_CHS";
    // empty for any other.
    static QString UrlKeyOfLanguage(int language);

    // Fetches the text at the address. Only http and https are fetched; a
    // failure is logged and the old text stays. Of overlapping downloads the
    // one asked for last decides: an older answer arriving later is dropped.
    void Query(const QString &url);
    // Sets the text and puts it at the right edge.
    void updateMessage(const QString &text);
    // One step of the scroll.
    void TimerBarTimer();

    QString Text() const;
    const QTimer &ScrollTimer() const { return m_timer; }
    // Downloads asked for and not answered yet.
    int Pending() const { return m_pending; }

private:
    void PlaceAtRightEdge();
    void Finished(QNetworkReply *reply, quint64 serial);
    static void LogFailure(const QString &error);

    QPointer<QWidget> m_bar;
    QPointer<QLabel> m_label;
    QTimer m_timer;
    QNetworkAccessManager *m_network; // child
    quint64 m_asked = 0;   // serial of the last download asked for
    quint64 m_applied = 0; // serial of the download whose text shows
    int m_pending = 0;
};
