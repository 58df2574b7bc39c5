/*
 * Builds the tab widget with its context menu and routes each user gesture into addNewTabSheet,
 * deleteTabSheet or a rename. Adding, deleting and renaming change the pages and TabNames
 * together, and the first two also tell the host through an event. m_changing is raised around
 * index changes made by code, so that CurrentChanged reacts only to a choice of "+ New" made from
 * outside. InitialPageCtrlFrm belongs before the first added tab: until then DefaultTabName is
 * empty and an unnamed tab would get an empty caption.
 */
#include "Source/Views/User/TCustomPageCtrlFrm.h"

#include "Source/Core/Accounts/TAccountModel.h"
#include "tickpanes/RV7Dialogs.h"

#include <QAction>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

TCustomPageCtrlFrm::TCustomPageCtrlFrm(QWidget *owner)
    : TFrameRv7Base(owner)
{
    setObjectName(QStringLiteral("CustomPageCtrlFrm"));
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlMainPageControl"));
    panel->setAutoFillBackground(true);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel);
    auto *inner = new QVBoxLayout(panel);
    inner->setContentsMargins(0, 0, 0, 0);
    m_pages = new QTabWidget(panel);
    m_pages->setObjectName(QStringLiteral("pgcCustomPageCtrl"));
    m_pages->setDocumentMode(true);
    inner->addWidget(m_pages);

    m_addNewPage = new QWidget;
    m_addNewPage->setObjectName(QStringLiteral("tsAddNewPage"));
    m_pages->addTab(m_addNewPage, tr("+ New"));
    m_pages->setTabToolTip(0, tr("New Tab"));
    // Connected only after "+ New" is in. The first addTab makes that page current at index 0, and
    // with no real tabs the handler would take this for a choice of "+ New" and add a sheet.
    connect(m_pages, &QTabWidget::currentChanged, this, &TCustomPageCtrlFrm::CurrentChanged);
    // Without real tabs "+ New" is already the current one: a click on it
    // changes nothing, yet must still add a tab.
    connect(m_pages, &QTabWidget::tabBarClicked, this, [this](int index) {
        // With real tabs present another tab is usually current, so the index test leaves the
        // click to CurrentChanged and one click does not add two tabs.
        if (index == RealTabCount() && m_pages->currentIndex() == index)
            addNewTabSheet(-1, DefaultTabName);
    });

    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("pmRightClick"));
    auto add = [this](const char *name, const QString &text, void (TCustomPageCtrlFrm::*handler)()) {
        QAction *action = m_popup->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        if (handler)
            connect(action, &QAction::triggered, this, handler);
        return action;
    };
    add("pmRename", tr("Rename"), &TCustomPageCtrlFrm::actRenameExecute);
    add("pmNewTab", tr("New Tab"), &TCustomPageCtrlFrm::actNewTabExecute);
    m_popup->addSeparator()->setObjectName(QStringLiteral("pmSpliter1"));
    add("pmDeleteTab", tr("Delete Tab"), &TCustomPageCtrlFrm::actDeleteTabExecute);
    add("pmDeleteOtherTabs", tr("Delete Other Tabs"), &TCustomPageCtrlFrm::actDeleteOtherTabsExecute);
    m_fontSeparator = m_popup->addSeparator();
    m_fontSeparator->setObjectName(QStringLiteral("pmSpliter2"));
    m_fontItem = add("pmFont", tr("Font"), nullptr);
    m_pages->tabBar()->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu actions work on the active sheet, so a right click on a real tab activates it
    // first. Over "+ New" or the empty part of the bar (tabAt gives -1) the current tab stays, and
    // the menu acts on that one.
    connect(m_pages->tabBar(), &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        const int index = m_pages->tabBar()->tabAt(at);
        if (index >= 0 && index < RealTabCount())
            SetActiveIndex(index);
        m_popup->popup(m_pages->tabBar()->mapToGlobal(at));
    });
}

TCustomPageCtrlFrm::~TCustomPageCtrlFrm() = default;

// Empties the names but leaves existing pages alone, so a call after tabs were added would let
// their names be handed out again. It also restarts the numbers used in the sheets' object names.
void TCustomPageCtrlFrm::InitialPageCtrlFrm()
{
    TabSeed = 0;
    DefaultTabName = tr("New Tab");
    m_fontItem->setVisible(false);
    m_fontSeparator->setVisible(false);
    TabNames.clear();
}

