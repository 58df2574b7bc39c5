/*
 * Edits shortcuts one command at a time, holding two stores in step: the registry's live keys and
 * the shared map of "key=tag" lines. Clone builds a working editor, whose InitializeFrame sorts
 * the editable actions into m_actions by category. Choosing a category fills the command list,
 * choosing a command shows its live key, and a key pressed in edtNew waits in m_newKey until
 * btnAssignClick writes it to both stores. A preset style instead rebuilds the whole map and hands
 * it to the registry.
 */
#include "Source/Views/User/TRv7CustomKeyBoardFrm.h"

#include "Source/Core/Text/Rv7ResourceLabel.h"
#include "Source/Orders/TOrderActionLines.h"
#include "Source/Views/TRv7Action.h"
#include "Source/Views/TRv7FunctionBase.h"
#include "Source/Views/TRv7MainControl.h"
#include "Source/Views/User/Rv7ShortcutShares.h"
#include "Source/Views/User/TRv7PresetShortcutFrme.h"
#include "Source/Views/User/TRv7ShortcutTabFrme.h"
#include "Source/Views/User/TRv7Shortcutfrme.h"
#include "tickpanes/RV7Dialogs.h"
#include "tolvlib/tolvLog.h"
#include "ui_TRv7CustomKeyBoardFrm.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace Shares = Rv7ShortcutShares;

TRv7CustomKeyBoardFrm::TRv7CustomKeyBoardFrm(QWidget *owner)
    : TFrameRv7Base(owner), ui(std::make_unique<Ui::TRv7CustomKeyBoardFrm>())
{
    ui->setupUi(this);
    ui->edtNew->installEventFilter(this);
    connect(ui->lstCategory, &QListWidget::currentRowChanged, this, [this] { lstCategoryClick(); });
    connect(ui->lstCommand, &QListWidget::currentRowChanged, this, [this] { lstCommandClick(); });
    connect(ui->btnAssign, &QPushButton::clicked, this, [this] { btnAssignClick(); });
    connect(ui->btnRemove, &QPushButton::clicked, this, [this] { btnRemoveClick(); });
    connect(ui->btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(ui->btnLoad, &QPushButton::clicked, this, [this] { btnLoadClick(); });
}

TRv7CustomKeyBoardFrm::~TRv7CustomKeyBoardFrm()
{
    // The registered prototype edits nothing: only an opened editor keeps
    // the user's map, however it goes.
    if (m_opened)
        Shares::AutoSaveKeyboard();
}

QListWidget *TRv7CustomKeyBoardFrm::lstCategory() const { return ui->lstCategory; }
QListWidget *TRv7CustomKeyBoardFrm::lstCommand() const { return ui->lstCommand; }
QLabel *TRv7CustomKeyBoardFrm::lblDescription() const { return ui->lblDescription; }
QLineEdit *TRv7CustomKeyBoardFrm::edtCurrent() const { return ui->edtCurrent; }
QLineEdit *TRv7CustomKeyBoardFrm::edtNew() const { return ui->edtNew; }
QLabel *TRv7CustomKeyBoardFrm::lblAssignedTo() const { return ui->lblAssignedTo; }
QPushButton *TRv7CustomKeyBoardFrm::btnAssign() const { return ui->btnAssign; }
QPushButton *TRv7CustomKeyBoardFrm::btnRemove() const { return ui->btnRemove; }

QString TRv7CustomKeyBoardFrm::GetMenuCaption() const
{
    return Rv7ResourceLabel::CustomizeKeyboard.Fetch();
}

QString TRv7CustomKeyBoardFrm::GetTitleCaption() const
{
    return Rv7ResourceLabel::CustomizeKeyboard.Fetch();
}

TFrameRv7Base *TRv7CustomKeyBoardFrm::Clone()
{
    // The constructor alone leaves the lists empty; InitializeFrame fills them and marks the
    // editor as opened, which makes its destructor save the map.
    auto *frame = new TRv7CustomKeyBoardFrm;
    frame->InitializeFrame();
    return frame;
}

void TRv7CustomKeyBoardFrm::InitializeFrame()
{
    m_opened = true;
    m_preset = new TRv7PresetShortcutFrme(ui->pnlPreset);
    auto *layout = new QVBoxLayout(ui->pnlPreset);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_preset);
    m_preset->SetPreviewSize(QSize(270, 500));
    m_preset->OnStyle.Set(this, &TRv7CustomKeyBoardFrm::HandlePresetShortcutListEvent);
    m_preset->Init();
    CollectActions();
    ui->lstCategory->clear();
    ui->lstCategory->addItems(m_actions.keys());
    // Selecting a row emits currentRowChanged, which fills the command list and through it the key
    // fields, so m_actions must be collected by now.
    if (ui->lstCategory->count() > 0)
        ui->lstCategory->setCurrentRow(0);
}

