#pragma once
// The small frameless window at the bottom right of the screen that shows
// broadcasts, announcements, risk warnings, "Order Placed" confirmations and
// user alert texts. One exists at a time: made by the first text, it frees
// itself when closed, and the next text makes a new one. It closes 5 s after
// the last text unless the mouse rests on it. Texts are plain text. Hidden
// without being closed (the screen lock hides it), it stops counting, and
// shown again it stays its whole time from then.
//
// Install() makes it the window of the alert controls and the alert engine.
#include "Source/WorkModes/TAlertMessageWindow.h"

#include <QTimer>
#include <QWidget>

#include <memory>

namespace Ui {
class TRv7BroadCastMsgRev;
}

class TRv7BroadCastMsgRev : public QWidget, public TAlertMessageWindow
{
    Q_OBJECT
public:
    static constexpr int kCloseInterval = 5000;
    static constexpr int kScrollFromLines = 12;

    // Installs the maker of the window (the view layer calls it at start).
    static void Install();

    explicit TRv7BroadCastMsgRev(QWidget *owner = nullptr);
    ~TRv7BroadCastMsgRev() override;

    bool IsShowing() const override { return isVisible(); }
    void AddMsg(const QString &text) override;
    void AppendMsg(const QString &text) override;
    void SetReplyBarByMsgID(const QString &id) override;
    void SetReplyUser(const QString &user) override { ReplyUser = user; }
    void ShowReplyBar() override;
    void SlideShow() override;
    void ResetTime() override
    {
        m_timer.stop();
        m_countOnShow = false;
    }
    void HideWindow() override { hide(); }

    QString MsgText;
    QString MsgID;
    QString ReplyUser;

    // --- for tests
    QTimer &CloseTimer() { return m_timer; }
    bool HasVerticalScrollBar() const;
    bool ReplyBarVisible() const;
    QString ShownText() const;
    // Where the mouse is (default: the cursor).
    std::function<QPoint()> CursorPos;
    void TimerTick();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void SetMMOScrollBar();
    void ShowText();
    void UpdateColor();
    void FitIgnoreCaption();
    void IgnoreClicked(bool checked);

    std::unique_ptr<Ui::TRv7BroadCastMsgRev> ui;
    QTimer m_timer;
    // Hidden while counting down: the count starts afresh at the showing.
    bool m_countOnShow = false;
    QRegion m_shape;
};
