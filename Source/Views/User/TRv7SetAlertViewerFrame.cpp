/*
 * Keeps two grids in step with an alert model, one of alerts and one of their firings. Clone puts
 * a working view together: it finds the engine and its model, builds the grids, fills them and
 * then listens to the model's channels. A channel handler holds back its grid's painting, changes
 * the rows and leaves the release to the timer. Menu commands do not touch the rows: they call the
 * engine or open another window, and the rows follow the model's reports. The grids borrow
 * pointers from the model, so their rows are cleared when it goes.
 */
#include "Source/Views/User/TRv7SetAlertViewerFrame.h"

#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Views/TRowHeightDelegate.h"
#include "Source/Views/TRv7MainControl.h"
#include "Source/Views/User/TSetAlertGrids.h"
#include "Source/WorkModes/TPriceAlertObj.h"
#include "Source/WorkModes/TRV7PriceAlertControl.h"
#include "Source/WorkModes/TRV7PriceAlertModel.h"
#include "platform/CommaText.h"
#include "tickpanes/RV7Dialogs.h"
#include "ui_TRv7SetAlertViewerFrame.h"

#include <QHeaderView>
#include <QMenu>
#include <QTableView>

#include <cmath>

namespace {

const QString kColorUpdate = QStringLiteral("CID_COLORUPDATE");
const QString kUserConfigUpdate = QStringLiteral("CID_USERCONFIGUPDATE");
// The config section whose "Color" value names a second section, the scheme that updateColor reads
// its colours from.
const QString kRv7SetAlertViewerFramePreference = QStringLiteral("Preference");

} // namespace

// Builds the widgets but no grid models, menu or registrations; those come with Clone. Until then
// m_records and m_triggers are null, which is why the handlers test them.
TRv7SetAlertViewerFrame::TRv7SetAlertViewerFrame(QWidget *owner)
    : TFrameRv7Base(owner), ui(std::make_unique<Ui::TRv7SetAlertViewerFrame>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("TRv7SetAlertViewerFrame"));
    // The first pane takes the extra room when the window grows and the second keeps its size: of
    // 420 they start with 222 and 198.
    ui->Splitter1->setStretchFactor(0, 1);
    ui->Splitter1->setStretchFactor(1, 0);
    ui->Splitter1->setSizes({420 - 198, 198});
    // Set here but started in Clone, once there are grids to refresh.
    m_refreshTimer.setInterval(kRefreshInterval);
    connect(&m_refreshTimer, &QTimer::timeout, this, &TRv7SetAlertViewerFrame::RefreshTimerTimer);
}

TRv7SetAlertViewerFrame::~TRv7SetAlertViewerFrame()
{
    // The registered callbacks capture this view, so they must be gone before it is. A view that
    // never registered passes through without effect.
    RemoveChannels();
}

// Without a session there is no entitlement to check, and the view counts as not visible.
bool TRv7SetAlertViewerFrame::GetIsVisible() const
{
    const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    return session && session->CheckEntitlement(GetRequireEntitlement());
}

QTableView *TRv7SetAlertViewerFrame::RecordGrid() const
{
    return ui->GridRecord;
}

QTableView *TRv7SetAlertViewerFrame::TriggerGrid() const
{
    return ui->GridTrigger;
}

// Returns a new, ownerless view with nothing copied from this one. The order matters: the model is
// found before InitialUI, which hands it to the trigger grid's model, and InitialUI runs before
// DisplayAll, which returns at once without grid models. With no engine the model is null too, and
// the grids open empty.
TFrameRv7Base *TRv7SetAlertViewerFrame::Clone()
{
    auto *view = new TRv7SetAlertViewerFrame;
    view->m_engine = TRV7PriceAlertControl::GetInstance();
    view->m_model = view->m_engine ? view->m_engine->Model() : nullptr;
    view->InitialUI();
    view->updateColor();
    view->updateFont();
    view->DisplayAll();
    view->RegisterChannels();
    view->m_refreshTimer.start();
    return view;
}

