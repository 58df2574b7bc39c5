/*
 * Runs one section's line edit as a front of its control: it paints the value, sorts keys, clicks
 * and wheel turns, and leaves the decisions to the control. A key is tried first as a move between
 * sections, then offered through controlKey, and at last given as a character to ValidateInput,
 * which writes the resulting text itself. The section is looked up by index on each use, so the
 * index must match the control's present section order; RebuildSections makes new editors for a
 * new list.
 */
#include "knobed/TISAlignedEdit.h"

#include "knobed/TISKnobEdit.h"
#include "knobed/TPopupTree.h"

#include <QKeyEvent>
#include <QPainter>

TISAlignedEdit::TISAlignedEdit(TISKnobEdit *control, int sectionIndex)
    : QLineEdit(control), m_control(control), m_sectionIndex(sectionIndex)
{
    setFrame(false);
    setContextMenuPolicy(Qt::NoContextMenu);
}

// The layout direction is read only at the time of the call, so the control arranges its sections
// again when the direction changes.
void TISAlignedEdit::SetEditAlignment(TAlignment alignment)
{
    m_alignment = alignment;
    const bool mirrored = m_control->layoutDirection() == Qt::RightToLeft;
    Qt::Alignment a = Qt::AlignHCenter;
    if (alignment == taLeftJustify)
        a = mirrored ? Qt::AlignRight : Qt::AlignLeft;
    else if (alignment == taRightJustify)
        a = mirrored ? Qt::AlignLeft : Qt::AlignRight;
    setAlignment(a | Qt::AlignVCenter);
}

void TISAlignedEdit::SetOwnerDrawn(bool value)
{
    m_ownerDrawn = value;
    // Painted choices are picked, not typed: no text caret over them.
    setCursor(value ? Qt::ArrowCursor : Qt::IBeamCursor);
    update();
}

void TISAlignedEdit::paintEvent(QPaintEvent *event)
{
    // The section can be null when the index no longer fits the list; the plain line edit is
    // painted then.
    const TISKnobSection *section = m_control->Sections().Getsection(m_sectionIndex);
    if (!m_ownerDrawn || !section) {
        QLineEdit::paintEvent(event);
    } else {
        QPainter p(this);
        p.setFont(font());
        const bool rtl = m_control->layoutDirection() == Qt::RightToLeft;
        m_control->Sections().DrawEditorImage(p, QString(), rect(), m_sectionIndex,
                                              hasFocus() && !m_control->DropdownVisible(), m_control->Ctl3D(),
                                              false, false, rtl, m_control->Images());
    }
    if (section && section->ShowBorder()) {
        QPainter p(this);
        p.setPen(section->BorderColor());
        // drawRect() with a one-pixel pen reaches one pixel past the rectangle's size, so the
        // frame is drawn one smaller to stay inside.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

// A fully selected text counts as both start and end. MoveToSibling selects everything on arrival,
// so a further arrow key moves on at once.
bool TISAlignedEdit::CaretAtStart() const
{
    return (hasSelectedText() && selectedText() == text()) || (!hasSelectedText() && cursorPosition() == 0);
}

bool TISAlignedEdit::CaretAtEnd() const
{
    return (hasSelectedText() && selectedText() == text()) || (!hasSelectedText() && cursorPosition() == text().size());
}

void TISAlignedEdit::MoveToSibling(int step)
{
    const int count = m_control->SectionCount();
    for (int k = 1; k <= count; ++k) {
        // Adding count before the second modulo keeps the index from going negative: from section
        // 0 of 3 with step -1, (-1 % 3 + 3) % 3 is 2. Sections without an editor give null and are
        // passed over.
        TISAlignedEdit *next = m_control->Editor(((m_sectionIndex + step * k) % count + count) % count);
        if (next && next != this) {
            next->setFocus(Qt::OtherFocusReason);
            next->selectAll();
            return;
        }
    }
}

void TISAlignedEdit::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (m_control->DropdownVisible()) {
        // The tree has the keyboard while it is open; keys that reach us
        // anyway go where they would have gone.
        if (key == Qt::Key_Tab || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape
            || ((key == Qt::Key_Up || key == Qt::Key_Down) && (event->modifiers() & Qt::AltModifier))) {
            bool handled = false;
            emit controlKey(event, handled);
            return;
        }
    } else if (m_control->SectionCount() > 1 && event->modifiers() == Qt::NoModifier) {
        if (key == Qt::Key_Left && CaretAtStart()) {
            MoveToSibling(-1);
            return;
        }
        if (key == Qt::Key_Right && CaretAtEnd()) {
            MoveToSibling(1);
            return;
        }
    }
    switch (key) {
    case Qt::Key_Home: case Qt::Key_End: case Qt::Key_Left: case Qt::Key_Right:
        QLineEdit::keyPressEvent(event);
        return;
    // Delete carries no printable text, so a null character takes it through ValidateInput.
    case Qt::Key_Delete: {
        QChar none;
        bool consumed = false;
        if (m_control->ValidateInput(this, none, consumed) && !consumed)
            QLineEdit::keyPressEvent(event);
        return;
    }
    default:
        break;
    }
    // The control is asked before the key is treated as a character; otherwise Space would go to
    // input checking and not toggle a check section.
    bool handled = false;
    emit controlKey(event, handled);
    if (handled)
        return;
    const QString typed = event->text();
    const bool isChar = key == Qt::Key_Backspace || (!typed.isEmpty() && typed[0].isPrint()
                                                      && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)));
    if (isChar) {
        QChar ch = key == Qt::Key_Backspace ? QChar(u'\b') : typed[0];
        bool consumed = false;
        // ValidateInput sets the editor's text itself, so the key must not reach QLineEdit as
        // well, or it would be entered twice.
        m_control->ValidateInput(this, ch, consumed);
        return;
    }
    // An ignored key travels on to the control's keyPressEvent and meets HandleControlKey a second
    // time, so that method must not act on a key for which it returns false.
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::SelectAll))
        QLineEdit::keyPressEvent(event);
    else
        event->ignore();
}

