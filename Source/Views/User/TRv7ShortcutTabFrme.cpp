/*
 * Turns the editable actions into tabbed pages of rows and carries out what the rows ask for. Init
 * groups the actions by category and BuildPage makes one page per group, filing its rows under
 * their tag and page index. A row's events come back to the Handle methods, which look the key up
 * in the shared map of "key text=tag" lines, change that map and pass the change on through
 * OnAssignShortCut. A change also sets m_modified, without which neither pgc1Change nor AutoSave
 * does anything.
 */
#include "Source/Views/User/TRv7ShortcutTabFrme.h"

#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Text/Rv7ResourceLabel.h"
#include "Source/Orders/TOrderActionLines.h"
#include "Source/Views/TFrameRv7Base.h"
#include "Source/Views/TRv7Action.h"
#include "Source/Views/TRv7FunctionBase.h"
#include "Source/Views/TRv7MainControl.h"
#include "Source/Views/User/Rv7ShortcutShares.h"
#include "Source/Views/User/TRv7Shortcutfrme.h"
#include "tickpanes/RV7Dialogs.h"
#include "tolvlib/tolvLog.h"
#include "ui_TRv7ShortcutTabFrme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

namespace Shares = Rv7ShortcutShares;

namespace {

// Tags whose actions repeat another tag's (the second price key of an
// entry): their keys stay in the map, but they get no row.
bool HasNoRow(int tag)
{
    // A tag listed here never gets into m_rows, so a key bound to tag 9, say, makes
    // CheckShortCutByKeyText return 2 and the user is told of an invisible action.
    static constexpr int kHidden[] = {9, 10, 112, 113, 209, 210, 308, 309, 1610, 1611};
    return std::find(std::begin(kHidden), std::end(kHidden), tag) != std::end(kHidden);
}

// Added to the action name in the row's tooltip; the tags not listed get the name alone.
QString HintSuffix(int tag)
{
    switch (tag) {
    case 5: case 108: case 205: case 304: return QStringLiteral("/keySellBestAsk");
    case 6: case 109: case 206: case 305: return QStringLiteral("/keyBuyBestBid");
    default: return {};
    }
}

// The map's line name: the tag is a number, so the last "=" splits ("=" is
// itself a key text).
QString LineName(const QString &line)
{
    // For the line "==5" the last "=" is at 1, which leaves "=" as the name; splitting at the
    // first one would give an empty name.
    const qsizetype split = line.lastIndexOf(u'=');
    return split < 0 ? line : line.left(split);
}

QString LineValue(const QString &line)
{
    // A line without "=" has no value, which TagOfMapName then reports as -1 because the empty
    // text is not a number.
    const qsizetype split = line.lastIndexOf(u'=');
    return split < 0 ? QString() : line.mid(split + 1);
}

// Shift counts as a modifier here, so Shift+A is not a bare key and escapes the letter rule of
// CheckValidSingleKey.
bool IsBareKey(platform::TShortCut shortCut)
{
    return (shortCut & (platform::scShift | platform::scCtrl | platform::scAlt)) == 0;
}

} // namespace

TRv7ShortcutTabFrme::TRv7ShortcutTabFrme(QWidget *owner)
    : QWidget(owner), ui(std::make_unique<Ui::TRv7ShortcutTabFrme>())
{
    ui->setupUi(this);
    m_newCategoryStyle =
        TUserConfigMgr::GetInstance()->GetBooleanValue(QStringLiteral("CLIENT APP"), QStringLiteral("NewCategoryStyle"));
    // Connected before there are pages: adding the first tab already fires this signal, and
    // pgc1Change returns at once because nothing is modified yet.
    connect(ui->pgc1, &QTabWidget::currentChanged, this, [this] { pgc1Change(); });
}

TRv7ShortcutTabFrme::~TRv7ShortcutTabFrme() = default;

QTabWidget *TRv7ShortcutTabFrme::pgc1() const { return ui->pgc1; }

QList<TRv7Shortcutfrme *> TRv7ShortcutTabFrme::RowsOfPage(int index) const
{
    // The tab widget reports index -1 while it has no pages, so an index out of range gives an
    // empty list.
    return index >= 0 && index < m_pageRows.size() ? m_pageRows.at(index) : QList<TRv7Shortcutfrme *>();
}