void TRv7SetAlertViewerFrame::InitialUI()
{
    // A second call would add another pair of models and another menu, so the first one stands.
    if (m_records)
        return;
    m_records = new TAlertRecordModel(this);
    m_triggers = new TTriggerRecordModel(m_model, this);
    ui->GridRecord->setModel(m_records);
    ui->GridTrigger->setModel(m_triggers);
    // Runs after setModel because a header ignores the width of a column it does not have yet.
    ApplyColumns(ui->GridRecord, TAlertRecordModel::Columns, TAlertRecordModel::kColumnCount);
    ApplyColumns(ui->GridTrigger, TTriggerRecordModel::Columns, TTriggerRecordModel::kColumnCount);

    m_menu = new QMenu(this);
    AddMenuItem(tr("Add"), &TRv7SetAlertViewerFrame::AddClick);
    AddMenuItem(tr("Delete"), &TRv7SetAlertViewerFrame::DeleteClick);
    AddMenuItem(tr("Change"), &TRv7SetAlertViewerFrame::ChangeClick);
    m_menu->addSeparator();
    AddMenuItem(tr("Run"), &TRv7SetAlertViewerFrame::RunClick);
    AddMenuItem(tr("Stop"), &TRv7SetAlertViewerFrame::StopClick);
    m_menu->addSeparator();
    AddMenuItem(tr("Run All"), &TRv7SetAlertViewerFrame::RunAllClick);
    AddMenuItem(tr("Stop All"), &TRv7SetAlertViewerFrame::StopAllClick);
    // Qt gives a scroll area's menu position in viewport coordinates, so the viewport maps it to
    // the screen; mapping through the grid would shift the menu by the headers.
    connect(ui->GridRecord, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        // Opened from the event loop (popup, not exec): the commands run
        // when an item is chosen, outside any handler.
        m_menu->popup(ui->GridRecord->viewport()->mapToGlobal(at));
    });
}

// Takes a member function pointer, so each command stays a plain method that can also be called
// without the menu.
QAction *TRv7SetAlertViewerFrame::AddMenuItem(const QString &caption, void (TRv7SetAlertViewerFrame::*slot)())
{
    QAction *action = m_menu->addAction(caption);
    connect(action, &QAction::triggered, this, [this, slot] { (this->*slot)(); });
    return action;
}

// count must not exceed the length of list, which is read by index without a check. Row heights
// are fixed against dragging, while column widths stay adjustable.
void TRv7SetAlertViewerFrame::ApplyColumns(QTableView *grid, const setalert::TColumn *list, int count)
{
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int i = 0; i < count; ++i)
        grid->setColumnWidth(i, list[i].Width);
    TRowHeightDelegate::Install(grid);
}

void TRv7SetAlertViewerFrame::RegisterChannels()
{
    TRv7EventMgr *bus = TRv7EventMgr::GetInstance();
    bus->RegisterChannelizedCallback(kColorUpdate, [this](void *, void *) { updateColor(); }, this, this);
    bus->RegisterChannelizedCallback(kUserConfigUpdate, [this](void *, void *) { updateFont(); }, this, this);
    // With no model the view still follows colours and fonts; it just has no alerts to listen for.
    if (m_model) {
        TChangeNotifier &notifier = m_model->Notifier();
        notifier.Listen(TRV7PriceAlertModel::AlertAddChannel, this,
                        [this](TPriceAlertObj *alert) { processAddRecord(alert); }, this);
        notifier.Listen(TRV7PriceAlertModel::AlertChangeChannel, this,
                        [this](TPriceAlertObj *alert) { processChangeRecord(alert); }, this);
        notifier.Listen(TRV7PriceAlertModel::AlertDelChannel, this,
                        [this](TPriceAlertObj *alert) { processDelRecord(alert); }, this);
        notifier.Listen(TRV7PriceAlertModel::AlertTriggerChannel, this,
                        [this](TPriceAlertObj *alert) { processAlertTrigger(alert); }, this);
        notifier.Listen(TRV7PriceAlertModel::TriggerRecordChannel, this,
                        [this](TTriggerRecord *record) { processTriggerRecord(record); }, this);
        // The records and alerts the grids borrow go with the model.
        connect(m_model, &QObject::destroyed, this, &TRv7SetAlertViewerFrame::ModelGone);
    }
    m_registered = true;
}

