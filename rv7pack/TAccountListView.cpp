/*
 * Runs the account dialog: a small table model reads the dialog's own account vector, which the
 * dialog fills, sorts and searches. Showing the dialog runs Fill, which rebuilds the user selector
 * and has the account model feed accounts to AccountEnumHandler; the last call sorts the vector,
 * and the sort resets the grid and picks a row again. UpdateSelection turns a row number into
 * SelectedAccount and brings the labels, status line and shortcut buttons in step with it. Rows in
 * the grid are plain indexes into the vector, so a change to the vector has to be followed by a
 * model reset. The m_filling flag keeps selections made by code from being taken for the user's
 * own.
 */
#include "rv7pack/TAccountListView.h"

#include "ui_TAccountListView.h"

#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "platform/MessageSeam.h"

#include <QCoreApplication>
#include <QAbstractTableModel>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QStatusBar>

#include <algorithm>

namespace rv7pack {

namespace {

const QString kShowAll = QStringLiteral("<SHOW ALL>");
const QString kClientApp = QStringLiteral("CLIENT APP");
// Widths by position for the eight standard columns. With the client-ID column inserted there are
// nine, so the widths from the fourth on fall one column earlier and the last column keeps the
// header's default.
const int kColumnWidths[] = {91, 111, 95, 84, 91, 80, 68, 65};

QString Tr(const char *text)
{
    return QCoreApplication::translate("TAccountListView", text);
}

QString StatusOf(const QString &account)
{
    return Tr("Account Selected") + QStringLiteral(": ") + account;
}

} // namespace

// The grid's rows: the dialog's account list (borrowed), one column per
// entry of its column map.
class TAccountListModel : public QAbstractTableModel
{
public:
    explicit TAccountListModel(TAccountListView *view) : QAbstractTableModel(view), m_view(view) {}

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_view->Accounts().size());
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_view->ColumnCount();
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Roles other than display get an empty value, so the view falls back on its own font,
        // colours and alignment.
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
            return QVariant();
        return m_view->FieldText(m_view->Accounts().at(size_t(index.row())), m_view->ColumnField(index.column()));
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
            return QAbstractTableModel::headerData(section, orientation, role);
        return TAccountListView::HeaderText(m_view->ColumnField(section), m_view->Edition());
    }

    // A reset makes the view read the row and column counts afresh and drops its selection and
    // current index, so callers that want a row selected must select it again afterwards.
    void Reset()
    {
        beginResetModel();
        endResetModel();
    }
    void RowChanged(int row)
    {
        // CurrentIndex gives -1 when no row is current, and that value reaches this method through
        // RefreshRecord; the check turns it into no signal at all.
        if (row >= 0 && row < rowCount())
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    }
    // Titles depend on the edition as well as on the field, so the view has to be told when the
    // edition may have changed.
    void HeadersChanged()
    {
        if (columnCount() > 0)
            emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    }

private:
    TAccountListView *m_view;
};

TAccountListView *TAccountListView::GetInstance()
{
    static TAccountListView *instance = new TAccountListView;
    return instance;
}

int &TAccountListView::UserIndex()
{
    static int index = -1;
    return index;
}