void TRv7CustomKeyBoardFrm::CollectActions()
{
    m_actions.clear();
    const auto take = [this](TRv7Action *action) {
        if (!action || action->GetTag() == -1)
            return;
        const int tag = action->GetTag();
        // The quantity keys stay listed while their buttons are disabled.
        if (!action->isEnabled() && !(tag >= 1501 && tag <= 1509))
            return;
        // The first action of a category creates its entry. QMap orders its keys, so the category
        // list comes out sorted by text, not in the order of the actions.
        m_actions[action->GetCategory()].append(action);
    };
    Rv7ShortcutShares::ForEachEditableAction(take);
}

QList<TRv7Action *> TRv7CustomKeyBoardFrm::ActionsOfCategory(const QString &category) const
{
    QList<TRv7Action *> actions;
    // value() gives an empty list for an unknown category without adding it to the map. A QPointer
    // turns null when its action is destroyed, so such entries are passed over.
    for (const QPointer<TRv7Action> &action : m_actions.value(category)) {
        if (action)
            actions.append(action.data());
    }
    return actions;
}

// Searches all categories and returns the first live action with the tag. Tag -1 finds nothing,
// since CollectActions leaves those actions out.
TRv7Action *TRv7CustomKeyBoardFrm::ListedActionOfTag(int tag) const
{
    for (const QList<QPointer<TRv7Action>> &actions : m_actions) {
        for (const QPointer<TRv7Action> &action : actions) {
            if (action && action->GetTag() == tag)
                return action.data();
        }
    }
    return nullptr;
}

TRv7Action *TRv7CustomKeyBoardFrm::SelectedAction() const
{
    const QListWidgetItem *category = ui->lstCategory->currentItem();
    const QListWidgetItem *command = ui->lstCommand->currentItem();
    if (!category || !command)
        return nullptr;
    // The lists hold text only, so the action is found again by category and name. Where names
    // repeat within a category, the first action is the one shown and edited.
    for (TRv7Action *action : ActionsOfCategory(category->text())) {
        if (action->GetName() == command->text())
            return action;
    }
    return nullptr;
}

void TRv7CustomKeyBoardFrm::lstCategoryClick()
{
    ui->lstCommand->clear();
    const QListWidgetItem *category = ui->lstCategory->currentItem();
    if (!category)
        return;
    QStringList names;
    for (const TRv7Action *action : ActionsOfCategory(category->text())) {
        // Actions that share a name get a single row, matching SelectedAction, which could not
        // tell them apart.
        if (!names.contains(action->GetName()))
            names << action->GetName();
    }
    ui->lstCommand->addItems(names);
    // Selecting the first row triggers lstCommandClick by signal. An empty list has no row to
    // select, so the direct call clears the fields of the previous command.
    if (ui->lstCommand->count() > 0)
        ui->lstCommand->setCurrentRow(0);
    else
        lstCommandClick();
}

// Drops any captured key along with the texts, so a key pressed for one command cannot be assigned
// to the next one chosen.
void TRv7CustomKeyBoardFrm::lstCommandClick()
{
    const TRv7Action *action = SelectedAction();
    ui->lblDescription->setText(action ? action->toolTip() : QString());
    ShowCurrentKey();
    ui->edtNew->clear();
    ui->lblAssignedTo->clear();
    m_newKey = 0;
}

