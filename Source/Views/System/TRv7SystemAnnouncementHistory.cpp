/*
 * Searches system announcements and shows the answers in a sortable grid with a detail pane.
 * BtnSearchClick checks the criteria, empties the grid and sends a query marked with m_viewId;
 * answers arrive through the announcement model, where processAnnouncement keeps those with that
 * id, decides their state and passes them to DisplayRecord. m_list owns the rows in display order
 * and m_table finds them by announcement id. The nested model reads m_list directly, so a change
 * to the list has to be wrapped in the model's begin and end calls. The state check boxes only
 * hide rows and send no query.
 */
#include "Source/Views/System/TRv7SystemAnnouncementHistory.h"

#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Text/Rv7Utils.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Links/orderITS.h"
#include "Source/Views/System/TAnnouncementModel.h"
#include "Source/Views/TRowHeightDelegate.h"
#include "Source/Views/TTolvBtnFactory.h"
#include "platform/Colors.h"
#include "platform/CommaText.h"
#include "platform/DateTimeFormat.h"
#include "tickpanes/RV7Dialogs.h"
#include "tolvlib/TAttrObject.h"
#include "ui_TRv7SystemAnnouncementHistory.h"

#include <QAbstractTableModel>
#include <QDateTime>
#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// The columns: attribute and caption.
struct Column {
    // The number AttrMap takes, which is not the column's position: the last column, at index 6,
    // holds attribute 7, because attribute 6 is the creator and has no column.
    int attr;
    const char *caption;
};
const Column kRv7SystemAnnouncementHistoryColumns[] = {{0, QT_TRANSLATE_NOOP("TRv7SystemAnnouncementHistory", "ID")},
                           {1, QT_TRANSLATE_NOOP("TRv7SystemAnnouncementHistory", "Subject")},
                           {2, QT_TRANSLATE_NOOP("TRv7SystemAnnouncementHistory", "Create Date")},
                           {3, QT_TRANSLATE_NOOP("TRv7SystemAnnouncementHistory", "Active Date")},
                           {4, QT_TRANSLATE_NOOP("TRv7SystemAnnouncementHistory", "Expire Date")},
                           {5, QT_TRANSLATE_NOOP("TRv7SystemAnnouncementHistory", "Status")},
                           // The column's caption as the desk knows it.
                           {7, QT_TRANSLATE_NOOP("TRv7SystemAnnouncementHistory", "Pulisher")}};
constexpr int kColumnCount = int(std::size(kRv7SystemAnnouncementHistoryColumns));
// Compared with the ButtonID of a clicked button; it is not the kind passed to the factory, which
// is 6.
constexpr int kShowHideButton = 7;
// From this many lines on the detail text gets its scroll bar.
constexpr int kScrollLines = 14;
// The channels the destructor unhooks; they have to match what Clone registers on the bus.
const char *const kBusChannels[] = {"CID_COLORUPDATE", "CID_USERCONFIGUPDATE"};

// Dates are handled as doubles with whole days before the decimal point and the time of day behind
// it. The constructor stores this function in m_now, and processAnnouncement reads the clock
// through that.
double Now()
{
    return platform::DateTimeToDouble(QDateTime::currentDateTime());
}

double DayOf(const QDate &date)
{
    return platform::DateTimeToDouble(QDateTime(date, QTime(0, 0)));
}

QString DateText(double date)
{
    return platform::FormatDateTime(QStringLiteral("yyyy-mm-dd"), platform::DoubleToDateTime(date));
}

// Whole days between two day numbers, truncated towards zero.
double WholeDays(double value)
{
    // 0.9 and -0.9 both become 0, so a difference of less than a day counts as none in either
    // direction; DecideState relies on this.
    return std::trunc(value);
}


} // namespace

// The grid's rows: the view's list in display order, cells as written.
class TRv7SystemAnnouncementHistory::Rows : public QAbstractTableModel
{
public:
    Rows(TRv7SystemAnnouncementHistory &view) : QAbstractTableModel(&view), m_view(view) {}

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_view.m_list.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : kColumnCount; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= rowCount())
            return {};
        if (role == Qt::DisplayRole)
            return m_view.m_list[size_t(index.row())]->cells.value(index.column());
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < kColumnCount)
            return TRv7SystemAnnouncementHistory::tr(kRv7SystemAnnouncementHistoryColumns[section].caption);
        return {};
    }
    // The begin and end functions of QAbstractItemModel are protected; these wrappers let the view
    // announce its own changes to m_list. A new row is announced at position 0, where
    // DisplayRecord inserts it.
    void BeginInsertFirst() { beginInsertRows({}, 0, 0); }
    void EndInsert() { endInsertRows(); }
    void CellsChanged(int row) { emit dataChanged(index(row, 0), index(row, kColumnCount - 1)); }
    void BeginReset() { beginResetModel(); }
    void EndReset() { endResetModel(); }
    void BeginLayout() { emit layoutAboutToBeChanged(); }
    void EndLayout() { emit layoutChanged(); }

