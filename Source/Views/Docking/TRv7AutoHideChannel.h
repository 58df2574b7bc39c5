#pragma once
// The strip along one edge of the desktop that holds the tabs of the
// windows folded away from that edge. A tab shows its window's caption
// (turned on its side along the left and right edges); a click on it asks
// the desktop to slide the window out. The strip shows only while it holds
// a tab.
//
// Main thread only.
#include "platform/Colors.h"
#include "tolvlib/tolvEvent.h"

#include <QAbstractButton>
#include <QPointer>
#include <QToolBar>

class TFormChild;

class TRv7AutoHideChannel : public QToolBar
{
    Q_OBJECT
public:
    // One tab of the strip.
    class Tab : public QAbstractButton
    {
    public:
        Tab(TFormChild *form, Qt::Orientation orientation, TRv7AutoHideChannel *channel);
        TFormChild *Form() const { return m_form.data(); }
        QSize sizeHint() const override;

    protected:
        void paintEvent(QPaintEvent *event) override;

    private:
        QPointer<TFormChild> m_form;
        Qt::Orientation m_orientation;
        TRv7AutoHideChannel *m_channel;
    };

    TRv7AutoHideChannel(Qt::ToolBarArea edge, QWidget *parent = nullptr);

    Qt::ToolBarArea Edge() const { return m_edge; }
    // Adds the window's tab (one per window).
    void AddTab(TFormChild *form);
    void RemoveTab(TFormChild *form);
    Tab *TabOf(const TFormChild *form) const;
    int TabCount() const;
    // Every window with a tab here, in tab order.
    QList<TFormChild *> Forms() const;

    // Colours of the strip and its tabs.
    platform::TColor BackColor = platform::clBtnFace;
    platform::TColor TabColor = platform::clWindow;
    platform::TColor TabFontColor = platform::clWindowText;
    platform::TColor TabBorderColor = platform::clGray;
    void ApplyColors();

    // A tab was clicked.
    tolvEvent<TRv7AutoHideChannel *, TFormChild *> OnTabClicked;

private:
    Qt::ToolBarArea m_edge;
};
