#include "Source/App/Rv7StartUp.h"

#include "Source/App/Rv7AutoLogin.h"
#include "Source/App/Rv7SessionClient.h"
#include "Source/App/TFormMain.h"
#include "Source/App/TLoginWindowPhase.h"
#include "Source/App/TRv7UILock.h"
#include "Source/App/TUnlockForm.h"
#include "Source/App/TViewWalk.h"
#include "Source/Views/Docking/TRv7DockDesktop.h"
#include "Source/Views/TFormChild.h"
#include "Source/Views/TFrameRv7Base.h"
#include "Source/Core/Text/Rv7Terminate.h"
#include "Source/Views/TLanguageControl.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Accounts/TUserProfileList.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Links/TRv7TestingSessionModel.h"
#include "Source/Views/Rv7ViewRegistration.h"
#include "Source/Views/Account/TEmbeddedWB.h"
#include "Source/Views/Market/TRv7PaneView.h"
#include "Source/Views/Market/TRv7PlotvaneFrm.h"
#include "Source/Views/TRv7MainControl.h"
#include "Source/Views/TRv7FunctionBase.h"
#include "Source/Views/User/Rv7ShortcutShares.h"
#include "Source/Views/System/TAnnouncementForm.h"
#include "Source/Views/System/TRv7AnnouncementFrm.h"
#include "Source/Views/System/TRv7ColorManager.h"
#include "Source/Views/User/TChangePwdForm.h"
#include "platform/MessageSeam.h"
#include "platform/ShortCutText.h"
#include "tolvPlotvane/TPlotvane.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvOpenLoop.h"
#include "tolvlib/tolvServiceClient.h"

#include <QApplication>
#include <QDateTime>
#include <QDockWidget>
#include <QFile>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <utility>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Said on the log and on the console, where a scripted start looks.
void Say(const QString &text, tolvLogLevel level)
{
    tolvLogMsg(text, level);
    std::fprintf(level == tolvLogError ? stderr : stdout, "rv7: %s\n", qPrintable(text));
    std::fflush(level == tolvLogError ? stderr : stdout);
}

// Under the automated login nobody reads the boxes: each is answered at once
// (OK where offered, else Cancel, else No) and its text goes to the console.
int g_questionsAsked = 0;
QString g_lastQuestion;

int AnswerUnattended(platform::MessageRequest &request)
{
    ++g_questionsAsked;
    g_lastQuestion = request.text;
    std::fprintf(stderr, "rv7: message: %s\n", qPrintable(request.text));
    std::fflush(stderr);
    if (request.isInput)
        return platform::mrCancel;
    if (request.buttons & platform::mbOK)
        return platform::mrOk;
    if (request.buttons & platform::mbCancel)
        return platform::mrCancel;
    return platform::mrNo;
}

// Tells the session server the session is over, and gives the line a moment
// to leave before the process ends.
void Logout()
{
    auto *session = qobject_cast<TRv7TestingSessionModel *>(TRv7BaseSessionModel::GetInstance());
    if (!session || session->GetSessionID().isEmpty())
        return;
    session->Logout(session->GetSessionID());
    if (tolvServiceClient *client = session->Client()) {
        if (QTcpSocket *socket = client->GetClientSocket())
            socket->waitForBytesWritten(1000);
    }
}

// While the start runs there is no event loop of the program's to leave: a
// request to end the program (the login window's attempt limit) is kept and
// ends the start instead. Leaving every event loop from inside the login
// window would also leave later waits of the start unable to run.
class StartTermination
{
public:
    StartTermination()
    {
        SetRv7TerminateHandler([this](int code) {
            Asked = true;
            Code = code;
        });
    }
    ~StartTermination() { SetRv7TerminateHandler({}); }
    StartTermination(const StartTermination &) = delete;
    StartTermination &operator=(const StartTermination &) = delete;

    bool Asked = false;
    int Code = 0;
};

// --- The smoke check of scripted starts.

// Where a view sits on the desk and what it shows: compared after each
// unlock and between two starts.
struct ViewPlace
{
    QString name;       // the view's registered name
    QString caption;    // the window's own caption
    QString data;       // its layout data, hex
    QString place;      // "docked at Left", "floating", "auto-hidden at Right", ...
    QRect bounds;       // the window's geometry (compared for a floating one only)
    QStringList tabs;   // the views sharing its tab group
    QString instrument; // the instrument shown, "-" for none

    // A floating window may come back a few pixels off (a window manager's
    // frame, a screen edge).
    static constexpr int kTolerance = 32;