private:
    TRv7SystemAnnouncementHistory &m_view;
};

TRv7SystemAnnouncementHistory::TRv7SystemAnnouncementHistory(QWidget *owner)
    : TFrameRv7Base(owner), ui(std::make_unique<Ui::TRv7SystemAnnouncementHistory>()), m_now(Now)
{
    ui->setupUi(this);
    m_rows = new Rows(*this);
    // The grid gets a new selection model with setModel, so anything that connects to it, as
    // InitUI does, has to come after this.
    ui->gridMsg->setModel(m_rows);
    TRowHeightDelegate::Install(ui->gridMsg);
    m_refreshTimer = new QTimer(this);
    m_refreshTimer->setInterval(1000);
    connect(m_refreshTimer, &QTimer::timeout, this, &TRv7SystemAnnouncementHistory::RefreshTimerTimer);
    ui->splitter->setSizes({900 - 388, 388});
}

TRv7SystemAnnouncementHistory::~TRv7SystemAnnouncementHistory()
{
    // The rows go while model and grid are still whole: members such as m_list are destroyed
    // before the base class deletes its child objects, and the model is one of them.
    ClearRows();
    if (!m_registered)
        return;
    TRv7EventMgr *bus = TRv7EventMgr::GetInstance();
    for (const char *channel : kBusChannels)
        bus->RemoveChannelizedCallback(QLatin1String(channel), this);
    if (m_model)
        m_model->Notifier().Remove(TAnnouncementModel::AnnouncementChannel, this);
    if (m_its)
        m_its->Remove(orderITS::CustomQueryErrorChannel, this);
}

bool TRv7SystemAnnouncementHistory::GetIsVisible() const
{
    const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    return session && session->CheckEntitlement(GetRequireEntitlement());
}

QString TRv7SystemAnnouncementHistory::GetMenuCaption() const
{
    return tr("System Announcement");
}

TFrameRv7Base *TRv7SystemAnnouncementHistory::Clone()
{
    auto *view = new TRv7SystemAnnouncementHistory(nullptr);
    // The frame's own handle text: two views never share it.
    view->m_viewId = view->GetHandleText();
    view->InitUI();
    view->updateColor();
    view->updateFont();
    TRv7EventMgr *bus = TRv7EventMgr::GetInstance();
    bus->RegisterChannelizedCallback(QStringLiteral("CID_COLORUPDATE"), [view](void *, void *) { view->updateColor(); },
                                     view, view);
    bus->RegisterChannelizedCallback(QStringLiteral("CID_USERCONFIGUPDATE"),
                                     [view](void *, void *) { view->updateFont(); }, view, view);
    // All clones listen to the same model, so each one sees the answers to the others' searches
    // too; processAnnouncement sorts them out by id.
    view->m_model = TAnnouncementModel::GetInstance();
    view->m_model->Notifier().Listen(
        TAnnouncementModel::AnnouncementChannel, view,
        [view](const TAnnouncementRecord *record) {
            if (record)
                view->processAnnouncement(*record);
        },
        view);
    // Kept for the destructor, which has to remove the listener from the same object. It may be
    // null, and then search errors are not heard.
    view->m_its = orderITS::GetInstance();
    if (orderITS *its = view->m_its)
        its->Listen(
            orderITS::CustomQueryErrorChannel, view,
            [view](const TAttrObject *error) {
                if (error)
                    view->processError(*error);
            },
            view);
    view->m_registered = true;
    // Without this timer a grid frozen by DisplayRecord would not be painted again.
    view->m_refreshTimer->start();
    return view;
}

// --- Start, search and reset.

