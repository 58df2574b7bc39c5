/*
 * Edits one alert row and checks its thresholds as the user leaves them. An event filter turns a
 * lost focus into a queued call of HandleLvlExit or HandleAlertFieldExit, while a side picked by
 * the user goes straight to HandleAlertSideChanged. The order itself is judged in one place,
 * CompareLvlValid, and m_telling keeps the focus changes caused by a message box from starting
 * another check. An empty edit means that the threshold is not set, so the code tests the text and
 * not the value.
 */
#include "Source/Views/Account/TRV7MMAlertDetailEditorFrm.h"

#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Views/Orders/TPriceEntryEdit.h"
#include "jyxComponent/TColorCheckBox.h"
#include "jyxComponent/TColorCombobox.h"
#include "platform/CommaText.h"
#include "tickpanes/RV7Dialogs.h"
#include "ui_TRV7MMAlertDetailEditorFrm.h"

#include <QEvent>
#include <QTimer>

#include <array>

namespace {

constexpr double kThresholdBound = 1e15;

} // namespace

TRV7MMAlertDetailEditorFrm::TRV7MMAlertDetailEditorFrm(QWidget *owner)
    : QWidget(owner), ui(std::make_unique<Ui::TRV7MMAlertDetailEditorFrm>())
{
    ui->setupUi(this);
    // No column and no side is selected at first, so a threshold left before a side is chosen
    // brings up the warning.
    ui->cbbAlertField->setCurrentIndex(-1);
    ui->cbbAlertSide->setCurrentIndex(-1);
    for (int level = 0; level < 3; ++level) {
        TPriceEntryEdit *edit = LevelEdit(level);
        edit->Negative = true;
        // An empty edit must stay empty: a filled-in 0 would count as an entered threshold.
        edit->AutoFillNullToZero = false;
        // Thresholds are money of whole members, beyond a price's bounds.
        edit->MinValue = -kThresholdBound;
        edit->MaxValue = kThresholdBound;
        edit->clear();
        edit->installEventFilter(this);
    }
    ui->cbbAlertField->installEventFilter(this);
    // The activated signal comes from the user's choice only; the setCurrentIndex calls in
    // SetAlertDetailInfo and ClearRow therefore never empty thresholds through this handler.
    connect(ui->cbbAlertSide, &QComboBox::activated, this, [this](int) { HandleAlertSideChanged(); });
}

// Defined here because the unique_ptr needs the complete Ui type to delete it, and the header only
// declares that type.
TRV7MMAlertDetailEditorFrm::~TRV7MMAlertDetailEditorFrm() = default;

QCheckBox *TRV7MMAlertDetailEditorFrm::chkAlertField() const { return ui->chkAlertField; }
QComboBox *TRV7MMAlertDetailEditorFrm::cbbAlertField() const { return ui->cbbAlertField; }
QComboBox *TRV7MMAlertDetailEditorFrm::cbbAlertSide() const { return ui->cbbAlertSide; }

// Any level other than 0 or 1 gives the third edit, so callers must keep to 0 to 2.
TPriceEntryEdit *TRV7MMAlertDetailEditorFrm::LevelEdit(int level) const
{
    switch (level) {
    case 0: return ui->cbbAlertFirstLvl;
    case 1: return ui->cbbAlertSndLvl;
    default: return ui->cbbAlertThirdLvl;
    }
}

bool TRV7MMAlertDetailEditorFrm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && !m_telling) {
        // Checked once the edit has let go of the focus (and tidied its
        // text), from the event loop rather than inside the focus change.
        if (watched == ui->cbbAlertField) {
            // With the row as context the queued call is dropped when the row is deleted first.
            QTimer::singleShot(0, this, [this] { HandleAlertFieldExit(); });
        } else {
            for (int level = 0; level < 3; ++level)
                if (watched == LevelEdit(level))
                    QTimer::singleShot(0, this, [this, level] { HandleLvlExit(level); });
        }
    }
    // The event is only observed, never swallowed, so the edits still do their own focus handling.
    return QWidget::eventFilter(watched, event);
}

