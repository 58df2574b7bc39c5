/*
 * Pings the listed targets and turns their replies into a table from which one row is submitted.
 * The constructor builds the model, wires the grid and then starts a thread for each target that
 * has a host. A reply comes back under its key to UpdateNetworkGrid, which adds it to the caller's
 * TPingInfo record, compares that record with Best and updates the delay cell. The model reads
 * region and server from the borrowed records but keeps delay texts and colours itself. The
 * Selected fields follow the current row and are what btnSubmitClick hands on.
 */
#include "Source/Views/User/TNetworkTest.h"

#include "Source/Links/ICMPThread.h"
#include "ui_TNetworkTest.h"

#include <QApplication>
#include <QHeaderView>
#include <QScreen>
#include <QStyledItemDelegate>

namespace {

// Also a marker: UpdateNetworkGrid compares the cell's text with it to tell that a target has not
// been settled yet.
const QString kPinging = QStringLiteral("...");
const QString kNoAnswer = QStringLiteral("N/A");
const QString kNoAddress = QStringLiteral("NULL");

// The delay class stays readable on the selected row: its cell keeps its
// colour instead of the selection's.
class DelayCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base call fills option->state, so the selection flag can be cleared only after it.
        // Cells without a colour ("...", "N/A", "NULL") keep the normal selected look.
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() == 2 && index.data(Qt::BackgroundRole).isValid())
            option->state &= ~QStyle::State_Selected;
    }
};

} // namespace

// The upper bounds are exclusive: 49 gives "< 50", 50 gives "< 200", and 200 itself already falls
// into "> 200".
TDelayClass DelayClassOf(int averageMs)
{
    if (averageMs < 50)
        return {QStringLiteral("< 50"), 32768};
    if (averageMs < 200)
        return {QStringLiteral("< 200"), 65535};
    return {QStringLiteral("> 200"), 255};
}

// The delay rows are sized once here, so targets added to the list later get no row.
TNetworkTestModel::TNetworkTestModel(const TElHashList<TPingInfo> &infos, QObject *parent)
    : QAbstractTableModel(parent)
    , m_infos(infos)
    , m_delays(size_t(infos.Count()))
{
}

int TNetworkTestModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_delays.size());
}

int TNetworkTestModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant TNetworkTestModel::data(const QModelIndex &index, int role) const
{
    // Both sizes are checked because the borrowed list could have become shorter than the delay
    // rows made at construction.
    if (!index.isValid() || index.row() >= int(m_delays.size()) || index.row() >= m_infos.Count())
        return {};
    const Delay &delay = m_delays[size_t(index.row())];
    if (role == Qt::DisplayRole) {
        const TPingInfo *info = m_infos.GetByIndex(index.row());
        switch (index.column()) {
        case 0:
            return info->Region;
        case 1:
            return info->Server;
        case 2:
            return delay.text;
        }
    } else if (role == Qt::BackgroundRole && index.column() == 2 && delay.color) {
        return platform::ToQColor(*delay.color);
    } else if (role == Qt::ForegroundRole && index.column() == 2 && delay.color) {
        // Dark text on the yellow cell, white on green and red.
        return QColor(*delay.color == 65535 ? Qt::black : Qt::white);
    }
    return {};
}

QVariant TNetworkTestModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case 0:
        // The titles use the dialog's tr(), so they are looked up in the translation context of
        // TNetworkTest, not of the model.
        return TNetworkTest::tr("Region");
    case 1:
        return TNetworkTest::tr("Server");
    case 2:
        return TNetworkTest::tr("Network Delay(ms)");
    }
    return {};
}

QString TNetworkTestModel::DelayText(int row) const
{
    return row >= 0 && row < int(m_delays.size()) ? m_delays[size_t(row)].text : QString();
}

std::optional<platform::TColor> TNetworkTestModel::DelayColor(int row) const
{
    return row >= 0 && row < int(m_delays.size()) ? m_delays[size_t(row)].color : std::nullopt;
}

void TNetworkTestModel::SetDelay(int row, const QString &text, std::optional<platform::TColor> color)
{
    if (row < 0 || row >= int(m_delays.size()))
        return;
    m_delays[size_t(row)] = {text, color};
    // Only the delay cell is announced as changed; the region and server cells do not depend on
    // the result.
    const QModelIndex cell = index(row, 2);
    emit dataChanged(cell, cell);
}

