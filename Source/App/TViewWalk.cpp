/*
 * Opens the views found in the main menu one after another, waits for their first data, closes
 * them and reports a line for each name. Start collects the names and hooks the log and the
 * message boxes; OpenNext, Poll and Finish then pass control along through timers until the names
 * run out, when the hooks are released and the failure count is handed over. Boxes and error lines
 * gathered while a view is current are charged to it, so OpenNext empties both lists before
 * opening the next.
 */
#include "Source/App/TViewWalk.h"

#include "Source/App/TFormMain.h"
#include "Source/App/TMainMenuBuilder.h"
#include "Source/Views/Market/TRv7PaneView.h"
#include "Source/Views/TFormChild.h"
#include "Source/Views/TFrameRv7Base.h"
#include "Source/Views/TRv7FunctionBase.h"
#include "Source/Views/TRv7MainControl.h"
#include "platform/MessageSeam.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvLog.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

namespace {

// The walk that hears the log's lines (one at a time).
TViewWalk *&Listening()
{
    static TViewWalk *walk = nullptr;
    return walk;
}

QStringList &ErrorLines()
{
    static QStringList lines;
    return lines;
}

void HearLog(const QString &line, tolvLogLevel level)
{
    // The sink is a plain function without a walk of its own, hence the statics; lines below error
    // level never count against a view.
    if (level == tolvLogError && Listening())
        ErrorLines() << line;
}

// Depth first, so the names keep menu order. A hidden entry drops its whole submenu, and a view
// offered twice keeps its first place.
void CollectMenu(const QMenu *menu, const TRv7MainControl &registry, QStringList &names)
{
    for (QAction *action : menu->actions()) {
        if (!action->isVisible())
            continue;
        if (QMenu *sub = action->menu()) {
            CollectMenu(sub, registry, names);
            continue;
        }
        // An action without the tag property, such as a separator, leaves ok false and is passed
        // over.
        bool ok = false;
        const int tag = action->property(TMainMenuBuilder::TagProperty).toInt(&ok);
        if (!ok || tag < 0)
            continue;
        const TRv7FunctionBase *function = registry.GetFunctionByIndex(tag);
        // Menu functions (pages, password change, update) are no views.
        const TFrameRv7Base *frame = function ? function->GetFunctionFrame() : nullptr;
        if (frame && !names.contains(frame->GetFrameName()))
            names << frame->GetFrameName();
    }
}

} // namespace

TViewWalk::TViewWalk(TFormMain &form, QString parameters, std::function<void(const QString &)> say,
                     std::function<void(int failed)> done)
    : m_form(form), m_parameters(std::move(parameters)), m_say(std::move(say)), m_done(std::move(done))
{
    m_poll.setInterval(50);
    connect(&m_poll, &QTimer::timeout, this, &TViewWalk::Poll);
}

TViewWalk::~TViewWalk()
{
    // Only the walk still listening takes the sink out; one that has ended must not silence
    // another started since.
    if (Listening() == this) {
        Listening() = nullptr;
        tolvLogSetSink(nullptr);
    }
}

QStringList TViewWalk::MenuViews(const TFormMain &form)
{
    QStringList names;
    const TRv7MainControl *registry = TRv7MainControl::GetInstance();
    for (QAction *top : form.menuBar()->actions()) {
        if (top->isVisible() && top->menu())
            CollectMenu(top->menu(), *registry, names);
    }
    return names;
}

bool TViewWalk::HasFirstData(const TFrameRv7Base *view, int itemsBefore)
{
    if (const auto *pane = qobject_cast<const TRv7PaneView *>(view))
        return pane->HasData();
    // Every price item the view asked for (made since it opened) has had its
    // answer; items it shares with others answered before.
    const TsubMgr *mgr = TsubMgr::last();
    if (!mgr)
        return true;
    // Items are told apart by index: with 40 before the opening and 43 now, 40 to 42 are checked.
    // A view that added none counts as answered at once.
    for (int i = std::max(itemsBefore, 0); i < mgr->ItemCount(); ++i) {
        if (const TsubItem *item = mgr->ItemAt(i); item && item->State == 0)
            return false;
    }
    return true;
}

QStringList TViewWalk::UnansweredItems(int itemsBefore)
{
    QStringList keys;
    const TsubMgr *mgr = TsubMgr::last();
    for (int i = std::max(itemsBefore, 0); mgr && i < mgr->ItemCount(); ++i) {
        if (const TsubItem *item = mgr->ItemAt(i); item && item->State == 0)
            keys << item->Key();
    }
    return keys;
}

void TViewWalk::Start()
{
    m_names = MenuViews(m_form);
    ErrorLines().clear();
    Listening() = this;
    tolvLogSetSink(&HearLog);
    // Nobody sits at the walk, so boxes are answered here. Cancel is preferred to No:
    // Yes/No/Cancel gets Cancel, Yes/No gets No. A recorded box later fails the view, whereas an
    // input request is not recorded.
    m_answer = std::make_unique<platform::ScopedMessageResponder>([this](platform::MessageRequest &request) {
        // A view that asks for a name on opening gets its proposal.
        if (request.isInput)
            return int(platform::mrOk);
        m_boxes << request.text;
        if (request.buttons & platform::mbOK)
            return int(platform::mrOk);
        if (request.buttons & platform::mbCancel)
            return int(platform::mrCancel);
        return int(platform::mrNo);
    });
    QTimer::singleShot(0, this, &TViewWalk::OpenNext);
}