// The result is also the index of "+ New": with three real tabs count() is 4 and "+ New" sits at
// 3. Several tests here compare an index with it for that reason.
int TCustomPageCtrlFrm::RealTabCount() const
{
    return m_pages->count() - 1;
}

QWidget *TCustomPageCtrlFrm::Sheet(int index) const
{
    return index >= 0 && index < RealTabCount() ? m_pages->widget(index) : nullptr;
}

QWidget *TCustomPageCtrlFrm::ActiveSheet() const
{
    return Sheet(m_pages->currentIndex());
}

// Gives -1 when "+ New" is current, which callers use as "no real tab".
int TCustomPageCtrlFrm::ActiveIndex() const
{
    const int index = m_pages->currentIndex();
    return index < RealTabCount() ? index : -1;
}

QString TCustomPageCtrlFrm::TabCaption(int index) const
{
    return m_pages->tabText(index);
}

// Changes the shown text only. TabNames is left as it was, and deleteTabSheet later drops a name
// by the caption shown, so a caller that really changes a name must also pass the old and the new
// one to MaintainNameList.
void TCustomPageCtrlFrm::SetTabCaption(int index, const QString &caption)
{
    if (Sheet(index))
        m_pages->setTabText(index, caption);
}

// The flag makes CurrentChanged ignore the change, so even "+ New" can be made current here
// without a tab being added. It is a plain bool, not a counter: a call from inside another guarded
// stretch would end that guard early.
void TCustomPageCtrlFrm::SetActiveIndex(int index)
{
    m_changing = true;
    m_pages->setCurrentIndex(index);
    m_changing = false;
}

QWidget *TCustomPageCtrlFrm::addNewTabSheet(int index, const QString &name)
{
    const int before = m_pages->count();
    auto *sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("tsPage") + QString::number(GenTabSeedID()));
    const QString caption = ValidateName(name.trimmed());
    // before counts "+ New" too. With three real tabs it is 4, so -1, 3 or 9 all become 3: the
    // sheet takes that place and "+ New" moves to 4.
    if (index < 0 || index >= before - 1)
        index = before - 1;
    m_changing = true;
    m_pages->insertTab(index, sheet, caption);
    m_pages->setCurrentIndex(index);
    m_changing = false;
    // Recorded here as well as by a host, so that a bare page control
    // never hands out one name twice.
    MaintainNameList(caption, false);
    // Raised last, when the sheet is already active, captioned and recorded and the guard is down,
    // so a handler sees a finished tab.
    OnAddTabSheet(sheet);
    return sheet;
}

void TCustomPageCtrlFrm::deleteTabSheet(int index)
{
    if (m_pages->count() <= 1 || index < 0 || index >= RealTabCount())
        return;
    QWidget *sheet = m_pages->widget(index);
    // The right neighbour slides into the freed index, so the index stays; only the last real tab
    // falls back by one. Of three tabs, deleting 1 activates 1 and deleting 2 activates 1.
    // Deleting a single real tab gives -1, raised to 0 below, which is "+ New"; the guard keeps
    // that from adding a tab.
    const int activate = index == RealTabCount() - 1 ? index - 1 : index;
    const QString caption = m_pages->tabText(index);
    OnDeleteTabSheet(sheet);
    MaintainNameList(caption, true);
    m_changing = true;
    m_pages->removeTab(index);
    // removeTab only takes the page out of the widget and does not destroy it, so the sheet and
    // any children still on it go here.
    delete sheet;
    m_pages->setCurrentIndex(std::max(activate, 0));
    m_changing = false;
    m_pages->tabBar()->update();
}

QString TCustomPageCtrlFrm::ValidateName(const QString &name) const
{
    const QString base = name.isEmpty() ? DefaultTabName : name;
    QString candidate = base;
    // With NEW TAB and NEW TAB1 in the list, "New Tab" comes back as "New Tab2". The name is not
    // reserved by this: the caller records it through MaintainNameList.
    for (int n = 1; TabNames.contains(candidate.toUpper()); ++n)
        candidate = base + QString::number(n);
    return candidate;
}

void TCustomPageCtrlFrm::MaintainNameList(const QString &name, bool remove)
{
    const QString upper = name.toUpper();
    if (remove)
        TabNames.removeAll(upper);
    else if (!TabNames.contains(upper))
        TabNames.append(upper);
}