TNetworkTest::TNetworkTest(QWidget *owner, const TElHashList<TPingInfo> &infos)
    : QDialog(owner)
    , ui(std::make_unique<Ui::TNetworkTest>())
    , m_infos(infos)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(466, 221);
    m_model = new TNetworkTestModel(m_infos, this);
    ui->NetworkGrid->setModel(m_model);
    ui->NetworkGrid->setItemDelegate(new DelayCellDelegate(ui->NetworkGrid));
    ui->NetworkGrid->horizontalHeader()->setStretchLastSection(true);
    ui->NetworkGrid->verticalHeader()->setDefaultSectionSize(ui->NetworkGrid->fontMetrics().height() + 6);
    // Must follow setModel, which gives the view a new selection model; a connection made earlier
    // would listen to the old one.
    connect(ui->NetworkGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { NetworkGridSelectCell(current.isValid() ? current.row() : -1); });
    connect(ui->NetworkGrid, &QAbstractItemView::doubleClicked, this, [this] { btnSubmitClick(); });
    connect(ui->btnSubmit, &QPushButton::clicked, this, &TNetworkTest::btnSubmitClick);
    connect(ui->btnCancel, &QPushButton::clicked, this, &TNetworkTest::btnCancelClick);
    PlaceOverMainWindow();
    // Comes last because it writes to m_model and starts the pings that report into it.
    FormCreate();
}

TNetworkTest::~TNetworkTest() = default;

void TNetworkTest::PlaceOverMainWindow()
{
    // Moves the window only when a maximized main window is found; otherwise the position is left
    // to the platform. The class is matched by its name, so its header is not needed here.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (!top->inherits("TFormMain") || !top->isMaximized())
            continue;
        if (QScreen *screen = top->screen()) {
            const QRect area = screen->availableGeometry();
            move(area.center() - QPoint(width() / 2, height() / 2));
        }
        return;
    }
}

void TNetworkTest::FormCreate()
{
    for (int i = 0; i < m_infos.Count(); ++i) {
        const TPingInfo *info = m_infos.GetByIndex(i);
        if (info->Host.isEmpty()) {
            m_model->SetDelay(i, kNoAddress);
            continue;
        }
        // Set before the thread starts, since a failed result is shown as "N/A" only while the
        // cell still holds this text.
        m_model->SetDelay(i, kPinging);
        Threads << ICMPThread::Start(
            info->Host, info->TimeOut, info->Key, info->PingCount, this,
            [this](const QString &tag, int result) {
                if (!m_closed)
                    UpdateNetworkGrid(tag, result);
            },
            info->Port);
    }
}

int TNetworkTest::CurrentRow() const
{
    const QModelIndex current = ui->NetworkGrid->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void TNetworkTest::MoveToRow(int row)
{
    ui->NetworkGrid->setCurrentIndex(m_model->index(row, 0));
    // The selection follows the current row even where the view leaves it
    // alone (a hidden window).
    NetworkGridSelectCell(row);
}

void TNetworkTest::UpdateNetworkGrid(const QString &tag, int result)
{
    TPingInfo *info = m_infos.GetItem(tag);
    if (!info)
        return;
    const int row = m_infos.GetIndex(tag);
    // A failed ping never hides an earlier reply: after 30 and then -1 the cell stays "< 50". In
    // the other order "N/A" is replaced once a reply arrives.
    if (result < 0) {
        if (m_model->DelayText(row) == kPinging)
            m_model->SetDelay(row, kNoAnswer);
        return;
    }
    // The average is an integer division over the replies so far: 40 and 61 ms give 101 / 2 = 50,
    // which is shown as "< 200". Failed pings count in neither number.
    info->Replies += 1;
    info->Total += result;
    info->Average = info->Total / info->Replies;
    if (!Best || Best->Average < 0) {
        Best = info;
        MoveToRow(row);
    }
    // The comparison is strict, so a tie leaves Best and the selection where they are: with Best
    // at 30, another target at 30 changes nothing and one at 20 takes over. A takeover also
    // replaces a row the user has picked.
    if (Best->Average > info->Average) {
        Best = info;
        MoveToRow(row);
    }
    const TDelayClass delay = DelayClassOf(info->Average);
    m_model->SetDelay(row, delay.Text, delay.Color);
}

void TNetworkTest::NetworkGridSelectCell(int row)
{
    // No valid row empties all three fields, so they cannot keep the values of an earlier row.
    if (row < 0 || row >= m_model->rowCount()) {
        SelectedRegion.clear();
        SelectedServer.clear();
        SelectedKey.clear();
        return;
    }
    SelectedRegion = m_model->index(row, 0).data().toString();
    SelectedServer = m_model->index(row, 1).data().toString();
    SelectedKey = m_infos.GetByIndex(row)->Key;
}

void TNetworkTest::btnSubmitClick()
{
    // The callbacks run before accept(), while the window is still open, and get empty strings
    // when no row is selected.
    if (OnSelectServer)
        OnSelectServer(SelectedRegion, SelectedServer);
    if (OnSelectKey)
        OnSelectKey(SelectedKey);
    accept();
}

void TNetworkTest::btnCancelClick()
{
    reject();
}

void TNetworkTest::done(int result)
{
    m_closed = true;
    // A thread object that is already gone reads as null through its QPointer and is skipped. The
    // others are only disconnected here, not stopped or waited for.
    for (const QPointer<ICMPThread> &thread : std::as_const(Threads))
        if (thread)
            disconnect(thread, nullptr, this, nullptr);
    QDialog::done(result);
}
