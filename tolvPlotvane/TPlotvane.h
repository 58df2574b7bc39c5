#pragma once
// The chart frame a host window embeds to show one symbol's price chart: the
// symbol box, the chart-type and date-range selectors, the drawing toolbar,
// the export button and a settings page with every indicator parameter. It
// turns its selections into what the chart loads and plots, and offers the
// operations, properties and callbacks the host configures it through.
#include "tolvPlotvane/TChartPeriod.h"
#include "tolvPlotvane/TChartSettingValues.h"
#include "tolvPlotvane/TDateRange.h"
#include "tolvPlotvane/TColorBtn.h"
#include "tolvPlotvane/TPlotvaneChart.h"

#include <QFont>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTimeEdit;
class TChartLoader;
class TColorButton;
class TColorCombobox;
class TjyxButton;
class TsubItem;
class TsubMgr;

class TPlotvane : public QWidget
{
    Q_OBJECT
public:
    explicit TPlotvane(QWidget *owner = nullptr);
    ~TPlotvane() override;

    // Host callbacks, each called only when set.
    std::function<void(TPlotvane *sender, bool isEditing)> OnChartEdit;
    std::function<void(TPlotvane *sender)> OnChartPropertyChange;
    std::function<void(const QString &symbol)> OnSymbolChange;

    // History download and live updates -----------------------------------
    void SetURL(const QString &urls);
    QString DataURL() const;
    void SetUrlTimeout(unsigned ms);
    unsigned DataUrlTimeout() const;
    void SetProxy(const QString &host);
    void SetProxyPort(const QString &port);
    void SetProxyUser(const QString &user);
    void SetProxyPwd(const QString &password);
    QString Proxy() const;
    QString ProxyPort() const;
    QString ProxyUser() const;
    QString ProxyPassword() const;
    void SetSubMgr(TsubMgr *mgr);
    TsubMgr *GetSubMgr() const;
    void SetRealTimeDrawing(bool on);
    bool GetRealTimeDrawing() const;
    void SetRealTimeDrawInterval(int ms);
    int GetRealTimeDrawInterval() const;
    void SetLogFilename(const QString &name);
    QString GetLogFilename() const;
    QFont TickFont() const;
    void SetTickFont(const QFont &font);
    QFont TitleFont() const;
    void SetTitleFont(const QFont &font);

    // Selections ------------------------------------------------------------
    QString Symbol() const { return m_symbol; }
    void SetSymbol(const QString &symbol);
    TChartType ChartType() const { return m_chartType; }
    void SetChartType(TChartType type);
    TDateRange DateRange() const { return m_dateRange; }
    void SetDateRange(TDateRange range);
    int CustItv() const { return m_custItv; }
    void SetCustItv(int minutes);
    void ClearChartType();
    void AddChartType(TChartType type);
    QString GetChartTypeStr() const;
    const QStringList &ChartTypeNames() const { return m_chartTypeNames; }
    QString getFormData() const;
    void setFormData(const QString &data);

    int DefPriceDenominator = -1;
    int BondPriceStyle() const { return m_bondPriceStyle; }
    void SetBondPriceStyle(int style);

    // Sessions and period -----------------------------------------------------
    void SetTradingSession(int index, const TTradingSession &session);
    // The first registration of a prefix wins; the lists stay the host's.
    void SetTradingSessions(const QString &prefix, std::vector<TExtraSession *> *list);
    std::vector<TExtraSession *> *GetTradingSessions(const QString &prefix) const;
    bool GetTradingRange(const QString &symbol, double &startOffset, double &endOffset, bool apply);
    void Refresh(bool reload);
    void HandleSubscrbSymbolUpdate(TsubItem *item);
    // Pushes the settings page into the chart's loader.
    void ReloadChartConfig();
    bool ConfigLoaded() const { return m_configLoaded; }
    void SetConfigLoaded(bool loaded) { m_configLoaded = loaded; }
    bool CandleFill() const { return m_candleFill; }

    // The settings string of the page (with the shown symbol's drawing
    // objects), and applying one to the page; applying neither reloads nor
    // replots, the next Refresh pushes the page into the loader.
    QString GetChartConfig() const;
    void SetChartConfig(const QString &config);
    // The loader's symbol and the two selector items, then the settings string.
    QString GetString() const;
    void SetString(const QString &text);

    // Reloads the chart-type and date-range texts of the current language.
    void ResetRes();

    // Export: an empty name gives "ChartData_yymmdd.csv"; false when nothing
    // could be written (the user was told why).
    bool DoExportData(const QString &fileName);
    void ExportButtonClick();
    // Where the save dialog comes from; tests answer it.
    using TFileChooser = std::function<QString(QWidget *parent)>;
    static TFileChooser SetExportFileChooser(TFileChooser chooser);

    // Handlers the host calls ---------------------------------------------------
    // Enter (13) with a symbol in the box loads it; the key is then cleared.
    void cbSymbolKeyPress(QObject *sender, QChar &key);
    void cbSymbolOnExit();
    void cbChartTypeChange(QObject *sender);
    void cbDateRangeChange(QObject *sender);
    void btnEditClick(QObject *sender = nullptr);
    void ckbChartPeriodClick();
    void ckbExtendedLengthClick();
    void ckbCandleStyleClick();
    void ckbSessionClick(int index);
    void edtChartPeriodExit();
    void DataLoadStartHandler();
    void DataLoadCompleteHandler();

    TPlotvaneChart *Chart() const { return m_chart.get(); }
    // The chart's loader, or null without a chart.
    TChartLoader *Loader() const;
    // The settings page's values, and writing values into the page.
    TChartSettingValues PageValues() const;
    void SetPageValues(const TChartSettingValues &values);
    // The price chart shown, or null.
    TCustomStockChart *StockChart() const;