// Replaces the whole list, so names of tabs without a group in the model drop out. Without a model
// the list stays empty.
void TCustomPageCtrlFrm::RefreshNameList()
{
    TabNames.clear();
    const TAccountModel *model = TAccountModel::GetInstance();
    if (!model)
        return;
    for (int i = 0; i < model->CustomAccountGroups.Count(); ++i) {
        const QString name = model->CustomAccountGroups.GetByIndex(i)->Name;
        if (!name.isEmpty())
            MaintainNameList(name, false);
    }
}

void TCustomPageCtrlFrm::CurrentChanged(int index)
{
    if (m_changing || index != RealTabCount())
        return;
    addNewTabSheet(-1, DefaultTabName);
}

void TCustomPageCtrlFrm::actNewTabExecute()
{
    QString name;
    // A cancelled query still adds a tab, under the default name.
    if (!RV7InputQuery(tr("New Tab"), tr("Name"), name))
        name.clear();
    const int active = ActiveIndex();
    addNewTabSheet(active < 0 ? -1 : active + 1, name);
}

void TCustomPageCtrlFrm::actRenameExecute()
{
    const int index = ActiveIndex();
    if (index < 0)
        return;
    const QString old = m_pages->tabText(index);
    QString name = old;
    for (;;) {
        if (!RV7InputQuery(tr("Rename"), tr("Name"), name))
            return;
        // A change of case alone counts as no change and ends the rename. Without this test the
        // tab's own name, being in TabNames, would be refused as used.
        if (name.compare(old, Qt::CaseInsensitive) == 0)
            return;
        if (!TabNames.contains(name.toUpper()))
            break;
        RV7MessageDlg(tr("The name has been used"), TMsgDlgType::Warning, platform::mbOK, 0);
    }
    if (name.isEmpty())
        return;
    m_pages->setTabText(index, name);
    MaintainNameList(old, true);
    MaintainNameList(name, false);
    if (TAccountModel *model = TAccountModel::GetInstance()) {
        // Take hands over ownership of the group, and Add files it again under the new name, so
        // the key and the group's Name change together. If no group has the old name, only the tab
        // changes.
        if (std::unique_ptr<TCustomAccountGroup> group = model->CustomAccountGroups.Take(old)) {
            group->Name = name;
            model->CustomAccountGroups.Add(name, std::move(group));
        }
    }
}

void TCustomPageCtrlFrm::actDeleteTabExecute()
{
    // The user cannot delete the last real tab; deleteTabSheet itself would allow it.
    if (RealTabCount() >= 2)
        deleteTabSheet(ActiveIndex());
}

void TCustomPageCtrlFrm::actDeleteOtherTabsExecute()
{
    QWidget *keep = ActiveSheet();
    if (!keep)
        return;
    // Runs from the end so that a deletion does not shift the indexes still to be visited. The
    // kept sheet is held by pointer because its own index changes, and it is activated again
    // afterwards since each deletion selects a neighbour.
    for (int i = RealTabCount() - 1; i >= 0; --i)
        if (m_pages->widget(i) != keep)
            deleteTabSheet(i);
    SetActiveIndex(m_pages->indexOf(keep));
    m_pages->tabBar()->update();
}

// The colours go into the style sheet as text, so a changed colour shows only after another call.
// The place numbers, not their order in the text, pick the arguments: %3 is DataColor.
void TCustomPageCtrlFrm::ApplyTabStyle()
{
    m_pages->tabBar()->setStyleSheet(
        QStringLiteral("QTabBar::tab { background: %1; color: %3; padding: 4px 6px 2px 4px; }"
                       "QTabBar::tab:selected { background: %2; }")
            .arg(platform::ToQColor(TabColor).name(), platform::ToQColor(ActiveTabColor).name(),
                 platform::ToQColor(DataColor).name()));
}

void TCustomPageCtrlFrm::updateColor()
{
    InitializeColor();
    if (auto *panel = findChild<QWidget *>(QStringLiteral("pnlMainPageControl"))) {
        QPalette p = panel->palette();
        p.setColor(QPalette::Window, platform::ToQColor(BackColor));
        panel->setPalette(p);
    }
    ApplyTabStyle();
}

void TCustomPageCtrlFrm::updateFont()
{
    InitializeFont();
    m_pages->setFont(Font);
}