    QString Describe() const
    {
        QString text = name + QStringLiteral(" \"") + caption + QStringLiteral("\": ") + place;
        if (place == QLatin1String("floating") || place.startsWith(QLatin1String("docked")))
            text += QStringLiteral(" at %1,%2 %3x%4").arg(bounds.x()).arg(bounds.y()).arg(bounds.width()).arg(
                bounds.height());
        if (!tabs.isEmpty())
            text += QStringLiteral(", tabbed with ") + tabs.join(u',');
        return text + QStringLiteral(", instrument ") + instrument;
    }
    // One line of the desk file: tab-separated fields.
    QString ToLine() const
    {
        return QStringList{name,
                           caption,
                           data,
                           place,
                           QStringLiteral("%1 %2 %3 %4")
                               .arg(bounds.x())
                               .arg(bounds.y())
                               .arg(bounds.width())
                               .arg(bounds.height()),
                           tabs.join(u','),
                           instrument}
            .join(u'\t');
    }
    static std::optional<ViewPlace> FromLine(const QString &line)
    {
        const QStringList fields = line.split(u'\t');
        if (fields.size() != 7)
            return std::nullopt;
        const QStringList box = fields[4].split(u' ');
        if (box.size() != 4)
            return std::nullopt;
        ViewPlace place;
        place.name = fields[0];
        place.caption = fields[1];
        place.data = fields[2];
        place.place = fields[3];
        place.bounds = QRect(box[0].toInt(), box[1].toInt(), box[2].toInt(), box[3].toInt());
        if (!fields[5].isEmpty())
            place.tabs = fields[5].split(u',');
        place.instrument = fields[6];
        return place;
    }
    bool SameAs(const ViewPlace &other) const { return FieldsApart(other).isEmpty(); }
    // Layout data (hex) as text: UTF-16 decoded where it is, control
    // characters as \xNN.
    static QString Printable(const QString &hex)
    {
        const QByteArray bytes = QByteArray::fromHex(hex.toLatin1());
        const bool wide = bytes.size() >= 2 && bytes.size() % 2 == 0 && bytes.at(1) == 0;
        const QString decoded = wide ? QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData()),
                                                          bytes.size() / 2)
                                     : QString::fromUtf8(bytes);
        QString text;
        for (const QChar c : decoded) {
            if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == u'\\')
                text += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            else
                text += c;
        }
        return text;
    }
    // Where two texts part: the differing stretch of each, with a little of
    // what they share before it.
    static std::pair<QString, QString> Parting(const QString &was, const QString &now)
    {
        qsizetype head = 0;
        while (head < was.size() && head < now.size() && was[head] == now[head])
            ++head;
        qsizetype tail = 0;
        while (tail < was.size() - head && tail < now.size() - head
               && was[was.size() - 1 - tail] == now[now.size() - 1 - tail])
            ++tail;
        const qsizetype from = std::max<qsizetype>(0, head - 40);
        const QString lead = from > 0 ? QStringLiteral("...") : QString();
        return {lead + was.mid(from, was.size() - tail - from), lead + now.mid(from, now.size() - tail - from)};
    }
    // What differs from other, field by field ("caption \"a\" -> \"b\""); empty when alike.
    QStringList FieldsApart(const ViewPlace &other) const
    {
        QStringList apart;
        const auto field = [&apart](const char *what, const QString &was, const QString &now) {
            if (was != now)
                apart << QStringLiteral("%1 \"%2\" -> \"%3\"").arg(QLatin1String(what), was, now);
        };
        field("name", name, other.name);
        field("caption", caption, other.caption);
        if (data != other.data) {
            const auto [was, now] = Parting(Printable(data), Printable(other.data));
            field("layout data", was, now);
        }
        field("place", place, other.place);
        field("tabs", tabs.join(u','), other.tabs.join(u','));
        field("instrument", instrument, other.instrument);
        if (place == QLatin1String("floating") && other.place == place
            && (std::abs(bounds.x() - other.bounds.x()) > kTolerance
                || std::abs(bounds.y() - other.bounds.y()) > kTolerance
                || std::abs(bounds.width() - other.bounds.width()) > kTolerance
                || std::abs(bounds.height() - other.bounds.height()) > kTolerance))
            apart << QStringLiteral("bounds %1,%2 %3x%4 -> %5,%6 %7x%8")
                         .arg(bounds.x())
                         .arg(bounds.y())
                         .arg(bounds.width())
                         .arg(bounds.height())
                         .arg(other.bounds.x())
                         .arg(other.bounds.y())
                         .arg(other.bounds.width())
                         .arg(other.bounds.height());
        return apart;
    }
};

QString SiteName(TRv7DockDesktop::TDockSite site)
{
    switch (site) {
    case TRv7DockDesktop::TDockSite::Left:
        return QStringLiteral("Left");
    case TRv7DockDesktop::TDockSite::Right:
        return QStringLiteral("Right");
    case TRv7DockDesktop::TDockSite::Top:
        return QStringLiteral("Top");
    case TRv7DockDesktop::TDockSite::Bottom:
        return QStringLiteral("Bottom");
    case TRv7DockDesktop::TDockSite::Centre:
        break;
    }
    return QStringLiteral("Centre");
}

// The instrument a view shows: a pane's (the underlyer for the chains), a
// chart's (or the one it is about to load).
QString InstrumentOf(const TFrameRv7Base *view)
{
    QString symbol;
    if (const auto *pane = qobject_cast<const TRv7PaneView *>(view))
        symbol = pane->Symbol();
    else if (const auto *chart = qobject_cast<const TRv7PlotvaneFrm *>(view))
        symbol = chart->Chart() && !chart->Chart()->Symbol().isEmpty() ? chart->Chart()->Symbol()
                                                                         : chart->PendingSymbol();
    return symbol.isEmpty() ? QStringLiteral("-") : symbol;
}