void TRv7SystemAnnouncementHistory::InitUI()
{
    BtnResetClick(true);
    connect(ui->btnSearch, &QPushButton::clicked, this, [this] { BtnSearchClick(); });
    connect(ui->btnReset, &QPushButton::clicked, this, [this] { BtnResetClick(true); });
    // The pickers warn of a reversed range when one is closed.
    auto closeUp = [this](QDateEdit *start, QDateEdit *end) {
        // The inner function copies the two pointers, because it runs long after closeUp's own
        // arguments are gone. Both pickers of a pair get the same check.
        return [this, start, end] {
            if (start->date() > end->date())
                Warn(tr("End time must be greater than start time!"));
        };
    };
    for (QDateEdit *picker : {ui->dtCreateStart, ui->dtCreateEnd})
        connect(picker, &QDateEdit::editingFinished, this, closeUp(ui->dtCreateStart, ui->dtCreateEnd));
    for (QDateEdit *picker : {ui->dtExpireStart, ui->dtExpireEnd})
        connect(picker, &QDateEdit::editingFinished, this, closeUp(ui->dtExpireStart, ui->dtExpireEnd));
    connect(ui->chkPublishDate, &QCheckBox::toggled, this, [this] { EnableDatePickers(); });
    connect(ui->chkExpireDate, &QCheckBox::toggled, this, [this] { EnableDatePickers(); });
    for (QCheckBox *box : {ui->chkEffective, ui->chkNotEffective, ui->chkExpired, ui->chkCancelled})
        connect(box, &QCheckBox::toggled, this, [this] { ApplyFilter(); });

    // The creator is not shown: the publisher takes its place.
    ui->lblCreator->hide();
    ui->edtCreator->hide();
    ui->layDetail->removeWidget(ui->lblPublisher);
    ui->layDetail->removeWidget(ui->edtPublisher);
    ui->layDetail->addWidget(ui->lblPublisher, 0, 2);
    ui->layDetail->addWidget(ui->edtPublisher, 0, 3);

    QHeaderView *header = ui->gridMsg->header();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(false);
    connect(header, &QHeaderView::sectionClicked, this, [this](int column) { MsgGridClickSort(column); });
    // -1 means that no column has been clicked yet, and SortMsgGrid then does nothing; until a
    // click, new rows simply stand on top.
    m_sortColumn = -1;
    m_descending = false;
    connect(ui->gridMsg->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { SelectionChanged(); });
    connect(ui->gridMsg, &QTreeView::doubleClicked, this, [this](const QModelIndex &index) {
        if (m_paneState != 0 || !RowRecord(index.row()))
            return;
        m_paneState = 1;
        handleHorizontalShowHideBtn();
    });

    const QString createDate = tr("Create Date");
    ui->chkPublishDate->setText(createDate);
    ui->lblCreateDate->setText(createDate);

    bool number = false;
    const int range = TUserConfigMgr::GetInstance()
                          ->GetStrValue(QStringLiteral("CLIENT APP"), QStringLiteral("AnnouncementDateRange"))
                          .trimmed()
                          .toInt(&number);
    // The longest range a search may cover, in days; 30 applies when the setting is empty or not a
    // number.
    m_dateRange = number ? range : 30;

    // 100 wide, or wider where the caption needs it ("Expire Date" in
    // English) so that no title is cut.
    for (int i = 0; i < kColumnCount; ++i)
        ui->gridMsg->setColumnWidth(i, std::max(100, header->sectionSizeHint(i)));
    EnableDatePickers();
    handleHorizontalShowHideBtn();
}

bool TRv7SystemAnnouncementHistory::CheckRange(const QDate &start, const QDate &end)
{
    // Equal dates are allowed. With a limit of 30, 1 March to 31 March is 30 days apart and
    // passes, while 1 April makes 31 and is refused.
    if (start > end) {
        Warn(tr("End time must be greater than start time!"));
        return false;
    }
    if (start.daysTo(end) > m_dateRange) {
        Warn(tr("Date range can not more than %1 days").arg(m_dateRange));
        return false;
    }
    return true;
}

