/*
 * Shows the loaded member profiles in a sortable grid with a prefix search and closes the
 * surrounding dialog when one is chosen. DisplayAll collects borrowed profile pointers in m_users,
 * sorts them and resets the model, which holds no data and asks the frame for each cell.
 * ShownValue supplies the text for painting, sorting and searching alike, so all three agree. Rows
 * are counted from 1 in the frame and from 0 in the model and the grid.
 */
#include "Source/Views/User/TRv7UserListFrame.h"

#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Accounts/TUserProfileList.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "platform/MessageSeam.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

// Shared by all lists of this kind, so a sort chosen in one applies to another when that next runs
// DisplayAll. InitUI sets both back.
int TRv7UserListFrame::SortColumn = 0;
bool TRv7UserListFrame::SortDescending = false;

namespace {

// Keys that tie a column to its value: InitUI stores them in the columns and ShownValue switches
// on them, so columns can be moved without touching the lookup.
enum UserColumnAttr { kMember = 13, kMemberName = 21, kMemberType = 11, kCompanyCode = 10, kBrokerId = 45 };

} // namespace

class TRv7UserListFrame::UserModel : public QAbstractTableModel
{
public:
    explicit UserModel(TRv7UserListFrame *frame)
        : QAbstractTableModel(frame)
        , m_frame(frame)
    {
    }
    // The table is flat, so a valid parent, meaning a cell, has no rows or columns below it.
    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : m_frame->RowCount(); }
    int columnCount(const QModelIndex &parent) const override
    {
        return parent.isValid() ? 0 : m_frame->m_columns.getCount();
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // The model's row 0 is the frame's row 1.
        if (role == Qt::DisplayRole)
            return m_frame->CellText(index.row() + 1, index.column());
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            if (const Tcolinfo *column = m_frame->m_columns.getColInfo(section))
                return column->showLabel;
        return {};
    }
    void Reset()
    {
        // A reset makes the grid read everything again and drops its current row, which is why
        // DisplayAll selects a row afterwards.
        beginResetModel();
        endResetModel();
    }

private:
    TRv7UserListFrame *m_frame;
};

// Only builds and connects the widgets. Columns and model come with initializeFrame, and until
// then RowCount is 0.
TRv7UserListFrame::TRv7UserListFrame(QWidget *owner)
    : TFrameRv7Base(owner)
{
    setObjectName(QStringLiteral("Rv7UserListFrame"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *searchPanel = new QWidget(this);
    searchPanel->setObjectName(QStringLiteral("pSearch"));
    searchPanel->setFixedHeight(30);
    auto *row = new QHBoxLayout(searchPanel);
    row->setContentsMargins(6, 3, 6, 3);
    m_searchLabel = new QLabel(tr("Search"), searchPanel);
    m_searchLabel->setObjectName(QStringLiteral("lSearch"));
    m_search = new QLineEdit(searchPanel);
    m_search->setObjectName(QStringLiteral("eSearch"));
    row->addWidget(m_searchLabel);
    row->addWidget(m_search, 1);
    layout->addWidget(searchPanel);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("UserGrid"));
    layout->addWidget(m_grid, 1);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(18);
    m_grid->horizontalHeader()->setSectionsClickable(true);
    m_grid->horizontalHeader()->setHighlightSections(false);
    m_grid->setShowGrid(true);
    // Lets the frame see Enter before the grid does.
    m_grid->installEventFilter(this);
    connect(m_search, &QLineEdit::textChanged, this, &TRv7UserListFrame::SearchChanged);
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &TRv7UserListFrame::HeaderClick);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] { ChooseUser(); });
}

TRv7UserListFrame::~TRv7UserListFrame() = default;

QString TRv7UserListFrame::GetMenuCaption() const
{
    return tr("User List");
}

TFrameRv7Base *TRv7UserListFrame::Clone()
{
    // The new frame has no parent and is the caller's. It loads its own list and takes over
    // neither selection nor search text; its InitUI also resets the shared sort.
    auto *frame = new TRv7UserListFrame;
    frame->initializeFrame();
    return frame;
}

void TRv7UserListFrame::initializeFrame()
{
    updateColor();
    updateFont();
    // Has to come before DisplayAll, which needs the columns to sort by and the model to reset.
    InitUI();
    DisplayAll();
}

