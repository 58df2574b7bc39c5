/*
 * Edits a monitor's alert conditions as a stack of row widgets and gives them back as one
 * condition set. Execute passes in the shown columns and the allowed labels, fills the rows from
 * the monitor's conditions or from a file, and runs the dialog modally. While it is open the rows
 * hold the working state; CollectAlertInfo turns them into m_info, which Apply raises through
 * OnApply and Save writes to a file. Columns and labels have to be set before rows are made,
 * because new rows copy the label text and a file load is filtered by the columns.
 */
#include "Source/Views/Account/TRv7MonitorAlert.h"

#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Views/Account/TMonitorAlertFile.h"
#include "Source/Views/Account/TRV7MMAlertDetailEditorFrm.h"
#include "Source/Views/TFormChild.h"
#include "jyxComponent/TColorCheckBox.h"
#include "jyxComponent/TjyxButton.h"
#include "platform/CommaText.h"
#include "platform/FileNameSeam.h"
#include "tickpanes/RV7Dialogs.h"
#include "ui_TRv7MonitorAlert.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kFileFilter = QStringLiteral("alt(*.alt)|*.alt");
const QString kFileExt = QStringLiteral("alt");

// A plain child widget does not fill its own background unless autoFillBackground is on, so
// without it the Window colour set here would not show.
void Paint(QWidget *w, platform::TColor back, platform::TColor text)
{
    w->setAutoFillBackground(true);
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, platform::ToQColor(back));
    palette.setColor(QPalette::WindowText, platform::ToQColor(text));
    w->setPalette(palette);
}

} // namespace

TRv7MonitorAlert::TRv7MonitorAlert(QWidget *owner) : TFrameRv7Base(owner), ui(std::make_unique<Ui::TRv7MonitorAlert>())
{
    ui->setupUi(this);
    m_newCategoryStyle =
        TUserConfigMgr::GetInstance()->GetBooleanValue(QStringLiteral("CLIENT APP"), QStringLiteral("NewCategoryStyle"));
    connect(ui->btnApply, &QPushButton::clicked, this, [this] { btnApplyClick(); });
    connect(ui->btnClear, &QPushButton::clicked, this, [this] { btnClearClick(); });
    // clicked, unlike toggled, is not raised by setChecked, so ClearEditor can untick the box
    // without running cbAllClick over the rows.
    connect(ui->cbAll, &QCheckBox::clicked, this, [this] { cbAllClick(); });
    connect(ui->btnAddAlertField, &QPushButton::clicked, this, [this] { btnAddAlertFieldClick(); });
    connect(ui->btnDeleteAlertField, &QPushButton::clicked, this, [this] { btnDeleteAlertFieldClick(); });
    connect(ui->BtnSave, &QPushButton::clicked, this, [this] { BtnSaveClick(); });
    connect(ui->BtnLoad, &QPushButton::clicked, this, [this] { BtnLoadClick(); });
    updateColor();
}

TRv7MonitorAlert::~TRv7MonitorAlert() = default;

QString TRv7MonitorAlert::GetTitleCaption() const
{
    return m_newCategoryStyle ? tr("Margin Alert Setting") : tr("Margin Alert Level Setting");
}

int TRv7MonitorAlert::Execute(QWidget *owner, const QList<TMonitorColumn> &columns, const TMonitorAlertLevels &monitor,
                              const QString &fileName, std::function<void(const TMMAlertInfo &)> apply)
{
    auto *dialog = new TRv7MonitorAlert;
    dialog->OnApply.Set(dialog, [apply = std::move(apply)](const TMMAlertInfo &info) {
        if (apply)
            apply(info);
    });
    dialog->SetColumns(columns);
    dialog->SetDefAlertFieldList(MonitorAlertLevels::GetAlertColumnList(columns));
    // Conditions that were applied win over the file even when none are left, so a user who
    // applied an empty set does not get the file's lines back on the next opening.
    if (monitor.SettingsApplied() || monitor.Conditions().Count() > 0)
        dialog->InitialAlertInfo(&monitor.Conditions(), QString());
    else
        dialog->InitialAlertInfo(nullptr, fileName);
    // The window owns the dialog from here on and frees it with itself.
    TFormChild window(owner, false, dialog);
    return window.ShowDefault();
}

