/*
 * Captures a key press as shortcut text in the edit and, on a button click, turns that text back
 * into a shortcut for the page frame to judge. Presses run from eventFilter through edt1KeyDown to
 * CaptureShortCut, which may refuse them. Nothing is bound until Assign has passed the duplicate
 * and single-key events and fires OnAssignShortCut. The row keeps no copy of the bound key but
 * asks TRv7MainControl by tag each time, so the edit may differ from it until the next refresh.
 */
#include "Source/Views/User/TRv7Shortcutfrme.h"

#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Text/Rv7ResourceLabel.h"
#include "Source/Views/TRv7Action.h"
#include "Source/Views/TRv7MainControl.h"
#include "Source/Views/User/Rv7ShortcutShares.h"
#include "tickpanes/RV7Dialogs.h"
#include "ui_TRv7Shortcutfrme.h"

#include <QKeyEvent>

namespace {

constexpr platform::TShortCut kModifiers = platform::scShift | platform::scCtrl | platform::scAlt;
constexpr platform::TShortCut kKeypadMultiply = 0x6A;

// Keys that type a character of an order field (digits, the keypad's
// digits and signs, punctuation): alone or with Shift they stay the field's.
bool TypesIntoFields(int key)
{
    if ((key >= '0' && key <= '9') || (key >= 0x60 && key <= 0x69))
        return true;
    // The keypad's multiply, plus and minus are left out on purpose of this list: CaptureShortCut
    // treats multiply by style, and the page's single-key rules decide on all three.
    switch (key) {
    case 0x6C: // keypad separator
    case 0x6E: // keypad decimal point
    case 0x6F: // keypad divide
    case 0xBA: // ;
    case 0xBB: // =
    case 0xBC: // ,
    case 0xBD: // -
    case 0xBE: // .
    case 0xBF: // /
    case 0xC0: // `
    case 0xDB: // [
    case 0xDC: // backslash
    case 0xDD: // ]
    case 0xDE: // '
        return true;
    default:
        return false;
    }
}

} // namespace

TRv7Shortcutfrme::TRv7Shortcutfrme(QWidget *owner) : QWidget(owner), ui(std::make_unique<Ui::TRv7Shortcutfrme>())
{
    ui->setupUi(this);
    // Fixes the height the form gives; the page frame multiplies it by the row count to decide on
    // a second column.
    setFixedHeight(height());
    ui->lbl1->adjustSize();
    ui->edt1->installEventFilter(this);
    connect(ui->btnAssign, &QPushButton::clicked, this, [this] { btnAssignClick(); });
    connect(ui->btnRemove, &QPushButton::clicked, this, [this] { btnRemoveClick(); });
}

TRv7Shortcutfrme::~TRv7Shortcutfrme() = default;

QLabel *TRv7Shortcutfrme::lbl1() const { return ui->lbl1; }
QLineEdit *TRv7Shortcutfrme::edt1() const { return ui->edt1; }
QPushButton *TRv7Shortcutfrme::btnAssign() const { return ui->btnAssign; }
QPushButton *TRv7Shortcutfrme::btnRemove() const { return ui->btnRemove; }

void TRv7Shortcutfrme::SetCustomAction(TRv7Action *action)
{
    // The pointer is guarded and turns null when the action is destroyed, after which GetTag gives
    // -1.
    m_action = action;
    RefreshEditText();
}

int TRv7Shortcutfrme::GetTag() const
{
    return m_action ? m_action->GetTag() : -1;
}

platform::TShortCut TRv7Shortcutfrme::GetShortCut() const
{
    return TRv7MainControl::GetInstance()->GetShortCut(QString::number(GetTag()));
}

QString TRv7Shortcutfrme::GetShortCutText() const
{
    return platform::ShortCutToText(GetShortCut());
}

void TRv7Shortcutfrme::RefreshEditText()
{
    ui->edt1->setText(GetShortCutText());
}

bool TRv7Shortcutfrme::IsSingleKeyStyle()
{
    // Read from the configuration at each call, so a changed preference applies from the next key
    // press.
    return TUserConfigMgr::GetInstance()
               ->GetStrValue(QStringLiteral("Preference"), QStringLiteral("KeyBoard"))
               .compare(u"Single_Key_ShortCut", Qt::CaseInsensitive) == 0;
}

