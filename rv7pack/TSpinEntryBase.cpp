/*
 * Builds the inner edit and its two buttons and funnels every way of stepping into one path.
 * Buttons, arrow keys and the wheel call the virtual UpClick or DownClick, which lead to StepClick
 * and then to the subclass's Step. An event filter on the inner edit sees keys and focus changes
 * first, decides which characters pass, and raises the events. Subclasses supply the value
 * handling through Step, IsValidChar and Normalise.
 */
#include "rv7pack/TSpinEntryBase.h"

#include "Source/Core/Accounts/TUserProfile.h"
#include "platform/Colors.h"
#include "platform/SoundSeam.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <cmath>

namespace rv7pack {

namespace {
constexpr int kBorderHeight = 1;
constexpr int kEditWidth = 82;
constexpr int kEditHeight = 21;
constexpr int kButtonsWidth = 25;
constexpr int kButtonsHeight = 42;

int Round(double v)
{
    return int(std::lround(v));
}
} // namespace

TSpinEntryBase::TSpinEntryBase(QWidget *parent)
    : QWidget(parent)
    , m_edit(new QLineEdit(QStringLiteral("0"), this))
    , m_buttons(new QWidget(this))
    , m_up(new QToolButton(m_buttons))
    , m_down(new QToolButton(m_buttons))
{
    m_edit->installEventFilter(this);
    setFocusProxy(m_edit);
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    for (QToolButton *b : {m_up, m_down}) {
        // A button that took the focus would make the edit lose it, running Normalise and OnExit
        // in the middle of a step.
        b->setFocusPolicy(Qt::NoFocus);
        // Holding a button down repeats its clicked signal, and so the step.
        b->setAutoRepeat(true);
    }
    connect(m_up, &QToolButton::clicked, this, [this] { UpClick(this); });
    connect(m_down, &QToolButton::clicked, this, [this] { DownClick(this); });
    m_edit->setGeometry(0, 0, kEditWidth, kEditHeight);
    m_buttons->setGeometry(kEditWidth + 1, 0, kButtonsWidth, kButtonsHeight);
    resize(kEditWidth + kButtonsWidth + 1, qMax(kEditHeight, kButtonsHeight));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

TSpinEntryBase::~TSpinEntryBase() = default;

bool TSpinEntryBase::ReadOnly() const
{
    return m_edit->isReadOnly();
}

void TSpinEntryBase::SetReadOnly(bool on)
{
    m_edit->setReadOnly(on);
}

void TSpinEntryBase::UpClick(QObject *)
{
    StepClick(true);
}

void TSpinEntryBase::DownClick(QObject *)
{
    StepClick(false);
}

void TSpinEntryBase::StepClick(bool up)
{
    SetFocus();
    if (ReadOnly())
        platform::Beep();
    else
        Step(up);
    m_edit->selectAll();
}

void TSpinEntryBase::ClearView()
{
    m_edit->setText(QStringLiteral("0.0"));
}

void TSpinEntryBase::SetFocus()
{
    if (m_edit->isEnabled() && m_edit->isVisible())
        m_edit->setFocus();
}

void TSpinEntryBase::SetEnabled(bool enabled)
{
    if (enabled == isEnabled())
        return;
    setEnabled(enabled);
    m_edit->setEnabled(enabled);
}

int TSpinEntryBase::GetMinHeight() const
{
    const int own = QFontMetrics(m_edit->font()).height();
    const int system = QFontMetrics(QApplication::font()).height();
    // With an edit font 16 high and a system font 13 high this gives 4 + 16 + 3 + 2 = 25; the
    // quarter is an integer division.
    return 4 * kBorderHeight + own + qMin(own, system) / 4 + 2;
}

QSize TSpinEntryBase::sizeHint() const
{
    return {kEditWidth + kButtonsWidth + 1, qMax(qMax(kEditHeight, kButtonsHeight), GetMinHeight())};
}

void TSpinEntryBase::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int minHeight = GetMinHeight();
    if (height() < minHeight) {
        // The corrected size brings its own resize event, which lays out the children, so this
        // pass stops here.
        resize(width(), minHeight);
        return;
    }
    const double w = width();
    const double h = height();
    // The children take shares of the size, replacing the constructor's fixed geometry. At 108 by
    // 42 the edit starts at y 8 and is 81 wide and 25 high; the buttons start at x 82 and are 26
    // wide.
    m_edit->setGeometry(0, Round(h * 0.2), Round(w * 0.76) - 1, Round(h * 0.6));
    m_buttons->setGeometry(Round(w * 0.76), 1, Round(w * 0.24), height());
    m_up->setGeometry(0, 0, m_buttons->width(), m_buttons->height() / 2);
    // The lower button takes the odd pixel: a height of 43 splits into 21 and 22.
    m_down->setGeometry(0, m_buttons->height() / 2, m_buttons->width(), m_buttons->height() - m_buttons->height() / 2);
}

void TSpinEntryBase::Wheel(const QWheelEvent *event)
{
    // Only the sign counts, so each wheel event makes one step however large the turn, and a
    // purely horizontal one makes none.
    const int turn = event->angleDelta().y();
    if (turn > 0)
        UpClick(this);
    else if (turn < 0)
        DownClick(this);
}

void TSpinEntryBase::wheelEvent(QWheelEvent *event)
{
    Wheel(event);
    event->accept();
}

void TSpinEntryBase::SetEntryColour(const char *name)
{
    if (!TUserProfile::IsInstalled())
        return;
    QPalette p = m_edit->palette();
    p.setColor(QPalette::Base,
               platform::ToQColor(TUserProfile::GetInstance()->getCustomColor(QLatin1String(name))));
    m_edit->setPalette(p);
}

bool TSpinEntryBase::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_edit)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        // Tested before the character filter because Ctrl+V and Ctrl+X usually carry a control
        // character, which IsValidChar lets through even with typing off. A refused shortcut
        // raises no OnKeyDown.
        if ((key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Cut)) &&
            (!EditorEnabled || ReadOnly()))
            return true;
        bool handled = false;
        if (key->key() == Qt::Key_Up) {
            UpClick(this);
            handled = true;
        } else if (key->key() == Qt::Key_Down) {
            DownClick(this);
            handled = true;
        } else {
            KeyDownExtra(key->key());
        }
        // Raised after the step or the extra key handling, so a listener reads the changed value.
        OnKeyDown(this, key->key());
        // The arrows end here: the line edit does not see them and OnKeyPress is not raised.
        if (handled)
            return true;
        const QString text = key->text();
        // Keys without text, such as Home, skip the filter and reach the edit. A refused character
        // is swallowed before OnKeyPress.
        if (text.size() == 1) {
            const QChar c = text.at(0);
            if (!IsValidChar(c) || DropsChar(c))
                return true;
            OnKeyPress(this, c);
        }
        return false;
    }
    case QEvent::KeyRelease:
        OnKeyUp(this, static_cast<QKeyEvent *>(event)->key());
        return false;
    case QEvent::FocusIn:
        SetEntryColour("coEntryActiveBground");
        // The zero timer selects after the click that brought the focus has placed the caret,
        // which would undo the selection. With the edit as context, the call is dropped if the
        // edit is destroyed first.
        if (m_autoSelect)
            QTimer::singleShot(0, m_edit, [edit = m_edit] { edit->selectAll(); });
        OnEnter(this);
        return false;
    case QEvent::FocusOut:
        SetEntryColour("coEntryInactiveBground");
        // Runs before OnExit so that a listener reads the value already limited and reformatted.
        Normalise();
        OnExit(this);
        return false;
    case QEvent::Wheel:
        Wheel(static_cast<QWheelEvent *>(event));
        return true;
    default:
        return false;
    }
}

} // namespace rv7pack