void TRv7CustomKeyBoardFrm::ShowCurrentKey()
{
    // Reads the key from the registry rather than the map, so it shows what is in force now. It
    // must be called again after each change to the registry.
    const TRv7Action *action = SelectedAction();
    ui->edtCurrent->setText(
        action ? platform::ShortCutToText(TRv7MainControl::GetInstance()->GetShortCut(QString::number(action->GetTag())))
               : QString());
}

bool TRv7CustomKeyBoardFrm::edtNewKeyDown(int qtKey, Qt::KeyboardModifiers modifiers)
{
    // Escape belongs to the window here as in the page editor.
    if (qtKey == Qt::Key_Escape)
        return false;
    // Resets m_newKey together with the text; with 0 there, btnAssignClick does nothing.
    if (qtKey == Qt::Key_Backspace) {
        ui->edtNew->clear();
        ui->lblAssignedTo->clear();
        m_newKey = 0;
        return true;
    }
    // A modifier pressed alone is taken but not captured: in Ctrl+K the press of Ctrl changes
    // nothing and the press of K brings the whole combination.
    if (qtKey == Qt::Key_Shift || qtKey == Qt::Key_Control || qtKey == Qt::Key_Alt || qtKey == Qt::Key_Meta ||
        qtKey == Qt::Key_AltGr)
        return true;
    const platform::TShortCut captured = TRv7Shortcutfrme::CaptureShortCut(
        platform::KeyCombinationToShortCut(QKeyCombination(modifiers, Qt::Key(qtKey))),
        TRv7Shortcutfrme::IsSingleKeyStyle());
    // A press the capture rules turn down is still consumed, and an earlier capture stays in
    // place.
    if (captured == 0)
        return true;
    m_newKey = captured;
    const QString text = platform::ShortCutToText(captured);
    ui->edtNew->setText(text);
    ui->edtNew->end(false);
    QString holder = tr("[Unassigned]");
    // The holder is looked up through the map line for this key. A line whose tag belongs to no
    // listed action still shows as unassigned, and btnAssignClick will replace it.
    if (const TRv7Action *action = ListedActionOfTag(TRv7ShortcutTabFrme::TagOfMapName(text)))
        holder = action->GetCategory() + QStringLiteral("->") + action->GetName();
    ui->lblAssignedTo->setText(holder);
    return true;
}

bool TRv7CustomKeyBoardFrm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != ui->edtNew)
        return TFrameRv7Base::eventFilter(watched, event);
    return Rv7ShortcutShares::FilterKeyCapture(
        event, [this](int key, Qt::KeyboardModifiers modifiers) { return edtNewKeyDown(key, modifiers); });
}

void TRv7CustomKeyBoardFrm::btnAssignClick()
{
    TRv7Action *action = SelectedAction();
    if (!action || m_newKey == 0)
        return;
    QStringList &map = Shares::ShortCutMap();
    TRv7MainControl *registry = TRv7MainControl::GetInstance();
    const QString tag = QString::number(action->GetTag());
    const QString text = platform::ShortCutToText(m_newKey);
    // A key already in the map has three outcomes: held by this same action, nothing is left to
    // do; held by another listed action, the user is warned and nothing changes; otherwise its
    // line is dropped and the assignment goes on.
    if (const int at = TRv7ShortcutTabFrme::IndexOfMapName(text); at >= 0) {
        if (const TRv7Action *holder = ListedActionOfTag(TRv7ShortcutTabFrme::TagOfMapName(text))) {
            if (holder->GetTag() == action->GetTag())
                return;
            RV7MessageDlg(orderactions::Fill(Rv7ResourceLabel::KeyAlreadyAssigned.Fetch(),
                                             {holder->GetCategory(), holder->GetName()}),
                          TMsgDlgType::Warning, platform::mbOK, 0);
            return;
        }
        // A line for an action this editor does not list would shadow the
        // new binding in the file.
        map.removeAt(at);
    }
    // The old key must be read before UpdateShortCut replaces it, because map lines are found by
    // key text. Moving tag 810 from F5 to F6 removes "F5=810" here and appends "F6=810" below;
    // without the removal both keys would stay in the map.
    const QString current = platform::ShortCutToText(registry->GetShortCut(tag));
    if (!current.isEmpty()) {
        if (const int at = TRv7ShortcutTabFrme::IndexOfMapName(current); at >= 0)
            map.removeAt(at);
    }
    registry->UpdateShortCut(this, tag, true, m_newKey);
    map.append(text + u'=' + tag);
    tolvLogMsg(QStringLiteral("Keyboard mapping key ") + text + QStringLiteral(" assigned to [") +
                   action->GetCategory() + QStringLiteral("->") + action->GetName() + u']',
               tolvLogInfo);
    ShowCurrentKey();
}