    // Controls -------------------------------------------------------------------
    QWidget *panelSymbol = nullptr;
    TColorCombobox *cbSymbol = nullptr;
    TColorCombobox *cbChartType = nullptr;
    TColorCombobox *cbDateRange = nullptr;
    TColorButton *btnNormal = nullptr, *btnCross = nullptr, *btnLineDrawing = nullptr, *btnLineCopying = nullptr,
                 *btnFibonacci = nullptr, *btnGannAngles = nullptr, *btnEraseLine = nullptr, *btnZoom = nullptr,
                 *btnFibTimeZone = nullptr;
    QButtonGroup *toolGroup = nullptr;
    TjyxButton *btnExport = nullptr;
    TColorButton *btnEdit = nullptr;
    QTabWidget *pcMain = nullptr;
    QWidget *tabChart = nullptr;
    QWidget *tabEdit = nullptr;
    QTabWidget *pcEditChart = nullptr;

    // Global setting
    TColorBtn *cbnBackground = nullptr, *cbnBorder = nullptr, *cbnTickLine = nullptr, *cbnFont = nullptr,
              *cbnDrawLine = nullptr;
    QCheckBox *ckbExtendedLength = nullptr;
    QCheckBox *ckbChartPeriod = nullptr;
    QSpinBox *edtChartPeriod = nullptr;
    std::array<QCheckBox *, 3> ckbSession{};
    std::array<QTimeEdit *, 3> dtpOpen{};
    std::array<QTimeEdit *, 3> dtpClose{};
    // Main panel
    QRadioButton *rbNone = nullptr, *rbMovingAverage = nullptr, *rbBollinger = nullptr, *rbParabolicSAR = nullptr,
                 *rbCompare = nullptr;
    QSpinBox *edtMA1Len = nullptr, *edtMA2Len = nullptr, *edtMA3Len = nullptr, *edtBollingerLen = nullptr,
             *edtBollingerSD = nullptr, *edtSARAF = nullptr, *edtSARMaxAF = nullptr;
    QLineEdit *edtCompareSymbol = nullptr;
    QComboBox *cbHLCStyle = nullptr;
    TColorBtn *cbnCloseLine = nullptr, *cbnPositiveCandle = nullptr, *cbnNegativeCandle = nullptr,
              *cbnFunction1 = nullptr, *cbnFunction2 = nullptr, *cbnFunction3 = nullptr;
    QCheckBox *ckbCandleStyle = nullptr;
    QRadioButton *rbNegative = nullptr, *rbPositive = nullptr;
    // Option panels
    QCheckBox *ckbRSI = nullptr, *ckbMTM = nullptr, *ckbDMI = nullptr, *ckbVOL = nullptr, *ckbVolume = nullptr,
              *ckbSTC = nullptr, *ckbCOR = nullptr, *ckbMACD = nullptr, *ckbROC = nullptr, *ckbOBV = nullptr,
              *ckbWm = nullptr, *ckbKDJ = nullptr, *ckbDPO = nullptr, *ckbCCI = nullptr, *ckbRI = nullptr,
              *ckbDMS = nullptr;
    QSpinBox *edtRSILen = nullptr, *edtMTMLen = nullptr, *edtVOLLen = nullptr, *edtDMILen = nullptr,
             *edtCORLen = nullptr, *edtPKLen = nullptr, *edtPDLen = nullptr, *edtMACDLen1 = nullptr,
             *edtMACDLen2 = nullptr, *edtMACDAvg = nullptr, *edtROCLen = nullptr, *edtWmLen = nullptr,
             *edtKDJLen = nullptr, *edtDPOLen = nullptr, *edtCCILen = nullptr, *edtRILen = nullptr,
             *edtRIAvg = nullptr, *edtDMSLen = nullptr, *edtKDJSt = nullptr, *edtKDJDl = nullptr;
    QLineEdit *edtCORSymbol = nullptr;
    TColorBtn *cbnRSI = nullptr, *cbnMTM = nullptr, *cbnVOL = nullptr, *cbnDMI = nullptr, *cbnVolume = nullptr,
              *cbnCOR = nullptr, *cbnPK = nullptr, *cbnPD = nullptr, *cbnMACD1 = nullptr, *cbnMACD2 = nullptr,
              *cbnDIFF = nullptr, *cbnROC = nullptr, *cbnOBV = nullptr, *cbnWm = nullptr, *cbnKDJK = nullptr,
              *cbnDPO = nullptr, *cbnCCI = nullptr, *cbnRI1 = nullptr, *cbnRI2 = nullptr, *cbnDMS = nullptr,
              *cbnKDJSt = nullptr, *cbnKDJD = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildTopBar();
    void buildSettingsPage();
    void retranslate();
    void fillDateRanges(TChartType type, TDateRange wanted);
    void toolClicked(int id);
    void watchItem(TsubItem *item);
    void takePriceItem(TsubItem *item);

    std::unique_ptr<TPlotvaneChart> m_chart;
    QString m_symbol;
    TChartType m_chartType = ctNone;
    TDateRange m_dateRange = drNone;
    int m_custItv = 1;
    int m_bondPriceStyle = 0;
    QStringList m_chartTypeNames;
    std::array<int, ChartTypeCount> m_itemTypes;
    std::map<QString, std::vector<TExtraSession *> *> m_extraSessions;
    bool m_configLoaded = false;
    bool m_created = false;
    bool m_candleFill = false;
    bool m_inSymbolExit = false;
    // The subscription manager, watched so that a manager gone first is
    // never asked for its items; and every symbol whose item may still hold
    // the one-shot callback.
    QPointer<TsubMgr> m_subMgr;
    QStringList m_watchedSymbols;
};
