#pragma once
// "Server Status": one row per server connection of the session with its
// name (and address or alias) and whether it is connected, in the scheme's
// connected or disconnected colour (every row disconnected-coloured while
// the trading server reports an abnormal host). It fills itself from the
// connection manager's sockets and then follows the main window's
// server-state events. In i-Mode with more than one alternative site a
// caption button opens the network test; the chosen site takes over the
// price feed, the depth feed and the chart service address.
//
// Main thread only.
#include "Source/Links/TPingInfo.h"
#include "Source/Views/TFrameRv7Base.h"

#include <QColor>
#include <QMap>
#include <QString>

#include <memory>

class QStandardItemModel;
class QTableView;
namespace Ui {
class TRv7ServerStateFrm;
}
class TServerStateCallbackItem;
class TSocketInstance;
class TTolvButton;

struct TServerState {
    QString Caption;
    QString StatusText;
    int Row = 0;
};

class TRv7ServerStateFrm : public TFrameRv7Base
{
    Q_OBJECT
public:
    explicit TRv7ServerStateFrm(QWidget *owner = nullptr);
    ~TRv7ServerStateFrm() override;

    QString GetFrameName() const override { return QStringLiteral("svrStateWindow"); }
    std::uint8_t GetFrameCategory() const override { return 9; }
    int GetFrameGroupIndex() const override;
    int GetFrameMenuItemIndex() const override;
    QString GetMenuCaption() const override;
    QString GetTitleCaption() const override { return GetMenuCaption(); }
    QString GetRequireEntitlement() const override { return QString(); }
    bool GetIsVisible() const override { return true; }
    QRect GetDefaultSize() const override;
    QList<TTolvButton *> GetTolvButton() override;
    TFrameRv7Base *Clone() override;

    void initializeFrame();
    void InitUI();
    void ProcessSocketInstance(TSocketInstance *socket);
    void UpdateServerState(const TServerStateCallbackItem &record);
    void ClearDisplayData();
    void RefreshUI();
    // The configured alternative sites ("Zonedex"), keyed region + "," + section.
    void initialPingInfoList();
    // kind 0 price feed, 1 depth feed, 2 the site's own section.
    static QString GetSectionNameByid(const QString &key, int kind);
    static void GetServerIPPortByid(const QString &key, int kind, QString &host, int &port);
    void HandleSwitchConnection(const QString &key);
    void handleTolvBtnClick(TTolvButton &sender);
    void updateColor();
    void updateFont();

    // Rows count from 1, below the titles.
    int RowCount() const;
    QString CellText(int row, int column) const;
    QColor StatusColor(int row) const;
    const TPingInfoList &PingInfos() const { return m_pings; }
    QTableView *Grid() const { return m_grid; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void SetColumnTitles();

    std::unique_ptr<Ui::TRv7ServerStateFrm> ui;
    QTableView *m_grid = nullptr;
    QStandardItemModel *m_model = nullptr;
    QMap<QString, TServerState> m_states;
    TPingInfoList m_pings;
    std::unique_ptr<TTolvButton> m_switchButton;
    QColor m_connected;
    QColor m_disconnected;
    bool m_registered = false;
};