// The view windows of the desk, in the order of the windows' names (which
// the restore keeps).
QList<TFormChild *> DeskWindows()
{
    QList<TFormChild *> windows;
    for (TFormChild *window : TFormChild::ScreenOrder())
        if (window->View() && !window->IsDialog())
            windows << window;
    std::sort(windows.begin(), windows.end(),
              [](const TFormChild *a, const TFormChild *b) { return a->objectName() < b->objectName(); });
    return windows;
}

ViewPlace PlaceOf(TFormMain &form, TFormChild &window)
{
    ViewPlace place;
    place.name = window.View()->GetFrameName();
    place.caption = window.GetCustomCaption();
    place.data = QString::fromLatin1(window.GetLayoutData().toHex());
    place.instrument = InstrumentOf(window.View());
    TRv7DockDesktop *desktop = form.Desktop();
    QDockWidget *dock = window.DockWidget();
    if (desktop && desktop->IsAutoHidden(window)) {
        const auto folded = desktop->FoldedAt(window);
        place.place = QStringLiteral("auto-hidden at ") + (folded ? SiteName(folded->first) : QStringLiteral("?"));
    } else if (const auto site = desktop ? desktop->SiteOf(window) : std::nullopt) {
        place.place = QStringLiteral("docked at ") + SiteName(*site);
        // Not compared (the main window's size decides it): shown when a view differs.
        if (dock)
            place.bounds = dock->geometry();
        QMainWindow *main = nullptr;
        for (QWidget *up = dock ? dock->parentWidget() : nullptr; up && !main; up = up->parentWidget())
            main = qobject_cast<QMainWindow *>(up);
        if (main) {
            for (QDockWidget *other : main->tabifiedDockWidgets(dock))
                for (TFormChild *partner : TFormChild::ScreenOrder())
                    if (partner->DockWidget() == other && partner->View())
                        place.tabs << partner->View()->GetFrameName();
            place.tabs.sort();
        }
    } else if (dock && dock->isFloating() && dock->isVisible()) {
        place.place = QStringLiteral("floating");
        place.bounds = dock->geometry();
    } else {
        place.place = QStringLiteral("not shown");
    }
    return place;
}

std::vector<ViewPlace> DeskPlaces(TFormMain &form)
{
    std::vector<ViewPlace> places;
    for (TFormChild *window : DeskWindows())
        places.push_back(PlaceOf(form, *window));
    return places;
}

// The main window's place and state, for the console.
QString WindowText(const QWidget &window)
{
    const QRect r = window.geometry();
    return QStringLiteral("%1,%2 %3x%4%5")
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .arg(window.isMaximized() ? QStringLiteral(" maximised") : QString());
}

// What differs between two desks, one text per view; empty when they match.
QStringList DeskDifferences(const std::vector<ViewPlace> &wanted, const std::vector<ViewPlace> &found)
{
    QStringList differences;
    if (wanted.size() != found.size()) {
        // Views came or went: name them rather than pair unlike views.
        QStringList before, after;
        for (const ViewPlace &place : wanted)
            before << place.name;
        for (const ViewPlace &place : found)
            after << place.name;
        for (const ViewPlace &place : wanted)
            if (!after.removeOne(place.name))
                differences << QStringLiteral("lost %1").arg(place.Describe());
        for (const ViewPlace &place : found)
            if (!before.removeOne(place.name))
                differences << QStringLiteral("new %1").arg(place.Describe());
        if (differences.isEmpty())
            differences << QStringLiteral("%1 views became %2").arg(wanted.size()).arg(found.size());
        return differences;
    }
    for (std::size_t i = 0; i < wanted.size(); ++i)
        if (const QStringList apart = wanted[i].FieldsApart(found[i]); !apart.isEmpty())
            differences << QStringLiteral("%1: %2").arg(wanted[i].Describe(), apart.join(QStringLiteral("; ")));
    return differences;
}

// The views of the desk by name, for the console.
QString DeskViews()
{
    QStringList names;
    for (const TFormChild *window : DeskWindows())
        names << window->View()->GetFrameName();
    return names.join(u',');
}

// The desk's keyboard key for an action of the keyboard map; none when the
// map binds none.
std::optional<QKeyCombination> KeyOfAction(int tag)
{
    const QString wanted = QString::number(tag);
    for (const QString &line : std::as_const(Rv7ShortcutShares::ShortCutMap())) {
        const qsizetype at = line.lastIndexOf(u'=');
        if (at <= 0 || line.mid(at + 1).trimmed() != wanted)
            continue;
        const QKeySequence sequence = platform::ShortCutToKeySequence(platform::TextToShortCut(line.left(at)));
        if (!sequence.isEmpty())
            return sequence[0];
    }
    return std::nullopt;
}

// A menu bar's action by its menu's text and its own ("&" ignored).
QAction *MenuAction(QMenuBar *bar, const QString &menu, const QString &item)
{
    const auto plain = [](QString text) { return text.remove(u'&').trimmed(); };
    if (!bar)
        return nullptr;
    for (QAction *top : bar->actions()) {
        if (!top->menu() || plain(top->text()) != menu)
            continue;
        for (QAction *action : top->menu()->actions())
            if (plain(action->text()) == item)
                return action;
    }
    return nullptr;
}