TAccountListView::TAccountListView(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint)
    , ui(std::make_unique<Ui::TAccountListView>())
{
    ui->setupUi(this);
    resize(727, 331);
    ui->edtAccountEntry->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    for (QLabel *label : {ui->SelectedAccountID, ui->SelectedAccountName}) {
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        QPalette blue = label->palette();
        blue.setColor(QPalette::WindowText, Qt::blue);
        label->setPalette(blue);
    }
    // Hidden until Fill sets it by ShowShortcutEdit, which the caller chooses before each show.
    ui->panelShortcutEdit->hide();

    // The client-ID column names a custom account field by number.
    m_columns = {afAcctId, afAcctName, afChineseName, afDayPhone, afHomePhone, afMobile, afFax, afShortCut};
    // Read once, in the constructor, so for the shared dialog a later change of the setting
    // doesn't add or remove the column. One digit is padded with a zero: "7" gives "field07" and
    // "12" gives "field12". An empty or non-numeric setting leaves the eight standard columns.
    if (TUserProfile::IsInstalled()) {
        const QString number = TUserProfile::GetInstance()->getValue(kClientApp, QStringLiteral("FieldClientID")).trimmed();
        bool whole = false;
        number.toInt(&whole);
        if (!number.isEmpty() && whole) {
            m_fieldClientId = (number.size() == 1 ? QStringLiteral("field0") : QStringLiteral("field")) + number;
            // Position 3 puts the column straight after the Chinese name.
            m_columns.insert(m_columns.begin() + 3, afClientID);
        }
    }

    // The model asks the view for its column count, so m_columns must be complete before the grid
    // is given the model. The dialog is the model's parent and deletes it.
    m_model = new TAccountListModel(this);
    QTableView *grid = ui->gridAccountList;
    grid->setModel(m_model);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(18);
    grid->horizontalHeader()->setSectionsMovable(true);
    grid->horizontalHeader()->setSectionsClickable(true);
    grid->horizontalHeader()->setSortIndicatorShown(true);
    grid->horizontalHeader()->setHighlightSections(false);
    // Columns widen to the rows on screen: a refresh of one account of
    // thousands measures what the dealer sees, not every row.
    grid->horizontalHeader()->setResizeContentsPrecision(0);
    for (int c = 0; c < int(std::size(kColumnWidths)) && c < ColumnCount(); ++c)
        grid->setColumnWidth(c, kColumnWidths[c]);

    // Both the grid and its viewport are watched because key presses arrive at the grid while
    // mouse presses arrive at the viewport.
    grid->installEventFilter(this);
    grid->viewport()->installEventFilter(this);
    ui->edtAccountEntry->installEventFilter(this);
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &TAccountListView::HeaderClicked);
    connect(grid, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            AcceptWhenOnARow();
    });
    // The selection model exists once setModel has run, and setting another model would replace it
    // and lose this connection. A move made by the user also clears the search edit's modified
    // mark.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (!m_filling)
                    UpdateSelection(current.row(), true);
            });
    connect(ui->comboUserSelect, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            UserChange();
    });
    connect(ui->edtAccountEntry, &QLineEdit::textEdited, this, &TAccountListView::SearchTyped);
    connect(ui->edtAcctShortcut, &QLineEdit::textEdited, this, &TAccountListView::ShortcutEdited);
    connect(ui->btnShortCutUpdate, &QPushButton::clicked, this, &TAccountListView::UpdateShortcut);
    connect(ui->btnShortcutRemove, &QPushButton::clicked, this, &TAccountListView::RemoveShortcut);

    // Starts from the same empty state that a change of user goes through: no rows, no selected
    // account and "None" in the status line.
    ClearGrid();
    ShowSortMark();
}

TAccountListView::~TAccountListView() = default;

QString TAccountListView::HeaderText(TAccountStringField field, const QString &edition)
{
    switch (field) {
    case afAcctId: return Tr("Account ID");
    case afAcctName: return Tr("English Name");
    case afChineseName: return Tr("Chinese Name");
    case afClientID: return Tr("Client ID");
    case afDayPhone: return Tr("Day Phone");
    case afHomePhone: return Tr("Home Phone");
    case afMobile: return Tr("Mobile");
    case afFax: return edition == QLatin1String("MARVO") ? Tr("ID") : Tr("Fax");
    case afShortCut: return Tr("Shortcut");
    default: return QString();
    }
}

// The client-ID value isn't a field of the account, so it is looked up by account ID in the
// model's custom information. No configured field, no model or no information for the account each
// give an empty text, which sorting and searching then treat like any other value.
QString TAccountListView::FieldText(const TAccount *account, TAccountStringField field) const
{
    if (field != afClientID)
        return account->GetFieldValue(field);
    if (m_fieldClientId.isEmpty())
        return QString();
    const TAccountModel *model = TAccountModel::GetInstance();
    const TCustomAccountInfo *info = model ? model->GetCustomAccountInfo(account->AcctId) : nullptr;
    return info ? info->GetValue(m_fieldClientId) : QString();
}