QPushButton *TRv7MonitorAlert::Button(const QString &name) const
{
    return findChild<QPushButton *>(name);
}

QCheckBox *TRv7MonitorAlert::AllBox() const
{
    return ui->cbAll;
}

// The column filter handed to TMonitorAlertFile for both loading and saving.
bool TRv7MonitorAlert::Shown(int fieldId) const
{
    return std::any_of(m_columns.cbegin(), m_columns.cend(),
                       [fieldId](const TMonitorColumn &c) { return c.Attr == fieldId; });
}

// Keeps the labels in two forms: the text goes into new rows, and the split list gives the highest
// number of rows. An empty text gives an empty list, and then btnAddAlertFieldClick refuses even
// the first row.
void TRv7MonitorAlert::SetDefAlertFieldList(const QString &labels)
{
    m_labelText = labels;
    m_labels = labels.isEmpty() ? QStringList() : platform::FromCommaText(labels);
}

// A set with no conditions still goes through BuildRows and so empties the dialog. Null with no
// file name leaves the rows as they are.
void TRv7MonitorAlert::InitialAlertInfo(const TMMAlertInfo *info, const QString &fileName)
{
    updateColor();
    if (!info) {
        if (!fileName.isEmpty())
            LoadFromFile(fileName);
        return;
    }
    BuildRows(*info);
}

// Replaces the rows rather than adding to them, and asks for the new size once at the end instead
// of once per row.
void TRv7MonitorAlert::BuildRows(const TMMAlertInfo &info)
{
    ClearAlertInfo();
    for (int i = 0; i < info.Count(); ++i)
        AddNewAlertFieldEditor()->SetAlertDetailInfo(*info.At(i));
    ResizeToRows();
}

// The parent must have a QVBoxLayout that ends in a spacer, because the cast below is unchecked
// and the insert position counts on that last item. The row is not entered in m_rows here;
// AddNewAlertFieldEditor does that.
TRV7MMAlertDetailEditorFrm *TRv7MonitorAlert::CreateAlertDetailEditor(QWidget *parent)
{
    auto *row = new TRV7MMAlertDetailEditorFrm(parent);
    row->setFont(parent->font());
    row->SetAlertField(m_labelText);
    row->SetChecked(ui->cbAll->isChecked());
    row->OnFieldExit.Set(this, &TRv7MonitorAlert::HandleAlertFieldExit);
    row->updateColor();
    // Stacked top-down, each under the one before (the spacer stays last).
    auto *layout = static_cast<QVBoxLayout *>(parent->layout());
    // With two rows and the spacer the count is 3, so the new row goes in at index 2, after the
    // second row and before the spacer.
    layout->insertWidget(layout->count() - 1, row);
    row->show();
    return row;
}

TRV7MMAlertDetailEditorFrm *TRv7MonitorAlert::AddNewAlertFieldEditor()
{
    TRV7MMAlertDetailEditorFrm *row = CreateAlertDetailEditor(ui->pnlAlertDetailInfo);
    m_rows.push_back(row);
    return row;
}

// Deleting a child widget also takes it out of its parent and layout, but the pointers in m_rows
// would dangle, so the list is emptied straight after.
void TRv7MonitorAlert::ClearAlertInfo()
{
    for (TRV7MMAlertDetailEditorFrm *row : m_rows)
        delete row;
    m_rows.clear();
}

// Blanks the rows but keeps them, so the dialog keeps its height, unlike ClearAlertInfo.
void TRv7MonitorAlert::ClearEditor()
{
    ui->cbAll->setChecked(false);
    for (TRV7MMAlertDetailEditorFrm *row : m_rows)
        row->ClearRow();
}

// Leaves room for one row even when there is none: zero rows and one row both give RowHeight plus
// 140, three rows give three times RowHeight plus 140. m_size is kept because GetDefaultSize
// answers it when the window opens.
void TRv7MonitorAlert::ResizeToRows()
{
    const int rows = std::max(1, int(m_rows.size()));
    const int height = std::max(rows * TRV7MMAlertDetailEditorFrm::RowHeight, TRV7MMAlertDetailEditorFrm::RowHeight) +
                       ChromeHeight;
    m_size = QRect(0, 0, DialogWidth, height);
    OnSizeRequest(this, m_size);
}