// The bound of one step of the smoke check: a step that has not ended in
// its time fails the check with the step's name (and what it saw), and
// ends the program, whatever window is open.
class StepBound
{
public:
    explicit StepBound(std::function<void(const QString &)> fail) : m_fail(std::move(fail))
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            QString text = QStringLiteral("%1 did not finish within %2 s").arg(m_step).arg(m_seconds);
            if (m_detail)
                if (const QString detail = m_detail(); !detail.isEmpty())
                    text += QStringLiteral(": ") + detail;
            m_fail(text);
        });
    }
    void Begin(const QString &step, int seconds, std::function<QString()> detail = {})
    {
        m_step = step;
        m_seconds = seconds;
        m_detail = std::move(detail);
        m_timer.start(seconds * 1000);
    }
    void End()
    {
        m_timer.stop();
        m_detail = {};
    }

private:
    std::function<void(const QString &)> m_fail;
    QTimer m_timer;
    QString m_step;
    int m_seconds = 0;
    std::function<QString()> m_detail;
};

// The time each step may take (ZORVAL_SMOKE_STEP_SECONDS, default 30 s).
int StepSeconds()
{
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("ZORVAL_SMOKE_STEP_SECONDS", &ok);
    return ok && seconds > 0 ? seconds : 30;
}
// The login password unlocks the desk.
constexpr int kLockAction = 811;

// The desk check of scripted starts (ZORVAL_CHECK_DESK, the number of
// locks): an order book, a chart and a futures chain join the installed
// views; the chart floats, the chain folds at the right edge and the order
// book is tabbed with the position view; then the desk is locked by its
// key, as a user locks it, and unlocked with the session's password, and
// each unlock must bring back every view at its place with its instrument,
// and ask nothing. Runs from timers: the unlock dialog's own loop runs
// while locked.
class DeskCheck : public QObject
{
public:
    DeskCheck(TFormMain &form, int rounds, StepBound &bound, std::function<void(const QString &)> fail,
              std::function<void()> done)
        : m_form(form), m_rounds(rounds), m_bound(bound), m_fail(std::move(fail)), m_done(std::move(done))
    {
        m_poll.setInterval(50);
        QObject::connect(&m_poll, &QTimer::timeout, this, [this] { Poll(); });
    }
    void Start()
    {
        m_bound.Begin(QStringLiteral("desk set-up"), StepSeconds());
        if (!SetUp())
            return;
        // A window manager may still move the floating window: the desk is
        // taken once it holds still.
        m_phase = Phase::Settling;
        m_poll.start();
    }

private:
    enum class Phase { Settling, Locking, Unlocking };

