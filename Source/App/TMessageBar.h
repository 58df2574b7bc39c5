#pragma once
// The scrolling message line at the bottom of the main window. Its text is
// downloaded over HTTP on the main thread (one GET at a time per update) and
// shown as plain text; it moves one pixel to the left every 35 ms and starts
// again at the right edge once it has reached the left one.
//
// Main thread only.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QLabel;
class QNetworkAccessManager;
class QNetworkReply;
class QWidget;

class TMessageBar : public QObject
{
    Q_OBJECT
public:
    static constexpr int ScrollIntervalMs = 35;

    // The label is a child of the bar; both are borrowed.
    TMessageBar(QWidget *bar, QLabel *label);
    ~TMessageBar() override;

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
