#pragma once
// "SetAlert Viewer": the user's own alerts with their state ("Alert
// Manage") over the history of their firings ("Alert History"), newest
// first in both. Its menu adds, changes, deletes, starts and stops alerts:
// adding and changing open "Set Alert", the rest go to the alert engine.
// It follows the alert model's channels; a burst of changes is painted once,
// at the next tick of its 1000 ms timer. Closing it saves the alert file.
//
// Main thread only.
#include "Source/Views/TFrameRv7Base.h"

#include <QPointer>
#include <QTimer>

#include <memory>

class QAction;
class QMenu;
class QTableView;
class TAlertRecordModel;
class TPriceAlertObj;
class TRV7PriceAlertControl;
class TRV7PriceAlertModel;
class TTriggerRecord;
class TTriggerRecordModel;
namespace Ui {
class TRv7SetAlertViewerFrame;
}
namespace setalert {
struct TColumn;
}

class TRv7SetAlertViewerFrame : public TFrameRv7Base
{
    Q_OBJECT
public:
    static constexpr int kRefreshInterval = 1000;

    explicit TRv7SetAlertViewerFrame(QWidget *owner = nullptr);
    ~TRv7SetAlertViewerFrame() override;

    QString GetFrameName() const override { return QStringLiteral("SetAlert Viewer"); }
    std::uint8_t GetFrameCategory() const override { return 9; }
    int GetFrameGroupIndex() const override { return 0; }
    int GetFrameMenuItemIndex() const override { return 6; }
    bool GetIsSingleInstance() const override { return false; }
    QString GetRequireEntitlement() const override { return QStringLiteral("OEAlert"); }
    bool GetIsVisible() const override;
    QString GetMenuCaption() const override { return tr("Alert Viewer"); }
    QString GetTitleCaption() const override { return tr("Alert Viewer"); }
    QRect GetDefaultSize() const override { return {0, 0, 720, 420}; }
    void ProcessCloseEvent(QObject *sender) override;
    TFrameRv7Base *Clone() override;

    // Both grids filled from the model, the newest on top.
    void DisplayAll();

    // --- the model's channels
    void processAddRecord(TPriceAlertObj *alert);
    void processChangeRecord(TPriceAlertObj *alert);
    void processDelRecord(TPriceAlertObj *alert);
    void processAlertTrigger(TPriceAlertObj *alert);
    void processTriggerRecord(TTriggerRecord *record);

    // --- the menu
    void AddClick();
    void DeleteClick();
    void ChangeClick();
    void RunClick();
    void StopClick();
    void RunAllClick();
    void StopAllClick();

    // Ends the open batched updates (the timer's tick).
    void RefreshTimerTimer();
    void updateColor();
    void updateFont();

    // --- parts, for tests
    QTableView *RecordGrid() const;
    QTableView *TriggerGrid() const;
    TAlertRecordModel *Records() const { return m_records; }
    TTriggerRecordModel *Triggers() const { return m_triggers; }
    QMenu *PopupMenu() const { return m_menu; }
    // The alert of the current row; nullptr when none.
    TPriceAlertObj *SelectedAlert() const;
    // A grid's update is open (it paints at the next tick).
    bool RecordUpdateOpen() const { return m_recordDirty; }
    bool TriggerUpdateOpen() const { return m_triggerDirty; }

private:
    void InitialUI();
    void RegisterChannels();
    void RemoveChannels();
    void BeginRecordUpdate();
    void BeginTriggerUpdate();
    void ModelGone();
    void ApplyColumns(QTableView *grid, const setalert::TColumn *columns, int count);
    QAction *AddMenuItem(const QString &caption, void (TRv7SetAlertViewerFrame::*slot)());

    std::unique_ptr<Ui::TRv7SetAlertViewerFrame> ui;
    QPointer<TRV7PriceAlertModel> m_model;
    QPointer<TRV7PriceAlertControl> m_engine;
    TAlertRecordModel *m_records = nullptr;
    TTriggerRecordModel *m_triggers = nullptr;
    QMenu *m_menu = nullptr;
    QTimer m_refreshTimer;
    bool m_recordDirty = false;
    bool m_triggerDirty = false;
    bool m_registered = false;
};
