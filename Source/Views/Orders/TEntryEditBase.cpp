/*
 * A line edit with two step buttons inside its right edge, a frame it paints itself and colours
 * taken from the shared colour manager. Keys, paste, cut, drops and the context menu are filtered
 * here before QLineEdit sees them, while hooks such as HandleKeyDown, IsValidChar and MayType
 * decide what is let through. Event handlers may destroy the field, so code that goes on after
 * calling one checks a QPointer first. Layout places the buttons and has to run again whenever the
 * size, the font or the button width changes.
 */
#include "Source/Views/Orders/TEntryEditBase.h"

#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Views/Rv7EntryColours.h"
#include "jyxComponent/TjyxButton.h"
#include "jyxComponent/TjyxColorManager.h"
#include "jyxComponent/jyxPaint.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int kBorderHeight = 1; // the system's thin border

TjyxButton *MakeButton(QWidget *owner, int arrow)
{
    auto *button = new TjyxButton(owner);
    button->SetArrowCaption(arrow);
    button->SetMouseHoverColorOn(false);
    button->SetDrawFocusRectOn(false);
    // Clicking a step button must not take the focus from the field: leaving
    // would rewrite the text under the user.
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::ArrowCursor);
    button->resize(17, button->height());
    return button;
}

} // namespace

TEntryEditBase::TEntryEditBase(QWidget *parent) : QLineEdit(parent)
{
    // The line edit's own frame is off because paintEvent draws one in m_borderColor.
    setFrame(false);
    m_up = MakeButton(this, 1);
    m_down = MakeButton(this, 2);
    ApplyButtonColours();
    connect(m_up, &QPushButton::clicked, this, [this] { UpClick(this); });
    connect(m_down, &QPushButton::clicked, this, [this] { DownClick(this); });
    setText(QStringLiteral("0"));
    setMinimumHeight(MinimumHeight());
    SetColor(EntryColour(QStringLiteral("coEntryInactiveBground")));
    TjyxColorManager::GetInstance()->Listen(TjyxColorManager::ColorUpdated(), this, &TEntryEditBase::UpdateColor);
    // Called directly so that the field has the manager's present colours from the start, without
    // waiting for a change.
    UpdateColor(TjyxColorUpdate{TjyxColorManager::GetInstance(), nullptr});
    Layout();
}

// Takes back the registration made in the constructor, so that the manager, which outlives the
// field, keeps no callback to it.
TEntryEditBase::~TEntryEditBase()
{
    TjyxColorManager::GetInstance()->RemoveChannelizedCallback(ECID_COLOR_UPDATED, this);
}

// The scheme name is read afresh on each call, so a newly chosen scheme shows at the next change
// of focus.
platform::TColor TEntryEditBase::EntryColour(const QString &key)
{
    return Rv7EntryBackground(
        TUserConfigMgr::GetInstance()->GetStrValue(QStringLiteral("CLIENT APP"), QStringLiteral("color")), key);
}

void TEntryEditBase::UpdateColor(const TjyxColorUpdate &change)
{
    const TjyxColorManager *palette = change.Palette;
    SetFontColor(palette->DataColor);
    SetColor(palette->InputBackColor);
    // The fields are set directly and not through their setters, so one ApplyButtonColours and one
    // update serve all three.
    m_borderColor = palette->BorderColor;
    m_arrowColor = palette->ArrowColor;
    m_buttonColor = palette->EmbeddedBtnBackColor;
    ApplyButtonColours();
    update();
}

void TEntryEditBase::ApplyButtonColours()
{
    for (TjyxButton *button : {m_up, m_down}) {
        button->SetFontColor(m_arrowColor);
        button->SetColor(m_buttonColor);
        // The border takes the button's own colour and so does not show as a line around the
        // arrow.
        button->SetBorderColor(m_buttonColor);
    }
}

void TEntryEditBase::SetBorderColor(TColor color)
{
    if (color == m_borderColor)
        return;
    m_borderColor = color;
    update();
}

void TEntryEditBase::SetButtonColor(TColor color)
{
    if (color == m_buttonColor)
        return;
    m_buttonColor = color;
    ApplyButtonColours();
    update();
}

void TEntryEditBase::SetArrowColor(TColor color)
{
    if (color == m_arrowColor)
        return;
    m_arrowColor = color;
    ApplyButtonColours();
    update();
}

// Base is the role a line edit fills its text area with; Window is kept equal so that both
// backgrounds match.
void TEntryEditBase::SetColor(TColor color)
{
    m_color = color;
    jyx::SetRoleColor(this, QPalette::Base, color);
    jyx::SetRoleColor(this, QPalette::Window, color);
}

void TEntryEditBase::SetFontColor(TColor color)
{
    jyx::SetRoleColor(this, QPalette::Text, color);
}

void TEntryEditBase::SetButtonWidth(int width)
{
    if (width == m_buttonWidth || m_buttonWidth >= this->width() / 2)
        return;
    m_buttonWidth = width;
    // m_buttonWidth keeps the number as given, while Layout works with this one, which is not
    // below zero: -5 is stored as -5 and laid out as 0.
    m_buttonsWide = std::max(0, width);
    Layout();
}

// The field's font height plus a quarter of the smaller of the two font heights, rounded down, and
// six pixels: 16 for the field and 13 for the application give 16 + 3 + 4 + 2 = 25.
int TEntryEditBase::MinimumHeight() const
{
    const int own = fontMetrics().height();
    const int system = QFontMetrics(QApplication::font()).height();
    return own + std::min(system, own) / 4 + 4 * kBorderHeight + 2;
}

