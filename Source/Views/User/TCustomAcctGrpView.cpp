/*
 * Lets the user sort accounts into named groups, one tab each, and hand a group's account ids to
 * whoever listens to OnAccountSelect. A membership is held twice, in the picker on the tab and in
 * the account model's group of the same caption, and the edit handlers change both. Saving reads
 * the pickers, while selecting reads the model. The constructor builds just the panels and
 * buttons; Initialize must follow to create the tabs and the account list, after which groups come
 * from the model or, if it has none, from the user's file.
 */
#include "Source/Views/User/TCustomAcctGrpView.h"

#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Views/Account/TRv7AccountListViewFrm.h"
#include "Source/Views/User/TCustomPageCtrlFrm.h"
#include "Source/Views/User/TRv7CustomAcctGroupFrm.h"
#include "platform/FileNameSeam.h"
#include "tickpanes/RV7Dialogs.h"
#include "tolvlib/tolvLog.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kColorUpdate = QStringLiteral("CID_COLORUPDATE");
const QString kUserConfigUpdate = QStringLiteral("CID_USERCONFIGUPDATE");
const QString kFileFilter = QStringLiteral("CSV(Comma delimited)(*.csv)|*.csv|Web Page(*.htm)|*.htm");

void Warn(const QString &text)
{
    RV7MessageDlg(text, TMsgDlgType::Warning, platform::mbOK, 0);
}

// The one flag decides two checks: saving asks before overwriting, opening insists that the file
// exists. The dialog starts in the user document folder in both cases.
platform::FileNameRequest GroupFileRequest(bool save, QWidget *parent)
{
    platform::FileNameRequest request;
    request.save = save;
    request.fileName = QStringLiteral("AccoutGroupConf.csv");
    request.defaultExt = QStringLiteral("csv");
    request.filter = kFileFilter;
    request.initialDir = TUserConfigMgr::GetInstance()->GetUserDocumentPath();
    request.overwritePrompt = save;
    request.fileMustExist = !save;
    request.parent = parent;
    return request;
}

} // namespace