void TRv7SetAlertViewerFrame::RemoveChannels()
{
    if (!m_registered)
        return;
    // Cleared first, so a repeated call finds nothing left to remove.
    m_registered = false;
    TRv7EventMgr *bus = TRv7EventMgr::GetInstance();
    bus->RemoveChannelizedCallback(kColorUpdate, this);
    bus->RemoveChannelizedCallback(kUserConfigUpdate, this);
    // m_model turns null by itself when the model is destroyed; then there is no notifier left to
    // leave, and the bus callbacks above are the whole job.
    if (m_model)
        for (const QString &channel :
             {TRV7PriceAlertModel::AlertAddChannel.Name(), TRV7PriceAlertModel::AlertChangeChannel.Name(),
              TRV7PriceAlertModel::AlertDelChannel.Name(), TRV7PriceAlertModel::AlertTriggerChannel.Name(),
              TRV7PriceAlertModel::TriggerRecordChannel.Name()})
            m_model->RemoveChannelizedCallback(channel, this);
}

// Reached from the model's destroyed signal. The model's own destructor has finished by then and
// m_model already reads null, so nothing here may ask it for data.
void TRv7SetAlertViewerFrame::ModelGone()
{
    if (m_records)
        m_records->Clear();
    if (m_triggers)
        m_triggers->Clear();
}

void TRv7SetAlertViewerFrame::DisplayAll()
{
    if (!m_records)
        return;
    // The whole refill inside one update of each grid, closed here: a grid
    // held until the next refresh tick would open unpainted.
    for (QTableView *grid : {ui->GridRecord, ui->GridTrigger})
        grid->setUpdatesEnabled(false);
    // Emptied first, so that calling this again refills the grids instead of doubling their rows.
    m_records->Clear();
    m_triggers->Clear();
    if (m_model) {
        for (int i = 0; i < m_model->AlertCount(); ++i)
            m_records->Insert(m_model->AlertAt(i));
        for (int i = 0; i < m_model->TriggerCount(); ++i)
            m_triggers->Insert(m_model->TriggerAt(i));
    }
    for (QTableView *grid : {ui->GridRecord, ui->GridTrigger}) {
        grid->scrollToTop();
        // Gives the menu a selected alert from the start; an empty grid has no row to select.
        if (grid->model()->rowCount() > 0)
            grid->selectRow(0);
        grid->setUpdatesEnabled(true);
    }
    // Updates are on again, so any batch open before the refill is over. A flag left true would
    // make the next change skip its Begin call and paint at once.
    m_recordDirty = false;
    m_triggerDirty = false;
}

// --- batched repaint

void TRv7SetAlertViewerFrame::BeginRecordUpdate()
{
    // Only the first change after a tick switches painting off; with 50 changes between two ticks,
    // the other 49 return here. The wait is up to 1000 ms, as the timer runs on its own beat and
    // is not restarted by a change.
    if (m_recordDirty)
        return;
    ui->GridRecord->setUpdatesEnabled(false);
    m_recordDirty = true;
}

void TRv7SetAlertViewerFrame::BeginTriggerUpdate()
{
    if (m_triggerDirty)
        return;
    ui->GridTrigger->setUpdatesEnabled(false);
    m_triggerDirty = true;
}

// Switching updates back on makes Qt repaint the grid, so no separate update call is needed. A
// grid without an open batch is left alone.
void TRv7SetAlertViewerFrame::RefreshTimerTimer()
{
    if (m_recordDirty) {
        ui->GridRecord->setUpdatesEnabled(true);
        m_recordDirty = false;
    }
    if (m_triggerDirty) {
        ui->GridTrigger->setUpdatesEnabled(true);
        m_triggerDirty = false;
    }
}