void TRv7SystemAnnouncementHistory::BtnSearchClick()
{
    const bool byCreate = ui->chkPublishDate->isChecked();
    const bool byExpire = ui->chkExpireDate->isChecked();
    // All checks come before BtnResetClick, so a refused search leaves the earlier results on
    // screen.
    if (!byCreate && !byExpire) {
        Warn(tr("You must select one type of date at least"));
        return;
    }
    if (byCreate && !CheckRange(ui->dtCreateStart->date(), ui->dtCreateEnd->date()))
        return;
    if (byExpire && !CheckRange(ui->dtExpireStart->date(), ui->dtExpireEnd->date()))
        return;
    // The subject goes as typed; the link writes "|" and "," so that they
    // cannot add fields, but a line break or another control character
    // would end the line, and is refused here before anything is cleared.
    const QString subject = ui->edtSubject->text();
    if (std::any_of(subject.cbegin(), subject.cend(), [](QChar c) { return c.unicode() < 0x20; })) {
        Warn(tr("The subject may not hold a line break or any other control character."));
        return;
    }
    // Passing false keeps the typed criteria and clears only the results; without this call, old
    // rows would stay among the new answers.
    BtnResetClick(false);
    auto day = [](const QDateEdit *picker) {
        return platform::FormatDateTime(QStringLiteral("yyyy-mm-dd"), picker->date());
    };
    // A date type that is not ticked goes out as an empty text, even though its pickers still hold
    // dates.
    const QString createFrom = byCreate ? day(ui->dtCreateStart) : QString();
    const QString createTo = byCreate ? day(ui->dtCreateEnd) : QString();
    const QString expireFrom = byExpire ? day(ui->dtExpireStart) : QString();
    const QString expireTo = byExpire ? day(ui->dtExpireEnd) : QString();
    orderITS *its = orderITS::GetInstance();
    // m_viewId is what this view later compares with answers and errors to recognise its own.
    if (!its || !its->QuerySystemAnnouncement(subject, createFrom, createTo, expireFrom, expireTo, m_viewId))
        Warn(tr("The announcements could not be asked for: nothing was sent."));
}

void TRv7SystemAnnouncementHistory::BtnResetClick(bool fromButton)
{
    if (fromButton) {
        ui->edtSubject->clear();
        const QDate today = QDate::currentDate();
        for (QDateEdit *picker : {ui->dtCreateStart, ui->dtCreateEnd, ui->dtExpireStart, ui->dtExpireEnd})
            picker->setDate(today);
    }
    // Emptied by hand: the model reset in ClearRows drops the selection without a selectionChanged
    // signal, so SelectionChanged would not clear the pane.
    DislayAnnouncementContent(nullptr);
    ClearRows();
}

void TRv7SystemAnnouncementHistory::ClearRows()
{
    if (!m_rows)
        return;
    // Both containers are emptied between the reset calls. m_table holds plain pointers to rows
    // that m_list owns, so its entries must not outlast the list's.
    m_rows->BeginReset();
    m_table.clear();
    m_list.clear();
    m_rows->EndReset();
}

void TRv7SystemAnnouncementHistory::EnableDatePickers()
{
    const bool byCreate = ui->chkPublishDate->isChecked();
    const bool byExpire = ui->chkExpireDate->isChecked();
    ui->dtCreateStart->setEnabled(byCreate);
    ui->dtCreateEnd->setEnabled(byCreate);
    ui->dtExpireStart->setEnabled(byExpire);
    ui->dtExpireEnd->setEnabled(byExpire);
}

void TRv7SystemAnnouncementHistory::Warn(const QString &text)
{
    RV7MessageDlg(text, TMsgDlgType::Warning, platform::mbOK, 0);
}

// --- Records.

TAnnouncementRecord::TState TRv7SystemAnnouncementHistory::DecideState(const TAnnouncementRecord &record, double now)
{
    // The order decides: a cancelled record stays cancelled whatever its dates say, and expiry is
    // tested before the start date.
    if (record.Status == -1)
        return TAnnouncementRecord::Cancelled;
    // The expiry day itself still counts: with ExpireDate 45000.0, a clock of 45000.9 gives 0 and
    // the record is not expired, while 45001.0 gives 1 and it is.
    if (WholeDays(now - record.ExpireDate) > 0)
        return TAnnouncementRecord::Expired;
    // With ActiveDate 45002.0 and a clock of 45000.5 the difference is -1.5, cut to -1, so the
    // record is not effective yet; a difference above -1 becomes 0 and counts as effective.
    if (WholeDays(now - record.ActiveDate) < 0)
        return TAnnouncementRecord::NotEffective;
    return TAnnouncementRecord::Effective;
}