platform::TShortCut TRv7Shortcutfrme::CaptureShortCut(platform::TShortCut pressed, bool singleKeyStyle)
{
    const int key = pressed & 0xFF;
    // Shift, Ctrl and Alt alone.
    if (key == 0 || key == 0x10 || key == 0x11 || key == 0x12)
        return 0;
    // Shift alone still counts as plain: 5 and Shift+5 are refused, while Ctrl+5 is taken.
    const bool plain = (pressed & (platform::scCtrl | platform::scAlt)) == 0;
    if (plain && TypesIntoFields(key))
        return 0;
    if (plain && key == kKeypadMultiply && !singleKeyStyle)
        return 0;
    // A bare letter gets through here in either style; it is the page's single-key check on Assign
    // that may turn it down.
    return pressed;
}

bool TRv7Shortcutfrme::edt1KeyDown(int qtKey, Qt::KeyboardModifiers modifiers)
{
    if (qtKey == Qt::Key_Escape)
        return false;
    // Empties the text only. The key stays bound, and both buttons ignore an empty edit.
    if (qtKey == Qt::Key_Backspace) {
        ui->edt1->clear();
        return true;
    }
    if (qtKey == Qt::Key_Shift || qtKey == Qt::Key_Control || qtKey == Qt::Key_Alt || qtKey == Qt::Key_Meta ||
        qtKey == Qt::Key_AltGr)
        return true;
    const platform::TShortCut pressed =
        platform::KeyCombinationToShortCut(QKeyCombination(modifiers, Qt::Key(qtKey)));
    const platform::TShortCut captured = CaptureShortCut(pressed, IsSingleKeyStyle());
    // A refused key is still reported as handled, so it cannot type its character into the edit,
    // and the text stays as it was.
    if (captured == 0)
        return true;
    ui->edt1->setText(platform::ShortCutToText(captured));
    m_keyCaptured = true;
    ui->edt1->end(false);
    return true;
}

bool TRv7Shortcutfrme::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != ui->edt1)
        return QWidget::eventFilter(watched, event);
    return Rv7ShortcutShares::FilterKeyCapture(
        event, [this](int key, Qt::KeyboardModifiers modifiers) { return edt1KeyDown(key, modifiers); });
}

// Puts the bound key back after a refused assignment and selects it, ready for another try.
void TRv7Shortcutfrme::ResetEdit()
{
    RefreshEditText();
    ui->edt1->setFocus();
    ui->edt1->selectAll();
}

void TRv7Shortcutfrme::btnAssignClick()
{
    const QString text = ui->edt1->text().trimmed();
    if (text.isEmpty())
        return;
    const platform::TShortCut shortCut = platform::TextToShortCut(text);
    // The key is already this row's, so there is nothing to assign and no question to ask about a
    // conflict with itself.
    if (shortCut == GetShortCut())
        return;
    bool cancelled = false;
    bool conflict = false;
    QString message;
    // The text is built anew from the parsed shortcut, so that it has the spelling the map's lines
    // are written with.
    OnValidateDuplicateKey(platform::ShortCutToText(shortCut), conflict, message);
    // Only Yes goes on; No is the default button, so a hasty Enter keeps the existing binding.
    if (conflict && !message.isEmpty() &&
        RV7MessageDlg(message, TMsgDlgType::Warning, platform::mbYes | platform::mbNo, 0, platform::mbNo) !=
            platform::mrYes) {
        ResetEdit();
        cancelled = true;
    }
    bool allowed = true;
    OnValidSingleKey(m_action.data(), shortCut, allowed);
    if (!allowed) {
        ResetEdit();
        cancelled = true;
    }
    if (cancelled)
        return;
    bool done = false;
    // The result is not needed here, because the page frame's handler refreshes the rows of the
    // page shown.
    OnAssignShortCut(this, shortCut, done);
}

void TRv7Shortcutfrme::btnRemoveClick()
{
    const QString text = ui->edt1->text().trimmed();
    if (text.isEmpty())
        return;
    const platform::TShortCut shortCut = platform::TextToShortCut(text);
    // Removes only the key that is really bound, not one just captured. The test for 0 keeps a row
    // without a key from matching text that gives no shortcut.
    if (shortCut != 0 && shortCut == GetShortCut()) {
        bool done = false;
        OnRemoveShortCut(this, shortCut, done);
        if (done)
            ui->edt1->clear();
        return;
    }
    RV7MessageDlg(Rv7ResourceLabel::ErrorShortcutKeyCannotRemove.Fetch(), TMsgDlgType::Error, platform::mbOK, 0);
}