int TRv7ShortcutTabFrme::IndexOfMapName(const QString &text)
{
    // A linear search that returns the first match. The index holds only until the map is next
    // changed, so callers use it straight away.
    const QStringList &map = Shares::ShortCutMap();
    for (int i = 0; i < map.size(); ++i) {
        if (LineName(map.at(i)).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int TRv7ShortcutTabFrme::TagOfMapName(const QString &text)
{
    const int at = IndexOfMapName(text);
    if (at < 0)
        return -1;
    // The flag separates a real tag 0 from text that is no number, since toInt gives 0 for both.
    bool isNumber = false;
    const int tag = LineValue(Shares::ShortCutMap().at(at)).trimmed().toInt(&isNumber);
    return isNumber ? tag : -1;
}

// Both maps sort by text, which sets the page order by category and the row order by tag text: tag
// 10 comes before tag 9, and 108 before 11.
void TRv7ShortcutTabFrme::Init(int width, int height)
{
    // Category text -> tag text -> action; the first action of a tag text
    // stays, so the main window's own action wins over a view's.
    std::map<QString, std::map<QString, TRv7Action *>> groups;
    const auto take = [&groups](TRv7Action *action) {
        // Tag -1 must stay out: it is also the "not found" answer of TagOfMapName, so a row filed
        // under it would be taken for the owner of an unreadable map line.
        if (!action || !action->isVisible() || action->GetTag() == -1)
            return;
        groups[action->GetCategory()].emplace(QString::number(action->GetTag()), action);
    };
    Rv7ShortcutShares::ForEachEditableAction(take);
    for (const auto &[category, byTag] : groups) {
        QList<TRv7Action *> actions;
        for (const auto &[tag, action] : byTag)
            actions.append(action);
        BuildPage(actions, width, height);
    }
    if (ui->pgc1->count() > 0)
        ui->pgc1->setCurrentIndex(0);
}

// Makes the rows first, then lines up their controls, then lays them out in one or two columns,
// because both later steps need the finished list: the widest label and the row count.
void TRv7ShortcutTabFrme::BuildPage(const QList<TRv7Action *> &actions, int width, int height)
{
    auto *page = new QWidget;
    QString caption;
    QList<TRv7Shortcutfrme *> rows;
    for (TRv7Action *action : actions) {
        const int tag = action->GetTag();
        // Set before the skip below, so a page still gets its caption when none of its actions has
        // a row. The last action of the group decides it.
        caption = Shares::GetShortcutCategoryCaptionByTag(tag, m_newCategoryStyle);
        const QString label = Shares::GetShortcutCaptionByTag(tag);
        if (label.isEmpty() || HasNoRow(tag))
            continue;
        auto *row = new TRv7Shortcutfrme(page);
        row->setObjectName(QStringLiteral("row%1").arg(tag));
        row->lbl1()->setText(label);
        row->lbl1()->adjustSize();
        row->lbl1()->setToolTip(action->GetName() + HintSuffix(tag));
        // This also fills the edit with the key now held for the tag.
        row->SetCustomAction(action);
        row->OnValidateDuplicateKey.Set(this, &TRv7ShortcutTabFrme::HandleValidateDuplicateKeyEvent);
        row->OnValidSingleKey.Set(this, &TRv7ShortcutTabFrme::HandleValidSingleKeyEvent);
        row->OnRemoveShortCut.Set(this, &TRv7ShortcutTabFrme::HandleRemoveShortCutEvent);
        row->OnAssignShortCut.Set(this, &TRv7ShortcutTabFrme::HandleAssignShortCutEvent);
        // The same tag can occur in two categories. The later row then replaces the earlier one
        // here, while both stay in their page's list and are refreshed with it.
        m_rows.insert(tag, row);
        rows.append(row);
    }

    // Edits start past the widest label, the buttons follow them.
    int labelRight = 0;
    // With labels ending at 120 and 180, the edits of all rows start at 190.
    for (const TRv7Shortcutfrme *row : std::as_const(rows))
        labelRight = std::max(labelRight, row->lbl1()->x() + row->lbl1()->width());
    for (TRv7Shortcutfrme *row : std::as_const(rows)) {
        QLineEdit *edit = row->edt1();
        edit->move(labelRight + 10, edit->y());
        // Uses the edit's new position, so the edit has to move first, and the Remove button after
        // this one for the same reason.
        row->btnAssign()->move(edit->x() + edit->width() + 5, row->btnAssign()->y());
        row->btnRemove()->move(row->btnAssign()->x() + row->btnAssign()->width() + 5, row->btnRemove()->y());
    }

    const auto column = [](QWidget *parent) {
        auto *layout = new QVBoxLayout(parent);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        return layout;
    };
    const int rowHeight = rows.isEmpty() ? 0 : rows.first()->height();
    // Rows have a fixed height and the columns no margins or spacing, so the product is the exact
    // height needed. With a height of 400 and rows of 25, 16 rows fit and the 17th causes the
    // split.
    if (!rows.isEmpty() && rows.size() * rowHeight > height) {
        auto *split = new QHBoxLayout(page);
        split->setContentsMargins(0, 0, 0, 0);
        split->setSpacing(0);
        auto *left = new QWidget(page);
        left->setObjectName(QStringLiteral("pnlLeft"));
        left->setFixedWidth(width / 2);
        auto *right = new QWidget(page);
        right->setObjectName(QStringLiteral("pnlRight"));
        QVBoxLayout *leftRows = column(left);
        QVBoxLayout *rightRows = column(right);
        // Leaves three rows of air in the left column: 400 / 25 - 3 puts 13 rows on the left and
        // the rest on the right. With room for three rows or fewer the count is not positive and
        // all rows go right.
        const int leftCount = height / rowHeight - 3;
        for (int i = 0; i < rows.size(); ++i) {
            TRv7Shortcutfrme *row = rows.at(i);
            QWidget *panel = i < leftCount ? left : right;
            row->setParent(panel);
            (i < leftCount ? leftRows : rightRows)->addWidget(row);
        }
        // The stretch takes the spare height, which keeps the rows together at the top.
        leftRows->addStretch(1);
        rightRows->addStretch(1);
        split->addWidget(left);
        split->addWidget(right, 1);
    } else {
        QVBoxLayout *layout = column(page);
        for (TRv7Shortcutfrme *row : std::as_const(rows))
            layout->addWidget(row);
        layout->addStretch(1);
    }
    // The list index must equal the tab index, so each page adds one entry, even an empty one. It
    // is added before the tab, whose arrival may fire currentChanged.
    m_pageRows.append(rows);
    ui->pgc1->addTab(page, caption);
}

void TRv7ShortcutTabFrme::pgc1Change()
{
    // Until something changes, the rows still show what they read when they were made. A refresh
    // also discards a key that was captured but not assigned.
    if (!m_modified)
        return;
    for (TRv7Shortcutfrme *row : RowsOfPage(ui->pgc1->currentIndex()))
        row->RefreshEditText();
}

void TRv7ShortcutTabFrme::AutoSave()
{
    // The flag is not cleared here; SetModified does that.
    if (m_modified)
        Shares::AutoSaveKeyboard();
}

int TRv7ShortcutTabFrme::CheckShortCutByKeyText(const QString &text, TRv7Shortcutfrme **row) const
{
    // Cleared first, so the caller gets a null row with the results 0 and 2.
    if (row)
        *row = nullptr;
    if (IndexOfMapName(text) < 0)
        return 0;
    // A line whose tag is not a number looks up -1, finds no row and so counts as bound to a tag
    // without one.
    TRv7Shortcutfrme *found = m_rows.value(TagOfMapName(text));
    if (!found)
        return 2;
    if (row)
        *row = found;
    return 1;
}

void TRv7ShortcutTabFrme::HandleValidateDuplicateKeyEvent(const QString &text, bool &conflict, QString &message)
{
    TRv7Shortcutfrme *other = nullptr;
    // The row asks its question only when there is both a conflict and a message, so each conflict
    // case has to set the two together.
    switch (CheckShortCutByKeyText(text, &other)) {
    case 1:
        conflict = true;
        message = orderactions::Fill(Rv7ResourceLabel::ShortcutAssignedOverride.Fetch(),
                                     {text, Shares::GetShortcutCategoryCaptionByTag(other->GetTag(), m_newCategoryStyle) +
                                                QStringLiteral("->") + other->lbl1()->text()});
        break;
    case 2:
        conflict = true;
        message = orderactions::Fill(Rv7ResourceLabel::ShortcutAssignedOverride.Fetch(),
                                     {text, Rv7ResourceLabel::InvisibleAction.Fetch()});
        break;
    default:
        conflict = false;
        message.clear();
        break;
    }
}

void TRv7ShortcutTabFrme::HandleValidSingleKeyEvent(TRv7Action *action, platform::TShortCut shortCut, bool &allowed)
{
    allowed = CheckValidSingleKey(action, shortCut);
}

// The hundreds of a tag are its category: 5 gives 0, 205 gives 2 and 1610 gives 16. The low byte
// of the shortcut is the key and the modifier bits lie above it.
bool TRv7ShortcutTabFrme::CheckValidSingleKey(const TRv7Action *action, platform::TShortCut shortCut)
{
    const bool singleKeyStyle = TRv7Shortcutfrme::IsSingleKeyStyle();
    const int category = action ? action->GetTag() / 100 : -1;
    const int key = shortCut & 0xFF;
    // These are the keypad's multiply, plus and minus in the Windows virtual-key numbering.
    // Outside the single-key style they skip this block and are accepted at the end.
    if (singleKeyStyle && IsBareKey(shortCut) && (key == 0x6A || key == 0x6B || key == 0x6D)) {
        if ((category >= 0 && category <= 3) || category == 9 || category == 12)
            return true;
        RV7MessageDlg(Rv7ResourceLabel::SingleKeyOnlyOrderEntry.Fetch(), TMsgDlgType::Warning, platform::mbOK, 0);
        return false;
    }
    // A letter alone passes only in the single-key style and for tags 1500 to 1599. In the other
    // style it is refused for every action.
    if (IsBareKey(shortCut) && key >= 'A' && key <= 'Z') {
        if (singleKeyStyle && category == 15)
            return true;
        RV7MessageDlg(Rv7ResourceLabel::SingleKeyAZOnlyQuantity.Fetch(), TMsgDlgType::Warning, platform::mbOK, 0);
        return false;
    }
    return true;
}

void TRv7ShortcutTabFrme::HandleAssignShortCutEvent(TRv7Shortcutfrme *row, platform::TShortCut shortCut, bool &done)
{
    QStringList &map = Shares::ShortCutMap();
    const QString text = platform::ShortCutToText(shortCut);
    TRv7Shortcutfrme *other = nullptr;
    // A row that already holds the key gives it up before this one takes it. Removing does not
    // touch that row's edit, hence the refresh after it.
    if (CheckShortCutByKeyText(text, &other) == 1 && other) {
        bool removed = false;
        HandleRemoveShortCutEvent(other, shortCut, removed);
        other->RefreshEditText();
    }
    // Read before OnAssignShortCut fires, while the row still reports its old key, whose line has
    // to leave the map.
    const QString current = row->GetShortCutText();
    if (!current.isEmpty()) {
        if (const int at = IndexOfMapName(current); at >= 0)
            map.removeAt(at);
    }
    const QString tag = QString::number(row->GetTag());
    OnAssignShortCut(tag, true, shortCut);
    // Gives a line such as "F5=108", the form LineName and LineValue take apart.
    map.append(text + u'=' + tag);
    const TRv7Action *action = row->GetAction();
    tolvLogMsg(QStringLiteral("Keyboard mapping key ") + text + QStringLiteral(" assigned to [") +
                   (action ? action->GetCategory() : QString()) + QStringLiteral("->") +
                   (action ? action->GetName() : QString()) + u']',
               tolvLogInfo);
    // Has to be set before pgc1Change, which otherwise returns without refreshing the page shown.
    m_modified = true;
    pgc1Change();
    done = true;
}

// Leaves the edit to the caller: the Remove button clears its own when done is set, and the assign
// handler refreshes the row that lost its key.
void TRv7ShortcutTabFrme::HandleRemoveShortCutEvent(TRv7Shortcutfrme *row, platform::TShortCut shortCut, bool &done)
{
    const QString text = platform::ShortCutToText(shortCut);
    OnAssignShortCut(QString::number(row->GetTag()), false, shortCut);
    // A key with no line in the map is not an error; the removal still counts as done.
    if (const int at = IndexOfMapName(text); at >= 0)
        Shares::ShortCutMap().removeAt(at);
    const TRv7Action *action = row->GetAction();
    tolvLogMsg(QStringLiteral("Keyboard mapping key ") + text + QStringLiteral(" removed for ") +
                   (action ? action->GetName() : QString()),
               tolvLogInfo);
    m_modified = true;
    done = true;
}