TCustomAcctGrpView::TCustomAcctGrpView(QWidget *owner)
    : TFrameRv7Base(owner)
{
    setObjectName(QStringLiteral("CustomAcctGrpView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("splAcctGrpInfo"));
    splitter->setChildrenCollapsible(false);
    layout->addWidget(splitter);

    m_totalPanel = new QWidget(splitter);
    m_totalPanel->setObjectName(QStringLiteral("pnlTotalAcctInfo"));
    m_totalPanel->setMinimumHeight(30);
    auto *totalLayout = new QVBoxLayout(m_totalPanel);
    totalLayout->setContentsMargins(0, 0, 0, 0);

    auto *groupArea = new QWidget(splitter);
    groupArea->setObjectName(QStringLiteral("pnlCustomAcctGroup"));
    auto *groupLayout = new QVBoxLayout(groupArea);
    groupLayout->setContentsMargins(0, 0, 0, 0);
    groupLayout->setSpacing(0);
    // The object name given here is what Button looks a button up by. Auto-default is off because
    // in a dialog Enter would otherwise press the focused push button.
    auto addButton = [this](QWidget *parent, QHBoxLayout *row, const char *name, const QString &text,
                            void (TCustomAcctGrpView::*handler)()) {
        auto *button = new QPushButton(text, parent);
        button->setObjectName(QString::fromLatin1(name));
        button->setAutoDefault(false);
        row->addWidget(button);
        connect(button, &QPushButton::clicked, this, handler);
    };
    auto *editRow = new QWidget(groupArea);
    editRow->setObjectName(QStringLiteral("pnlEditAcctGrpButtons"));
    auto *editLayout = new QHBoxLayout(editRow);
    editLayout->setContentsMargins(4, 4, 4, 4);
    addButton(editRow, editLayout, "btnAdd", tr("Add to group"), &TCustomAcctGrpView::btnAddClick);
    addButton(editRow, editLayout, "btnLoadFromFile", tr("Load from file"), &TCustomAcctGrpView::btnLoadFromFileClick);
    addButton(editRow, editLayout, "btnRemove", tr("Remove from group"), &TCustomAcctGrpView::btnRemoveClick);
    addButton(editRow, editLayout, "btnClearAcctGroup", tr("Clear all"), &TCustomAcctGrpView::btnClearAcctGroupClick);
    editLayout->addStretch(1);
    groupLayout->addWidget(editRow);
    auto *line = new QFrame(groupArea);
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(6);
    groupLayout->addWidget(line);
    m_groupPanel = new QWidget(groupArea);
    m_groupPanel->setObjectName(QStringLiteral("pnlAcctGroupInfo"));
    auto *tabsLayout = new QVBoxLayout(m_groupPanel);
    tabsLayout->setContentsMargins(0, 0, 0, 0);
    groupLayout->addWidget(m_groupPanel, 1);
    auto *applyRow = new QWidget(groupArea);
    applyRow->setObjectName(QStringLiteral("pnlApplyButtons"));
    auto *applyLayout = new QHBoxLayout(applyRow);
    applyLayout->setContentsMargins(4, 4, 4, 4);
    applyLayout->addStretch(1);
    addButton(applyRow, applyLayout, "btnSelect", tr("Select"), &TCustomAcctGrpView::btnSelectClick);
    addButton(applyRow, applyLayout, "btnSave", tr("Save"), &TCustomAcctGrpView::btnSaveClick);
    addButton(applyRow, applyLayout, "btnSaveAs", tr("Save as..."), &TCustomAcctGrpView::btnSaveAsClick);
    addButton(applyRow, applyLayout, "btnCancel", tr("Cancel"), &TCustomAcctGrpView::btnCancelClick);
    groupLayout->addWidget(applyRow);
    // Extra height on a resize goes to the group area, the second pane.
    splitter->setStretchFactor(1, 1);
}

TCustomAcctGrpView::~TCustomAcctGrpView()
{
    // The registered callbacks capture this, so they have to go before the object does.
    RemoveCallbacks();
    // The tabs go with the frame; their groups stay in the model.
    m_displaying = true;
}

QString TCustomAcctGrpView::GetTitleCaption() const
{
    return tr("Custom Account Group");
}

TFrameRv7Base *TCustomAcctGrpView::Clone()
{
    // The copy has no owner and comes back already initialised.
    auto *view = new TCustomAcctGrpView;
    view->Initialize();
    return view;
}

void TCustomAcctGrpView::Initialize()
{
    // A second call would create another set of tabs and another account list, so it returns at
    // once.
    if (m_initialised)
        return;
    m_initialised = true;
    m_tabs = new TCustomPageCtrlFrm(m_groupPanel);
    m_groupPanel->layout()->addWidget(m_tabs);
    m_tabs->InitialPageCtrlFrm();
    m_tabs->DefaultTabName = tr("New Group");
    // Both handlers must be set before the first tab is added: addNewAcctGroup creates the picker
    // that the restore loop below looks up by its sheet and uses without a null check.
    m_tabs->OnAddTabSheet.Set(this, [this](QWidget *sheet) { addNewAcctGroup(sheet); });
    m_tabs->OnDeleteTabSheet.Set(this, [this](QWidget *sheet) { deleteAcctGroup(sheet); });
    m_tabs->RefreshNameList();
    // Groups made at an earlier opening come back as tabs.
    TAccountModel *model = TAccountModel::GetInstance();
    if (model && model->CustomAccountGroups.Count() > 0) {
        for (int i = 0; i < model->CustomAccountGroups.Count(); ++i) {
            TCustomAccountGroup *group = model->CustomAccountGroups.GetByIndex(i);
            // The name list is held in upper case. Taking the group's own name out first keeps it
            // from counting as already in use when its tab is added.
            m_tabs->TabNames.removeAll(group->Name.toUpper());
            QWidget *sheet = m_tabs->addNewTabSheet(-1, group->Name);
            TRv7CustomAcctGroupFrm *picker = m_pickers.value(sheet);
            for (int a = 0; a < group->Accounts.Count(); ++a)
                picker->AddAccount(group->Accounts.GetByIndex(a));
        }
        m_tabs->SetActiveIndex(0);
        // Tells initializeFrame to leave the user's file unread.
        m_restored = true;
    } else {
        // With no groups, or no account model, the view starts with a single new tab, which the
        // user's file may fill further down.
        m_tabs->addNewTabSheet(-1, QString());
    }

    m_total = new TRv7AccountListViewFrm(m_totalPanel);
    m_totalPanel->layout()->addWidget(m_total);
    m_total->InitialUI();
    m_total->RegisterCallback();
    m_total->updateColor();
    m_total->updateFont();
    m_total->initializeFrame();
    m_total->SetIsMultiSelected(true);
    m_total->OnAccountDblClick.Set(this, [this](TRv7AccountListViewFrm *sender) { HandleDblClickEvent(sender); });

    // The flag pairs with RemoveCallbacks, which removes the same two channels by this pointer, so
    // registering and removing stay balanced.
    if (!m_registered) {
        m_registered = true;
        TRv7EventMgr *events = TRv7EventMgr::GetInstance();
        events->RegisterChannelizedCallback(kColorUpdate, [this](void *, void *) { updateColor(); }, this, this);
        events->RegisterChannelizedCallback(kUserConfigUpdate, [this](void *, void *) { updateFont(); }, this, this);
    }
    initializeUI();
    // Comes last because it may load the file, which needs the tabs, their handlers and m_restored
    // to be settled.
    initializeFrame();
}

void TCustomAcctGrpView::initializeUI()
{
    m_totalPanel->resize(m_totalPanel->width(), 300);
    // The default height is 600, so both panes get 300; the floor of 100 would matter only for a
    // default height below 400.
    if (auto *splitter = findChild<QSplitter *>(QStringLiteral("splAcctGrpInfo")))
        splitter->setSizes({300, std::max(GetDefaultSize().height() - 300, 100)});
}

void TCustomAcctGrpView::initializeFrame()
{
    if (m_total && m_total->StatusPanel() && m_total->StatusPanel()->parentWidget())
        m_total->StatusPanel()->parentWidget()->hide();
    updateColor();
    updateFont();
    // Groups still held from an earlier opening are newer than the file.
    if (!m_restored)
        initialCustomAcctGroupByDefault();
}

void TCustomAcctGrpView::RemoveCallbacks()
{
    if (!m_registered)
        return;
    m_registered = false;
    TRv7EventMgr *events = TRv7EventMgr::GetInstance();
    events->RemoveChannelizedCallback(kColorUpdate, this);
    events->RemoveChannelizedCallback(kUserConfigUpdate, this);
}

void TCustomAcctGrpView::updateColor()
{
    // Comes first because BackColor is read just below.
    InitializeColor();
    QPalette p = palette();
    p.setColor(QPalette::Window, platform::ToQColor(BackColor));
    setPalette(p);
    setAutoFillBackground(true);
    if (m_tabs)
        m_tabs->updateColor();
    // The const view keeps the loop from detaching the hash, that is, from copying it if it is
    // shared.
    for (TRv7CustomAcctGroupFrm *picker : std::as_const(m_pickers))
        picker->updateColor();
}

void TCustomAcctGrpView::updateFont()
{
    InitializeFont();
    // findChildren searches the whole tree, so buttons inside the tabs and pickers get this font
    // too. The tabs and pickers set their own fonts afterwards and so have the last word.
    for (QPushButton *button : findChildren<QPushButton *>())
        button->setFont(ButtonFont);
    if (m_tabs)
        m_tabs->updateFont();
    for (TRv7CustomAcctGroupFrm *picker : std::as_const(m_pickers))
        picker->updateFont();
}

// --- tabs and their groups

TRv7CustomAcctGroupFrm *TCustomAcctGrpView::Picker(int index) const
{
    // An unknown sheet gives nullptr, because the hash returns a null pointer for a missing key.
    // Callers have to test for it.
    return m_tabs ? m_pickers.value(m_tabs->Sheet(index)) : nullptr;
}

TRv7CustomAcctGroupFrm *TCustomAcctGrpView::ActivePicker() const
{
    return m_tabs ? m_pickers.value(m_tabs->ActiveSheet()) : nullptr;
}

QString TCustomAcctGrpView::ActiveCaption() const
{
    // Empty when no tab is active. The caption doubles as the key of the tab's group in the model.
    return m_tabs && m_tabs->ActiveIndex() >= 0 ? m_tabs->TabCaption(m_tabs->ActiveIndex()) : QString();
}

QPushButton *TCustomAcctGrpView::Button(const QString &name) const
{
    return findChild<QPushButton *>(name);
}

void TCustomAcctGrpView::addNewAcctGroup(QWidget *sheet)
{
    auto *layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *picker = new TRv7CustomAcctGroupFrm(sheet);
    layout->addWidget(picker);
    picker->InitialUI();
    picker->RegisterCallback();
    picker->updateColor();
    picker->updateFont();
    picker->initializeFrame();
    picker->SetIsMultiSelected(true);
    if (auto *pageButtons = picker->findChild<QWidget *>(QStringLiteral("pPage")))
        pageButtons->hide();
    // From here on the sheet leads to its picker. Code that adds a tab and then fills it depends
    // on this entry.
    m_pickers.insert(sheet, picker);
    const int index = m_tabs->PageControl()->indexOf(sheet);
    // Passing false enters the caption as a name in use; deleteAcctGroup passes true to release
    // it.
    m_tabs->MaintainNameList(m_tabs->TabCaption(index), false);
}

void TCustomAcctGrpView::deleteAcctGroup(QWidget *sheet)
{
    // Read first, while the sheet is still in the page control and its index can be found.
    const QString caption = m_tabs->TabCaption(m_tabs->PageControl()->indexOf(sheet));
    // A tab the user closes takes its group out of the model. While m_displaying is set the group
    // stays, since the caption may by then belong to a newly loaded group.
    if (!m_displaying)
        if (TAccountModel *model = TAccountModel::GetInstance())
            model->CustomAccountGroups.Take(caption);
    m_tabs->MaintainNameList(caption, true);
    // Leaves the hash before it is deleted, so no entry points at a dead picker. Deleting a child
    // also detaches it from its parent, so the sheet will not delete it again.
    delete m_pickers.take(sheet);
}

TCustomAccountGroup *TCustomAcctGrpView::GroupOf(const QString &caption)
{
    TAccountModel *model = TAccountModel::GetInstance();
    if (!model)
        return nullptr;
    // Asking is enough to create: a caption without a group gets an empty one, which the model
    // then owns. Code that must not create a group, such as btnSelectClick, asks the model
    // directly. Without a model the result is nullptr.
    if (TCustomAccountGroup *group = model->CustomAccountGroups.GetItem(caption))
        return group;
    auto group = std::make_unique<TCustomAccountGroup>();
    group->Name = caption;
    return model->CustomAccountGroups.Add(caption, std::move(group));
}

void TCustomAcctGrpView::addAcctIntoGroupEditor(TRv7CustomAcctGroupFrm *picker, TAccount *account)
{
    // Changes the picker alone; the callers add the account to the model's group themselves.
    if (!picker->AddAccount(account))
        Warn(tr("Account %1 is in the group!").arg(account->AcctId));
}

// --- what the user does

void TCustomAcctGrpView::btnAddClick()
{
    const QString ids = m_total ? m_total->GetSelectedAcctList().trimmed() : QString();
    TRv7CustomAcctGroupFrm *picker = ActivePicker();
    TAccountModel *model = TAccountModel::GetInstance();
    if (ids.isEmpty() || !picker || !model)
        return;
    // Cannot fail for want of a model, which was checked above, so the group is used without a
    // test.
    TCustomAccountGroup *group = GroupOf(ActiveCaption());
    for (const QString &id : ids.split(u',', Qt::SkipEmptyParts)) {
        TAccount *account = model->GetAccountInfo(id);
        if (!account)
            continue;
        // The group skips a repeat silently, the picker reports it. With A1 already in both and
        // A1,B2 selected, A1 brings a warning and changes nothing, while B2 enters both.
        if (!group->Accounts.GetItem(account->AcctId))
            group->Accounts.AddItem(account->AcctId, account);
        addAcctIntoGroupEditor(picker, account);
    }
}

void TCustomAcctGrpView::btnRemoveClick()
{
    TRv7CustomAcctGroupFrm *picker = ActivePicker();
    if (!picker)
        return;
    TCustomAccountGroup *group = GroupOf(ActiveCaption());
    // The selection is taken as text before the loop, so deleting rows does not disturb the ids
    // still to come.
    for (const QString &id : picker->GetSelectedAcctList().split(u',', Qt::SkipEmptyParts)) {
        // The group may be null when there is no model; the row is still removed from the picker.
        if (group && group->Accounts.GetItem(id))
            group->Accounts.DeleteItem(id);
        picker->deleteAcctFromDisplayList(id);
    }
    picker->SelectFirstRow();
}

void TCustomAcctGrpView::btnClearAcctGroupClick()
{
    TRv7CustomAcctGroupFrm *picker = ActivePicker();
    if (!picker)
        return;
    picker->ClearGridContent();
    // Empties the group but keeps it in the model under its caption.
    if (TCustomAccountGroup *group = GroupOf(ActiveCaption()))
        group->Accounts.Clear();
    picker->SelectFirstRow();
}

void TCustomAcctGrpView::btnSelectClick()
{
    TAccountModel *model = TAccountModel::GetInstance();
    // Looks the group up without creating it, so a tab that has no group yet ends in the warning.
    const TCustomAccountGroup *group = model ? model->CustomAccountGroups.GetItem(ActiveCaption()) : nullptr;
    if (!group || group->Accounts.Count() == 0) {
        Warn(tr("Group does not exist or amount of account is 0"));
        return;
    }
    QStringList ids;
    for (int i = 0; i < group->Accounts.Count(); ++i)
        ids << group->Accounts.GetByIndex(i)->AcctId;
    // Must be set before the event fires, so that the listener finds the new ids. A group with A1
    // and B2 gives A1,B2.
    SelectedAccounts = ids.join(u',');
    OnAccountSelect(this);
}

void TCustomAcctGrpView::HandleDblClickEvent(TRv7AccountListViewFrm *sender)
{
    // Passes on the one account from the upper list, whatever group is active; a null sender gives
    // an empty string.
    SelectedAccounts = sender ? sender->SelectedAccountId : QString();
    OnAccountSelect(this);
}

bool TCustomAcctGrpView::collectAcctGroupList(TAccountGroupText &groups)
{
    groups.clear();
    if (!m_tabs || m_tabs->RealTabCount() < 1)
        return false;
    QStringList seen;
    for (int i = 0; i < m_tabs->RealTabCount(); ++i) {
        const QString caption = m_tabs->TabCaption(i);
        // Names are compared without regard to case: with tabs Tech and TECH the second one is
        // refused and made active.
        if (seen.contains(caption.toUpper())) {
            Warn(tr("Duplicate account group ID! Please change the group ID: %1.").arg(caption));
            m_tabs->SetActiveIndex(i);
            return false;
        }
        const TRv7CustomAcctGroupFrm *picker = Picker(i);
        // A tab without a picker counts as empty and is refused like one with no accounts.
        const QStringList ids = picker ? picker->AccountIds() : QStringList();
        if (ids.isEmpty()) {
            Warn(tr("Account group %1 is null!").arg(caption));
            m_tabs->SetActiveIndex(i);
            return false;
        }
        seen << caption.toUpper();
        // On a later failure the groups gathered so far stay in the list, so callers must not use
        // it after false.
        groups.append(TAccountGroupEntry{caption, ids});
    }
    return true;
}

bool TCustomAcctGrpView::LoadAcctGroupFile(const QString &fileName, TAccountGroupText &groups)
{
    return TAccountGroupFile::Load(fileName, groups);
}

bool TCustomAcctGrpView::saveAcctGroupIntoFile(const TAccountGroupText &groups, const QString &fileName)
{
    return TAccountGroupFile::Save(groups, fileName);
}

void TCustomAcctGrpView::btnSaveClick()
{
    TAccountGroupText groups;
    // The tabs are checked before the folder or the file is touched, so a bad tab leaves the saved
    // file as it was.
    if (!collectAcctGroupList(groups))
        return;
    const QString folder = TUserConfigMgr::GetInstance()->GetUserDocumentPath();
    if (folder.isEmpty() || !QDir(folder).exists()) {
        const QString text = tr("Access do not allow: %1!").arg(folder);
        tolvLogMsg(text, tolvLogError);
        Warn(text);
        return;
    }
    const QString path = TAccountGroupFile::UserFileName();
    if (saveAcctGroupIntoFile(groups, path))
        RV7MessageDlg(tr("Save account group file success: %1!").arg(path), TMsgDlgType::Information, platform::mbOK, 0);
    else
        Warn(tr("Save account group file failed: %1!").arg(path));
}

void TCustomAcctGrpView::btnSaveAsClick()
{
    platform::FileNameRequest request = GroupFileRequest(true, this);
    // The chosen path comes back in request.fileName, replacing the suggested name. The tabs are
    // checked only after a path has been chosen.
    if (!platform::ShowFileNameRequest(request))
        return;
    TAccountGroupText groups;
    if (!collectAcctGroupList(groups))
        return;
    if (saveAcctGroupIntoFile(groups, request.fileName))
        RV7MessageDlg(tr("Save account group file success: %1!").arg(request.fileName), TMsgDlgType::Information,
                      platform::mbOK, 0);
    else
        Warn(tr("Save account group file failed: %1!").arg(request.fileName));
}

void TCustomAcctGrpView::btnLoadFromFileClick()
{
    const QString folder = TUserConfigMgr::GetInstance()->GetUserDocumentPath();
    // Made before the dialog opens, because the request starts in this folder.
    if (!folder.isEmpty())
        QDir().mkpath(folder);
    platform::FileNameRequest request = GroupFileRequest(false, this);
    if (!platform::ShowFileNameRequest(request))
        return;
    TAccountGroupText groups;
    // The tabs are replaced only after a successful load; a failed one leaves them as they are.
    if (LoadAcctGroupFile(request.fileName, groups))
        displayCustomAcctGroupByData(groups);
    else
        Warn(tr("Load account group file failed: %1!").arg(request.fileName));
}

void TCustomAcctGrpView::btnCancelClick()
{
    // When the top-level window is a dialog it must end with mrCancel, so its caller sees a
    // cancel; otherwise the frame closes itself.
    if (auto *dialog = qobject_cast<QDialog *>(window())) {
        dialog->done(platform::mrCancel);
        return;
    }
    Close();
}

void TCustomAcctGrpView::initialCustomAcctGroupByDefault()
{
    const QString path = TAccountGroupFile::UserFileName();
    // A missing file is an ordinary case, noted in the log without a message. A file that fails to
    // load also gets no box here, since Load logs it.
    if (!QFileInfo::exists(path)) {
        tolvLogMsg(QStringLiteral("[Custom account group form]Account group file not exists: %1!").arg(path), tolvLogInfo);
        return;
    }
    TAccountGroupText groups;
    if (LoadAcctGroupFile(path, groups))
        displayCustomAcctGroupByData(groups);
}

void TCustomAcctGrpView::displayCustomAcctGroupByData(const TAccountGroupText &groups)
{
    TAccountModel *model = TAccountModel::GetInstance();
    // An empty list changes nothing: the present groups and tabs stay.
    if (groups.isEmpty() || !model || !m_tabs)
        return;
    // Guards the new groups while old tabs are deleted below. With old tabs A, C, B and a file
    // holding just B, the first tab becomes B, and deleting the old third tab, still captioned B,
    // would otherwise take the new group out of the model.
    m_displaying = true;
    model->CustomAccountGroups.Clear();
    // Captions are being reused: uniqueness is checked against the new
    // names only, rebuilt from the groups at the end.
    m_tabs->TabNames.clear();
    int shown = 0;
    for (const TAccountGroupEntry &entry : groups) {
        QList<TAccount *> known;
        // Known accounts are gathered first, so a group with none is skipped before it gets a tab
        // or a place in the model.
        for (const QString &id : entry.AccountIds)
            if (TAccount *account = model->GetAccountInfo(id))
                known << account;
        if (entry.Name.isEmpty() || known.isEmpty())
            continue;
        // Tabs are filled in order of the groups shown, so a group left
        // out leaves no stale tab between them.
        QWidget *sheet = m_tabs->Sheet(shown);
        if (!sheet)
            sheet = m_tabs->addNewTabSheet(-1, entry.Name);
        const int index = m_tabs->PageControl()->indexOf(sheet);
        // Counts shown groups, not entries. For X, Y, Z where Y has no known account, X uses tab 0
        // and Z uses tab 1.
        ++shown;
        TCustomAccountGroup *group = GroupOf(entry.Name);
        m_tabs->SetTabCaption(index, entry.Name);
        m_tabs->MaintainNameList(entry.Name, false);
        TRv7CustomAcctGroupFrm *picker = m_pickers.value(sheet);
        // A reused tab still holds its former accounts, which would otherwise mix with the new
        // ones.
        picker->ClearGridContent();
        for (TAccount *account : known) {
            if (!group->Accounts.GetItem(account->AcctId))
                group->Accounts.AddItem(account->AcctId, account);
            addAcctIntoGroupEditor(picker, account);
        }
    }
    // One tab always stays, empty when no group was shown.
    const int keep = std::max(shown, 1);
    // Deleting from the end keeps the indexes of the filled tabs. With five tabs and two groups
    // shown, tabs 4, 3 and 2 go.
    while (m_tabs->RealTabCount() > keep)
        m_tabs->deleteTabSheet(m_tabs->RealTabCount() - 1);
    // The remaining tab was not refilled, so its old accounts are cleared here; its caption stays.
    if (shown == 0)
        if (TRv7CustomAcctGroupFrm *picker = Picker(0))
            picker->ClearGridContent();
    m_displaying = false;
    // Deleting a tab also released its caption, possibly one that a shown group now uses, so the
    // names are entered again from the tabs that remain.
    m_tabs->RefreshNameList();
    for (int i = 0; i < m_tabs->RealTabCount(); ++i)
        m_tabs->MaintainNameList(m_tabs->TabCaption(i), false);
    m_tabs->SetActiveIndex(0);
}