// The loop runs on after a match, so of two columns with the same label the later one wins. The
// comparison is exact, including case.
int TRv7MonitorAlert::GetAttrViaResource(const QString &label) const
{
    int attr = -1;
    for (const TMonitorColumn &column : m_columns)
        if (column.Label == label)
            attr = column.Attr;
    return attr;
}

// Rebuilds m_info from scratch. Rows with a blank label, a label already taken by a row above, or
// a label that no shown column has are left out without a message.
void TRv7MonitorAlert::CollectAlertInfo()
{
    m_info.ClearAlertFieldInfoList();
    QStringList seen;
    for (const TRV7MMAlertDetailEditorFrm *row : m_rows) {
        const QString label = row->GetAlertField().trimmed();
        if (label.isEmpty() || seen.contains(label))
            continue;
        const int attr = GetAttrViaResource(label);
        if (attr < 0)
            continue;
        seen << label;
        auto record = std::make_unique<TMMAlertDetailRecord>();
        record->AlertFieldID = attr;
        record->AlertField = label;
        record->AlertFieldEnable = row->GetIsChecked();
        record->AlertSide = row->GetAlertSide();
        record->FirstLvlEnable = row->GetFirstLvlEnabled();
        record->SecondLvlEnable = row->GetSndLvlEnabled();
        record->ThirdLvlEnable = row->GetThirdLvlEnabled();
        // A level that is switched off is stored as 0.0, so a number still standing in its field
        // does not reach the conditions.
        record->FirstLvlValue = record->FirstLvlEnable ? row->GetFirstLvlValue() : 0.0;
        record->SecondLvlValue = record->SecondLvlEnable ? row->GetSndLvlValue() : 0.0;
        record->ThirdLvlValue = record->ThirdLvlEnable ? row->GetThirdLvlValue() : 0.0;
        m_info.Add(std::move(record));
    }
}

// Keeps each column to one row: the row just left loses its label when another row has the same
// trimmed one, and the focus goes back to it for a new choice.
void TRv7MonitorAlert::HandleAlertFieldExit(TRV7MMAlertDetailEditorFrm *row)
{
    const QString label = row->GetAlertField().trimmed();
    if (label.isEmpty())
        return;
    for (const TRV7MMAlertDetailEditorFrm *other : m_rows) {
        if (other == row || other->GetAlertField().trimmed() != label)
            continue;
        RV7MessageDlg(tr("Alert Field is existing"), TMsgDlgType::Warning, platform::mbOK, 0);
        row->ClearAlertField();
        row->cbbAlertField()->setFocus();
        return;
    }
}

void TRv7MonitorAlert::LoadFromFile(const QString &fileName)
{
    if (!QFileInfo::exists(fileName))
        return;
    // The file is read into a local set first, so one without usable lines leaves the present rows
    // untouched.
    TMMAlertInfo loaded;
    TMonitorAlertFile::Load(TMonitorAlertFile::Read(fileName), [this](int id) { return Shown(id); }, loaded);
    if (loaded.Count() == 0)
        return;
    BuildRows(loaded);
}

// The conditions are handed over before the modal result is set. Without a TFormChild as parent
// they are still raised, but nothing closes.
void TRv7MonitorAlert::btnApplyClick()
{
    CollectAlertInfo();
    OnApply(m_info);
    if (auto *host = qobject_cast<TFormChild *>(parentWidget()))
        host->SetModalResult(platform::mrOk);
}

void TRv7MonitorAlert::btnClearClick()
{
    ClearEditor();
}

void TRv7MonitorAlert::cbAllClick()
{
    const bool checked = ui->cbAll->isChecked();
    for (TRV7MMAlertDetailEditorFrm *row : m_rows)
        row->SetChecked(checked);
}

