#pragma once
// What the quantity and price edits share: a flat one-line edit with a one
// pixel frame, two small arrow buttons inside its right edge, the entry
// background of the user's colour scheme that follows the focus, the palette
// colours, a filter on typed characters, and paste and cut only where typing
// may. The steps themselves and the character rules are the edits' own.
#include "platform/Colors.h"
#include "tolvlib/tolvEvent.h"

#include <QLineEdit>

class QKeyEvent;
class TjyxButton;
struct TjyxColorUpdate;

class TEntryEditBase : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(bool EditorEnabled MEMBER EditorEnabled)
    Q_PROPERTY(int ButtonWidth READ ButtonWidth WRITE SetButtonWidth)

public:
    using TColor = platform::TColor;

    ~TEntryEditBase() override;

    // One step up or down (buttons, arrow keys); a read-only field beeps.
    // OnButtonClick is raised and the text selected either way.
    virtual void UpClick(QObject *sender) = 0;
    virtual void DownClick(QObject *sender) = 0;
    // Whether a typed character may enter the text.
    virtual bool IsValidChar(QChar c) const = 0;

    // False: nothing can be typed, pasted or cut; the steps still work.
    bool EditorEnabled = true;
    // False for a host that keeps its own background.
    bool FocusColorEnabled = true;
    // Typing, pasting and the typing keys act.
    bool MayType() const { return EditorEnabled && !isReadOnly(); }

    TColor BorderColor() const { return m_borderColor; }
    TColor ButtonColor() const { return m_buttonColor; }
    TColor ArrowColor() const { return m_arrowColor; }
    void SetBorderColor(TColor color);
    void SetButtonColor(TColor color);
    void SetArrowColor(TColor color);
    // Background and text of the field itself.
    void SetColor(TColor color);
    void SetFontColor(TColor color);
    TColor Color() const { return m_color; }
    // The last width given here (0 until then; the buttons start 17 wide).
    // Acts only while that last width is below half the control's width.
    int ButtonWidth() const { return m_buttonWidth; }
    void SetButtonWidth(int width);
    TjyxButton *UpButton() const { return m_up; }
    TjyxButton *DownButton() const { return m_down; }
    // From the height of the font, a quarter of the smaller of the font's and
    // the application font's heights, the borders and 2.
    int MinimumHeight() const;

    // Palette listener: data colour, input background, border, arrow and
    // embedded button colours.
    void UpdateColor(const TjyxColorUpdate &change);
    // The colour of the user's scheme ("CLIENT APP" "color" names the
    // section), else of "DefaultColor", else the window colour.
    static TColor EntryColour(const QString &key);

    // Raised after every step.
    tolvEvent<QObject *> OnButtonClick;
    // Every key pressed, after the control's own handling (sender, Qt key).
    tolvEvent<QObject *, int> OnKeyDown;

protected:
    explicit TEntryEditBase(QWidget *parent);

    // The control's own key-down keys; true when the key is done with.
    virtual bool HandleKeyDown(QKeyEvent *event) = 0;
    // The text as it should leave the field.
    virtual void Leave() = 0;
    // A key the window would take as a shortcut that this field wants.
    virtual bool ClaimsKey(const QKeyEvent *event) const { Q_UNUSED(event); return false; }
    // After a step: OnButtonClick, and the text selected.
    void Stepped();
    // value held between the edit's bounds; equal bounds (as both start out
    // in a quantity edit) hold it to nothing.
    template <class T>
    static T InBounds(T value, T minValue, T maxValue)
    {
        if (minValue == maxValue)
            return value;
        if (value < minValue)
            return minValue;
        if (value > maxValue)
            return maxValue;
        return value;
    }

    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void ApplyButtonColours();
    void Layout();

    TjyxButton *m_up;
    TjyxButton *m_down;
    TColor m_borderColor = platform::RGB(182, 206, 251);
    TColor m_buttonColor = platform::clWindow;
    TColor m_arrowColor = platform::RGB(77, 97, 133);
    TColor m_color = platform::clWindow;
    int m_buttonWidth = 0;
    int m_buttonsWide = 17;
};