void TViewWalk::OpenNext()
{
    ++m_index;
    if (m_index >= m_names.size()) {
        // The hooks go before the last report and the callback, so nothing those cause is answered
        // or recorded by the walk.
        m_answer.reset();
        Listening() = nullptr;
        tolvLogSetSink(nullptr);
        Report(QStringLiteral("Views walked: %1, failed: %2").arg(m_names.size()).arg(m_failed), false);
        if (m_done)
            m_done(m_failed);
        return;
    }
    const QString name = m_names[m_index];
    m_boxes.clear();
    ErrorLines().clear();
    m_opened.clear();
    // Windows and item count are noted before the call; whatever exceeds them afterwards is taken
    // as the view's own.
    const QList<TFormChild *> before = TFormChild::ScreenOrder();
    m_itemsBefore = TsubMgr::last() ? TsubMgr::last()->ItemCount() : 0;
    // A dialog waits for its answer inside the call: close it from the loop
    // it runs.
    bool dialog = false;
    QTimer probe;
    probe.setInterval(20);
    // Fires only if the call below runs an event loop. The local flag can be captured by reference
    // because the timer is stopped and destroyed before it.
    connect(&probe, &QTimer::timeout, this, [&dialog] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            dialog = true;
            modal->close();
            if (auto *box = qobject_cast<QDialog *>(modal))
                box->reject();
        }
    });
    probe.start();
    TRv7MainControl::GetInstance()->ExecuteFunction(nullptr, name, m_parameters);
    probe.stop();
    for (TFormChild *window : TFormChild::ScreenOrder()) {
        if (!before.contains(window) && window->View())
            m_opened << window;
    }
    // A dialog alone settles the outcome; if windows opened too, the walk goes on to wait for
    // their data.
    if (dialog && m_opened.isEmpty()) {
        Finish(QStringLiteral("dialog opened and closed"));
        return;
    }
    if (m_opened.isEmpty()) {
        // A single-instance view already open is brought to the front.
        for (TFormChild *window : before) {
            if (window->View() && window->View()->GetFrameName() == name) {
                Finish(QStringLiteral("already open"));
                return;
            }
        }
        ++m_failed;
        Report(QStringLiteral("View %1: did not open").arg(name), true);
        // Posted rather than called, so a run of views that do not open does not nest calls.
        QTimer::singleShot(0, this, &TViewWalk::OpenNext);
        return;
    }
    m_openedAt = QDateTime::currentMSecsSinceEpoch();
    m_poll.start();
}

void TViewWalk::Poll()
{
    // All opened windows must have data; one that has vanished meanwhile no longer holds the walk
    // up.
    bool data = true;
    for (const QPointer<TFormChild> &window : std::as_const(m_opened)) {
        if (window && window->View() && !HasFirstData(window->View(), m_itemsBefore))
            data = false;
    }
    const qint64 waited = QDateTime::currentMSecsSinceEpoch() - m_openedAt;
    if (!data && waited < FirstDataWaitMs)
        return;
    // Finish only posts its work, so a timer left running could tick again and finish the same
    // view twice.
    m_poll.stop();
    // Read before the views close: closing lets go of their items.
    const QStringList waiting = data ? QStringList() : UnansweredItems(m_itemsBefore);
    // A price pane says what it shows, so that a pane with sizes but no
    // prices stands out.
    QStringList shown;
    for (const QPointer<TFormChild> &window : std::as_const(m_opened)) {
        if (const auto *pane = window ? qobject_cast<const TRv7PaneView *>(window->View()) : nullptr)
            if (const QString text = pane->FirstDataText(); !text.isEmpty())
                shown << text;
    }
    for (const QPointer<TFormChild> &window : std::as_const(m_opened)) {
        if (window && window->View())
            window->View()->Close();
    }
    // The time is read at a 50 ms poll: data arriving after 120 ms shows as about 150. Running out
    // of time is told in the text but is not in itself a failure.
    QString outcome = data ? QStringLiteral("opened, first data after %1 ms").arg(waited)
                           : QStringLiteral("opened, no data within %1 ms").arg(FirstDataWaitMs);
    if (!waiting.isEmpty())
        outcome += QStringLiteral(" (no answer for %1)").arg(waiting.join(QStringLiteral(", ")));
    if (!shown.isEmpty())
        outcome += QStringLiteral(": ") + shown.join(QStringLiteral(" / "));
    Finish(outcome);
}

void TViewWalk::Finish(const QString &outcome)
{
    // What closing the view said belongs to it as well: look after the
    // close has run.
    QTimer::singleShot(0, this, [this, outcome] {
        const QString name = m_names.value(m_index);
        QString line = QStringLiteral("View %1: %2").arg(name, outcome);
        // Judged by boxes and error lines alone: a view whose data came promptly still fails if it
        // raised either.
        const bool failed = !m_boxes.isEmpty() || !ErrorLines().isEmpty();
        if (!m_boxes.isEmpty())
            line += QStringLiteral("; message box: ") + m_boxes.join(QStringLiteral(" / "));
        if (!ErrorLines().isEmpty())
            line += QStringLiteral("; error logged: ") + ErrorLines().join(QStringLiteral(" / "));
        if (failed)
            ++m_failed;
        Report(line, failed);
        // Last, since it moves the index on and clears the lists the line was built from.
        OpenNext();
    });
}

void TViewWalk::Report(const QString &line, bool failed)
{
    // The flag only sets the prefix; callers count failures themselves.
    m_lines << (failed ? QStringLiteral("FAILED ") + line : line);
    if (m_say)
        m_say(m_lines.last());
}