void TRv7UserListFrame::InitUI()
{
    m_users.clear();
    m_columns.clear();
    m_columns.AddColumn(kMember, tr("Member"), taLeft, 80, -1);
    m_columns.AddColumn(kMemberName, tr("Member Name"), taLeft, 100, -1);
    m_columns.AddColumn(kMemberType, tr("Member Type"), taLeft, 100, -1);
    m_columns.AddColumn(kCompanyCode, tr("Company Code"), taLeft, 100, -1);
    m_columns.AddColumn(kBrokerId, tr("Broker ID"), taLeft, 100, -1);
    // A repeated call keeps the model and only refills the columns.
    if (!m_model) {
        m_model = new UserModel(this);
        m_grid->setModel(m_model);
    }
    // The grid must learn of the columns before their widths can be set.
    m_model->Reset();
    for (int i = 0; i < m_columns.getCount(); ++i)
        m_grid->setColumnWidth(i, m_columns.getColInfo(i)->width);
    SortColumn = 0;
    SortDescending = false;
    // From here on RowCount reports at least one row.
    m_initialised = true;
}

// The captions are only marked for translation in the table and translated at each call. A role
// not listed gives an empty text.
QString TRv7UserListFrame::RoleCaption(const QString &roleText)
{
    static const struct {
        const char *role;
        const char *caption;
    } captions[] = {
        {"ROLE.EXCHANGE", QT_TR_NOOP("Exchange")},
        {"ROLE.SENIORMEM", QT_TR_NOOP("Senior member")},
        {"ROLE.SYNTHETICMEM", QT_TR_NOOP("Synthetic member")},
        {"ROLE.AGENT", QT_TR_NOOP("Agent member")},
        {"ROLE.BRANCH", QT_TR_NOOP("Branch")},
        {"ROLE.INTERBROKER", QT_TR_NOOP("Interbroker")},
        {"ROLE.REGISTERMEM", QT_TR_NOOP("Register member")},
    };
    for (const auto &entry : captions)
        if (roleText == QLatin1String(entry.role))
            return tr(entry.caption);
    return QString();
}

QString TRv7UserListFrame::ShownValue(const TUserProfile *user, int column) const
{
    const Tcolinfo *info = m_columns.getColInfo(column);
    if (!info || !user)
        return QString();
    switch (info->attr) {
    case kMember: return user->UserId;
    case kMemberName: return user->FullName;
    // The type column sorts and searches by this caption, not by the role code.
    case kMemberType: return RoleCaption(user->RoleText);
    case kCompanyCode: return user->MemberId;
    case kBrokerId: return user->BrokerId;
    default: return QString();
    }
}