    TFormChild *Open(const QString &name)
    {
        // Only what the user's menus offer.
        const TRv7FunctionBase *function = TRv7MainControl::GetInstance()->GetFunctionByFrameName(name);
        if (!function || !function->GetIsVisible()) {
            Fail(QStringLiteral("%1 is not open to this user").arg(name));
            return nullptr;
        }
        const QList<TFormChild *> before = TFormChild::ScreenOrder();
        // A view that asks for its name on opening gets its proposal, as a
        // user pressing OK; any other box fails the check.
        QStringList boxes;
        {
            platform::ScopedMessageResponder answer([&boxes](platform::MessageRequest &request) {
                if (request.isInput)
                    return int(platform::mrOk);
                boxes << request.text;
                return int(request.buttons & platform::mbOK ? platform::mrOk : platform::mrCancel);
            });
            TRv7MainControl::GetInstance()->ExecuteFunction(nullptr, name, QStringLiteral("Symbol=HSIZ6"));
        }
        if (!boxes.isEmpty()) {
            Fail(QStringLiteral("opening %1 asked \"%2\"").arg(name, boxes.join(QStringLiteral("\" / \""))));
            return nullptr;
        }
        for (TFormChild *window : TFormChild::ScreenOrder())
            if (!before.contains(window) && window->View() && window->View()->GetFrameName() == name)
                return window;
        Fail(QStringLiteral("%1 did not open").arg(name));
        return nullptr;
    }
    bool SetUp()
    {
        TRv7DockDesktop *desktop = m_form.Desktop();
        if (!desktop) {
            Fail(QStringLiteral("no docking desktop"));
            return false;
        }
        TFormChild *positions = nullptr;
        for (TFormChild *window : DeskWindows())
            if (window->View()->GetFrameName() == QLatin1String("Position ViewEx"))
                positions = window;
        if (!positions) {
            Fail(QStringLiteral("the installed position view is not on the desk"));
            return false;
        }
        TFormChild *book = Open(QStringLiteral("Order Book"));
        TFormChild *chart = book ? Open(QStringLiteral("Plotvane")) : nullptr;
        TFormChild *chain = chart ? Open(QStringLiteral("FutureEntry")) : nullptr;
        if (!chain)
            return false;
        const QStringList partner{positions->View()->GetFrameName()};
        if (!desktop->Tabify(*book, *positions) || PlaceOf(m_form, *book).tabs != partner) {
            Fail(QStringLiteral("the order book was not tabbed with the position view"));
            return false;
        }
        desktop->Float(*chart);
        if (PlaceOf(m_form, *chart).place != QLatin1String("floating")) {
            Fail(QStringLiteral("the chart did not float"));
            return false;
        }
        if (!desktop->DockAt(*chain, TRv7DockDesktop::TDockSite::Right) || !desktop->AutoHide(*chain)
            || !desktop->IsAutoHidden(*chain)) {
            Fail(QStringLiteral("the futures chain did not fold at the right edge"));
            return false;
        }
        return true;
    }
    void NextRound()
    {
        if (m_round == m_rounds) {
            Say(QStringLiteral("Desk kept over %1 locks: %2 views.").arg(m_rounds).arg(m_before.size()), tolvLogInfo);
            m_done();
            return;
        }
        ++m_round;
        const std::optional<QKeyCombination> key = KeyOfAction(kLockAction);
        if (!key) {
            Fail(QStringLiteral("the keyboard map gives \"Lock UI\" no key"));
            return;
        }
        m_bound.Begin(QStringLiteral("lock %1").arg(m_round), StepSeconds());
        m_phase = Phase::Locking;
        m_poll.start();
        // The key goes where a user's key press goes: to the widget with the
        // focus, through the event loop.
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &m_form;
        QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key->key(), key->keyboardModifiers()));
        QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key->key(), key->keyboardModifiers()));
    }
    void Poll()
    {
        if (g_questionsAsked != m_questions) {
            const QString when = m_phase == Phase::Settling ? QStringLiteral("while the desk was set up")
                                                            : QStringLiteral("at lock %1").arg(m_round);
            Fail(QStringLiteral("\"%1\" was asked %2").arg(g_lastQuestion, when));
            return;
        }
        switch (m_phase) {
        case Phase::Settling:
            // The chart names its instrument in its caption once its bars
            // have come: the desk is taken after that.
            if (!ChartsShowTheirSymbol() || !Still())
                return;
            m_bound.End();
            m_before = m_last;
            Say(QStringLiteral("Desk window: ") + WindowText(m_form), tolvLogInfo);
            for (const ViewPlace &place : m_before)
                Say(QStringLiteral("Desk view: ") + place.Describe(), tolvLogInfo);
            NextRound();
            return;
        case Phase::Locking: {
            TRv7UILock *lock = m_form.UILock();
            TUnlockForm *dialog = lock ? lock->UnlockForm() : nullptr;
            if (!lock || !lock->Locked() || !dialog || !dialog->isVisible())
                return;
            m_bound.End();
            m_bound.Begin(QStringLiteral("unlock %1").arg(m_round), StepSeconds(), [this] {
                if (m_form.UILock() && m_form.UILock()->Locked())
                    return QStringLiteral("still locked");
                const std::vector<ViewPlace> now = DeskPlaces(m_form);
                QStringList views;
                for (const ViewPlace &place : now)
                    views << place.Describe();
                return DeskDifferences(m_before, now).join(QStringLiteral("; ")) + QStringLiteral(" | the desk now (")
                     + WindowText(m_form) + QStringLiteral("): ") + views.join(QStringLiteral("; "));
            });
            m_phase = Phase::Unlocking;
            m_stillSince = 0;
            dialog->PasswordEdit()->setText(TRv7BaseSessionModel::GetInstance()->GetPassword());
            dialog->UnlockButton()->click();
            return;
        }
        case Phase::Unlocking:
            if (!m_form.UILock() || m_form.UILock()->Locked())
                return;
            // Unlocked: the desk must come back as it was, and stay.
            if (!DeskDifferences(m_before, DeskPlaces(m_form)).isEmpty() || !Still())
                return;
            m_poll.stop();
            m_bound.End();
            NextRound();
            return;
        }
    }
    static bool ChartsShowTheirSymbol()
    {
        for (const TFormChild *window : DeskWindows())
            if (const auto *chart = qobject_cast<const TRv7PlotvaneFrm *>(window->View()))
                if (!chart->Chart() || chart->Chart()->Symbol().isEmpty())
                    return false;
        return true;
    }
    // The desk has not changed for a moment.
    bool Still()
    {
        std::vector<ViewPlace> now = DeskPlaces(m_form);
        const qint64 time = QDateTime::currentMSecsSinceEpoch();
        if (m_stillSince == 0 || !DeskDifferences(m_last, now).isEmpty()) {
            m_last = std::move(now);
            m_stillSince = time;
            return false;
        }
        return time - m_stillSince >= 300;
    }
    void Fail(const QString &why)
    {
        m_poll.stop();
        m_bound.End();
        m_fail(why);
    }

    TFormMain &m_form;
    const int m_rounds;
    StepBound &m_bound;
    std::function<void(const QString &)> m_fail;
    std::function<void()> m_done;
    QTimer m_poll;
    Phase m_phase = Phase::Settling;
    std::vector<ViewPlace> m_before;
    std::vector<ViewPlace> m_last;
    qint64 m_stillSince = 0;
    int m_questions = g_questionsAsked;
    int m_round = 0;
};

