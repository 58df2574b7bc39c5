#pragma once
// What the price and the quantity spin edits share: an inner one-line edit
// with an up/down button pair beside it, stepping from the buttons, the
// arrow keys and the mouse wheel, a filter on typed characters, entry
// colours from the user's colour scheme, and the inner edit's key and focus
// events passed on with the composite as sender. A read-only edit beeps
// instead of stepping.
#include "tolvlib/tolvEvent.h"

#include <QChar>
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace rv7pack {

class TSpinEntryBase : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool AutoSelect READ AutoSelect WRITE SetAutoSelect)
    Q_PROPERTY(bool EditorEnabled MEMBER EditorEnabled)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)

public:
    ~TSpinEntryBase() override;

    QLineEdit *Edit() const { return m_edit; }
    QToolButton *UpButton() const { return m_up; }
    QToolButton *DownButton() const { return m_down; }

    bool AutoSelect() const { return m_autoSelect; }
    void SetAutoSelect(bool on) { m_autoSelect = on; }
    bool ReadOnly() const;
    void SetReadOnly(bool on);
    // Typing allowed; when off only control characters other than Backspace
    // get through, and pasting or cutting is refused.
    bool EditorEnabled = true;

    // One step up or down: the focus comes here, a read-only edit beeps and
    // keeps its value, and the edit's text is selected afterwards.
    virtual void UpClick(QObject *sender);
    virtual void DownClick(QObject *sender);
    // Whether a typed character may enter the edit.
    virtual bool IsValidChar(QChar c) const = 0;

    // The edit shows "0.0".
    void ClearView();
    void SetFocus();
    void SetEnabled(bool enabled);
    // 4 border heights, the edit font's height, a quarter of the smaller of
    // the system font's and the edit font's heights, and 2.
    int GetMinHeight() const;
    // The size the control is made with: its buttons grow with it, so a
    // layout keeps it there rather than stretching them.
    QSize sizeHint() const override;

    tolvEvent<QObject *, int> OnKeyDown;
    tolvEvent<QObject *, int> OnKeyUp;
    tolvEvent<QObject *, QChar> OnKeyPress;
    tolvEvent<QObject *> OnEnter;
    tolvEvent<QObject *> OnExit;

protected:
    explicit TSpinEntryBase(QWidget *parent);

    // The step itself, on an editable edit.
    virtual void Step(bool up) = 0;
    // Keys the control handles before OnKeyDown (the quantity's multipliers).
    virtual void KeyDownExtra(int key) { Q_UNUSED(key); }
    // Characters dropped besides those IsValidChar refuses.
    virtual bool DropsChar(QChar c) const { Q_UNUSED(c); return false; }
    // On leaving: the value put back through its limits.
    virtual void Normalise() = 0;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void StepClick(bool up);
    void SetEntryColour(const char *name);
    void Wheel(const QWheelEvent *event);

    QLineEdit *m_edit;
    QWidget *m_buttons;
    QToolButton *m_up;
    QToolButton *m_down;
    bool m_autoSelect = true;
};

} // namespace rv7pack