// --- the model's channels

void TRv7SetAlertViewerFrame::processAddRecord(TPriceAlertObj *alert)
{
    if (!alert || !m_records)
        return;
    // Opened before the insert, so that the row change itself is not painted yet. The other
    // handlers keep the same order.
    BeginRecordUpdate();
    m_records->Insert(alert);
}

void TRv7SetAlertViewerFrame::processChangeRecord(TPriceAlertObj *alert)
{
    if (!alert || !m_records)
        return;
    BeginRecordUpdate();
    // Refill returns false when the grid has no row for this alert; the change then brings it in
    // as a new row.
    if (!m_records->Refill(alert))
        m_records->Insert(alert);
    // The history shows the alert's type and condition.
    BeginTriggerUpdate();
    // Reports all cells as changed, since more than one firing may belong to this alert: with 3
    // records, rows 0 to 2. An empty history has no last row to name, so it is skipped.
    if (m_triggers->rowCount() > 0)
        emit m_triggers->dataChanged(m_triggers->index(0, 0),
                                     m_triggers->index(m_triggers->rowCount() - 1, TTriggerRecordModel::kColumnCount - 1));
}

void TRv7SetAlertViewerFrame::processDelRecord(TPriceAlertObj *alert)
{
    if (!alert || !m_records)
        return;
    BeginRecordUpdate();
    m_records->Remove(alert);
    // No history row is removed here. Opening the batch is enough to have the history grid painted
    // afresh at the next tick.
    BeginTriggerUpdate();
}

void TRv7SetAlertViewerFrame::processAlertTrigger(TPriceAlertObj *alert)
{
    if (!alert || !m_records)
        return;
    BeginRecordUpdate();
    // Unlike a change, a firing adds no row for an alert the grid does not show. The history line
    // arrives separately, through processTriggerRecord.
    m_records->Refill(alert);
}

void TRv7SetAlertViewerFrame::processTriggerRecord(TTriggerRecord *record)
{
    if (!record || !m_triggers)
        return;
    BeginTriggerUpdate();
    m_triggers->Insert(record);
}

// --- the menu

TPriceAlertObj *TRv7SetAlertViewerFrame::SelectedAlert() const
{
    if (!m_records)
        return nullptr;
    const QModelIndex current = ui->GridRecord->currentIndex();
    // Qt keeps the current cell apart from the selection, so a row can stay current after it is
    // deselected. Both are required, or a command could hit a row that is not highlighted. The
    // result is borrowed from the model: use it at once and do not keep it.
    if (!current.isValid() || !ui->GridRecord->selectionModel()->isRowSelected(current.row(), {}))
        return nullptr;
    return m_records->AlertAt(current.row());
}

void TRv7SetAlertViewerFrame::AddClick()
{
    TRv7MainControl::GetInstance()->ExecuteFunction(this, QStringLiteral("Set Alert"),
                                                    platform::ToCommaText({QStringLiteral("Type=Add")}));
}

// Asks for no confirmation. The row leaves this grid through processDelRecord, and the alert must
// not be used after the call.
void TRv7SetAlertViewerFrame::DeleteClick()
{
    if (TPriceAlertObj *alert = SelectedAlert(); alert && m_engine)
        m_engine->DeletAlert(*alert);
}

void TRv7SetAlertViewerFrame::ChangeClick()
{
    const TPriceAlertObj *alert = SelectedAlert();
    if (!alert) {
        RV7MessageDlg(tr("Please select a record to change"), TMsgDlgType::Warning, platform::mbOK, 0);
        return;
    }
    // A running alert outside its window evaluates nothing: it may change.
    if (!alert->IsExpired && alert->IsMonitor) {
        RV7MessageDlg(tr("Please stop alert first before change"), TMsgDlgType::Warning, platform::mbOK, 0);
        return;
    }
    // Hands over the alert's Id as text, not the pointer, so the other window does not depend on
    // this view's borrowed object.
    TRv7MainControl::GetInstance()->ExecuteFunction(this, QStringLiteral("Set Alert"),
                                                    platform::ToCommaText({QStringLiteral("ChangeKey=") + alert->Id}));
}

