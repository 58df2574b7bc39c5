// The main window's status bar: the user, the price feed and the depth feed,
// each panel in the normal look or, while its link is down, in the scheme's
// disconnected look.
#include "Source/App/TFormMain.h"

#include "Source/App/ui_TFormMain.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Links/TRv7ConnectionManager.h"
#include "platform/Colors.h"
#include "tolvlib/tolvServiceClient.h"

#include <QStatusBar>

// Fills m_panels, whose labels the other status bar methods use without a null check, so it has to
// run before them. The labels are children of the status bar, which deletes them.
void TFormMain::CreateStatusPanels()
{
    for (int i = 0; i < PanelCount; ++i) {
        auto *label = new QLabel(ui->statusAppMain);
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
        // Stretch 1 gives the last panel the width left over; the others, with 0, stay at their
        // fixed width.
        ui->statusAppMain->addWidget(label, last ? 1 : 0);
        m_panels[std::size_t(i)] = label;
    }
    m_panels[1]->setText(QStringLiteral("User"));
}

void TFormMain::UpdateStatusPanel(int panel, const QString &service, bool connected, const QString &text)
{
    if (panel < 0 || panel >= PanelCount)
        return;
    // Both values go into one arg call, so a "%2" inside the service name is not taken for a
    // placeholder.
    m_panels[std::size_t(panel)]->setText(QStringLiteral("%1 - %2").arg(service, text));
    // Panels 0 and 1 get their text only. From 2 on, a host state that is not normal shows the
    // panel as down even though its link is up.
    if (panel >= 2)
        SetPanelLook(panel, !connected || !HostStatusNormal);
}

void TFormMain::modifyStatusBarColor()
{
    TRv7ConnectionManager *manager = TRv7ConnectionManager::GetInstance();
    // One fault is enough to show panel 2 as down: no price client, a lost link, an abnormal host
    // state, or an extra feed socket that exists but is not connected. An extra socket that is
    // null does not count.
    bool priceDown = !m_priceClient || !m_priceClient->GetIsConnected() || !HostStatusNormal;
    for (TSocketInstance *extra : {manager->StockPriceDDSSocket, manager->FuturePriceDDSSocket}) {
        if (extra && !extra->Connected)
            priceDown = true;
    }
    SetPanelLook(2, priceDown);
    if (manager->ITSSocket)
        SetPanelLook(3, !manager->ITSSocket->Connected || !HostStatusNormal);
    // Runs after the ITS line on purpose of order: without CustomView the depth client's state
    // replaces what was just set for panel 3.
    if (!TRv7ApplicationProfile::GetInstance()->CustomView)
        SetPanelLook(3, !m_depthClient || !m_depthClient->GetIsConnected());
}

void TFormMain::SetPanelLook(int panel, bool disconnected)
{
    if (panel < 0 || panel >= PanelCount)
        return;
    QLabel *label = m_panels[std::size_t(panel)];
    // Kept beside the style sheet so that PanelDisconnected can answer without reading the label's
    // look.
    m_panelDown[std::size_t(panel)] = disconnected;
    if (!disconnected) {
        label->setStyleSheet(QString());
        return;
    }
    const QColor fill = statusAppMainDrawPanel(panel);
    const QColor text = palette().color(QPalette::ButtonText);
    label->setStyleSheet(QStringLiteral("QLabel { background-color: %1; color: %2; font-weight: bold; }")
                             .arg(fill.name(), text.name()));
}

// Gives the fill for a panel that is down. Panel 5 with OrdDDSState 1 gets the fixed light blue;
// panel 2 has link state -1 and so takes the colour of the user's scheme. An index out of range
// gives an invalid colour.
QColor TFormMain::statusAppMainDrawPanel(int panel) const
{
    if (panel < 0 || panel >= DrawnPanelIndexes)
        return {};
    // The three DB-Mode link states, by panel index 4, 5 and 6.
    const int linkState = panel == 4 ? AcctDDSState : panel == 5 ? OrdDDSState : panel == 6 ? ORDState : -1;
    if (linkState == 1)
        return QColor(0xA6, 0xCA, 0xF0);
    TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const QString scheme = config->GetStrValue(QStringLiteral("Preference"), QStringLiteral("Color"));
    return platform::ToQColor(config->GetColorValue(scheme, QStringLiteral("coDisConnectedBGColor")));
}

QString TFormMain::PanelText(int panel) const
{
    return panel >= 0 && panel < PanelCount ? m_panels[std::size_t(panel)]->text() : QString();
}

bool TFormMain::PanelDisconnected(int panel) const
{
    return panel >= 0 && panel < PanelCount && m_panelDown[std::size_t(panel)];
}