QString TRv7SystemAnnouncementHistory::AttrMap(const TAnnouncementRecord &record, int attr)
{
    // Serves the grid cells, the detail fields and the text sort, so changing a text here can also
    // change the order of a column that is not sorted by date.
    switch (attr) {
    case 0:
        return record.ID;
    case 1:
        return record.Subject;
    case 2:
        return DateText(record.CreateDate);
    case 3:
        return DateText(record.ActiveDate);
    case 4:
        return DateText(record.ExpireDate);
    case 5:
        switch (record.State) {
        case TAnnouncementRecord::Cancelled:
            return tr("Cancelled");
        case TAnnouncementRecord::Effective:
            return tr("Effective");
        case TAnnouncementRecord::NotEffective:
            return tr("Not effective");
        case TAnnouncementRecord::Expired:
            return tr("Expired");
        default:
            return {};
        }
    // The name field is preferred, and the plain creator field stands in when it is empty; the
    // publisher below works the same way.
    case 6:
        return record.CreatorName.isEmpty() ? record.Creator : record.CreatorName;
    case 7:
        return record.PublisherName.isEmpty() ? record.Publisher : record.PublisherName;
    default:
        return {};
    }
}

void TRv7SystemAnnouncementHistory::processAnnouncement(const TAnnouncementRecord &record)
{
    if (record.RequestId != m_viewId)
        return;
    // The view keeps its own copy, since the listener gets a const pointer whose lifetime it does
    // not control, and State has to be written.
    auto copy = std::make_unique<TAnnouncementRecord>(record);
    copy->State = DecideState(*copy, m_now());
    // The criteria are tested again here because all searches of a view share one id: a late
    // answer to an earlier search gets this far, and is dropped if it does not fit what the
    // controls now say.
    if (!IsDisplayRecord(*copy))
        return;
    DisplayRecord(std::move(copy));
}

bool TRv7SystemAnnouncementHistory::IsDisplayRecord(const TAnnouncementRecord &record) const
{
    // Both ends are included, and the time of day is cut off first: 45000.75 becomes 45000 and
    // still falls in a range that ends on day 45000.
    auto within = [](double date, const QDate &start, const QDate &end) {
        const double day = WholeDays(date);
        return day >= DayOf(start) && day <= DayOf(end);
    };
    if (ui->chkPublishDate->isChecked()
        && !within(record.CreateDate, ui->dtCreateStart->date(), ui->dtCreateEnd->date()))
        return false;
    if (ui->chkExpireDate->isChecked()
        && !within(record.ExpireDate, ui->dtExpireStart->date(), ui->dtExpireEnd->date()))
        return false;
    const QString filter = ui->edtSubject->text().toUpper();
    // Either text may contain the other, ignoring case: "system" finds "System upgrade", and so
    // does "System upgrade tonight". An empty filter accepts any subject.
    if (!filter.isEmpty()) {
        const QString subject = record.Subject.toUpper();
        if (!subject.contains(filter) && !filter.contains(subject))
            return false;
    }
    return true;
}

bool TRv7SystemAnnouncementHistory::IsVisibleRecord(const TAnnouncementRecord &record) const
{
    // Unlike IsDisplayRecord, which decides whether an answer is taken in at all, this only
    // decides whether its row is shown.
    switch (record.State) {
    case TAnnouncementRecord::Cancelled:
        return ui->chkCancelled->isChecked();
    case TAnnouncementRecord::Expired:
        return ui->chkExpired->isChecked();
    case TAnnouncementRecord::Effective:
        return ui->chkEffective->isChecked();
    case TAnnouncementRecord::NotEffective:
        return ui->chkNotEffective->isChecked();
    default:
        return true;
    }
}

void TRv7SystemAnnouncementHistory::DisplayRecord(std::unique_ptr<TAnnouncementRecord> record)
{
    // A burst of answers is painted once, at the next tick.
    if (m_list.empty() && !m_refreshPending) {
        ui->gridMsg->setUpdatesEnabled(false);
        m_refreshPending = true;
    }
    // Built before the record is moved into the row, after which the pointer is empty.
    QStringList cells;
    for (const Column &column : kRv7SystemAnnouncementHistoryColumns)
        cells << AttrMap(*record, column.attr);
    Row *row = m_table.value(record->ID);
    int index = 0;
    if (!row) {
        auto fresh = std::make_unique<Row>();
        fresh->record = std::move(record);
        fresh->cells = cells;
        row = fresh.get();
        // Row 0 has to match the insert at the front. The pointer in m_table stays valid when rows
        // shift or are sorted, because only the unique_ptrs move and not the Row objects.
        m_rows->BeginInsertFirst();
        m_list.insert(m_list.begin(), std::move(fresh));
        m_table.insert(row->record->ID, row);
        m_rows->EndInsert();
    } else {
        row->cells = cells;
        const auto at = std::find_if(m_list.begin(), m_list.end(), [row](const auto &r) { return r.get() == row; });
        index = int(at - m_list.begin());
        m_rows->CellsChanged(index);
    }
    ui->gridMsg->setRowHidden(index, {}, !IsVisibleRecord(*row->record));
}