// The smoke check of scripted starts: once the desktop is loaded and every
// vital link is connected and verified, say so, run the checks asked for and
// leave through File > Exit. Every step is bounded: one that does not end in
// time fails the check, naming the step, and ends the program with 3.
//   ZORVAL_CLOSE_WHEN_UP    seconds the main window has to come up
//   ZORVAL_EXPECT_MEMBERS   members (comma list) the login must be given
//   ZORVAL_DESK_EXPECT      a desk file the restored desk must match
//   ZORVAL_OPEN_EVERY_VIEW  open parameters: every view of the menus is
//                           opened and closed
//   ZORVAL_CHECK_DESK       the number of locks of the desk check
//   ZORVAL_DESK_SAVE        where the desk is written at the exit
//   ZORVAL_SMOKE_STEP_SECONDS  the time each further step may take
class CloseWhenUp : public QObject
{
public:
    CloseWhenUp(TFormMain &form, int seconds)
        : m_form(form), m_bound([this](const QString &why) { Abandon(why); })
    {
        m_check.setInterval(100);
        QObject::connect(&m_check, &QTimer::timeout, this, [this] { Check(); });
        m_check.start();
        m_deadline.setSingleShot(true);
        QObject::connect(&m_deadline, &QTimer::timeout, this, [this] { GiveUp(); });
        m_deadline.start(seconds * 1000);
    }
    bool Done = false;
    bool Failed = false;

private:
    void Check()
    {
        if (Done || !m_form.DesktopLoaded() || !m_form.checkSocketsStatus(true))
            return;
        Done = true;
        m_check.stop();
        m_deadline.stop();
        QStringList panels;
        for (int i = 1; i < TFormMain::PanelCount; ++i) {
            if (!m_form.PanelText(i).isEmpty())
                panels << m_form.PanelText(i);
        }
        Say(QStringLiteral("Main window up: ") + panels.join(QStringLiteral(" | ")), tolvLogInfo);
        Say(QStringLiteral("Views at start: ") + DeskViews(), tolvLogInfo);
        WaitForMembers();
    }
    // Polls until ready() holds, then runs next; the step bound fails it.
    void PollUntil(const QString &step, std::function<bool()> ready, std::function<QString()> detail,
                   std::function<void()> next)
    {
        m_bound.Begin(step, StepSeconds(), std::move(detail));
        m_ready = std::move(ready);
        m_next = std::move(next);
        m_stillSince = 0;
        m_poll.setInterval(100);
        QObject::disconnect(&m_poll, nullptr, this, nullptr);
        QObject::connect(&m_poll, &QTimer::timeout, this, [this] {
            if (!m_ready())
                return;
            m_poll.stop();
            m_bound.End();
            auto next = std::move(m_next);
            next();
        });
        m_poll.start();
    }
    void WaitForMembers()
    {
        const QStringList members =
            qEnvironmentVariable("ZORVAL_EXPECT_MEMBERS").split(u',', Qt::SkipEmptyParts);
        if (members.isEmpty()) {
            CheckRestoredDesk();
            return;
        }
        // The login's member list (the members query's answer, in every
        // edition) names each, and each has its profile.
        const auto missing = [members] {
            QStringList absent;
            const TUserProfile *me = TUserProfile::IsInstalled() ? TUserProfile::GetInstance() : nullptr;
            QStringList listed;
            if (me)
                for (const QString &id : me->Member.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
                    listed << id.trimmed();
            TUserProfileList *profiles = TUserProfileList::GetInstance();
            for (const QString &member : members) {
                if (!listed.contains(member) || !profiles || !profiles->GetUserProfile(member))
                    absent << member;
            }
            return absent;
        };
        PollUntil(
            QStringLiteral("members"), [missing] { return missing().isEmpty(); },
            [missing] { return QStringLiteral("missing ") + missing().join(u','); },
            [this, members] {
                Say(QStringLiteral("Members arrived: ") + members.join(u','), tolvLogInfo);
                CheckRestoredDesk();
            });
    }
    // The desk a start restores must be the one the previous start left.
    void CheckRestoredDesk()
    {
        const QString path = qEnvironmentVariable("ZORVAL_DESK_EXPECT");
        if (path.isEmpty()) {
            WalkViews();
            return;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            Abandon(QStringLiteral("the desk file %1 cannot be read").arg(path));
            return;
        }
        auto wanted = std::make_shared<std::vector<ViewPlace>>();
        for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
            if (const auto place = ViewPlace::FromLine(line))
                wanted->push_back(*place);
        }
        PollUntil(
            QStringLiteral("restoring the desk"),
            [this, wanted] {
                // Matched and held for a moment.
                if (!DeskDifferences(*wanted, DeskPlaces(m_form)).isEmpty()) {
                    m_stillSince = 0;
                    return false;
                }
                const qint64 now = QDateTime::currentMSecsSinceEpoch();
                if (m_stillSince == 0)
                    m_stillSince = now;
                return now - m_stillSince >= 300;
            },
            [this, wanted] { return DeskDifferences(*wanted, DeskPlaces(m_form)).join(QStringLiteral("; ")); },
            [this, wanted] {
                Say(QStringLiteral("Desk restored as left: %1 views.").arg(wanted->size()), tolvLogInfo);
                WalkViews();
            });
    }
    // With ZORVAL_OPEN_EVERY_VIEW (the open parameters, such as
    // "Symbol=HSIZ6") every view of the menus is opened and closed.
    void WalkViews()
    {
        if (qEnvironmentVariableIsEmpty("ZORVAL_OPEN_EVERY_VIEW")) {
            CheckDesk();
            return;
        }
        // Each view waits for its first data a bounded time.
        const int views = int(TViewWalk::MenuViews(m_form).size());
        m_bound.Begin(QStringLiteral("the view walk"), StepSeconds() + views * (TViewWalk::FirstDataWaitMs / 1000 + 2));
        m_walk = std::make_unique<TViewWalk>(
            m_form, qEnvironmentVariable("ZORVAL_OPEN_EVERY_VIEW"), [](const QString &line) { Say(line, tolvLogInfo); },
            [this](int failed) {
                m_bound.End();
                if (failed > 0)
                    Failed = true;
                // Out of the walk's own handler.
                QTimer::singleShot(0, this, [this] { CheckDesk(); });
            });
        m_walk->Start();
    }
    void CheckDesk()
    {
        bool ok = false;
        const int rounds = qEnvironmentVariableIntValue("ZORVAL_CHECK_DESK", &ok);
        if (!ok || rounds <= 0) {
            Exit();
            return;
        }
        m_desk = std::make_unique<DeskCheck>(
            m_form, rounds, m_bound,
            [this](const QString &why) {
                Say(QStringLiteral("Desk not kept: ") + why, tolvLogError);
                Failed = true;
                QTimer::singleShot(0, this, [this] { Exit(); });
            },
            // Out of the check's own handler: the close frees the views.
            [this] { QTimer::singleShot(0, this, [this] { Exit(); }); });
        m_desk->Start();
    }
    // As a user leaves: File > Exit.
    void Exit()
    {
        Say(QStringLiteral("Views at exit: ") + DeskViews(), tolvLogInfo);
        if (const QString path = qEnvironmentVariable("ZORVAL_DESK_SAVE"); !path.isEmpty()) {
            QStringList lines;
            for (const ViewPlace &place : DeskPlaces(m_form))
                lines << place.ToLine();
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)
                || file.write((lines.join(u'\n') + u'\n').toUtf8()) < 0) {
                Abandon(QStringLiteral("the desk file %1 cannot be written").arg(path));
                return;
            }
        }
        QAction *exit = MenuAction(m_form.menuBar(), QStringLiteral("File"), QStringLiteral("Exit"));
        if (!exit) {
            Abandon(QStringLiteral("the File menu has no Exit"));
            return;
        }
        m_bound.Begin(QStringLiteral("exit"), StepSeconds());
        exit->trigger();
    }
    // A step failed or did not end: the program ends at once, out of
    // whatever window or wait it is in.
    void Abandon(const QString &why)
    {
        Failed = true;
        m_poll.stop();
        Say(QStringLiteral("smoke: ") + why, tolvLogError);
        QCoreApplication::exit(3);
    }
    void GiveUp()
    {
        if (Done)
            return;
        Done = true;
        Failed = true;
        m_check.stop();
        QStringList down = m_form.DownServices(true);
        if (!m_form.DesktopLoaded())
            down << QStringLiteral("desktop not loaded");
        Say(QStringLiteral("Main window not up: ") + down.join(QStringLiteral(", ")) + QStringLiteral(" down."),
            tolvLogError);
        QCoreApplication::exit(3);
    }

    TFormMain &m_form;
    StepBound m_bound;
    QTimer m_check;
    QTimer m_deadline;
    QTimer m_poll;
    std::function<bool()> m_ready;
    std::function<void()> m_next;
    qint64 m_stillSince = 0;
    std::unique_ptr<TViewWalk> m_walk;
    std::unique_ptr<DeskCheck> m_desk;
};