void TEntryEditBase::Layout()
{
    const QRect r = rect();
    // Three rows are kept free: top frame, bottom frame and a gap between the buttons. At height
    // 25 each button gets 11 rows, 1 to 11 and 13 to 23; an even height makes the gap two rows.
    // Below height 3 the buttons have no height.
    const int h = std::max(0, (r.height() - 3) / 2);
    const int x = r.width() - m_buttonsWide - 1;
    m_up->setGeometry(x, 1, m_buttonsWide, h);
    m_down->setGeometry(x, r.height() - h - 1, m_buttonsWide, h);
    // The text keeps clear of the frame on the left and of the buttons.
    setTextMargins(3, 0, m_buttonsWide + 2, 0);
}

void TEntryEditBase::Stepped()
{
    // The click handler may destroy the field, and selectAll would then run on a dead object.
    QPointer<TEntryEditBase> self(this);
    OnButtonClick(this);
    if (self)
        selectAll();
}

bool TEntryEditBase::event(QEvent *e)
{
    // Accepting the override makes Qt deliver the key as a normal press to this field instead of
    // firing a shortcut of the window.
    if (e->type() == QEvent::ShortcutOverride && ClaimsKey(static_cast<QKeyEvent *>(e))) {
        e->accept();
        return true;
    }
    return QLineEdit::event(e);
}

void TEntryEditBase::keyPressEvent(QKeyEvent *e)
{
    QPointer<TEntryEditBase> self(this);
    const int key = e->key();
    // Ends a key that QLineEdit is not to see any more. The event is accepted first, and OnKeyDown
    // still reports the key, even one that was refused.
    const auto done = [&] {
        e->accept();
        if (self)
            OnKeyDown(this, key);
    };
    // Settled ahead of the character check below, because these combinations can carry a control
    // character as their text.
    if (e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut)) {
        if (MayType())
            QLineEdit::keyPressEvent(e);
        return done();
    }
    if (HandleKeyDown(e))
        return done();
    // HandleKeyDown may have destroyed the field even when it did not use the key.
    if (!self)
        return;
    // Enter never reaches the text, but the window still sees it (default
    // buttons, hosts that act on it).
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // QLineEdit can emit returnPressed here, and its receiver may close the window that holds
        // the field.
        QLineEdit::keyPressEvent(e);
        if (self)
            OnKeyDown(this, key);
        return;
    }
    if ((key == Qt::Key_Delete || key == Qt::Key_Backspace) && !EditorEnabled)
        return done();
    // One refused character drops the whole key. Keys without text, such as the arrows, pass the
    // loop untouched. Where Backspace carries its character 0x08, IsValidChar has to accept it for
    // the key to work.
    for (const QChar c : e->text()) {
        // Some platforms give Delete its character: it is a key, not typing.
        const bool allowed = c.unicode() == 0x7f ? EditorEnabled : IsValidChar(c);
        if (!allowed)
            return done();
    }
    QLineEdit::keyPressEvent(e);
    if (self)
        OnKeyDown(this, key);
}

void TEntryEditBase::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    if (FocusColorEnabled)
        SetColor(EntryColour(QStringLiteral("coEntryActiveBground")));
    selectAll();
    // A click that gave the focus places the caret after this; select again
    // once it has.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus())
            selectAll();
    });
}

void TEntryEditBase::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    if (FocusColorEnabled)
        SetColor(EntryColour(QStringLiteral("coEntryInactiveBground")));
    // Comes last, after QLineEdit has handled the loss of focus and the inactive colour is set.
    Leave();
}

void TEntryEditBase::resizeEvent(QResizeEvent *e)
{
    QLineEdit::resizeEvent(e);
    const int least = MinimumHeight();
    if (height() < least) {
        // This resize brings a new resizeEvent, which does the layout, hence the return. The new
        // height equals the minimum, so it does not repeat.
        resize(width(), least);
        return;
    }
    Layout();
}

void TEntryEditBase::changeEvent(QEvent *e)
{
    QLineEdit::changeEvent(e);
    if (e->type() == QEvent::FontChange) {
        // The minimum height depends on the font. Layout is called as well, since a field that is
        // already tall enough gets no resizeEvent.
        setMinimumHeight(MinimumHeight());
        Layout();
    }
}

void TEntryEditBase::paintEvent(QPaintEvent *e)
{
    QLineEdit::paintEvent(e);
    QPainter p(this);
    // Drawn after the base class so that the background does not cover it; Layout leaves the
    // outermost pixels free of the buttons, which paint over their parent.
    jyx::FrameRect(p, rect(), jyx::PaintColor(m_borderColor, this));
}

void TEntryEditBase::contextMenuEvent(QContextMenuEvent *e)
{
    QMenu *menu = createStandardContextMenu();
    // popup returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (!MayType()) {
        for (QAction *action : menu->actions()) {
            // Actions are told by object name, as their captions are translated. Copy and Select
            // All stay usable in a field that may not be typed in.
            const QString name = action->objectName();
            if (name == QLatin1String("edit-cut") || name == QLatin1String("edit-paste") ||
                name == QLatin1String("edit-delete") || name == QLatin1String("edit-undo") ||
                name == QLatin1String("edit-redo"))
                action->setEnabled(false);
        }
    }
    menu->popup(e->globalPos());
}

void TEntryEditBase::mouseReleaseEvent(QMouseEvent *e)
{
    // The middle button pastes the selection on some desktops.
    if (e->button() == Qt::MiddleButton && !MayType()) {
        e->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

// A drop would insert text without passing the key checks, so it is turned away under the same
// MayType test as paste.
void TEntryEditBase::dropEvent(QDropEvent *e)
{
    if (!MayType()) {
        e->ignore();
        return;
    }
    QLineEdit::dropEvent(e);
}