// One row per label is the limit, since a label may be used once: with four labels the fifth row
// is refused.
void TRv7MonitorAlert::btnAddAlertFieldClick()
{
    if (int(m_rows.size()) >= m_labels.size()) {
        RV7MessageDlg(tr("Achieve to the max %s count for alert filed!").replace(QStringLiteral("%s"),
                                                                                 QString::number(m_labels.size())),
                      TMsgDlgType::Information, platform::mbOK, 0);
        return;
    }
    AddNewAlertFieldEditor();
    ResizeToRows();
}

// The mark that picks a row for deletion is the same one CollectAlertInfo stores as
// AlertFieldEnable. The remaining rows are gathered in a new list, which keeps their order and
// avoids erasing from m_rows during the loop.
void TRv7MonitorAlert::btnDeleteAlertFieldClick()
{
    std::vector<TRV7MMAlertDetailEditorFrm *> kept;
    for (TRV7MMAlertDetailEditorFrm *row : m_rows) {
        if (row->GetIsChecked())
            delete row;
        else
            kept.push_back(row);
    }
    m_rows = std::move(kept);
    ResizeToRows();
}

// Saves what the rows show now, applied or not, and refuses an empty set before asking for a file
// name. Cancelling the file dialog ends quietly.
void TRv7MonitorAlert::BtnSaveClick()
{
    CollectAlertInfo();
    if (m_info.Count() == 0) {
        RV7MessageDlg(tr("Alert condition is null"), TMsgDlgType::Warning, platform::mbOK, 0);
        return;
    }
    platform::FileNameRequest request;
    request.save = true;
    request.defaultExt = kFileExt;
    request.filter = kFileFilter;
    request.overwritePrompt = true;
    request.parent = this;
    if (!platform::ShowFileNameRequest(request))
        return;
    if (!TMonitorAlertFile::Save(request.fileName, m_info, [this](int id) { return Shown(id); }))
        RV7MessageDlg(tr("The alert file could not be saved."), TMsgDlgType::Error, platform::mbOK, 0);
}

void TRv7MonitorAlert::BtnLoadClick()
{
    platform::FileNameRequest request;
    request.defaultExt = kFileExt;
    request.filter = kFileFilter;
    request.fileMustExist = true;
    request.parent = this;
    if (platform::ShowFileNameRequest(request))
        LoadFromFile(request.fileName);
}

// Runs in the constructor, again when the conditions are set, and may run at any later time. The
// scheme name is itself the configuration section that holds the colours. Rows are recoloured
// last; rows made afterwards colour themselves in CreateAlertDetailEditor.
void TRv7MonitorAlert::updateColor()
{
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const QString scheme = config->GetStrValue(QStringLiteral("Preference"), QStringLiteral("Color"));
    const auto colour = [&](const char *key) { return config->GetColorValue(scheme, QString::fromLatin1(key)); };
    const platform::TColor back = colour("BackColor");
    const platform::TColor label = colour("LabelFontColor");
    for (QWidget *panel : {ui->pnlAlertExtraInfo, ui->pnlAlertInfoHeader, ui->pnlAlertDetailInfo, ui->pnlAlertInfoBtn})
        Paint(panel, back, label);
    Paint(this, back, label);
    const MonitorAlertLevels::TLevelColours levels = MonitorAlertLevels::ReadLevelColours(*config);
    const platform::TColor title = colour("TitleFontColor");
    Paint(ui->pnlFirstLevel, levels[0], title);
    Paint(ui->pnlSecondLevel, levels[1], title);
    Paint(ui->pnlThirdLevel, levels[2], title);
    ui->cbAll->SetColor(back);
    ui->cbAll->SetFontColor(label);
    ui->cbAll->SetBorderColor(colour("coBorderColor"));
    ui->cbAll->SetBoxBackColor(colour("coCheckBackColor"));
    ui->cbAll->SetTickColor(colour("coCheckTickColor"));
    const platform::TColor buttonBack = colour("ButtonBackColor");
    const platform::TColor buttonFont = colour("ButtonFontColor");
    for (TjyxButton *button : {ui->btnApply, ui->btnClear, ui->btnAddAlertField, ui->btnDeleteAlertField, ui->BtnSave,
                               ui->BtnLoad}) {
        button->SetColor(buttonBack);
        button->SetFontColor(buttonFont);
    }
    for (TRV7MMAlertDetailEditorFrm *row : m_rows)
        row->updateColor();
}