void TRv7CustomKeyBoardFrm::btnRemoveClick()
{
    TRv7Action *action = SelectedAction();
    if (!action)
        return;
    TRv7MainControl *registry = TRv7MainControl::GetInstance();
    const QString tag = QString::number(action->GetTag());
    // Fetched before the update, which needs the key to take away; its text then finds the map
    // line. An action without a key ends here, leaving map and log untouched.
    const platform::TShortCut current = registry->GetShortCut(tag);
    if (current == 0)
        return;
    const QString text = platform::ShortCutToText(current);
    registry->UpdateShortCut(this, tag, false, current);
    if (const int at = TRv7ShortcutTabFrme::IndexOfMapName(text); at >= 0)
        Shares::ShortCutMap().removeAt(at);
    tolvLogMsg(QStringLiteral("Keyboard mapping key ") + text + QStringLiteral(" removed for ") + action->GetName(),
               tolvLogInfo);
    ShowCurrentKey();
}

void TRv7CustomKeyBoardFrm::btnSaveClick()
{
    Shares::SaveShortcutKeyboardToFile();
}

void TRv7CustomKeyBoardFrm::btnLoadClick()
{
    // An empty result leaves the display as it is. Otherwise only the current key needs
    // refreshing, since the category and command lists do not depend on the map.
    if (!Shares::LoadShortcutKeyboradFromFile().isEmpty())
        ShowCurrentKey();
}

// The names in kOwn are tried first, ignoring case, and so take precedence over the shared table:
// "KEYQUOTEREQUEST" gives 917. The caller treats -1 as an unknown name.
int TRv7CustomKeyBoardFrm::PresetTag(const QString &name)
{
    static const std::pair<const char *, int> kOwn[] = {
        {"keyAutoFilterByAccount", 809}, {"keyAutoFilterBySymbol", 810}, {"keyQuoteRequest", 917}};
    for (const auto &[own, tag] : kOwn) {
        if (name.compare(QLatin1StringView(own), Qt::CaseInsensitive) == 0)
            return tag;
    }
    return Shares::GetPresetShortCutTagByName(name);
}

void TRv7CustomKeyBoardFrm::HandlePresetShortcutListEvent(const QStringList &lines)
{
    QStringList &map = Shares::ShortCutMap();
    TRv7MainControl *registry = TRv7MainControl::GetInstance();
    // The registry is called once with the emptied map and again after the loop with the filled
    // one, so the loop must stay between the two calls.
    map.clear();
    registry->LoadShortCut(this, &map, true);
    for (const QString &line : lines) {
        // Splits at the first equals sign, so "keyQuoteRequest=F9" becomes the map line "F9=917",
        // and a value that is itself an equals sign survives.
        const qsizetype split = line.indexOf(u'=');
        if (split < 0)
            continue;
        const QString name = line.left(split);
        const QString value = line.mid(split + 1);
        // The first line to use a key wins; later lines with the same key are skipped, so no key
        // is bound twice.
        if (name.isEmpty() || value.isEmpty() || TRv7ShortcutTabFrme::IndexOfMapName(value) >= 0)
            continue;
        const int tag = PresetTag(name);
        // Tags without a listed action are left out, so a style binds only what this editor can
        // show.
        if (tag != -1 && ListedActionOfTag(tag))
            map.append(value + u'=' + QString::number(tag));
    }
    registry->LoadShortCut(this, &map, false);
    ShowCurrentKey();
}