// Under the automated login the start-up disclosures are agreed to once
// their page has loaded (or has failed to, or after a while), and the console
// says so.
class UnattendedAgreement
{
public:
    UnattendedAgreement()
    {
        m_saved = TAnnouncementForm::SetResponder([](TRv7AnnouncementFrm &page) {
            QPointer<TRv7AnnouncementFrm> view(&page);
            auto agree = [view](const QString &how) {
                if (!view || view->Answer() != 0)
                    return;
                Say(QStringLiteral("%1: Agree pressed by the automated login (%2).").arg(view->GetTitleCaption(), how),
                    tolvLogInfo);
                view->btnAgreeClick();
            };
            QObject::connect(page.WebBrowser1, &TEmbeddedWB::LoadFinished, &page, [agree](bool ok) {
                // Once the window's own wait has begun.
                QTimer::singleShot(0, [agree, ok] {
                    agree(ok ? QStringLiteral("page loaded") : QStringLiteral("page not loaded"));
                });
            });
            QTimer::singleShot(kAgreeAfterMs, &page, [agree] { agree(QStringLiteral("no page after 30 s")); });
        });
    }
    ~UnattendedAgreement() { TAnnouncementForm::SetResponder(std::move(m_saved)); }
    UnattendedAgreement(const UnattendedAgreement &) = delete;
    UnattendedAgreement &operator=(const UnattendedAgreement &) = delete;

private:
    static constexpr int kAgreeAfterMs = 30000;
    TAnnouncementForm::Responder m_saved;
};

