#pragma once
// "System Announcement": searches the broker's announcements by subject and
// by create-date and expire-date ranges, lists what the trading server
// answers with each one's state (effective, not effective, expired,
// cancelled), filters the list by state, sorts it by any column and shows
// the whole text of the selected announcement in a detail pane behind a
// caption button.
//
// Several may be open: each asks with its own id (tag 74) and takes only
// the answers that carry it. A record's state is decided once, when it
// arrives. An announcement already listed has its cells rewritten, its row
// keeps the record it came with.
//
// Main thread only.
#include "Source/Views/System/TAnnouncementRecord.h"
#include "Source/Views/TFrameRv7Base.h"

#include <QDate>
#include <QHash>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QTimer;
class QTreeView;
class TAnnouncementModel;
class TAttrObject;
class orderITS;
class TTolvButton;
namespace Ui {
class TRv7SystemAnnouncementHistory;
}

class TRv7SystemAnnouncementHistory : public TFrameRv7Base
{
    Q_OBJECT
public:
    // The clock the states are decided by (day numbers).
    using Clock = std::function<double()>;

    explicit TRv7SystemAnnouncementHistory(QWidget *owner = nullptr);
    ~TRv7SystemAnnouncementHistory() override;

    QString GetFrameName() const override { return QStringLiteral("System Announcement"); }
    std::uint8_t GetFrameCategory() const override { return 9; }
    int GetFrameGroupIndex() const override { return 0; }
    int GetFrameMenuItemIndex() const override { return 7; }
    bool GetIsSingleInstance() const override { return false; }
    QString GetRequireEntitlement() const override { return QStringLiteral("OEAnnouncement"); }
    bool GetIsVisible() const override;
    QString GetMenuCaption() const override;
    QString GetTitleCaption() const override { return GetMenuCaption(); }
    QRect GetDefaultSize() const override { return {0, 0, 900, 300}; }
    QList<TTolvButton *> GetTolvButton() override;
    QByteArray GetLayoutData() const override;
    void SetLayoutData(const QByteArray &bytes) override;
    TFrameRv7Base *Clone() override;

    // The state of a record seen at now (cancelled, expired a whole day
    // after its expiry, not effective while a whole day before its
    // activation, else effective).
    static TAnnouncementRecord::TState DecideState(const TAnnouncementRecord &record, double now);
    // The text of a column's attribute: 0 ID, 1 subject, 2-4 the dates, 5 the
    // state, 6 the creator, 7 the publisher; empty for any other.
    static QString AttrMap(const TAnnouncementRecord &record, int attr);

    void InitUI();
    void BtnSearchClick();
    // With the button as sender the search fields are emptied too.
    void BtnResetClick(bool fromButton);
    void processAnnouncement(const TAnnouncementRecord &record);
    void processError(const TAttrObject &error);
    void RefreshTimerTimer();
    void ApplyFilter();
    void MsgGridClickSort(int column);
    void handleTolvBtnClick(TTolvButton &sender);
    void updateColor();
    void updateFont();

    // --- For the hosting window and tests.
    const QString &ViewId() const { return m_viewId; }
    void SetClock(Clock now) { m_now = std::move(now); }
    int AnnouncementDateRange() const { return m_dateRange; }
    int RowCount() const;
    // Cell of a row in display order (column in the order of the columns).
    QString CellText(int row, int column) const;
    bool RowHidden(int row) const;
    // The record a row keeps (null for a row out of range).
    const TAnnouncementRecord *RowRecord(int row) const;
    bool RefreshPending() const { return m_refreshPending; }
    bool DetailShown() const;
    QTreeView *Grid() const;
    Ui::TRv7SystemAnnouncementHistory &Form() { return *ui; }
    void SelectRow(int row);
    // The rows' records in display order, by ID.
    QStringList RowIds() const;

private:
    class Rows;
    struct Row {
        std::unique_ptr<TAnnouncementRecord> record;
        QStringList cells;
    };

    bool IsDisplayRecord(const TAnnouncementRecord &record) const;
    bool IsVisibleRecord(const TAnnouncementRecord &record) const;
    void DisplayRecord(std::unique_ptr<TAnnouncementRecord> record);
    void ClearRows();
    void handleHorizontalShowHideBtn();
    void DislayAnnouncementContent(const TAnnouncementRecord *record);
    void SetDetailScrollbar();
    void EnableDatePickers();
    bool CheckRange(const QDate &start, const QDate &end);
    void SelectionChanged();
    void SortMsgGrid();
    void Warn(const QString &text);

    std::unique_ptr<Ui::TRv7SystemAnnouncementHistory> ui;
    Rows *m_rows = nullptr;
    QTimer *m_refreshTimer = nullptr;
    std::vector<std::unique_ptr<Row>> m_list; // display order
    QHash<QString, Row *> m_table;             // by announcement ID
    QString m_viewId;
    int m_dateRange = 30;
    std::unique_ptr<TTolvButton> m_paneButton;
    int m_paneState = 0;
    int m_sortColumn = -1;
    bool m_descending = false;
    bool m_refreshPending = false;
    bool m_registered = false;
    Clock m_now;
    // What the view listens to, for its removal.
    TAnnouncementModel *m_model = nullptr;
    QPointer<orderITS> m_its;
};