void TISAlignedEdit::keyReleaseEvent(QKeyEvent *event)
{
    // Key events arrive accepted, so the control has to call ignore() for the line edit to see the
    // release.
    emit keyReleased(event);
    if (!event->isAccepted())
        QLineEdit::keyReleaseEvent(event);
}

void TISAlignedEdit::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const TISKnobSection *section = m_control->Sections().Getsection(m_sectionIndex);
    if (!section)
        return;
    // ProceedButton works on the control's current editor. Qt gives the focus before it delivers
    // the press, so that is this one by now.
    if (section->DataType() == tdtCheck) {
        if (!section->ReadOnly())
            m_control->ProceedButton(pbUpButton);
    } else if ((section->DataType() == tdtROList || section->DataType() == tdtColor || IsImageSection(section->DataType()))
               && m_control->ButtonType() == tbtDropDown) {
        if (m_control->DropdownVisible())
            m_control->CloseUp(true);
        else
            m_control->DropDown();
    }
}

void TISAlignedEdit::wheelEvent(QWheelEvent *event)
{
    // Purely horizontal turns have a y of 0 and go to the line edit.
    if (m_control->ButtonType() == tbtSpin && event->angleDelta().y() != 0) {
        emit wheelStepped(event->angleDelta().y() > 0);
        event->accept();
        return;
    }
    QLineEdit::wheelEvent(event);
}

void TISAlignedEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    emit focusGained();
}

void TISAlignedEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // Qt names a pop-up as the reason when one takes the focus; the control then keeps its tree
    // open.
    emit focusLost(event->reason() == Qt::PopupFocusReason);
}

bool TISAlignedEdit::focusNextPrevChild(bool next)
{
    // Tab closes an open tree first (accepting, as leaving the field does).
    if (m_control->DropdownVisible())
        m_control->CloseUp(true);
    return QLineEdit::focusNextPrevChild(next);
}
