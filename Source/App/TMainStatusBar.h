#pragma once
// The main window's status bar: the user, the price feed and the depth feed
// (with the QTX view the trading server), each panel in the normal look or,
// while its link is down, in the colour scheme's disconnected look.
//
// The bar reads the links' states through Links, which the main window
// fills. Main thread only.
#include <QColor>
#include <QString>

#include <array>
#include <functional>

class QLabel;
class QStatusBar;

class TMainStatusBar
{
public:
    static constexpr int PanelCount = 4;
    static constexpr int PanelWidths[PanelCount] = {50, 200, 160, 160};
    // The owner-draw handler knows indexes up to 9 for panels the bar does
    // not have.
    static constexpr int DrawnPanelIndexes = 10;

    struct Links
    {
        // The price-feed client is connected.
        std::function<bool()> PriceFeedUp;
        // The depth-feed client is connected.
        std::function<bool()> DepthFeedUp;
        // The trading server reports a normal host.
        std::function<bool()> HostStatusNormal;
        // The DB-Mode state (-1 unknown, 0 down, 1 up) shown by a drawn
        // panel index: 4 the account feed, 5 the order-data feed, 6 the
        // order server; -1 for any other index.
        std::function<int(int panel)> LinkState;
    };

    // The panels are made as children of the bar.
    TMainStatusBar(QStatusBar *bar, Links links);

    void UpdateStatusPanel(int panel, const QString &service, bool connected, const QString &text);
    void modifyStatusBarColor();
    // The bar's own colour and the panels' looks of the colour scheme.
    void updateColor(const QString &scheme);
    QString PanelText(int panel) const;
    void SetPanelText(int panel, const QString &text);
    // The panel is drawn in the disconnected look.
    bool PanelDisconnected(int panel) const;
    void SetPanelLook(int panel, bool disconnected);
    // The fill of a panel index in the disconnected look (indexes 0 to 9):
    // the scheme's disconnected colour, except that indexes 4, 5 and 6 take
    // the light "link up" blue while their DB-Mode link is up. Invalid
    // outside 0 to 9.
    QColor statusAppMainDrawPanel(int panel) const;

private:
    QStatusBar *m_bar; // borrowed: the window's
    Links m_links;
    std::array<QLabel *, PanelCount> m_panels{}; // children of the bar
    std::array<bool, PanelCount> m_panelDown{};
};
