/*
 * Draws a window's caption strip and handles its mouse input: title text, standard buttons, the
 * buttons a view adds, and a hint label. Everything works on m_buttons, whose order is the order
 * from the right edge; LayoutButtons turns it into positions, which painting and hit testing
 * share. A press stores a button's index, moves recolour it through UpdateStatus, and a release on
 * the same button clicks it. A press elsewhere on the caption may start a drag, reported to
 * OnCaptionMouse as phase 0 (press), 1 (move) and 2 (release). Handlers may destroy the strip, so
 * code after such calls checks a guarded pointer first.
 */
#include "Source/Views/TTolvCustom.h"

#include "Source/Core/Text/Rv7ResourceLabel.h"
#include "Source/Views/TFormChild.h"
#include "Source/Views/TFrameRv7Base.h"
#include "Source/Views/TRv7Desktop.h"
#include "Source/Views/TTolvImageList.h"

#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QWindow>

namespace {

constexpr int kButtonSize = 13;
// Left of the caption text and right of the last button.
constexpr int kMargin = 2;
constexpr int kTextIndent = 4;

// The border icons of the window drawn for: its view's when it hosts one.
TFrameRv7Base::TBorderIcons BorderIconsOf(const QWidget *form)
{
    if (const auto *child = qobject_cast<const TFormChild *>(form); child && child->View())
        return child->View()->GetBorderIcons();
    return TFrameRv7Base::biSystemMenu;
}

} // namespace

TTolvCustom::TTolvCustom(QWidget *form, QLabel *hintWindow, bool isDialog, QWidget *parent)
    : QWidget(parent)
    , m_form(form)
    , m_hintWindow(hintWindow)
    , m_isDialog(isDialog)
{
    setObjectName(QStringLiteral("TolvCustom"));
    // Without tracking, moves arrive only while a button is held, and neither hot images nor hints
    // would appear.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_captionFont = font();
    m_captionFont.setBold(true);

    m_hintTimer.setSingleShot(false);
    // The style's wake-up delay is used here as the time a hint stays visible. The minimum of 1
    // matters because a zero interval would fire as soon as the event loop runs and hide the hint
    // at once.
    m_hintTimer.setInterval(qMax(1, style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay)));
    connect(&m_hintTimer, &QTimer::timeout, this, &TTolvCustom::HintTimerTick);

    // No system menu, no close. A multiple-document child keeps the system
    // caption, whose own close serves; a dialog has no system caption here,
    // so its close is the chrome's whatever the docking mode.
    const bool systemMenu = (BorderIconsOf(form) & TFrameRv7Base::biSystemMenu) != 0;
    m_closeVisible = systemMenu;
    if (!TRv7Desktop::GetInstance()->DockingMode() && !isDialog)
        m_closeVisible = false;
    m_learningVisible = true;

    m_closeButton = MakeStandardButton(CloseButtonID, "Close", m_closeVisible);
    m_closeButton->HintText = Rv7ResourceLabel::Close;
    m_closeButton->OnClick = [this](TTolvButton &) { CustomClose(); };
    m_learningButton = MakeStandardButton(LearningButtonID, "Learning", m_learningVisible);
    m_learningButton->HintText = Rv7ResourceLabel::Learning;
    m_learningButton->OnClick = [this](TTolvButton &) { CustomLearning(); };
    m_autoHideButton = MakeStandardButton(AutoHideButtonID, "AutoHide", false);
    m_autoHideButton->HintText = Rv7ResourceLabel::AutoHide;
    m_autoHideButton->OnClick = [this](TTolvButton &) { OnAutoHide(this); };
    // This order puts close at the far right, then auto-hide, then learning; buttons added later
    // go further left.
    m_buttons.append(m_closeButton.get());
    m_buttons.append(m_autoHideButton.get());
    m_buttons.append(m_learningButton.get());
}

// The view's buttons stay with their view; only the chrome's own go.
TTolvCustom::~TTolvCustom()
{
    // The hint label was passed in from outside and can outlive the strip; once the timer is gone,
    // nothing here would hide it.
    HideHint();
}

