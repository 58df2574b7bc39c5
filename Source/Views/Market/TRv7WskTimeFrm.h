#pragma once
// "Clocks": the local time and the time of every exchange that reports it
// on the exchange-status item "EXCH_STATUS" (attribute 20 the exchange,
// attribute 33 its time of day). An exchange's clock is set from each
// report and runs on from the local clock between reports. Two modes: a
// grid of every clock, or one large clock of a chosen exchange; the mode,
// the chosen exchange and both fonts are kept in the layout data.
// "DisplayClockExchange" ("CLIENT APP", comma text) limits the exchanges.
//
// The clock the view reads is injectable (tests); it never sets the
// machine's clock.
//
// Main thread only.
#include "Source/Views/TFrameRv7Base.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QTableWidget;
class QTimer;
class TExchStatusFeed;
class TsubItem;
namespace Ui {
class TRv7WskTimeFrm;
}

// One clock of the view.
class TExchTime
{
public:
    // "LocalTime" for the local clock, else the exchange code.
    QString Name;
    // The local clock: the text "Local Time" of the current language; an
    // exchange: its code.
    QString Caption;
    QDateTime Time;
    // Exchange time minus local time at the exchange's last report, in
    // milliseconds; 0 for the local clock.
    qint64 Offset = 0;
};

class TRv7WskTimeFrm : public TFrameRv7Base
{
    Q_OBJECT
public:
    static inline const QString LocalKey = QStringLiteral("Local Time");

    explicit TRv7WskTimeFrm(QWidget *owner = nullptr);
    ~TRv7WskTimeFrm() override;

    // "CLIENT APP" "NewCategoryStyle", read on the first call (or again when
    // asked to).
    static bool NewCategoryStyle(bool reread = false);

    QString GetFrameName() const override { return QStringLiteral("Clocks"); }
    std::uint8_t GetFrameCategory() const override { return NewCategoryStyle() ? 9 : 4; }
    int GetFrameGroupIndex() const override { return NewCategoryStyle() ? 2 : 3; }
    int GetFrameMenuItemIndex() const override { return NewCategoryStyle() ? 4 : 11; }
    QString GetMenuCaption() const override;
    QString GetTitleCaption() const override { return GetMenuCaption(); }
    QString GetRequireEntitlement() const override { return QString(); }
    bool GetIsVisible() const override { return true; }
    QRect GetDefaultSize() const override { return {0, 0, 350, 200}; }
    QByteArray GetLayoutData() const override;
    void SetLayoutData(const QByteArray &bytes) override;
    TFrameRv7Base *Clone() override;

    // The clock the view reads; the machine's local clock by default.
    using Clock = std::function<QDateTime()>;
    static void SetClock(Clock clock);
    static QDateTime Now();

    // "hh:mm:ss" or "hh:mm" (hours of one or two digits), whatever the
    // machine's settings; nothing for any other text.
    static std::optional<QTime> ParseExchangeTime(const QString &text);
    // The label of a clock key / the key of a label.
    static QString getResByExch(const QString &key);
    static QString getExchByRes(const QString &label);

    // --- Handlers.
    void HandleTimeUpdate(TsubItem *item);
    void timerClockTimer();
    // Before the pop-up menu shows, with the grid row under the mouse
    // (-1 when none).
    void pmClockModePopup(int row);
    void miSwitchModeClick();
    void Font1Click();
    void updateColor();
    void updateFont();

    // --- For tests.
    bool IsSpecifiedMode() const;
    const QString &SelectedExchange() const { return m_selectedExchange; }
    const QString &PendingExchange() const { return m_pendingExchange; }
    const std::vector<std::unique_ptr<TExchTime>> &Clocks() const { return m_clocks; }
    QStringList ClockKeys() const;
    QTableWidget *Grid() const;
    QLabel *TimeLabel() const;
    QAction *SwitchModeAction() const;
    QTimer *Timer() const;
    // The caption last given to the hosting window.
    const QString &Caption() const { return m_caption; }
    TsubItem *StatusItem() const;

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void AddClock(const QString &key, const QString &name, const QString &caption, const QDateTime &time,
                  qint64 offset);
    TExchTime *FindClock(const QString &key) const;
    void SetGridFont(const QFont &font);
    void ShowPage(bool specified);
    void ResetCaption();

    std::unique_ptr<Ui::TRv7WskTimeFrm> ui;
    QMenu *m_menu = nullptr;
    std::unique_ptr<TExchStatusFeed> m_feed;
    std::vector<std::unique_ptr<TExchTime>> m_clocks;
    QStringList m_clockKeys;
    QStringList m_clockExchanges;
    QString m_selectedExchange = LocalKey;
    QString m_pendingExchange;
    QString m_caption;
    bool m_usable = false;
};
