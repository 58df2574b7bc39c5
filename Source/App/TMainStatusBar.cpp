/*
 * Shows the main window's link states in four labels on its status bar. SetPanelText sets a
 * panel's words and fits its width, SetPanelLook records whether it is down and styles it, and
 * UpdateStatusPanel does both for one service. The modifyStatusBarColor pass works out the looks
 * of panels 2 and 3 afresh from the link callbacks and the connection manager's sockets;
 * updateColor ends with it so that a new scheme reaches the panels too.
 */
#include "Source/App/TMainStatusBar.h"

#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Links/TRv7ConnectionManager.h"
#include "platform/Colors.h"

#include <QLabel>
#include <QPalette>
#include <QStatusBar>

#include <algorithm>

// The host, price and depth callbacks are called without a test for being set, so the owner must
// fill them; only LinkState may stay empty.
TMainStatusBar::TMainStatusBar(QStatusBar *bar, Links links) : m_bar(bar), m_links(std::move(links))
{
    for (int i = 0; i < PanelCount; ++i) {
        auto *label = new QLabel(m_bar);
        label->setObjectName(QStringLiteral("statusPanel%1").arg(i));
        // The last panel reaches the window's right edge, as a status bar's
        // last panel does, so a long feed address is not cut.
        const bool last = i == PanelCount - 1;
        if (last)
            label->setMinimumWidth(PanelWidths[i]);
        else
            label->setFixedWidth(PanelWidths[i]);
        label->setAutoFillBackground(true);
        label->setContentsMargins(2, 0, 0, 0);
        m_bar->addWidget(label, last ? 1 : 0);
        m_panels[std::size_t(i)] = label;
    }
    m_panels[1]->setText(QStringLiteral("User"));
}

void TMainStatusBar::UpdateStatusPanel(int panel, const QString &service, bool connected, const QString &text)
{
    if (panel < 0 || panel >= PanelCount)
        return;
    SetPanelText(panel, QStringLiteral("%1 - %2").arg(service, text));
    // Panels 0 and 1 change their text only. From 2 on, even a connected service looks
    // disconnected while the trading server's host is not normal.
    if (panel >= 2)
        SetPanelLook(panel, !connected || !m_links.HostStatusNormal());
}

void TMainStatusBar::modifyStatusBarColor()
{
    TRv7ConnectionManager *manager = TRv7ConnectionManager::GetInstance();
    const bool hostNormal = m_links.HostStatusNormal();
    bool priceDown = !m_links.PriceFeedUp() || !hostNormal;
    // A null socket does not count as down; one that exists but is not connected marks the price
    // panel even when the main feed is up.
    for (TSocketInstance *extra : {manager->StockPriceDDSSocket, manager->FuturePriceDDSSocket}) {
        if (extra && !extra->Connected)
            priceDown = true;
    }
    SetPanelLook(2, priceDown);
    if (manager->ITSSocket)
        SetPanelLook(3, !manager->ITSSocket->Connected || !hostNormal);
    // Without CustomView panel 3 follows the depth feed: this later call replaces the look the
    // trading server's socket gave it above.
    if (!TRv7ApplicationProfile::GetInstance()->CustomView)
        SetPanelLook(3, !m_links.DepthFeedUp());
}

void TMainStatusBar::updateColor(const QString &scheme)
{
    QPalette barPalette = m_bar->palette();
    barPalette.setColor(QPalette::Window, platform::ToQColor(TUserConfigMgr::GetInstance()->GetColorValue(
                                              scheme, QStringLiteral("coStatusBarColor"))));
    m_bar->setAutoFillBackground(true);
    m_bar->setPalette(barPalette);
    // The disconnected fill is read from the saved "Color" preference, not from scheme, so the
    // preference must already name the new scheme for bar and panels to agree.
    modifyStatusBarColor();
}

void TMainStatusBar::SetPanelLook(int panel, bool disconnected)
{
    if (panel < 0 || panel >= PanelCount)
        return;
    QLabel *label = m_panels[std::size_t(panel)];
    m_panelDown[std::size_t(panel)] = disconnected;
    if (!disconnected) {
        label->setStyleSheet(QString());
        return;
    }
    const QColor fill = statusAppMainDrawPanel(panel);
    const QColor text = m_bar->window()->palette().color(QPalette::ButtonText);
    label->setStyleSheet(QStringLiteral("QLabel { background-color: %1; color: %2; font-weight: bold; }")
                             .arg(fill.name(), text.name()));
}

QColor TMainStatusBar::statusAppMainDrawPanel(int panel) const
{
    if (panel < 0 || panel >= DrawnPanelIndexes)
        return {};
    // Only state 1 gives the blue; 0, -1 and an unset callback fall through to the scheme's
    // colour.
    if (m_links.LinkState && m_links.LinkState(panel) == 1)
        return QColor(0xA6, 0xCA, 0xF0);
    TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const QString scheme = config->GetStrValue(QStringLiteral("Preference"), QStringLiteral("Color"));
    return platform::ToQColor(config->GetColorValue(scheme, QStringLiteral("coDisConnectedBGColor")));
}

QString TMainStatusBar::PanelText(int panel) const
{
    return panel >= 0 && panel < PanelCount ? m_panels[std::size_t(panel)]->text() : QString();
}

void TMainStatusBar::SetPanelText(int panel, const QString &text)
{
    if (panel < 0 || panel >= PanelCount)
        return;
    QLabel *label = m_panels[std::size_t(panel)];
    label->setText(text);
    // The given width is the least: a server's address with a five-digit
    // port, or a longer translated text, widens its panel instead of losing
    // its end.
    const QMargins margins = label->contentsMargins();
    const int needed = label->fontMetrics().horizontalAdvance(text) + margins.left() + margins.right()
                       + 2 * label->margin() + 4;
    // Text 180 pixels wide needs 180 + 2 + 4 = 186, so panel 2 grows from 160 to 186; a shorter
    // text later brings it back to 160.
    const int width = std::max(PanelWidths[panel], needed);
    if (panel == PanelCount - 1)
        label->setMinimumWidth(width);
    else
        label->setFixedWidth(width);
}

bool TMainStatusBar::PanelDisconnected(int panel) const
{
    return panel >= 0 && panel < PanelCount && m_panelDown[std::size_t(panel)];
}