// The standard buttons keep DynamicImage false, so they are drawn straight from ImageList.
// HintText is set by the caller afterwards, and Hint is filled at the next UpdateImage, on drawing
// or hovering.
std::unique_ptr<TTolvButton> TTolvCustom::MakeStandardButton(int id, const char *imageList, bool visible)
{
    auto button = std::make_unique<TTolvButton>();
    button->ButtonID = id;
    button->Width = kButtonSize;
    button->Height = kButtonSize;
    button->ImageList = TTolvBtnFactory::GetInstanse()->ImageList(QLatin1String(imageList));
    button->Visible = visible;
    button->UpdateImage();
    return button;
}

void TTolvCustom::SetCustomCaption(const QString &text)
{
    m_caption = text;
    update();
}

QString TTolvCustom::DrawnCaption() const
{
    // Trimming serves only the test: a caption of blanks falls back to the window title, while any
    // other is returned with its spaces.
    if (!m_caption.trimmed().isEmpty())
        return m_caption;
    return m_form ? m_form->windowTitle() : QString();
}

void TTolvCustom::SetEnableCloseBtn(bool value)
{
    m_closeVisible = value;
    m_closeButton->Visible = value;
    update();
}

void TTolvCustom::SetEnableLearningBtn(bool value)
{
    bool visible = false;
    if (value) {
        // With docking, or in a dialog, the learning button follows the close button's current
        // visibility, so call SetEnableCloseBtn first; a later change there does not carry over.
        // Otherwise m_closeVisible starts out false whatever the view wants, so the border icons
        // are asked instead.
        if (TRv7Desktop::GetInstance()->DockingMode() || m_isDialog)
            visible = m_closeVisible;
        else
            visible = (BorderIconsOf(m_form) & TFrameRv7Base::biSystemMenu) != 0;
    }
    m_learningVisible = visible;
    m_learningButton->Visible = visible;
    update();
}

void TTolvCustom::CustomClose()
{
    if (m_form)
        m_form->close();
}

void TTolvCustom::CustomLearning()
{
    OnLearning(this);
}

void TTolvCustom::SetAutoHideButton(bool visible, bool pinned)
{
    m_autoHideButton->Visible = visible;
    m_autoHideButton->ImageList =
        TTolvBtnFactory::GetInstanse()->ImageList(pinned ? QStringLiteral("AutoHidePinned") : QStringLiteral("AutoHide"));
    update();
}

void TTolvCustom::AddButton(TTolvButton *button)
{
    // A button listed twice would take two places in the layout, with only the later position
    // kept. Appending at the end leaves existing indexes, such as m_pressedIndex, valid.
    if (!button || m_buttons.contains(button))
        return;
    m_buttons.append(button);
    update();
}

void TTolvCustom::SetCaptionFont(const QFont &font)
{
    m_captionFont = font;
    // The size hint depends on the caption font, so the layout has to ask for it again.
    updateGeometry();
    update();
}

void TTolvCustom::SetCaptionActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    update();
}

void TTolvCustom::SetDrawCaptionText(bool draw)
{
    m_drawText = draw;
    update();
}

// Places visible buttons from right to left and returns the left edge of the last one placed. In a
// strip 200 wide and 18 high, a single button 13 wide gets x = 200 - 2 - 13 = 185 and y = (18 -
// 13) / 2 = 2, and the result is 185. Hidden and destroyed buttons take no room.
int TTolvCustom::LayoutButtons()
{
    int right = width() - kMargin;
    const int top = qMax(0, (height() - kButtonSize) / 2);
    for (const QPointer<TTolvButton> &button : std::as_const(m_buttons)) {
        if (!button || !button->Visible)
            continue;
        button->Position = QPoint(right - button->Width, top);
        right -= button->Width + ButtonSpacing;
    }
    // The loop subtracts a gap after every button, the last one included; this gives it back.
    // Without buttons the result is one gap too far right, which paintEvent's own subtraction
    // evens out.
    return right + ButtonSpacing;
}

// Returns an index into m_buttons, or -1. An index from here refers to a living, visible button,
// so callers may use it without a null test until other code runs.
int TTolvCustom::GetButtonAtPos(QPoint point) const
{
    // Where the buttons are follows their visibility at once, not only at
    // the next drawing.
    const_cast<TTolvCustom *>(this)->LayoutButtons();
    for (int i = 0; i < m_buttons.size(); ++i) {
        const TTolvButton *button = m_buttons[i];
        if (button && button->Visible && button->Rect().contains(point))
            return i;
    }
    return -1;
}