QLineEdit *TAccountListView::SearchEdit() const { return ui->edtAccountEntry; }
QComboBox *TAccountListView::UserSelector() const { return ui->comboUserSelect; }
QLabel *TAccountListView::UserLabel() const { return ui->lblUserId; }
QTableView *TAccountListView::Grid() const { return ui->gridAccountList; }
QWidget *TAccountListView::ShortcutPanel() const { return ui->panelShortcutEdit; }
QLineEdit *TAccountListView::ShortcutEdit() const { return ui->edtAcctShortcut; }
QPushButton *TAccountListView::UpdateButton() const { return ui->btnShortCutUpdate; }
QPushButton *TAccountListView::RemoveButton() const { return ui->btnShortcutRemove; }
QString TAccountListView::StatusText() const { return ui->statusBar->currentMessage(); }

// Shortcuts are stored and removed under this user, whichever user the selector shows. Empty
// without an installed profile.
QString TAccountListView::LoginUserId() const
{
    return TUserProfile::IsInstalled() ? TUserProfile::GetInstance()->UserId : QString();
}

// The reset leaves no current row, so UpdateSelection gets -1 and empties SelectedAccount. A list
// loaded after this therefore starts on its first row instead of returning to the former account.
void TAccountListView::ClearGrid()
{
    m_accounts.clear();
    m_model->Reset();
    m_model->HeadersChanged();
    WidenColumnsToTexts();
    UpdateSelection(CurrentIndex(), false);
}

int TAccountListView::CurrentIndex() const
{
    const QModelIndex current = ui->gridAccountList->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void TAccountListView::showEvent(QShowEvent *event)
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    Fill();
    QDialog::showEvent(event);
}

// Prepares the dialog for one show: settings and titles first, then the user selector, then the
// accounts, and the selection last because it needs the loaded rows. Without an installed profile
// it stops after the edits are set up.
void TAccountListView::Fill()
{
    ui->edtAccountEntry->clear();
    ui->panelShortcutEdit->setVisible(ShowShortcutEdit);
    ui->edtAccountEntry->setFocus();
    if (!TUserProfile::IsInstalled())
        return;
    TUserProfile *profile = TUserProfile::GetInstance();
    const QString login = profile->UserId;
    // The edition must be known before the headers are refreshed, as it decides whether the fax
    // column is titled "ID" or "Fax".
    m_edition = profile->getValue(kClientApp, QStringLiteral("positionView")).toUpper() == QLatin1String("MARVO")
                    ? QStringLiteral("MARVO")
                    : QString();
    m_model->HeadersChanged();
    WidenColumnsToTexts();

    QStringList members;
    for (const QString &line : profile->Member.split(u'\n')) {
        const QString id = line.trimmed();
        if (!id.isEmpty())
            members << id;
    }
    members.sort(Qt::CaseInsensitive);
    QStringList items = members;
    items.insert(0, kShowAll);
    // Finds the login's place among the sorted members, beginning at 1 to stay behind the show-all
    // entry. With members ann, bob and dave and the login carl, own passes ann and bob, stops at
    // 3, and the list becomes show all, ann, bob, carl, dave. The loop ignores case, as the sort
    // does.
    int own = 1;
    while (own < items.size() && items.at(own).compare(login, Qt::CaseInsensitive) < 0)
        ++own;
    items.insert(own, login);

    QComboBox *users = ui->comboUserSelect;
    // Clearing and refilling moves the combo's current index to -1 and then to 0. Unguarded, each
    // move would run UserChange and overwrite the remembered UserIndex before it is read below.
    m_filling = true;
    users->clear();
    users->addItems(items);
    m_filling = false;

    TAccountModel *model = TAccountModel::GetInstance();
    // A remembered choice is used while it still fits the rebuilt list. It is a position, not a
    // name, so it stands for whichever user now has that place.
    if (UserIndex() != -1 && UserIndex() < users->count()) {
        m_filling = true;
        users->setCurrentIndex(UserIndex());
        m_filling = false;
        // Called directly because the signal is held back, and because setting an index that is
        // already current would send none.
        UserChange();
    } else {
        // With no remembered choice the setting decides: a value beginning with Y or y starts on
        // all accounts, anything else on the login's own. UserIndex stays -1 here, so the setting
        // is consulted again at the next show until the user picks an entry.
        const bool showAll = profile->getValue(kClientApp, QStringLiteral("ACCOUNTSHOWALL")).startsWith(u'Y', Qt::CaseInsensitive);
        m_filling = true;
        users->setCurrentIndex(showAll ? 0 : own);
        m_filling = false;
        // An empty login loads no accounts.
        if (!login.isEmpty()) {
            ClearGrid();
            if (model)
                model->setCurrentUserID(login);
            if (users->currentIndex() > 0) {
                if (model)
                    model->EnumAccountByUser(login, true, int(EnumOption), false,
                                             [this](TAccount *a, bool last) { AccountEnumHandler(a, last); });
                if (profile->Member.trimmed().isEmpty()) {
                    ui->lblUserId->hide();
                    users->hide();
                }
            } else {
                if (model)
                    model->EnumAccountByUserNMember(true, 0, int(EnumOption),
                                                    [this](TAccount *a, bool last) { AccountEnumHandler(a, last); });
                if (users->count() >= 2) {
                    SortAccountList();
                    ui->lblUserId->show();
                    users->show();
                }
            }
        }
    }
    // Two entries are show all and the login itself, meaning there are no members to choose
    // between, so the selector is hidden.
    if (users->count() == 2) {
        ui->lblUserId->hide();
        users->hide();
    }
    // Falls back to row 0 when no row is current; with an empty list that index is out of range
    // and UpdateSelection clears the selection instead.
    UpdateSelection(CurrentIndex() >= 0 ? CurrentIndex() : 0, true);
    ui->edtAccountEntry->setFocus();
}