void TRv7SetAlertViewerFrame::RunClick()
{
    // Run acts on an alert that is not monitored and Stop on one that is, so repeating either
    // command on the same state does nothing.
    if (TPriceAlertObj *alert = SelectedAlert(); alert && !alert->IsMonitor && m_engine)
        m_engine->RunAlert(*alert);
}

void TRv7SetAlertViewerFrame::StopClick()
{
    if (TPriceAlertObj *alert = SelectedAlert(); alert && alert->IsMonitor && m_engine)
        m_engine->StopAlert(*alert);
}

void TRv7SetAlertViewerFrame::RunAllClick()
{
    if (m_engine)
        m_engine->RunAllAlert();
}

void TRv7SetAlertViewerFrame::StopAllClick()
{
    if (m_engine)
        m_engine->StopAllAlert();
}

// The base class handles the close first, then the alerts are saved; if the engine is already
// gone, the save is skipped.
void TRv7SetAlertViewerFrame::ProcessCloseEvent(QObject *sender)
{
    TFrameRv7Base::ProcessCloseEvent(sender);
    if (m_engine)
        m_engine->SaveDataToFile();
}

// --- looks

void TRv7SetAlertViewerFrame::updateColor()
{
    InitializeColor();
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const QString scheme = config->GetStrValue(kRv7SetAlertViewerFramePreference, QStringLiteral("Color"));
    // Looks at the text first, so that a missing or blank key takes the fallback instead of a
    // converted empty value. With "coSelectedFground" blank, selected text keeps DataColor like
    // the other rows.
    const auto color = [&](const char *key, platform::TColor fallback) {
        return config->GetStrValue(scheme, QLatin1String(key)).trimmed().isEmpty()
                   ? platform::ToQColor(fallback)
                   : platform::ToQColor(config->GetColorValue(scheme, QLatin1String(key)));
    };
    for (QTableView *grid : {ui->GridRecord, ui->GridTrigger}) {
        QPalette palette = grid->palette();
        palette.setColor(QPalette::Base, platform::ToQColor(GridBackColor));
        palette.setColor(QPalette::Text, platform::ToQColor(DataColor));
        palette.setColor(QPalette::Highlight, color("coSelectedBground", SelectedBground));
        palette.setColor(QPalette::HighlightedText, color("coSelectedFground", DataColor));
        grid->setPalette(palette);
    }
    FillBackground(LabelFontColor);
    // A blank value leaves the splitter's style sheet as it is.
    if (!config->GetStrValue(scheme, QStringLiteral("SplitterColor")).trimmed().isEmpty())
        ui->Splitter1->setStyleSheet(
            QStringLiteral("QSplitter::handle { background-color: %1; }")
                .arg(platform::ToQColor(config->GetColorValue(scheme, QStringLiteral("SplitterColor"))).name()));
}

void TRv7SetAlertViewerFrame::updateFont()
{
    InitializeFont();
    for (QTableView *grid : {ui->GridRecord, ui->GridTrigger}) {
        grid->setFont(Font);
        QFont title = TitleFont;
        // Without a title family the header uses Courier at five sixths of the grid's size,
        // rounded up: 10 pt gives 8.33 and so 9, while 12 pt gives exactly 10.
        if (TitleFont.family().isEmpty()) {
            title = QFont(QStringLiteral("Courier"));
            const qreal size = Font.pointSizeF() > 0 ? Font.pointSizeF() : grid->font().pointSizeF();
            title.setPointSize(int(std::ceil(size * 5 / 6)));
        }
        grid->horizontalHeader()->setFont(title);
        // Rows have a fixed height, so it must be set again with each font, or larger text would
        // be cut off.
        grid->verticalHeader()->setDefaultSectionSize(GridRowHeight(Font));
    }
}