QSize TTolvCustom::sizeHint() const
{
    const int textHeight = QFontMetrics(m_captionFont).height();
    // At least 18 high, for a button with some space around it: text 13 high gives 18, text 16
    // high gives 20.
    return {120, qMax(kButtonSize + 5, textHeight + 4)};
}

QSize TTolvCustom::minimumSizeHint() const
{
    return {kButtonSize + 2 * kMargin, sizeHint().height()};
}

void TTolvCustom::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    LayoutButtons();
}

void TTolvCustom::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const platform::TColor back = m_active ? ActiveCaptionColour : InactiveCaptionColour;
    painter.fillRect(rect(), platform::ToQColor(back, palette()));
    // Must run before the text is drawn, because the buttons decide where the text has to end.
    const int textRight = LayoutButtons();
    if (m_drawText) {
        const QString text = DrawnCaption();
        if (!text.isEmpty()) {
            painter.setFont(m_captionFont);
            painter.setPen(platform::ToQColor(m_active ? ActiveTextColour : InactiveTextColour, palette()));
            // The width is held at zero or above, since in a narrow strip the buttons can reach
            // past the text indent.
            const QRect room(kTextIndent, 0, qMax(0, textRight - kTextIndent - ButtonSpacing), height());
            const QString shown = QFontMetrics(m_captionFont).elidedText(text, Qt::ElideRight, room.width());
            painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
        }
    }
    for (const QPointer<TTolvButton> &button : std::as_const(m_buttons)) {
        if (button)
            button->Paint(painter);
    }
}

void TTolvCustom::mousePressEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    const int index = event->button() == Qt::LeftButton ? GetButtonAtPos(point) : -1;
    if (index >= 0) {
        m_pressedIndex = index;
        m_buttons[index]->State = TTolvButton::StatePressed;
        update();
        event->accept();
        return;
    }
    // The caption counts as client area (NoCaptionDrag): nothing moves. A
    // docked window does not move by its caption either: the desktop's own
    // drag places windows. A window of its own (floating, or a dialog)
    // moves with the pointer.
    QWidget *top = window();
    // Inside a main window, window() is that main window and not the dock widget, so this is true
    // only for a dock widget that floats by itself.
    const bool floatingDock = top == parentWidget() && qobject_cast<QDockWidget *>(top) && top->isWindow();
    const bool ownCaption = floatingDock || (top == m_form && top->isWindow());
    if (!ownCaption && !qobject_cast<QDockWidget *>(parentWidget())) {
        event->ignore(); // a multiple-document child's strip: its window decides
        return;
    }
    if (NoCaptionDrag || event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    // A dock window's desktop drags it (with its guides); without one, a
    // window of its own moves with the pointer.
    if (qobject_cast<QDockWidget *>(parentWidget()) && OnCaptionMouse.Assigned()) {
        // Set before the call, so that moves and the release go to the handler as well. Mouse
        // events that follow check this flag before they look at buttons.
        m_captionHeld = true;
        const QPointer<TTolvCustom> self(this);
        OnCaptionMouse(this, 0, event->globalPosition().toPoint());
        if (self)
            event->accept();
        return;
    }
    if (ownCaption) {
        // The native handle is null until the window has been created on the platform. From here
        // the window system carries out the move.
        if (QWindow *handle = top->windowHandle())
            handle->startSystemMove();
    }
    event->accept();
}

void TTolvCustom::mouseReleaseEvent(QMouseEvent *event)
{
    // The flag is cleared and the event accepted before the call, because the handler may destroy
    // this strip and no member may be touched afterwards.
    if (m_captionHeld && event->button() == Qt::LeftButton) {
        m_captionHeld = false;
        event->accept();
        OnCaptionMouse(this, 2, event->globalPosition().toPoint()); // may dock the window elsewhere
        return;
    }
    if (event->button() != Qt::LeftButton || m_pressedIndex < 0) {
        event->ignore();
        return;
    }
    const int pressed = m_pressedIndex;
    // Cleared before Click, so that a handler that runs its own event loop or closes the window
    // does not leave a press pending.
    m_pressedIndex = -1;
    QPointer<TTolvButton> button = m_buttons.value(pressed);
    const QPointer<TTolvCustom> self(this);
    if (button) {
        button->State = TTolvButton::StateNormal;
        // Releasing anywhere else cancels the click. The position is tested again because the
        // layout may have changed since the press.
        if (GetButtonAtPos(event->position().toPoint()) == pressed)
            button->Click(); // may close the window or drop the button
    }
    if (self)
        update();
    event->accept();
}