// Remembers the choice for the next show, then reloads the list. The model's current user is set
// to the login even when another user is picked; the picked name goes to the enumeration alone.
// Entry 0 is show all, so an index above 0 means one user.
void TAccountListView::UserChange()
{
    QComboBox *users = ui->comboUserSelect;
    UserIndex() = users->currentIndex();
    ClearGrid();
    TAccountModel *model = TAccountModel::GetInstance();
    if (!model)
        return;
    model->setCurrentUserID(LoginUserId());
    const auto handler = [this](TAccount *a, bool last) { AccountEnumHandler(a, last); };
    if (users->currentIndex() > 0) {
        model->EnumAccountByUser(users->currentText(), true, int(EnumOption), false, handler);
    } else {
        model->EnumAccountByUserNMember(true, 0, int(EnumOption), handler);
        if (users->count() >= 2)
            SortAccountList();
    }
}

void TAccountListView::AccountEnumHandler(TAccount *account, bool last)
{
    // Uppercased in place, so the caller's SearchText changes too. "ch" becomes "CH" and keeps an
    // account whose English or first name is "Chan".
    SearchText = SearchText.toUpper();
    if (account &&
        (SearchText.isEmpty() || account->GetFieldValue(afAcctName).toUpper().startsWith(SearchText) ||
         account->GetFieldValue(afFirstName).toUpper().startsWith(SearchText)))
        m_accounts.push_back(account);
    // Tested apart from the account, so a last call with a null account still sorts and shows what
    // was gathered.
    if (last)
        SortAccountList();
}

void TAccountListView::SortAccountList()
{
    const TAccountStringField field = m_sortField;
    const bool descending = m_sortOrder == alsoDescending;
    // Descending swaps the operands instead of negating the result, because a negated comparison
    // would call equal values smaller than each other and break the sort's ordering rule. Equal
    // values keep their previous order in both directions. The comparison is by character code, so
    // "Zed" comes before "adam" when ascending.
    std::stable_sort(m_accounts.begin(), m_accounts.end(), [&](const TAccount *a, const TAccount *b) {
        const QString x = FieldText(a, field);
        const QString y = FieldText(b, field);
        return descending ? y < x : x < y;
    });
    RefreshAllRecord();
}

void TAccountListView::RefreshRecord(int index)
{
    m_model->RowChanged(index);
    WidenColumnsToTexts();
}

