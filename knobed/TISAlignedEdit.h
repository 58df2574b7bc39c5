#pragma once
// The in-place edit box of one section of a sectioned edit. Sections whose
// value is a list choice, colour, check mark or picture paint themselves
// with the section painter instead of showing an edit line.
#include "knobed/KnobTypes.h"

#include <QLineEdit>

class TISKnobEdit;

class TISAlignedEdit : public QLineEdit
{
    Q_OBJECT
public:
    TISAlignedEdit(TISKnobEdit *control, int sectionIndex);

    int SectionIndex() const { return m_sectionIndex; }
    TAlignment EditAlignment() const { return m_alignment; }
    void SetEditAlignment(TAlignment alignment);
    bool MultiLine() const { return m_multiLine; }
    void SetMultiLine(bool value) { m_multiLine = value; }
    bool OwnerDrawn() const { return m_ownerDrawn; }
    void SetOwnerDrawn(bool value);

signals:
    // A key the control handles (buttons, drop-down, check toggles);
    // `handled` tells the editor to leave it alone.
    void controlKey(QKeyEvent *event, bool &handled);
    // Key releases go to the control first; an event it accepts is done.
    void keyReleased(QKeyEvent *event);
    // The mouse wheel over a spin control steps the section.
    void wheelStepped(bool up);
    void focusGained();
    // intoTree: the focus went to the control's own drop-down.
    void focusLost(bool intoTree);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    bool CaretAtStart() const;
    bool CaretAtEnd() const;
    void MoveToSibling(int step);

    TISKnobEdit *m_control;
    int m_sectionIndex;
    TAlignment m_alignment = taCenter;
    bool m_multiLine = false;
    bool m_ownerDrawn = false;
};