int RunMainWindow(QApplication &app)
{
    // A request to end the program from now on leaves the event loop.
    SetRv7TerminateHandler([](int code) { QCoreApplication::exit(code); });
    auto form = std::make_unique<TFormMain>();
    if (!form->StartupAccepted) {
        if (!form->StartupError.isEmpty())
            Say(QStringLiteral("Start-up ended: ") + form->StartupError, tolvLogError);
        else
            Say(QStringLiteral("Start-up ended."), tolvLogInfo);
        form->LogoutSession(3000);
        return 1;
    }
    std::unique_ptr<CloseWhenUp> smoke;
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("ZORVAL_CLOSE_WHEN_UP", &ok);
    if (ok && seconds > 0)
        smoke = std::make_unique<CloseWhenUp>(*form, seconds);
    int code = Rv7ExecMainWindow(app, *form);
    if (smoke && smoke->Failed)
        code = 3;
    else if (!form->LoggedOutSession().isEmpty())
        Say(QStringLiteral("Logged out."), tolvLogInfo);
    return code;
}

} // namespace

int Rv7ExecMainWindow(QApplication &app, TFormMain &form)
{
    // The close of the main window ends the program, whatever other window
    // is still about: a floating view or folded one (which refuses the
    // application's own last-window quit) must not keep it running.
    app.setQuitOnLastWindowClosed(false);
    form.OnClosed = [] { QCoreApplication::exit(0); };
    form.show();
    // Whatever runs a loop above this one is a frame that still holds its
    // windows: the close waits for it to return.
    const tolvMainLoopMark mainLoop;
    const int code = app.exec();
    form.OnClosed = {};
    return code;
}

int Rv7Run(QApplication &app)
{
    QApplication::setApplicationDisplayName(QString::fromLatin1(kRv7Title));
    // Settings first: the profile loads every configuration layer and opens the log.
    TRv7ApplicationProfile::SetDefaultSection(QStringLiteral("CLIENT APP"));
    TRv7ApplicationProfile::SetInstanceId(QStringLiteral("TOLVClient"));
    TRv7ApplicationProfile::GetInstance();
    TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    int language = config->GetIntValue(QStringLiteral("Preference"), QStringLiteral("Language"));
    if (TLanguageControl::LocaleOfLanguage(language) == 0)
        language = 1;
    TLanguageControl::GetInstance()->ChangeLanguage(language, true);
    // Every view is known to the registry before any window asks for one.
    TRv7ViewRegistrations views;

    // The automated login of scripted starts, when asked for.
    Rv7AutoLogin login;
    QString error;
    std::optional<Rv7AutoLogin> automated;
    if (ReadRv7AutoLogin(login, &error)) {
        if (!error.isEmpty()) {
            Say(QStringLiteral("Automated login refused: ") + error, tolvLogError);
            return 1;
        }
        automated = login;
    }
    std::optional<platform::ScopedMessageResponder> unattended;
    std::optional<UnattendedAgreement> agreement;
    if (automated) {
        unattended.emplace(&AnswerUnattended);
        agreement.emplace();
    }

    // The session server is reached the way the network mode says.
    Rv7SessionClientScope sessionClient;
    StartTermination termination;
    int exitCode = 1;
    {
        TAppContext context([automated](int maxTries, QObject *) {
            return std::make_unique<TLoginWindowPhase>(automated ? 1 : maxTries, automated);
        });
        context.OnColorUpdate = [] { TRv7ColorManager::GetInstance()->UpdateColor(); };
        context.OnPasswordChange = [automated] {
            if (automated) {
                Say(QStringLiteral("The password has expired: the automated login cannot change it."),
                    tolvLogError);
                return false;
            }
            TChangePwdForm change(nullptr, true);
            return change.exec() == platform::mrOk;
        };
        try {
            const bool loggedIn = context.FormCreate();
            if (loggedIn && !termination.Asked) {
                Say(QStringLiteral("Logged in as %1.").arg(TRv7BaseSessionModel::GetInstance()->GetLoginID()),
                    tolvLogInfo);
                exitCode = RunMainWindow(app);
            } else {
                if (loggedIn)
                    Logout();
                Say(QStringLiteral("Start-up ended without a login."), tolvLogInfo);
                // Whatever code the end was asked with: no login is a failed start.
                if (termination.Asked && termination.Code != 0)
                    exitCode = termination.Code;
            }
        } catch (const TStartUpError &e) {
            Say(e.Text, tolvLogError);
            platform::MessageRequest request;
            request.text = e.Text;
            request.type = platform::MsgDlgType::Error;
            request.buttons = platform::mbOK;
            platform::ShowMessageRequest(request);
        }
    }
    return exitCode;
}
