#pragma once
// Opens, one after the other, every view the main window's menus offer, as a
// click on its menu entry would (with open parameters, as a double click in
// the market price window gives them), waits a bounded time for its first
// data, closes it and reports one line per view (a price pane's line with
// the prices it shows). A view fails when it does
// not open, or when a message box or a log line at error level comes while
// it is open. Dialog views are closed as soon as their own wait runs.
//
// Runs from the event loop: each step is a timer tick, never a nested wait
// (except the dialog's own modal loop, which the walk closes from a timer).
//
// Main thread only.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

class TFormChild;
class TFormMain;
class TFrameRv7Base;
namespace platform {
class ScopedMessageResponder;
}

class TViewWalk : public QObject
{
    Q_OBJECT
public:
    // say gets each report line; done is called once with the number of
    // views that failed.
    TViewWalk(TFormMain &form, QString parameters, std::function<void(const QString &)> say,
              std::function<void(int failed)> done);
    ~TViewWalk() override;

    // The registered names the main window's menus offer, in menu order.
    static QStringList MenuViews(const TFormMain &form);
    // True when the view shows what it asked for: the price items made
    // since the feed held itemsBefore of them (or its pane's item or list)
    // have answered.
    static bool HasFirstData(const TFrameRv7Base *view, int itemsBefore);
    // The keys of the price items made since then that have not answered
    // yet, so that a view without data says what it waits for.
    static QStringList UnansweredItems(int itemsBefore);

    static constexpr int FirstDataWaitMs = 3000;

    void Start();
    const QStringList &Names() const { return m_names; }
    // The report lines so far.
    const QStringList &Lines() const { return m_lines; }
    int Failed() const { return m_failed; }

private:
    void OpenNext();
    void Poll();
    void Finish(const QString &outcome);
    void Report(const QString &line, bool failed);

    TFormMain &m_form;
    QString m_parameters;
    std::function<void(const QString &)> m_say;
    std::function<void(int)> m_done;
    QStringList m_names;
    QStringList m_lines;
    int m_index = -1;
    int m_failed = 0;
    QList<QPointer<TFormChild>> m_opened;
    QStringList m_boxes;
    QStringList m_errors;
    QTimer m_poll;
    qint64 m_openedAt = 0;
    int m_itemsBefore = 0;
    std::unique_ptr<platform::ScopedMessageResponder> m_answer;
};