void TAccountListView::WidenColumnsToTexts()
{
    QTableView *grid = ui->gridAccountList;
    // A hidden list has no rows on screen (its hint would measure them all);
    // showing it fills it and widens then.
    if (!grid->isVisible())
        return;
    // QTableView makes sizeHintForColumn protected while the base class has it public, so the call
    // goes through a base pointer.
    const QAbstractItemView *cells = grid;
    QHeaderView *header = grid->horizontalHeader();
    for (int c = 0; c < ColumnCount(); ++c) {
        const int need = std::max(cells->sizeHintForColumn(c), header->sectionSizeHint(c));
        if (grid->columnWidth(c) < need)
            grid->setColumnWidth(c, need);
    }
}

void TAccountListView::RefreshAllRecord()
{
    m_model->Reset();
    WidenColumnsToTexts();
    // Finds the selected account again by ID, as the sort may have moved it; row 0 serves when
    // nothing was selected or the account is gone.
    int row = 0;
    for (int i = 0; i < int(m_accounts.size()); ++i)
        if (m_accounts[size_t(i)]->AcctId == SelectedAccount && !SelectedAccount.isEmpty())
            row = i;
    if (!m_accounts.empty()) {
        m_filling = true;
        ui->gridAccountList->selectRow(row);
        m_filling = false;
        // Counts the row chosen here as clicked, so Enter in the grid works before the mouse has
        // been used.
        m_lastClicked = row;
    }
    UpdateSelection(row, false);
}

// Setting the shortcut text from code sends no textEdited, so ShortcutEdited doesn't run and the
// buttons are set here: Update waits for an edit, and Remove needs a shortcut to remove.
// clearModified concerns the search edit alone; callers reacting to typed text or a redraw pass
// false to keep its mark.
void TAccountListView::UpdateSelection(int index, bool clearModified)
{
    if (index >= 0 && index < int(m_accounts.size())) {
        const TAccount *account = m_accounts[size_t(index)];
        SelectedAccount = account->AcctId;
        SelectedAccountName = account->GetFieldValue(afAcctName);
        ui->SelectedAccountID->setText(SelectedAccount);
        ui->SelectedAccountName->setText(SelectedAccountName);
        ui->statusBar->showMessage(StatusOf(SelectedAccount));
        if (clearModified)
            ui->edtAccountEntry->setModified(false);
        const QString shortcut = account->GetFieldValue(afShortCut);
        ui->edtAcctShortcut->setText(shortcut);
        ui->edtAcctShortcut->setModified(false);
        ui->btnShortCutUpdate->setEnabled(false);
        ui->btnShortcutRemove->setEnabled(!shortcut.isEmpty());
    } else {
        SelectedAccount.clear();
        SelectedAccountName.clear();
        ui->SelectedAccountID->clear();
        ui->SelectedAccountName->clear();
        ui->statusBar->showMessage(StatusOf(Tr("None")));
    }
}