void TRV7MMAlertDetailEditorFrm::SetAlertField(const QString &labels)
{
    // Adding items to an empty combo box selects the first one, so the earlier index, -1 for no
    // choice, is put back. New labels are appended to those already there.
    const int kept = ui->cbbAlertField->currentIndex();
    if (!labels.isEmpty())
        ui->cbbAlertField->addItems(platform::FromCommaText(labels));
    ui->cbbAlertField->setCurrentIndex(kept);
}

// Loads the values without checking their order. A level that is not enabled is emptied whatever
// its value: 500 enabled, 200 disabled and 100 enabled show as 500, empty, 100.
void TRV7MMAlertDetailEditorFrm::SetAlertDetailInfo(const TMMAlertDetailRecord &record)
{
    ui->cbbAlertField->setCurrentIndex(ui->cbbAlertField->findText(record.AlertField, Qt::MatchExactly));
    ui->cbbAlertSide->setCurrentIndex(record.AlertSide == 0 || record.AlertSide == 1 ? record.AlertSide : -1);
    const std::array<std::pair<bool, double>, 3> levels{{{record.FirstLvlEnable, record.FirstLvlValue},
                                                         {record.SecondLvlEnable, record.SecondLvlValue},
                                                         {record.ThirdLvlEnable, record.ThirdLvlValue}}};
    for (int level = 0; level < 3; ++level) {
        if (levels[size_t(level)].first)
            LevelEdit(level)->SetValue(levels[size_t(level)].second);
        else
            LevelEdit(level)->clear();
    }
}

QString TRV7MMAlertDetailEditorFrm::GetAlertField() const
{
    return ui->cbbAlertField->currentIndex() < 0 ? QString() : ui->cbbAlertField->currentText();
}

int TRV7MMAlertDetailEditorFrm::GetAlertSide() const
{
    const int index = ui->cbbAlertSide->currentIndex();
    return index == 0 || index == 1 ? index : -1;
}

bool TRV7MMAlertDetailEditorFrm::GetIsChecked() const { return ui->chkAlertField->isChecked(); }
void TRV7MMAlertDetailEditorFrm::SetChecked(bool checked) { ui->chkAlertField->setChecked(checked); }
// Blanks alone count as not entered, while a typed 0 is a threshold like any other.
bool TRV7MMAlertDetailEditorFrm::GetFirstLvlEnabled() const { return !ui->cbbAlertFirstLvl->text().trimmed().isEmpty(); }
bool TRV7MMAlertDetailEditorFrm::GetSndLvlEnabled() const { return !ui->cbbAlertSndLvl->text().trimmed().isEmpty(); }
bool TRV7MMAlertDetailEditorFrm::GetThirdLvlEnabled() const { return !ui->cbbAlertThirdLvl->text().trimmed().isEmpty(); }
double TRV7MMAlertDetailEditorFrm::GetFirstLvlValue() const { return ui->cbbAlertFirstLvl->GetValue(); }
double TRV7MMAlertDetailEditorFrm::GetSndLvlValue() const { return ui->cbbAlertSndLvl->GetValue(); }
double TRV7MMAlertDetailEditorFrm::GetThirdLvlValue() const { return ui->cbbAlertThirdLvl->GetValue(); }

// Gathers the entered thresholds without gaps and compares neighbours, so 500, empty, 100 is
// tested as 500 > 100 and is valid for side 0. Equal values fail on either side, and none or one
// entered passes. Without a side the answer is false.
bool TRV7MMAlertDetailEditorFrm::CompareLvlValid(int side) const
{
    if (side != 0 && side != 1)
        return false;
    // Each entered threshold against the next entered one.
    std::array<double, 3> entered{};
    int count = 0;
    for (int level = 0; level < 3; ++level)
        if (!LevelEdit(level)->text().trimmed().isEmpty())
            entered[size_t(count++)] = LevelEdit(level)->GetValue();
    for (int i = 0; i + 1 < count; ++i) {
        const double a = entered[size_t(i)];
        const double b = entered[size_t(i + 1)];
        if (side == 0 ? !(a > b) : !(a < b))
            return false;
    }
    return true;
}