void TRv7SystemAnnouncementHistory::RefreshTimerTimer()
{
    if (!m_refreshPending)
        return;
    // Ended whether or not rows came meanwhile: a reset in between must not
    // leave the grid unpainted.
    ui->gridMsg->setUpdatesEnabled(true);
    m_refreshPending = false;
}

void TRv7SystemAnnouncementHistory::ApplyFilter()
{
    for (size_t i = 0; i < m_list.size(); ++i)
        ui->gridMsg->setRowHidden(int(i), {}, !IsVisibleRecord(*m_list[i]->record));
}

void TRv7SystemAnnouncementHistory::processError(const TAttrObject &error)
{
    // Field 74 carries the id of the view that asked; errors meant for another view are ignored.
    if (error.getValue(74).trimmed() != m_viewId)
        return;
    // Inside the trading server's line handler: the box waits for it to end.
    QTimer::singleShot(0, this, [this] { Warn(tr("Record not found")); });
}

// --- Sorting.

void TRv7SystemAnnouncementHistory::MsgGridClickSort(int column)
{
    if (column < 0 || column >= kColumnCount)
        return;
    // A first click on a column sorts ascending, a second one descending, a third ascending again;
    // a different column always starts ascending.
    m_descending = column == m_sortColumn && !m_descending;
    m_sortColumn = column;
    SortMsgGrid();
}

void TRv7SystemAnnouncementHistory::SortMsgGrid()
{
    if (m_sortColumn < 0)
        return;
    const int attr = kRv7SystemAnnouncementHistoryColumns[m_sortColumn].attr;
    const bool descending = m_descending;
    auto compare = [attr](const TAnnouncementRecord &a, const TAnnouncementRecord &b) {
        auto dateOf = [attr](const TAnnouncementRecord &r) {
            return attr == 2 ? r.CreateDate : attr == 3 ? r.ActiveDate : r.ExpireDate;
        };
        if (attr >= 2 && attr <= 4) {
            // Compared by day, so two announcements of the same day are equal whatever their time,
            // just as the cells show only the date.
            const double d = WholeDays(dateOf(a)) - WholeDays(dateOf(b));
            return d < 0 ? -1 : d > 0 ? 1 : 0;
        }
        // Plain text order, case-sensitive: id "10" comes before "9", and states sort by their
        // translated names.
        return AttrMap(a, attr).compare(AttrMap(b, attr), Qt::CaseSensitive);
    };
    // The record's address survives the sort, since only the owning pointers change places; it is
    // the means of finding the selected row again below.
    const TAnnouncementRecord *selected = nullptr;
    if (const QModelIndex current = ui->gridMsg->currentIndex(); current.isValid())
        selected = RowRecord(current.row());
    m_rows->BeginLayout();
    // The sort is stable, and descending swaps the test instead of reversing the result, so equal
    // rows keep their order in both directions.
    std::stable_sort(m_list.begin(), m_list.end(), [&](const auto &a, const auto &b) {
        const int c = compare(*a->record, *b->record);
        return descending ? c > 0 : c < 0;
    });
    m_rows->EndLayout();
    // No persistent index was moved between the layout calls, so the grid still hides and selects
    // by the old positions; both are set again from the records.
    ApplyFilter();
    for (size_t i = 0; selected && i < m_list.size(); ++i)
        if (m_list[i]->record.get() == selected)
            SelectRow(int(i));
}

// --- Detail pane.

QList<TTolvButton *> TRv7SystemAnnouncementHistory::GetTolvButton()
{
    if (!m_paneButton) {
        m_paneButton = TTolvBtnFactory::GetInstanse()->GetButton(6);
        if (!m_paneButton)
            return {};
        m_paneButton->Hint = tr("Horizontal");
    }
    // The pane's state wins over the new button's, whichever the host asks
    // for first: the buttons or the saved layout.
    m_paneButton->Status = m_paneState;
    m_paneButton->OnClick = [this](TTolvButton &sender) { handleTolvBtnClick(sender); };
    handleHorizontalShowHideBtn();
    return {m_paneButton.get()};
}