void TAccountListView::ShowSortMark()
{
    // Stays -1, which shows no mark on a column, if the sort field has no column.
    int column = -1;
    for (int c = 0; c < ColumnCount(); ++c)
        if (m_columns[size_t(c)] == m_sortField)
            column = c;
    ui->gridAccountList->horizontalHeader()->setSortIndicator(
        column, m_sortOrder == alsoAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void TAccountListView::HeaderClicked(int column)
{
    if (column < 0 || column >= ColumnCount())
        return;
    // The header reports the logical column, which dragging columns about doesn't change, so it
    // indexes m_columns directly.
    const TAccountStringField field = m_columns[size_t(column)];
    if (field == m_sortField)
        m_sortOrder = m_sortOrder == alsoAscending ? alsoDescending : alsoAscending;
    else
        m_sortField = field;
    SortAccountList();
    ShowSortMark();
    ui->edtAccountEntry->setFocus();
}

void TAccountListView::SearchTyped(const QString &typed)
{
    const QString text = typed.toUpper();
    // setText moves the cursor to the end and clears the modified mark, so both are put back;
    // otherwise typing in the middle of the text would jump. It doesn't send textEdited, so this
    // method isn't entered again.
    if (text != typed) {
        const int cursor = ui->edtAccountEntry->cursorPosition();
        ui->edtAccountEntry->setText(text);
        ui->edtAccountEntry->setCursorPosition(cursor);
        ui->edtAccountEntry->setModified(true);
    }
    if (text.isEmpty())
        return;
    // Looks for the first row whose sort-column value begins with the text, ignoring case. If none
    // does, the selection stays where it was.
    for (int i = 0; i < int(m_accounts.size()); ++i) {
        if (FieldText(m_accounts[size_t(i)], m_sortField).toUpper().startsWith(text)) {
            m_filling = true;
            ui->gridAccountList->selectRow(i);
            m_filling = false;
            UpdateSelection(i, false);
            return;
        }
    }
}

void TAccountListView::AcceptWhenOnARow()
{
    // Needs a current row and a last mouse press on a row. A press below the last row sets
    // m_lastClicked to -1, so Enter or a double click after it doesn't close the dialog with the
    // row that is still current.
    const int current = CurrentIndex();
    if (m_lastClicked >= 0 && m_lastClicked < int(m_accounts.size()) && current >= 0)
        accept();
}

void TAccountListView::ShortcutEdited()
{
    QLineEdit *edit = ui->edtAcctShortcut;
    const QString upper = edit->text().toUpper();
    if (upper != edit->text()) {
        const int cursor = edit->cursorPosition();
        edit->setText(upper);
        edit->setCursorPosition(cursor);
        // setText has cleared the mark, and without it the Update button would stay disabled and
        // UpdateShortcut would return at once.
        edit->setModified(true);
    }
    ui->btnShortCutUpdate->setEnabled(edit->isModified() && !edit->text().isEmpty());
}

void TAccountListView::UpdateShortcut()
{
    QLineEdit *edit = ui->edtAcctShortcut;
    TAccountModel *model = TAccountModel::GetInstance();
    if (!edit->isModified() || !model)
        return;
    // On success the row is redrawn and the selection read again, which reloads the shortcut edit
    // and enables Remove as needed. On refusal the typed text stays, selected, so that it can be
    // typed over after the message.
    if (model->UpdateAcctShortCut(LoginUserId(), SelectedAccount, edit->text())) {
        ui->btnShortCutUpdate->setEnabled(false);
        const int current = CurrentIndex();
        RefreshRecord(current);
        UpdateSelection(current, false);
        return;
    }
    platform::MessageRequest box;
    box.text = QStringLiteral("Shortcut conflict !");
    box.caption = QStringLiteral("System Alert");
    box.type = platform::MsgDlgType::Warning;
    box.buttons = platform::mbOK;
    box.parent = this;
    platform::ShowMessageRequest(box);
    edit->setFocus();
    edit->selectAll();
}

void TAccountListView::RemoveShortcut()
{
    if (TAccountModel *model = TAccountModel::GetInstance())
        model->RemoveAcctShortCut(LoginUserId(), SelectedAccount);
    ui->edtAcctShortcut->clear();
    RefreshRecord(CurrentIndex());
    ui->btnShortcutRemove->setEnabled(false);
}

bool TAccountListView::eventFilter(QObject *watched, QEvent *event)
{
    QTableView *grid = ui->gridAccountList;
    if (watched == grid->viewport() && event->type() == QEvent::MouseButtonPress) {
        // Noted before the grid handles the press, and rowAt gives -1 below the last row.
        // Returning false lets the grid still select the row.
        m_lastClicked = grid->rowAt(static_cast<QMouseEvent *>(event)->position().toPoint().y());
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == grid && enter) {
        AcceptWhenOnARow();
        // Enter and Escape are consumed here and below so that they aren't handled a second time
        // by the dialog's own key handling.
        return true;
    }
    if (watched == ui->edtAccountEntry) {
        if (enter) {
            SelectedAccount = ui->SelectedAccountID->text();
            accept();
            return true;
        }
        if (key == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Runs the shared dialog modally with its two options reset, since an earlier caller may have left
// them on. On cancel the edit keeps its text; a null edit is allowed, and the result then just
// tells whether OK was given.
bool BrowseAccount(QLineEdit *edit)
{
    TAccountListView *dialog = TAccountListView::GetInstance();
    dialog->ShowShortcutEdit = false;
    dialog->EnumOption = false;
    if (dialog->exec() != QDialog::Accepted)
        return false;
    if (edit)
        edit->setText(dialog->SelectedAccount);
    return true;
}

} // namespace rv7pack