bool TRV7MMAlertDetailEditorFrm::IsValidAlertSide() const
{
    return GetAlertSide() >= 0;
}

// Without a side the value stays and only the warning appears; a value out of order is emptied and
// gets the focus back.
void TRV7MMAlertDetailEditorFrm::HandleLvlExit(int level)
{
    // Checked again here, since a call queued before the box opened may run while it is open.
    if (m_telling)
        return;
    TPriceEntryEdit *edit = LevelEdit(level);
    m_telling = true;
    if (!IsValidAlertSide()) {
        RV7MessageDlg(tr("Please choose alert below or above first!"), TMsgDlgType::Warning, platform::mbOK, 0);
    } else if (!CompareLvlValid(GetAlertSide())) {
        RV7MessageDlg(tr("Value is not allow!"), TMsgDlgType::Warning, platform::mbOK, 0);
        edit->clear();
        edit->setFocus();
    }
    // Released only after setFocus: the field that loses the focus to this edit would otherwise
    // queue a check of its own.
    m_telling = false;
}

// Thresholds 300, 200, 100 suit side 0; a switch to side 1 fails at 300 < 200, so all three are
// emptied and entry starts again at the first.
void TRV7MMAlertDetailEditorFrm::HandleAlertSideChanged()
{
    if (CompareLvlValid(GetAlertSide()))
        return;
    for (int level = 0; level < 3; ++level)
        LevelEdit(level)->clear();
    ui->cbbAlertFirstLvl->setFocus();
}

void TRV7MMAlertDetailEditorFrm::HandleAlertFieldExit()
{
    if (m_telling)
        return;
    m_telling = true;
    // Handlers may open a box, which m_telling covers. They must not delete the row directly, as
    // the flag is written after they return.
    OnFieldExit(this);
    m_telling = false;
}

void TRV7MMAlertDetailEditorFrm::ClearAlertField()
{
    ui->cbbAlertField->setCurrentIndex(-1);
}

void TRV7MMAlertDetailEditorFrm::ClearRow()
{
    ui->chkAlertField->setChecked(false);
    ui->cbbAlertField->setCurrentIndex(-1);
    // Unlike a new row, a cleared one has side 0 selected, so thresholds can be typed at once.
    ui->cbbAlertSide->setCurrentIndex(0);
    for (int level = 0; level < 3; ++level)
        LevelEdit(level)->clear();
}

void TRV7MMAlertDetailEditorFrm::updateColor()
{
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const QString scheme = config->GetStrValue(QStringLiteral("Preference"), QStringLiteral("Color"));
    // Looks a key up under the scheme named by the "Color" preference.
    const auto colour = [&](const char *key) { return config->GetColorValue(scheme, QString::fromLatin1(key)); };
    const platform::TColor back = colour("BackColor");
    const platform::TColor data = colour("DataColor");
    const platform::TColor input = colour("NormalInputBackColor");
    // A scheme without entry colours must not paint the thresholds black.
    const platform::TColor inactive = TEntryEditBase::EntryColour(QStringLiteral("coEntryInactiveBground"));
    const platform::TColor border = colour("coBorderColor");
    const platform::TColor arrow = colour("coArrowColor");

    // A child widget does not fill its background by default, so the window colour set below would
    // not show.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, platform::ToQColor(back));
    setPalette(palette);

    for (TColorCombobox *box : {ui->cbbAlertField, ui->cbbAlertSide}) {
        box->SetColor(input);
        box->SetFontColor(data);
        box->SetBorderColor(border);
        box->SetArrowColor(arrow);
    }
    for (int level = 0; level < 3; ++level) {
        TPriceEntryEdit *edit = LevelEdit(level);
        edit->SetColor(inactive);
        edit->SetFontColor(data);
        edit->SetBorderColor(border);
        edit->SetArrowColor(arrow);
    }
    ui->chkAlertField->SetColor(back);
    ui->chkAlertField->SetBorderColor(border);
    ui->chkAlertField->SetBoxBackColor(colour("coCheckBackColor"));
    ui->chkAlertField->SetTickColor(colour("coCheckTickColor"));
}
