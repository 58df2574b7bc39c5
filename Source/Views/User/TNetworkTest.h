#pragma once
// The "Network Test" window: pings every target on a thread of its own,
// shows each one's delay class as results come in, keeps the fastest row
// selected and hands the user's choice to its callbacks on Submit. The
// login window and the server-state view build the targets and show it
// modally. Results that arrive after the window has closed are dropped:
// closing disconnects the pings, destroying the window ends their queued
// calls.
#include "Source/Links/TPingInfo.h"
#include "platform/Colors.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Ui {
class TNetworkTest;
}
class ICMPThread;

// The delay class of an average round trip, and the colour of its cell.
struct TDelayClass
{
    QString Text;
    platform::TColor Color;
};
TDelayClass DelayClassOf(int averageMs);

// The grid's model: one row per target (borrowed), columns region, server
// and delay.
class TNetworkTestModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TNetworkTestModel(const TElHashList<TPingInfo> &infos, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The text of the delay column and its cell colour (none: no colour).
    QString DelayText(int row) const;
    void SetDelay(int row, const QString &text, std::optional<platform::TColor> color = std::nullopt);
    std::optional<platform::TColor> DelayColor(int row) const;

private:
    struct Delay
    {
        QString text;
        std::optional<platform::TColor> color;
    };
    const TElHashList<TPingInfo> &m_infos;
    std::vector<Delay> m_delays;
};

class TNetworkTest : public QDialog
{
    Q_OBJECT
public:
    // infos are the targets, in list order (not owned; they must outlive
    // the window). The pings start at once.
    TNetworkTest(QWidget *owner, const TElHashList<TPingInfo> &infos);
    ~TNetworkTest() override;

    // A result for the target whose key is tag (round-trip ms or -1).
    void UpdateNetworkGrid(const QString &tag, int result);
    // Selects a grid row (0 = the first target; -1 = none).
    void NetworkGridSelectCell(int row);
    void btnSubmitClick();
    void btnCancelClick();

    // Closing, by any way, cuts the pings off from the window.
    void done(int result) override;

    std::function<void(const QString &region, const QString &server)> OnSelectServer;
    std::function<void(const QString &key)> OnSelectKey;

    TPingInfo *Best = nullptr;
    QString SelectedRegion, SelectedServer, SelectedKey;
    QList<QPointer<ICMPThread>> Threads;

    TNetworkTestModel *Model() const { return m_model; }
    // Current row of the grid (-1: none).
    int CurrentRow() const;

private:
    void FormCreate();
    void MoveToRow(int row);
    void PlaceOverMainWindow();

    std::unique_ptr<Ui::TNetworkTest> ui;
    const TElHashList<TPingInfo> &m_infos;
    TNetworkTestModel *m_model = nullptr;
    // Set on closing: a result already on its way is dropped as well.
    bool m_closed = false;
};
