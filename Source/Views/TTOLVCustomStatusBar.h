#pragma once
// The status bar of the main window: a row of panels of fixed width that
// fills its own background in its colour and hands every panel to
// OnDrawPanel when that is set (the main window paints its connection
// panels in their state's colours); without a handler a panel shows its
// text.
//
// Main thread only.
#include "platform/Colors.h"
#include "tolvlib/tolvEvent.h"

#include <QList>
#include <QStatusBar>
#include <QString>

class QPainter;

class TTOLVCustomStatusBar : public QStatusBar
{
    Q_OBJECT
public:
    struct TStatusPanel
    {
        int Width = 50;
        QString Text;
    };

    explicit TTOLVCustomStatusBar(QWidget *parent = nullptr);

    // Appends a panel; returns its index.
    int AddPanel(int width, const QString &text = {});
    int PanelCount() const { return int(m_panels.size()); }
    // nullptr outside the panels.
    TStatusPanel *Panel(int index);
    void SetPanelText(int index, const QString &text);
    // Where the panel lies in the bar; empty outside the panels.
    QRect PanelRect(int index) const;

    // The background.
    void SetColor(platform::TColor color);
    platform::TColor Color() const { return m_color; }

    // (bar, painter, panel index, panel rectangle)
    tolvEvent<TTOLVCustomStatusBar *, QPainter &, int, const QRect &> OnDrawPanel;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<TStatusPanel> m_panels;
    platform::TColor m_color = platform::clBtnFace;
};
