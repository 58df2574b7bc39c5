/*
 * Lays panels out from the left edge and paints the whole bar itself, without calling QStatusBar's
 * own painting. PanelRect is the single source of panel positions: painting, the drawing handler
 * and the partial repaint after a text change all use it. Changes made through the pointer from
 * Panel do not repaint by themselves.
 */
#include "Source/Views/TTOLVCustomStatusBar.h"

#include <QPainter>
#include <QStyle>

namespace {

// Between two panels, as the system's status bar leaves it.
constexpr int kPanelGap = 2;

} // namespace

TTOLVCustomStatusBar::TTOLVCustomStatusBar(QWidget *parent)
    : QStatusBar(parent)
{
    setObjectName(QStringLiteral("TOLVCustomStatusBar"));
    setSizeGripEnabled(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

int TTOLVCustomStatusBar::AddPanel(int width, const QString &text)
{
    m_panels.append(TStatusPanel{width, text});
    update();
    return int(m_panels.size()) - 1;
}

// The pointer goes into the list's storage, so do not keep it across AddPanel, which may move the
// panels.
TTOLVCustomStatusBar::TStatusPanel *TTOLVCustomStatusBar::Panel(int index)
{
    if (index < 0 || index >= m_panels.size())
        return nullptr;
    return &m_panels[index];
}

void TTOLVCustomStatusBar::SetPanelText(int index, const QString &text)
{
    if (TStatusPanel *panel = Panel(index)) {
        panel->Text = text;
        update(PanelRect(index));
    }
}

QRect TTOLVCustomStatusBar::PanelRect(int index) const
{
    if (index < 0 || index >= m_panels.size())
        return {};
    // With widths 100, 50 and 80, panel 2 starts at 100 + 2 + 50 + 2 = 154.
    int left = 0;
    for (int i = 0; i < index; ++i)
        left += m_panels[i].Width + kPanelGap;
    return QRect(left, 0, m_panels[index].Width, height());
}

void TTOLVCustomStatusBar::SetColor(platform::TColor color)
{
    m_color = color;
    update();
}

QSize TTOLVCustomStatusBar::sizeHint() const
{
    const int textHeight = fontMetrics().height();
    return {QStatusBar::sizeHint().width(), textHeight + 6};
}

void TTOLVCustomStatusBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // WA_OpaquePaintEvent means Qt clears nothing beforehand, so every pixel must be filled here.
    painter.fillRect(rect(), platform::ToQColor(m_color, palette()));
    for (int i = 0; i < m_panels.size(); ++i) {
        const QRect r = PanelRect(i);
        if (OnDrawPanel) {
            // Keeps a handler's pen, font or clipping from leaking into the next panel.
            painter.save();
            OnDrawPanel(this, painter, i, r);
            painter.restore();
            continue;
        }
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(r.adjusted(3, 0, -3, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         fontMetrics().elidedText(m_panels[i].Text, Qt::ElideRight, r.width() - 6));
    }
}