void TRv7SystemAnnouncementHistory::handleTolvBtnClick(TTolvButton &sender)
{
    if (sender.ButtonID != kShowHideButton)
        return;
    m_paneState = m_paneState == 0 ? 1 : 0;
    sender.Status = m_paneState;
    handleHorizontalShowHideBtn();
}

void TRv7SystemAnnouncementHistory::handleHorizontalShowHideBtn()
{
    if (m_paneButton)
        m_paneButton->Status = m_paneState;
    const bool shown = m_paneState == 1;
    ui->pnlDetail->setVisible(shown);
    // Handle 0 lies before the first pane and is never visible, so 1 is the one between list and
    // detail.
    if (ui->splitter->count() > 1)
        ui->splitter->handle(1)->setVisible(shown);
    if (!shown)
        return;
    // SelectionChanged ignores a hidden pane, so the content has to be caught up when the pane
    // opens.
    const QModelIndex current = ui->gridMsg->currentIndex();
    DislayAnnouncementContent(current.isValid() ? RowRecord(current.row()) : nullptr);
}

bool TRv7SystemAnnouncementHistory::DetailShown() const
{
    return m_paneState == 1;
}

void TRv7SystemAnnouncementHistory::SelectionChanged()
{
    if (m_paneState != 1)
        return;
    const QModelIndexList rows = ui->gridMsg->selectionModel()->selectedRows();
    DislayAnnouncementContent(rows.isEmpty() ? nullptr : RowRecord(rows.first().row()));
}

void TRv7SystemAnnouncementHistory::DislayAnnouncementContent(const TAnnouncementRecord *record)
{
    if (!record) {
        for (QLineEdit *edit : {ui->edtID, ui->edtCreator, ui->edtPublisher, ui->edtCreateDate, ui->edtActiveDate,
                                ui->edtExpireDate})
            edit->clear();
        ui->memoContent->clear();
    } else {
        ui->edtID->setText(record->ID);
        ui->edtCreator->setText(AttrMap(*record, 6));
        ui->edtPublisher->setText(AttrMap(*record, 7));
        ui->edtCreateDate->setText(DateText(record->CreateDate));
        ui->edtActiveDate->setText(DateText(record->ActiveDate));
        ui->edtExpireDate->setText(DateText(record->ExpireDate));
        // A copy, because replace works in place. With plain "\n" breaks, SetDetailScrollbar can
        // count lines by counting that character.
        QString text = record->Content;
        ui->memoContent->setPlainText(text.replace(QLatin1String("\r\n"), QLatin1String("\n")));
    }
    SetDetailScrollbar();
}

void TRv7SystemAnnouncementHistory::SetDetailScrollbar()
{
    const QString text = ui->memoContent->toPlainText();
    // Thirteen line breaks make 14 lines and turn the bar on. Lines that wrap at the pane's edge
    // are not counted.
    const int lines = text.isEmpty() ? 0 : int(text.count(u'\n')) + 1;
    ui->memoContent->setVerticalScrollBarPolicy(lines >= kScrollLines ? Qt::ScrollBarAlwaysOn
                                                                      : Qt::ScrollBarAlwaysOff);
}

// --- Layout.

QByteArray TRv7SystemAnnouncementHistory::GetLayoutData() const
{
    auto flag = [](const QCheckBox *box) { return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); };
    const QStringList entries{QStringLiteral("PublishDate=") + flag(ui->chkPublishDate),
                              QStringLiteral("ExpireDate=") + flag(ui->chkExpireDate),
                              QStringLiteral("Effective=") + flag(ui->chkEffective),
                              QStringLiteral("NotEffective=") + flag(ui->chkNotEffective),
                              QStringLiteral("Expired=") + flag(ui->chkExpired),
                              QStringLiteral("Cancelled=") + flag(ui->chkCancelled),
                              QStringLiteral("HorizontalShowHideState=") + QString::number(m_paneState)};
    // The function is const but also stores the bytes in LayoutData, hence the cast.
    auto *self = const_cast<TRv7SystemAnnouncementHistory *>(this);
    self->LayoutData = GetBytes(platform::ToCommaText(entries));
    return LayoutData;
}