void TRv7UserListFrame::DisplayAll()
{
    m_users.clear();
    if (const TUserProfileList *list = TUserProfileList::GetInstance()) {
        for (int i = 0; i < list->GetUserListCount(); ++i) {
            TUserProfile *user = list->GetUserProfileByIndex(i);
            // Keeps a profile only when its user is the member itself: user 1001 of member 1001
            // stays, user 1001A of member 1001 is dropped.
            if (user && user->IsLoadedUser && user->UserId == user->MemberId)
                m_users.append(user);
        }
    }
    const int column = SortColumn;
    const bool descending = SortDescending;
    // The order is that of text, so "10" comes before "9", and equal values keep the profile
    // list's order.
    std::stable_sort(m_users.begin(), m_users.end(), [&](const TUserProfile *a, const TUserProfile *b) {
        const int c = ShownValue(a, column).compare(ShownValue(b, column), Qt::CaseInsensitive);
        // Both directions compare strictly. Negating the ascending test instead would call equal
        // values smaller than each other, which std::stable_sort does not allow.
        return descending ? c > 0 : c < 0;
    });
    if (m_model)
        m_model->Reset();
    m_grid->horizontalHeader()->setSortIndicatorShown(true);
    // Only draws the arrow: it does not emit sectionClicked, so HeaderClick is not called again.
    m_grid->horizontalHeader()->setSortIndicator(SortColumn, SortDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
    SelectRow(1);
}

int TRv7UserListFrame::RowCount() const
{
    // An empty list still has one blank row, which SelectRow can make current.
    return m_initialised ? std::max<int>(int(m_users.size()), 1) : 0;
}

QString TRv7UserListFrame::CellText(int row, int column) const
{
    // Covers row 0, meaning no current row, as well as the blank row of an empty list.
    if (row < 1 || row > m_users.size())
        return QString();
    return ShownValue(m_users[row - 1], column);
}

int TRv7UserListFrame::CurrentRow() const
{
    const QModelIndex current = m_grid->currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

QString TRv7UserListFrame::GetUserSelected() const
{
    // Column 0 is the member column, so this is the user id.
    return CellText(CurrentRow(), 0).trimmed();
}

void TRv7UserListFrame::SelectRow(int row)
{
    if (!m_model || row < 1 || row > RowCount())
        return;
    // The current index is what CurrentRow reads; selecting the row highlights it across all
    // columns.
    m_grid->setCurrentIndex(m_model->index(row - 1, 0));
    m_grid->selectRow(row - 1);
}

void TRv7UserListFrame::HeaderClick(int column)
{
    if (column < 0 || column >= m_columns.getCount())
        return;
    // Another column keeps the direction: after a descending sort by column 0, a click on column 2
    // sorts that one descending too.
    if (column == SortColumn)
        SortDescending = !SortDescending;
    else
        SortColumn = column;
    // Reads the profiles again and goes back to the first row, so the earlier selection is lost.
    DisplayAll();
    m_grid->viewport()->update();
}

void TRv7UserListFrame::SearchChanged(const QString &text)
{
    const QString wanted = text.trimmed();
    for (int row = 1; row <= m_users.size(); ++row) {
        // Looks in the sorted column and takes the first match in the order shown. Case matters
        // here, unlike in the sort. An empty search matches the first row, and text without a
        // match leaves the selection alone.
        if (CellText(row, SortColumn).startsWith(wanted, Qt::CaseSensitive)) {
            SelectRow(row);
            return;
        }
    }
}

void TRv7UserListFrame::ChooseUser()
{
    if (CurrentRow() < 1)
        return;
    // Ends the dialog the frame sits in; in a window of another kind, choosing does nothing.
    if (auto *dialog = qobject_cast<QDialog *>(window()))
        dialog->done(platform::mrOk);
}

bool TRv7UserListFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ChooseUser();
            // Enter ends here, so neither the grid nor the dialog acts on it as well.
            return true;
        }
    }
    return TFrameRv7Base::eventFilter(watched, event);
}

void TRv7UserListFrame::updateColor()
{
    // Runs before the colour members below are read. The scheme name from the preferences is also
    // the section in which the selection colours are looked up.
    InitializeColor();
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const QString scheme = config->GetStrValue(QStringLiteral("Preference"), QStringLiteral("Color"));
    QPalette p = palette();
    p.setColor(QPalette::Window, platform::ToQColor(BackColor));
    p.setColor(QPalette::WindowText, platform::ToQColor(LabelFontColor));
    setPalette(p);
    setAutoFillBackground(true);
    QPalette g = m_grid->palette();
    g.setColor(QPalette::Base, platform::ToQColor(GridBackColor));
    g.setColor(QPalette::Text, platform::ToQColor(DataColor));
    // A scheme without selection colours keeps the platform's, so that the
    // selected row stays readable.
    if (!config->GetStrValue(scheme, QStringLiteral("coSelectedBground")).isEmpty()) {
        // Both selection colours are set together or not at all, so that text and background come
        // from the same source.
        g.setColor(QPalette::Highlight, platform::ToQColor(config->GetColorValue(scheme, QStringLiteral("coSelectedBground"))));
        g.setColor(QPalette::HighlightedText,
                   platform::ToQColor(config->GetColorValue(scheme, QStringLiteral("coSelectedFground"))));
    }
    m_grid->setPalette(g);
}

void TRv7UserListFrame::updateFont()
{
    // Runs before Font and LabelFont are handed to the widgets.
    InitializeFont();
    m_grid->setFont(Font);
    m_searchLabel->setFont(LabelFont);
    m_search->setFont(Font);
}
