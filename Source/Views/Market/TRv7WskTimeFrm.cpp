/*
 * Shows a grid of running clocks, one for local time and one per exchange, or a single large clock
 * for the chosen exchange. The status feed passes an item to HandleTimeUpdate, which keeps only
 * the offset between the exchange's time of day and the local one. A one-second timer then works
 * out each clock from local time plus that offset, so clocks run on between feed updates. The
 * constructor builds just the form and its menu; Clone makes a working view with its clocks, feed,
 * timer and colour callback. Chosen and pending exchange keys link the context menu, the saved
 * layout and the caption.
 */
#include "Source/Views/Market/TRv7WskTimeFrm.h"

#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Text/Rv7ResourceLabel.h"
#include "Source/Core/Text/Rv7Utils.h"
#include "Source/Views/Market/TExchStatusFeed.h"
#include "Source/Views/TRowHeightDelegate.h"
#include "platform/Colors.h"
#include "platform/CommaText.h"
#include "platform/FontSeam.h"
#include "platform/FontSubstitutes.h"
#include "tolvlib/TsubItem.h"

#include "ui_TRv7WskTimeFrm.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTableWidget>
#include <QTimer>

namespace {

const QString kRv7WskTimeFrmClientApp = QStringLiteral("CLIENT APP");
const QString kRv7WskTimeFrmColorChannel = QStringLiteral("CID_COLORUPDATE");
const QString kModeSpecified = QStringLiteral("ClockModeSpecified");
const QString kModeMulti = QStringLiteral("ClockModeMulti");
// 86,400,000 ms, which also fits an int, so a time of day reduced by it can be cast for QTime.
constexpr qint64 kDayMs = 24 * 60 * 60 * 1000;

// Unset until the first NewCategoryStyle call, which tells "not read yet" from a stored false.
std::optional<bool> g_rv7WskTimeFrmNewCategoryStyle;

// A function-local static is built on first use, so it is ready whatever the order in which other
// files' globals start up.
TRv7WskTimeFrm::Clock &injectedClock()
{
    static TRv7WskTimeFrm::Clock c;
    return c;
}

QString TimeText(const QDateTime &time)
{
    return time.time().toString(QStringLiteral("HH:mm:ss"));
}

// Two digits at most, all of them digits.
std::optional<int> Field(QStringView text)
{
    // The size limit also keeps the sum below 100, so it can't overflow.
    if (text.isEmpty() || text.size() > 2)
        return std::nullopt;
    int value = 0;
    for (QChar c : text) {
        // Compares with the ASCII digits only; digits of other scripts, signs and blanks make the
        // whole field invalid.
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// Creates the cell on first use, since a QTableWidget returns null for a cell that was never set.
// An unchanged text is not written again, which spares a change signal and a repaint on the
// timer's path.
void SetCell(QTableWidget *grid, int row, int col, const QString &text)
{
    QTableWidgetItem *cell = grid->item(row, col);
    if (!cell) {
        cell = new QTableWidgetItem;
        grid->setItem(row, col, cell);
    }
    if (cell->text() != text)
        cell->setText(text);
}

QString CellText(const QTableWidget *grid, int row, int col)
{
    const QTableWidgetItem *cell = grid->item(row, col);
    return cell ? cell->text() : QString();
}

} // namespace

// Leaves m_usable false and starts no timer or feed. Row 0 of the grid is an ordinary row holding
// the titles, so every loop over clocks starts at row 1.
TRv7WskTimeFrm::TRv7WskTimeFrm(QWidget *owner)
    : TFrameRv7Base(owner), ui(std::make_unique<Ui::TRv7WskTimeFrm>())
{
    // The form names Windows fonts; the stand-ins draw them here.
    platform::InstallFontSubstitutes();
    ui->setupUi(this);
    QFont gridFont(QStringLiteral("Lucida Console"));
    gridFont.setPixelSize(15);
    ui->gridExchTime->setFont(gridFont);
    QFont bigFont(QStringLiteral("Lucida Console"));
    bigFont.setPixelSize(27);
    ui->lblTime->setFont(bigFont);
    ui->gridExchTime->setColumnWidth(0, 120);
    ui->gridExchTime->setColumnWidth(1, 200);
    ui->gridExchTime->verticalHeader()->setDefaultSectionSize(24);
    SetCell(ui->gridExchTime, 0, 0, tr("Exchange"));
    SetCell(ui->gridExchTime, 0, 1, tr("Time"));

    m_menu = new QMenu(this);
    m_menu->addAction(ui->miSwitchMode);
    m_menu->addAction(ui->Font1);
    connect(ui->miSwitchMode, &QAction::triggered, this, [this] { miSwitchModeClick(); });
    connect(ui->Font1, &QAction::triggered, this, [this] { Font1Click(); });
}

TRv7WskTimeFrm::~TRv7WskTimeFrm()
{
    // Only Clone registers the colour callback, and it also sets m_usable. The callback holds a
    // raw pointer to the view, so it must go before the view does.
    if (m_usable)
        TRv7EventMgr::GetInstance()->RemoveChannelizedCallback(kRv7WskTimeFrmColorChannel, this);
}

// The setting is read once and then served from the cache; pass true for reread to pick up a
// changed configuration.
bool TRv7WskTimeFrm::NewCategoryStyle(bool reread)
{
    if (!g_rv7WskTimeFrmNewCategoryStyle || reread)
        g_rv7WskTimeFrmNewCategoryStyle = TUserConfigMgr::GetInstance()->GetBooleanValue(kRv7WskTimeFrmClientApp, QStringLiteral("NewCategoryStyle"));
    return *g_rv7WskTimeFrmNewCategoryStyle;
}

QString TRv7WskTimeFrm::GetMenuCaption() const
{
    return Rv7ResourceLabel::Clock.Fetch();
}

// Replaces the time source for all views at once; an empty one brings back the system time in Now.
void TRv7WskTimeFrm::SetClock(Clock c)
{
    injectedClock() = std::move(c);
}

QDateTime TRv7WskTimeFrm::Now()
{
    return injectedClock() ? injectedClock()() : QDateTime::currentDateTime();
}

// Accepts H:M or H:M:S with one or two digits each, and missing seconds count as 0: "9:30" gives
// 09:30:00, while "24:00" and "9:30:" give nothing.
std::optional<QTime> TRv7WskTimeFrm::ParseExchangeTime(const QString &text)
{
    const QStringList parts = text.trimmed().split(u':');
    if (parts.size() != 2 && parts.size() != 3)
        return std::nullopt;
    const std::optional<int> h = Field(parts[0]);
    const std::optional<int> m = Field(parts[1]);
    const std::optional<int> s = parts.size() == 3 ? Field(parts[2]) : std::optional<int>(0);
    if (!h || !m || !s || *h > 23 || *m > 59 || *s > 59)
        return std::nullopt;
    return QTime(*h, *m, *s);
}

// Turns a clock key into its display text. An unknown key comes back unchanged, so a caption that
// is already translated passes through too.
QString TRv7WskTimeFrm::getResByExch(const QString &key)
{
    if (key == LocalKey)
        return tr("Local Time");
    if (key == QLatin1String("QTX"))
        return tr("QTX");
    return key;
}

// The reverse of getResByExch, needed because the grid holds only display texts. The two must
// cover the same keys, or a row picked in the menu would yield a key that no clock has.
QString TRv7WskTimeFrm::getExchByRes(const QString &label)
{
    if (label == tr("Local Time"))
        return LocalKey;
    if (label == tr("QTX"))
        return QStringLiteral("QTX");
    return label;
}

TFrameRv7Base *TRv7WskTimeFrm::Clone()
{
    auto *view = new TRv7WskTimeFrm(nullptr);
    view->m_usable = true;
    // An empty list lets every exchange through. It is filled before the feed is made, as
    // HandleTimeUpdate filters by it.
    view->m_clockExchanges = platform::FromCommaText(
        TUserConfigMgr::GetInstance()->GetStrValue(kRv7WskTimeFrmClientApp, QStringLiteral("DisplayClockExchange")));
    // Added first, so local time holds row 1; its offset of 0 makes it follow Now exactly.
    view->AddClock(LocalKey, QStringLiteral("LocalTime"), tr("Local Time"), Now(), 0);
    view->m_feed = std::make_unique<TExchStatusFeed>(view, [view](TsubItem *item) { view->HandleTimeUpdate(item); });
    QTimer *timer = new QTimer(view);
    // Timer() finds the timer by this name, so the two strings must stay the same.
    timer->setObjectName(QStringLiteral("timerClock"));
    timer->setInterval(1000);
    connect(timer, &QTimer::timeout, view, [view] { view->timerClockTimer(); });
    timer->start();
    view->ShowPage(false);
    view->m_selectedExchange = LocalKey;
    view->m_pendingExchange.clear();
    view->updateColor();
    view->updateFont();
    TRv7EventMgr::GetInstance()->RegisterChannelizedCallback(
        kRv7WskTimeFrmColorChannel, [view](void *, void *) { view->updateColor(); }, view, view);
    return view;
}

QTimer *TRv7WskTimeFrm::Timer() const
{
    return findChild<QTimer *>(QStringLiteral("timerClock"), Qt::FindDirectChildrenOnly);
}

TsubItem *TRv7WskTimeFrm::StatusItem() const
{
    return m_feed ? m_feed->Item() : nullptr;
}

QTableWidget *TRv7WskTimeFrm::Grid() const { return ui->gridExchTime; }
QLabel *TRv7WskTimeFrm::TimeLabel() const { return ui->lblTime; }
QAction *TRv7WskTimeFrm::SwitchModeAction() const { return ui->miSwitchMode; }
bool TRv7WskTimeFrm::IsSpecifiedMode() const { return ui->pcClock->currentWidget() == ui->tsSpecifiedClock; }
QStringList TRv7WskTimeFrm::ClockKeys() const { return m_clockKeys; }

// m_clockKeys and m_clocks run in parallel, so an index in one is valid in the other. The match is
// case-sensitive.
TExchTime *TRv7WskTimeFrm::FindClock(const QString &key) const
{
    const qsizetype at = m_clockKeys.indexOf(key);
    return at < 0 ? nullptr : m_clocks[size_t(at)].get();
}

void TRv7WskTimeFrm::AddClock(const QString &key, const QString &name, const QString &caption,
                              const QDateTime &time, qint64 offset)
{
    auto made = std::make_unique<TExchTime>();
    made->Name = name;
    made->Caption = caption;
    made->Time = time;
    made->Offset = offset;
    m_clocks.push_back(std::move(made));
    m_clockKeys << key;
    QTableWidget *grid = ui->gridExchTime;
    // Taken after the push, so the clock at index i gets row i + 1, below the titles: the second
    // clock goes to row 2.
    const int row = int(m_clocks.size());
    if (grid->rowCount() <= row)
        grid->setRowCount(row + 1);
    SetCell(grid, row, 0, getResByExch(caption));
    SetCell(grid, row, 1, TimeText(time));
}

// Takes one exchange's time from a status item. Items with another state, an exchange outside the
// configured list, or an empty or malformed time leave the clocks as they were.
void TRv7WskTimeFrm::HandleTimeUpdate(TsubItem *item)
{
    if (!item || item->State != 1)
        return;
    const QString exchange = item->getValue(20);
    if (!m_clockExchanges.isEmpty() && !m_clockExchanges.contains(exchange, Qt::CaseInsensitive))
        return;
    const QString text = item->getValue(33);
    if (text.isEmpty() || exchange.isEmpty())
        return;
    const std::optional<QTime> parsed = ParseExchangeTime(text);
    if (!parsed)
        return;
    const QDateTime now = Now();
    // May be negative: local 10:00:00 and exchange 09:30:00 give -1,800,000 ms. The date plays no
    // part, so a difference across midnight is left for the timer to wrap.
    qint64 offset = parsed->msecsSinceStartOfDay() - now.time().msecsSinceStartOfDay();
    const QDateTime time(now.date(), *parsed);
    // The local clock's key is kept out of both branches, so a feed item can neither shift local
    // time nor add a second clock under that key. A known clock's new time reaches the screen at
    // the next timer tick.
    if (TExchTime *held = exchange == LocalKey ? nullptr : FindClock(exchange)) {
        held->Time = time;
        held->Offset = offset;
    } else if (exchange != LocalKey) {
        AddClock(exchange, exchange, exchange, time, offset);
    }
    // An exchange restored from a layout becomes the chosen one only once its time has arrived;
    // until then the local clock stands in. The pending key is kept here, so later updates of that
    // exchange pass through again.
    if (!m_pendingExchange.isEmpty() && m_pendingExchange == exchange) {
        m_selectedExchange = m_pendingExchange;
        ResetCaption();
    }
}

void TRv7WskTimeFrm::timerClockTimer()
{
    const QDateTime now = Now();
    const bool specified = IsSpecifiedMode();
    const QString selected = m_selectedExchange.isEmpty() ? QString() : getResByExch(m_selectedExchange);
    QTableWidget *grid = ui->gridExchTime;
    for (const auto &c : m_clocks) {
        // The time of day moves on; a clock across midnight wraps as the
        // exchange's does.
        qint64 ms = (now.time().msecsSinceStartOfDay() + c->Offset) % kDayMs;
        // The % operator keeps the sign, so a negative sum needs one day added: local 00:10 with
        // an offset of -30 minutes gives -1,200,000, then 85,200,000, which is 23:50.
        if (ms < 0)
            ms += kDayMs;
        c->Time = QDateTime(now.date(), QTime::fromMSecsSinceStartOfDay(int(ms)));
        const QString label = getResByExch(c->Caption);
        if (!specified) {
            // Rows are matched by display text, not by index, and only the first match is written.
            for (int row = 1; row < grid->rowCount(); ++row)
                if (CellText(grid, row, 0) == label) {
                    SetCell(grid, row, 1, TimeText(c->Time));
                    break;
                }
        } else if (!selected.isEmpty() && selected == label) {
            // Only the page in front is refreshed, so the hidden one keeps its last times until
            // the mode is switched.
            ui->lblTime->setText(TimeText(c->Time));
        }
    }
}

void TRv7WskTimeFrm::contextMenuEvent(QContextMenuEvent *event)
{
    int row = -1;
    QTableWidget *grid = ui->gridExchTime;
    // rowAt expects viewport coordinates, while the event's own position is relative to this
    // frame. Outside the grid's viewport the row stays -1, and the menu opens without changing the
    // choice.
    const QPoint at = grid->viewport()->mapFromGlobal(event->globalPos());
    if (!IsSpecifiedMode() && grid->viewport()->rect().contains(at))
        row = grid->rowAt(at.y());
    pmClockModePopup(row);
    m_menu->popup(event->globalPos());
}

// Sets the switch action's text for the current mode. On the grid page, a click on a clock's row
// first makes that exchange the chosen one; row 0 and -1 are ignored.
void TRv7WskTimeFrm::pmClockModePopup(int row)
{
    if (!IsSpecifiedMode() && row > 0 && row < ui->gridExchTime->rowCount()) {
        const QString label = CellText(ui->gridExchTime, row, 0);
        if (!label.isEmpty()) {
            m_selectedExchange = getExchByRes(label);
            if (!m_selectedExchange.isEmpty())
                m_pendingExchange.clear();
        }
    }
    if (IsSpecifiedMode())
        ui->miSwitchMode->setText(tr("Switch to clocks "));
    else
        ui->miSwitchMode->setText(tr("Switch to clock - ") + getResByExch(m_selectedExchange));
}

void TRv7WskTimeFrm::ShowPage(bool specified)
{
    ui->pcClock->setCurrentWidget(specified ? ui->tsSpecifiedClock : ui->tsMultiClocks);
}

void TRv7WskTimeFrm::miSwitchModeClick()
{
    ShowPage(!IsSpecifiedMode());
    // Fills the page just shown at once; otherwise it would keep old times for up to a second.
    timerClockTimer();
    ResetCaption();
}

void TRv7WskTimeFrm::ResetCaption()
{
    m_caption = IsSpecifiedMode() ? Rv7ResourceLabel::Clock.Fetch() + QStringLiteral(" - ") + getResByExch(m_selectedExchange)
                                  : Rv7ResourceLabel::Clock.Fetch();
    if (OnCaptionReset)
        OnCaptionReset(this, m_caption);
}

void TRv7WskTimeFrm::SetGridFont(const QFont &font)
{
    QTableWidget *grid = ui->gridExchTime;
    grid->setFont(font);
    // Cells get the font one by one because a cell's own font wins over the grid's; grid->setFont
    // covers cells that have none yet. Row 0 is skipped, as updateFont gives the titles TitleFont.
    for (int row = 1; row < grid->rowCount(); ++row)
        for (int col = 0; col < 2; ++col)
            if (QTableWidgetItem *cell = grid->item(row, col))
                cell->setFont(font);
    const int height = GridRowHeight(font);
    if (height > 0) {
        grid->verticalHeader()->setDefaultSectionSize(height);
        for (int row = 1; row < grid->rowCount(); ++row)
            grid->setRowHeight(row, height);
    }
    // The title row is sized last and from its own font, so it keeps its height whatever font the
    // clocks use.
    const int fixed = GridRowHeight(TitleFont);
    if (fixed > 0)
        grid->setRowHeight(0, fixed);
}

void TRv7WskTimeFrm::Font1Click()
{
    const bool specified = IsSpecifiedMode();
    platform::FontRequest request;
    request.font = specified ? ui->lblTime->font() : ui->gridExchTime->font();
    request.parent = this;
    if (!platform::ShowFontRequest(request))
        return;
    Font = request.font;
    if (specified)
        ui->lblTime->setFont(request.font);
    else
        SetGridFont(request.font);
}

QByteArray TRv7WskTimeFrm::GetLayoutData() const
{
    const QString specified = m_pendingExchange.isEmpty() ? m_selectedExchange : m_pendingExchange;
    const QStringList entries{
        QStringLiteral("ClockMode=") + (IsSpecifiedMode() ? kModeSpecified : kModeMulti),
        QStringLiteral("SpecifiedExch=") + specified,
        QStringLiteral("FontMC=") + GetFontString(ui->gridExchTime->font(), DataColor),
        QStringLiteral("FontMS=") + GetFontString(ui->lblTime->font(), DataColor),
        QStringLiteral("Colors=") + platform::ToCommaText({QStringLiteral("DataColor=") + QString::number(qint32(DataColor))}),
    };
    // The base class's LayoutData is refreshed from a const method, so the stored copy matches
    // what is returned.
    auto *self = const_cast<TRv7WskTimeFrm *>(this);
    self->LayoutData = GetBytes(platform::ToCommaText(entries));
    return LayoutData;
}

void TRv7WskTimeFrm::SetLayoutData(const QByteArray &bytes)
{
    TFrameRv7Base::SetLayoutData(bytes);
    const QStringList entries = platform::FromCommaText(GetString(bytes));
    // Tells a missing entry from an empty one, so a layout without a given entry leaves that
    // setting as it is.
    auto has = [&](const char *name) {
        const QString prefix = QLatin1String(name) + u'=';
        return std::any_of(entries.cbegin(), entries.cend(), [&](const QString &e) { return e.startsWith(prefix); });
    };
    if (has("FontMC"))
        SetGridFont(GetFontFromString(platform::ValueOfName(entries, u"FontMC")));
    if (has("FontMS"))
        ui->lblTime->setFont(GetFontFromString(platform::ValueOfName(entries, u"FontMS")));
    // Must come before ClockMode, whose ResetCaption puts the chosen exchange in the caption. It
    // shows local time first, then the saved exchange once HandleTimeUpdate sees it.
    if (has("SpecifiedExch")) {
        m_selectedExchange = LocalKey;
        m_pendingExchange = platform::ValueOfName(entries, u"SpecifiedExch");
    }
    if (has("ClockMode")) {
        ShowPage(platform::ValueOfName(entries, u"ClockMode") == kModeSpecified);
        ResetCaption();
    }
}

void TRv7WskTimeFrm::updateColor()
{
    InitializeColor();
    const QPalette back = FillBackground(DataColor);
    ui->lblTime->setPalette(back);
    QTableWidget *grid = ui->gridExchTime;
    // Clock cells take their colours from the palette, so rows added later match without further
    // work; the title cells need their own brushes below.
    QPalette cells = grid->palette();
    cells.setColor(QPalette::Base, platform::ToQColor(GridBackColor));
    cells.setColor(QPalette::Text, platform::ToQColor(DataColor));
    grid->setPalette(cells);
    grid->setStyleSheet(QStringLiteral("QTableWidget { gridline-color: %1; }")
                            .arg(platform::ToQColor(HorzLineColor).name()));
    for (int col = 0; col < 2; ++col)
        if (QTableWidgetItem *cell = grid->item(0, col)) {
            cell->setBackground(platform::ToQColor(TitleBackColor));
            cell->setForeground(platform::ToQColor(TitleFontColor));
        }
}

// Resets the grid to the configured font. SetGridFont comes last because it also sets the title
// row's height from the TitleFont that InitializeFont has just prepared. The large clock's font is
// not touched.
void TRv7WskTimeFrm::updateFont()
{
    InitializeFont();
    QTableWidget *grid = ui->gridExchTime;
    for (int col = 0; col < 2; ++col)
        if (QTableWidgetItem *cell = grid->item(0, col))
            cell->setFont(TitleFont);
    SetGridFont(Font);
}
