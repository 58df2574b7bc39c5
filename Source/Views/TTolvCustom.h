#pragma once
// The caption bar of a hosting window: the caption text in the scheme's
// caption colours and, at the right end, a row of small caption buttons
// (close, the learning page, and the view's own buttons) with hot and
// pressed states and hints.
//
// It is an ordinary widget that the window puts where its caption goes: the
// title bar of a dock window (docked and floating alike), the top of a
// dialog window, whose system caption it replaces, and a strip above the
// view of a multiple-document child, where the system caption stays and the
// strip carries only the buttons.
//
// The close and learning buttons are the chrome's own; the view's buttons
// are borrowed (a button its view destroys drops out). Presses outside the
// buttons are left to the window, which moves or floats itself.
//
// Main thread only.
#include "Source/Views/TTolvBtnFactory.h"
#include "platform/Colors.h"
#include "tolvlib/tolvEvent.h"

#include <QFont>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>

class QLabel;

class TTolvCustom : public QWidget
{
    Q_OBJECT
public:
    static constexpr int CloseButtonID = 0;
    static constexpr int LearningButtonID = 16;
    static constexpr int AutoHideButtonID = 40;
    // Room between two buttons of the row.
    static constexpr int ButtonSpacing = 4;
    // The hint shows this far below the pointer.
    static constexpr int HintOffset = 20;

    // form: the window drawn for (its caption, border icons and docking
    // mode decide which standard buttons show); hintWindow: the window's
    // hint window, borrowed, may be null.
    TTolvCustom(QWidget *form, QLabel *hintWindow, bool isDialog, QWidget *parent = nullptr);
    ~TTolvCustom() override;

    // Stores the caption and repaints. A caption of blanks draws the
    // window's own caption instead.
    void SetCustomCaption(const QString &text);
    const QString &Caption() const { return m_caption; }
    // The text that is drawn.
    QString DrawnCaption() const;

    void SetEnableCloseBtn(bool value);
    // Shown only when value is set and the window has a close (docking on:
    // the close button shows; docking off: the system menu is among the
    // border icons).
    void SetEnableLearningBtn(bool value);
    bool CloseVisible() const { return m_closeVisible; }
    bool LearningVisible() const { return m_learningVisible; }

    // The close button's click: closes the window.
    void CustomClose();
    // The learning button's click: raises OnLearning.
    void CustomLearning();
    tolvEvent<TTolvCustom *> OnLearning;

    // The auto-hide button, left of close: shown by the docking desktop for
    // windows docked at an edge; pinned while the window slides out of its
    // edge's channel (a click then docks it back).
    void SetAutoHideButton(bool visible, bool pinned);
    bool AutoHideVisible() const { return m_autoHideButton->Visible; }
    TTolvButton *AutoHideButton() const { return m_autoHideButton.get(); }
    tolvEvent<TTolvCustom *> OnAutoHide;
    // A double click on the caption (not on a button).
    tolvEvent<TTolvCustom *> OnDoubleClick;
    // The left button on the caption of a dock window (not on a button):
    // pressed (0), moved while held (1), released (2), at a screen point.
    // When set, the chrome leaves moving the window to it.
    tolvEvent<TTolvCustom *, int, QPoint> OnCaptionMouse;

    // A view's button joins the row (borrowed).
    void AddButton(TTolvButton *button);
    // Right to left: close, auto-hide, learning, then the view's buttons.
    const TTolvButtonList &Buttons() const { return m_buttons; }
    TTolvButton *CloseButton() const { return m_closeButton.get(); }
    TTolvButton *LearningButton() const { return m_learningButton.get(); }
    // Index in Buttons of the first visible button under the point (widget
    // coordinates); -1 when none.
    int GetButtonAtPos(QPoint point) const;
    int PressedIndex() const { return m_pressedIndex; }

    // Colours of the caption: text white until the window's colour update.
    platform::TColor ActiveTextColour = platform::clWhite;
    platform::TColor InactiveTextColour = platform::clWhite;
    platform::TColor ActiveCaptionColour = platform::RGB(0x3A, 0x6E, 0xA5);
    platform::TColor InactiveCaptionColour = platform::RGB(0x80, 0x80, 0x80);
    // The caption font of the scheme.
    void SetCaptionFont(const QFont &font);

    // The window is the active one: the caption draws in the active colours.
    void SetCaptionActive(bool active);
    bool CaptionActive() const { return m_active; }
    // Multiple-document children keep the system caption: the chrome then
    // draws no text.
    void SetDrawCaptionText(bool draw);
    bool DrawCaptionText() const { return m_drawText; }
    // Presses on the caption do not move the window.
    bool NoCaptionDrag = false;
    bool IsDialog() const { return m_isDialog; }

    // How long a hint stays before it expires (the application's hint pause).
    void SetHintPause(int milliseconds) { m_hintTimer.setInterval(milliseconds); }
    bool HintShown() const;
    bool HintExpired() const { return m_hintExpired; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    std::unique_ptr<TTolvButton> MakeStandardButton(int id, const char *imageList, bool visible);
    // Places the visible buttons right to left; returns the left edge of the
    // row (the caption text ends before it).
    int LayoutButtons();
    // The pointer moved to point (widget coordinates; outside: none).
    void UpdateStatus(QPoint point, QPoint globalPoint, bool inside);
    void ShowHint(const QString &text, QPoint globalPoint);
    void HideHint();
    void HintTimerTick();

    QPointer<QWidget> m_form;
    QPointer<QLabel> m_hintWindow;
    bool m_isDialog = false;
    QString m_caption;
    bool m_closeVisible = true;
    bool m_learningVisible = true;
    std::unique_ptr<TTolvButton> m_closeButton;
    std::unique_ptr<TTolvButton> m_learningButton;
    std::unique_ptr<TTolvButton> m_autoHideButton;
    TTolvButtonList m_buttons;
    int m_pressedIndex = -1;
    bool m_captionHeld = false;
    bool m_active = false;
    bool m_drawText = true;
    QFont m_captionFont;
    QTimer m_hintTimer;
    bool m_hintExpired = false;
    QString m_hintText;
};