void TRv7SystemAnnouncementHistory::SetLayoutData(const QByteArray &bytes)
{
    const QString text = GetString(bytes);
    if (text.isEmpty())
        return;
    // Values are looked up by name, so their order does not matter, and a missing entry unticks
    // its box. Entries without a name before "=" are skipped.
    QHash<QString, QString> values;
    for (const QString &entry : platform::FromCommaText(text)) {
        const qsizetype eq = entry.indexOf(u'=');
        if (eq > 0)
            values.insert(entry.left(eq), entry.mid(eq + 1));
    }
    auto set = [&](QCheckBox *box, const char *key) { box->setChecked(values.value(QLatin1String(key)) == u"1"); };
    set(ui->chkPublishDate, "PublishDate");
    set(ui->chkExpireDate, "ExpireDate");
    set(ui->chkEffective, "Effective");
    set(ui->chkNotEffective, "NotEffective");
    set(ui->chkExpired, "Expired");
    set(ui->chkCancelled, "Cancelled");
    bool number = false;
    const int state = values.value(QStringLiteral("HorizontalShowHideState")).toInt(&number);
    m_paneState = number && state == 1 ? 1 : 0;
    // Called outright because a box whose value did not change sends no toggled signal.
    EnableDatePickers();
    handleHorizontalShowHideBtn();
}

// --- Look.

void TRv7SystemAnnouncementHistory::updateColor()
{
    InitializeColor();
    TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const QString scheme = config->GetStrValue(QStringLiteral("Preference"), QStringLiteral("Color"));
    QPalette palette = ui->gridMsg->palette();
    palette.setColor(QPalette::Base, platform::ToQColor(GridBackColor));
    palette.setColor(QPalette::Text, platform::ToQColor(DataColor));
    // A scheme without selection or splitter colours keeps the platform's,
    // so that the selected row stays readable.
    auto has = [&](const char *key) { return !config->GetStrValue(scheme, QLatin1String(key)).isEmpty(); };
    // One key decides for both: the colour of highlighted text is taken over only together with
    // its background, so that it is not mixed with the platform's.
    if (has("coSelectedBground")) {
        palette.setColor(QPalette::Highlight,
                         platform::ToQColor(config->GetColorValue(scheme, QStringLiteral("coSelectedBground"))));
        palette.setColor(QPalette::HighlightedText,
                         platform::ToQColor(config->GetColorValue(scheme, QStringLiteral("coSelectedFground"))));
    }
    ui->gridMsg->setPalette(palette);
    if (has("SplitterColor")) {
        const QColor splitter = platform::ToQColor(config->GetColorValue(scheme, QStringLiteral("SplitterColor")));
        ui->splitter->setStyleSheet(QStringLiteral("QSplitter::handle { background: %1; }").arg(splitter.name()));
    }
    // The view itself takes the grid's palette with another window colour; the fill has to be on
    // for that colour to be painted when the view is a child widget.
    QPalette back = palette;
    back.setColor(QPalette::Window, platform::ToQColor(BackColor));
    setPalette(back);
    setAutoFillBackground(true);
}

void TRv7SystemAnnouncementHistory::updateFont()
{
    InitializeFont();
    ui->gridMsg->setFont(Font);
    ui->gridMsg->header()->setFont(TitleFont);
    // Lays the rows out again so that their heights follow the new font.
    ui->gridMsg->doItemsLayout();
}

// --- Inspection.

int TRv7SystemAnnouncementHistory::RowCount() const
{
    return int(m_list.size());
}

QString TRv7SystemAnnouncementHistory::CellText(int row, int column) const
{
    if (row < 0 || row >= RowCount())
        return {};
    return m_list[size_t(row)]->cells.value(column);
}

bool TRv7SystemAnnouncementHistory::RowHidden(int row) const
{
    return ui->gridMsg->isRowHidden(row, {});
}

const TAnnouncementRecord *TRv7SystemAnnouncementHistory::RowRecord(int row) const
{
    if (row < 0 || row >= RowCount())
        return nullptr;
    // The view keeps ownership; the pointer is good until the rows are next cleared.
    return m_list[size_t(row)]->record.get();
}

QTreeView *TRv7SystemAnnouncementHistory::Grid() const
{
    return ui->gridMsg;
}

void TRv7SystemAnnouncementHistory::SelectRow(int row)
{
    const QModelIndex index = m_rows->index(row, 0);
    ui->gridMsg->setCurrentIndex(index);
    // What setCurrentIndex selects depends on the grid's selection settings; the explicit call
    // makes it the whole row and drops any other selection.
    ui->gridMsg->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

QStringList TRv7SystemAnnouncementHistory::RowIds() const
{
    // In display order, hidden rows included.
    QStringList ids;
    for (const auto &row : m_list)
        ids << row->record->ID;
    return ids;
}