void TTolvCustom::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt's own float-and-dock on a double click stays off: the window's
    // desktop decides.
    event->accept();
    // A double click on a button does not count as one on the caption.
    if (event->button() == Qt::LeftButton && GetButtonAtPos(event->position().toPoint()) < 0)
        OnDoubleClick(this);
}

void TTolvCustom::mouseMoveEvent(QMouseEvent *event)
{
    if (m_captionHeld && event->buttons().testFlag(Qt::LeftButton)) {
        event->accept();
        OnCaptionMouse(this, 1, event->globalPosition().toPoint());
        return;
    }
    UpdateStatus(event->position().toPoint(), event->globalPosition().toPoint(), true);
    // The event is passed on to the parent even when a button was under the pointer.
    event->ignore();
}

void TTolvCustom::leaveEvent(QEvent *event)
{
    UpdateStatus({}, {}, false);
    QWidget::leaveEvent(event);
}

// Brings button states and the hint in line with the pointer; with inside false the two points are
// ignored and all visible buttons return to normal. A pressed button turns normal when the pointer
// slides off it and pressed again when it comes back, because m_pressedIndex is kept until the
// release.
void TTolvCustom::UpdateStatus(QPoint point, QPoint globalPoint, bool inside)
{
    const int over = inside ? GetButtonAtPos(point) : -1;
    bool changed = false;
    for (int i = 0; i < m_buttons.size(); ++i) {
        TTolvButton *button = m_buttons[i];
        if (!button || !button->Visible)
            continue;
        const quint8 state = i != over                 ? TTolvButton::StateNormal
                             : i == m_pressedIndex ? TTolvButton::StatePressed
                                                   : TTolvButton::StateHot;
        // Repainting only on a real change keeps plain pointer movement from redrawing the strip
        // each time.
        if (button->State != state) {
            button->State = state;
            changed = true;
        }
    }
    if (over < 0) {
        // Off every button: the next hint may show again.
        m_hintExpired = false;
        HideHint();
    } else if (!m_hintExpired) {
        TTolvButton *button = m_buttons[over];
        // Refreshes Hint first, so that it matches the current status and language even if nothing
        // has been drawn since they changed.
        button->UpdateImage();
        ShowHint(button->Hint, globalPoint);
    }
    if (changed)
        update();
}

void TTolvCustom::ShowHint(const QString &text, QPoint globalPoint)
{
    if (!m_hintWindow || text.isEmpty())
        return;
    m_hintWindow->setText(text);
    const QSize textSize = m_hintWindow->fontMetrics().size(Qt::TextSingleLine, text);
    // The 6 extra pixels leave a border around the text: text of 60 by 13 gives a label of 66 by
    // 19. Each move repeats this, so the hint follows the pointer.
    m_hintWindow->setGeometry(QRect(globalPoint + QPoint(0, HintOffset), textSize + QSize(6, 6)));
    if (!m_hintWindow->isVisible())
        m_hintWindow->show();
    m_hintText = text;
    // A running timer is not restarted, so pointer movement does not prolong the hint.
    if (!m_hintTimer.isActive())
        m_hintTimer.start();
}

void TTolvCustom::HideHint()
{
    m_hintTimer.stop();
    if (m_hintWindow && m_hintWindow->isVisible())
        m_hintWindow->hide();
}

bool TTolvCustom::HintShown() const
{
    return m_hintWindow && m_hintWindow->isVisible();
}

// HideHint stops the repeating timer, so it fires once per hint. The flag then keeps the hint away
// while the pointer stays on the buttons, where the next small move would otherwise bring it back.
void TTolvCustom::HintTimerTick()
{
    HideHint();
    m_hintExpired = true;
}
