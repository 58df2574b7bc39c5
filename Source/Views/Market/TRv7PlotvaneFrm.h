#pragma once
// "Plotvane": the chart window. It hosts one chart frame (TPlotvane) and
// wires it into the client: the history address, the price feed that keeps
// the last bar current, the HTTP proxy, the trading sessions and the bond
// price denominator from the settings; only the chart types the user is
// entitled to; the symbol and chart settings of a saved layout or of the
// open parameters, held back until the window has been shown and the
// symbol's price item has answered; the per-user default chart settings
// ("Save Config" / "Restore Default Config"); the shared symbol history;
// the caption with symbol and chart type; and, in docking mode, an expand
// button that opens a maximised, stay-on-top copy of the window.
//
// Main thread only.
#include "Source/Views/TFrameRv7Base.h"
#include "tolvPlotvane/TDateRange.h"
#include "tolvPlotvane/TPlotvane.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

class QPushButton;
class TTolvButton;
class TsubItem;
class TsubMgr;
namespace Ui {
class TRv7PlotvaneFrm;
}

class TRv7PlotvaneFrm : public TFrameRv7Base
{
    Q_OBJECT
public:
    // The rights that admit each chart type, in the types' order.
    static const std::array<QLatin1String, ChartTypeCount> ChartTypeRights;
    static constexpr int DefaultMaxHistory = 10;

    explicit TRv7PlotvaneFrm(QWidget *owner = nullptr);
    ~TRv7PlotvaneFrm() override;

    // "CLIENT APP" "NewCategoryStyle", read when reread is true (once, at
    // registration) and kept.
    static bool NewCategoryStyle(bool reread = false);

    QList<TTolvButton *> GetTolvButton() override;
    QString GetFrameName() const override { return QStringLiteral("Plotvane"); }
    std::uint8_t GetFrameCategory() const override;
    int GetFrameGroupIndex() const override;
    int GetFrameMenuItemIndex() const override;
    QString GetMenuCaption() const override;
    QString GetTitleCaption() const override { return GetMenuCaption(); }
    QString GetRequireEntitlement() const override { return QStringLiteral("Plotvane"); }
    bool GetIsSingleInstance() const override { return false; }
    QRect GetDefaultSize() const override { return {0, 0, 500, 400}; }
    bool GetIsVisible() const override;
    QByteArray GetLayoutData() const override;
    void SetLayoutData(const QByteArray &bytes) override;
    TFrameRv7Base *Clone() override;
    void SetupParam(const QStringList &params) override;

    // --- Settings texts (pure; the fuzz target drives them).
    // A stored name or a display text of the current language, any case;
    // ctNone / dr5Year when nothing matches.
    static TChartType GetChartTypeByStr(const QString &text);
    static TDateRange GetDateRangeByStr(const QString &text);
    // A time of day, "hh:mm" or "hh:mm:ss" (a leading date, separated by a
    // blank, is ignored), as a fraction of a day; false when it does not read.
    static bool ReadTimeOfDay(const QString &text, double &dayFraction);
    // "PlotvaneMarketSetting": up to three (flag, open, close) triples; the
    // first that does not read ends the list.
    static std::vector<TTradingSession> ReadMarketSessions(const QString &text);
    // "PlotvaneTimeOut": the time-out to set in ms, 0 for the chart's own.
    static int ReadTimeOut(const QString &text);
    // One extra session from "StartTime" and "CloseTime"; false when either
    // does not read. A close before the open ends on the next day.
    static bool ReadExtraSession(const QString &start, const QString &close, TExtraSession &session);

    // The window's settings text from the chart as it is now.
    QString GetChartConfigStr() const;
    // Makes symbol, chart settings, type and range of a settings text pending.
    void SetChartConfigStr(const QString &text);

    // --- Handlers.
    void setSymbol(const QString &symbol);
    void setPendSymbol(const QString &symbol);
    void processGetSymbolComplete(TsubItem *item);
    void ResetChartSymbol();
    void HandleSymbolChange(const QString &symbol);
    void SymbolListUpdate(void *sender);
    void HandleChartPropertyChange();
    void HandleConfigEdit(bool editing);
    void HandleOnFormShown(void *data);
    void HandleSwitchLink();
    void HandleTolvBtnClick(TTolvButton &button);
    void HandleExpandFormBtn();
    void btnSaveConfigClick();
    void btnResetConfigClick();
    void updateColor();

    // --- For the host and for tests.
    TPlotvane *Chart() const { return m_chart.data(); }
    QWidget *BottomPanel() const;
    QPushButton *SaveConfigButton() const;
    QPushButton *ResetConfigButton() const;
    TTolvButton *ExpandButton() const { return m_expandButton.get(); }
    const QString &PendingSymbol() const { return m_pendingSymbol; }
    const QString &PendingConfig() const { return m_pendingConfig; }
    TChartType PendingChartType() const { return m_pendingChartType; }
    TDateRange PendingDateRange() const { return m_pendingDateRange; }
    const QString &DefaultConfig() const { return m_defaultConfig; }
    bool HistoryEnabled() const { return m_historyEnabled; }
    bool VolumeAllowed() const { return m_volumeAllowed; }
    int MaxHistory() const { return m_maxHistory; }
    // The history address the chart is given: the configured one, trimmed.
    static QString HistoryAddress();

private:
    void InitializeFrame();
    void iniChartItems();
    void ReadMarketSetting();
    void ReadProxy();
    void ReadExtraSessions();
    void SetHistoryEnable(bool on);
    void LockVolume();
    void WithdrawWait();
    void RegisterChannels();

    std::unique_ptr<Ui::TRv7PlotvaneFrm> ui;
    QPointer<TPlotvane> m_chart;
    QString m_pendingConfig;
    TChartType m_pendingChartType = ctNone;
    TDateRange m_pendingDateRange = drNone;
    std::unique_ptr<TTolvButton> m_expandButton;
    QString m_defaultConfig;
    bool m_historyEnabled = true;
    int m_maxHistory = DefaultMaxHistory;
    bool m_volumeAllowed = true;
    QString m_pendingSymbol;
    bool m_usable = false;
    bool m_formShownRegistered = false;
    // The item a pending symbol waits on, so that the wait goes with the window.
    QPointer<TsubMgr> m_waitMgr;
    QString m_waitSymbol;
    // The extra sessions handed to the chart, which keeps pointers to them.
    std::vector<std::unique_ptr<TExtraSession>> m_extraSessions;
    std::vector<std::unique_ptr<std::vector<TExtraSession *>>> m_extraSessionLists;
};
