#pragma once
// The position monitor of one account: the account edit with its lock box,
// a grid with one row per side of each position of the account's portfolio
// (keyed symbol + "_L", "_S" or "_N"), the close buttons, export, search
// and user-chosen columns, fonts and colours kept in the layout text.
//
// The monitor is not a menu view of its own: the position window creates
// one, initialises it (InitialPositionMon) and follows its events. It reads
// positions from the installed portfolio list and prices from the price
// items of the subscription manager made last; it borrows both and owns
// neither. Portfolio, account, close-order, currency and risk changes are
// held to the next one-second tick, so a burst of them costs one rebuild.
//
// The grid shows a TPositionMonModel, which holds the rows, the columns and
// what the cells are formatted with; the frame decides which sides show in
// which order (TPositionMonRows), follows the stores and keeps the form,
// the selection, fonts, colours and the layout.
//
// Main thread only.
#include "Source/Views/Account/TPositionMonModel.h"
#include "Source/Views/Account/TPositionMonRows.h"
#include "Source/Views/Account/TPositionMonValues.h"
#include "Source/Views/TFrameRv7Base.h"
#include "tickpanes/TcolList.h"
#include "tolvlib/tolvEvent.h"

#include <QHash>
#include <QPoint>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <variant>
#include <vector>

class TAccount;
class TAttrObject;
class TAccountEdit;
class TCustomColumnFormInfo;
class TPortfolioClass;
class TPositionDataClass;
class TOrderStoreChange;
class QCheckBox;
class QLabel;
class QMenu;
class QAction;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTableView;
class QWidget;

namespace Ui {
class TRv7PositionMonFrm;
}

// What the account model and the portfolio list announce to the monitor.
// Each source names its record's type, so the monitor never guesses it from
// an untyped pointer.
using TPositionMonChange = std::variant<const TPortfolioClass *, const TAccount *, const TAttrObject *>;

class TRv7PositionMonFrm : public TFrameRv7Base
{
    Q_OBJECT
public:
    // Changes within one tick are printed together.
    static constexpr int kPrintInterval = 1000;

    explicit TRv7PositionMonFrm(QWidget *owner = nullptr);
    ~TRv7PositionMonFrm() override;

    // --- identity
    QString GetFrameName() const override { return QStringLiteral("Position Mon"); }
    std::uint8_t GetFrameCategory() const override { return 7; }
    int GetFrameGroupIndex() const override { return 0; }
    int GetFrameMenuItemIndex() const override { return 6; }
    QString GetMenuCaption() const override;
    QString GetTitleCaption() const override { return GetMenuCaption(); }
    bool GetIsSingleInstance() const override { return false; }
    QRect GetDefaultSize() const override { return {0, 0, 880, 400}; }
    QString GetRequireEntitlement() const override { return QString(); }
    bool GetIsVisible() const override;
    QByteArray GetLayoutData() const override;
    void SetLayoutData(const QByteArray &bytes) override;
    TFrameRv7Base *Clone() override;

    // Reads the settings, builds the columns, registers every callback and
    // applies fonts and colours; run once per monitor.
    void InitialPositionMon();

    // --- used by the position window
    void SetAccount(const QString &account);
    // Reprints at once when the account is the current one.
    void RefreshPortfolio(const QString &account);
    // Reprints at the next tick (a burst of changes prints once).
    void RequestPrint();
    // A portfolio or account record of the current account refreshes the
    // grid or the account text; a selection record naming another account
    // puts that account in the edit and resets the right-click menu.
    // Ignored while the monitor is hidden; showing it catches up.
    void ProcessUpdate(const TPositionMonChange &change);
    // Runs a pending print now.
    void FlushPrint();
    void SetPosGridFont(const QFont *font);
    QFont GetPosGridFont() const;
    void setPosGridTitleFont(const QFont &font);
    QFont GetPosGridTitleFont() const;
    void setCloseBtnVisible(bool allowed);
    bool CloseAllowed() const { return m_closeAllowed; }

    // --- rows and cells, for the close actions, the host and tests
    QString CurrentAccount() const { return m_account; }
    QString PrevAccount() const { return m_prevAccount; }
    // The selected data rows (model rows), in display order.
    std::vector<int> SelectedRows() const;
    // The text shown in a cell, the column named by its "FPVColumn"
    // keyword (any case); empty when the column is not shown.
    QString CellText(int row, const QString &keyword) const;
    QString CellTextAt(int row, int column) const;
    bool HasColumn(const QString &keyword) const;
    const TPositionDataClass *RowPosition(int row) const;
    PositionMonValues::TSide RowSide(int row) const;
    QString RowKey(int row) const;
    // Data rows shown (0 for the empty placeholder row).
    int DataRowCount() const;
    // Rows of the grid including the title row, as the grid counts them.
    int GridRowCount() const;
    QStringList SelectedKeys() const { return m_selectedKeys; }
    int WaitingItemCount() const { return m_model->WaitingItemCount(); }
    // What a side of a position may still close: its quantity less the
    // working close orders of the account against it.
    qint64 GetAvailCloseQty(const TPositionDataClass &position, int side) const;

    // --- columns
    const TcolList &TotalColList() const { return m_model->TotalColumns(); }
    const TcolList &ColList() const { return m_model->Columns(); }
    QStringList AllHeads() const { return m_model->AllHeads(); }
    QStringList ShownHeads() const { return m_model->ShownHeads(); }
    void ShowCustomColumnForm();
    void HandleCustomColumnEvent(TCustomColumnFormInfo *info);
    // Moves a shown column (the grid's column drag ends here).
    void MoveColumn(int from, int to);

    // --- search, export, fonts
    void ShowSearchSymbol();
    bool HandleSearchSymbol(const QString &text);
    // The HTML page export writes (caption table and grid).
    QStringList ExportLines() const;
    void ExportPosition();
    void ChooseFont(bool titleRow);

    // --- close actions
    void FClosePositionClick();
    void ForceClosePosition();
    void CloseReverse1Click();
    void CloseWithStopOrder();
    void CloseWithTrailStop();
    void ClosePositionOfSymbol();
    void CloseAllPosition();
    void CancelNonCompOrder();
    void GridDoubleClicked(int row);

    // --- settings read at initialisation
    bool HideZeroTotalQty() const { return m_hideZeroTotalQty; }
    int ZebraColorMode() const { return m_zebraColorMode; }
    QStringList NonNetOffMarkets() const { return m_nonNetOffMarkets; }
    QStringList CloseTodayMarkets() const { return m_closeTodayMarkets; }
    bool SplitByAcctType() const { return m_splitByAcctType; }
    bool IsQtx() const { return m_qtx; }
    int DefaultRowHeight() const;
    int TitleRowHeight() const { return m_titleRowHeight; }

    // --- events for the creator
    tolvEvent<QObject *, const QString &> OnAccountChange;
    tolvEvent<QObject *> OnLockClick;
    tolvEvent<QObject *, const QFont &> OnFontChange;
    tolvEvent<QObject *> OnCaptionChange;

    // --- the form's parts
    TAccountEdit *AccountEdit() const { return m_acctEdit; }
    QCheckBox *LockBox() const { return m_lockBox; }
    QTableView *Grid() const { return m_grid; }
    TPositionMonModel *Model() const { return m_model.get(); }
    QPushButton *CloseButton() const { return m_closeBtn; }
    QPushButton *CloseAllButton() const { return m_closeAllBtn; }
    QPushButton *ExportButton() const { return m_exportBtn; }
    QPushButton *CancelOrderButton() const { return m_cancelOrderBtn; }
    QPlainTextEdit *AccountInfoMemo() const { return m_acctInfoMemo; }
    QWidget *SummaryPanel() const { return m_summaryPanel; }
    QMenu *PopupMenu() const { return m_popupMenu; }
    QAction *FontMenu() const { return m_fontMenu; }
    QAction *SearchSymbolMenu() const { return m_searchSymbolMenu; }
    QAction *ClosePositionMenu() const { return m_closePositionMenu; }
    QAction *ForceClosePositionMenu() const { return m_forceCloseMenu; }
    QAction *CloseReverseMenu() const { return m_closeReverseMenu; }
    QAction *CloseWithStopOrderMenu() const { return m_closeStopMenu; }
    QAction *CloseWithTrailStopMenu() const { return m_closeTrailMenu; }
    QAction *CustomColMenu() const { return m_customColMenu; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The tests and the benchmark read the print state (a print waiting for
    // its tick, the prints so far) through a probe of their own.
    friend class TPositionMonProbe;

    void BuildForm();
    void initializeFrame();
    void InitialUI();
    void InitialPosGrid();
    void ReadSettings();
    void ApplyRights();
    void RegisterAllCallBack();
    void RemoveAllCallBack();
    void SetColList(TcolList columns);
    void FitColumnsToCaptions();
    // Grows each column to its widest cell, unless the widths came from a
    // saved layout or the user sized the column.
    void FitColumnsToCells();
    void AcctEditExit();
    void LockClicked();
    void PrintPosition();
    std::vector<TPositionMonRow> FillInDisplayList(TPortfolioClass &portfolio);
    void RestoreSelection();
    void SelectionChanged();
    void PrintBalance(const TAccount *account);
    void UpdateOrder(const TOrderStoreChange &change);
    void updateColor();
    void updateFont();
    void updateAcctPref();
    void updateDataPrecision();
    void updateRiskManAttribute(void *data);
    void RatioUpdate(void *data);
    void ApplyRowColors();
    TPortfolioClass *Portfolio(bool create);

    std::unique_ptr<Ui::TRv7PositionMonFrm> ui;

    std::unique_ptr<TPositionMonModel> m_model;
    // Picks the sides that show and their order for each print; keeps the
    // symbols' order between prints.
    TPositionMonRows m_rows;

    QString m_account;
    QString m_prevAccount;
    QStringList m_selectedKeys;
    QTimer m_printTimer;
    bool m_printPending = false;
    // A change of the current account arrived while hidden.
    bool m_missedWhileHidden = false;
    // Prints so far; only the tests' probe reads it.
    int m_printCount = 0;

    bool m_initialised = false;
    bool m_registered = false;
    bool m_refreshing = false;
    bool m_layoutColumnsLoaded = false;
    bool m_layoutWidthsLoaded = false;
    // By column, the width the last print left: another width is the user's.
    QHash<int, int> m_cellFitWidths;
    // A print while hidden fits the columns once the grid shows.
    bool m_fitWhenShown = false;
    bool m_qtx = false;
    bool m_closeAllowed = false;
    bool m_hideZeroTotalQty = false;
    bool m_splitByAcctType = false;
    bool m_allowAggregatedSubAcct = false;
    int m_zebraColorMode = 0;
    int m_avgPriceMode = 0;
    int m_titleRowHeight = 0;
    QStringList m_closeTodayMarkets;
    QStringList m_nonNetOffMarkets;
    QPoint m_lastMouseDown;
    bool m_lastMouseOnTitle = false;

    platform::TColor m_alternateColor = 0, m_secondaryColor = 0, m_selectedColor = 0, m_panelColor = 0;
    platform::TColor m_gridColor = 0;

    QWidget *m_acctInfoPnl = nullptr;
    QLabel *m_acctLabel = nullptr;
    TAccountEdit *m_acctEdit = nullptr;
    QCheckBox *m_lockBox = nullptr;
    QLabel *m_acctStatusLabel = nullptr;
    QPlainTextEdit *m_acctInfoMemo = nullptr;
    QPushButton *m_cancelOrderBtn = nullptr;
    QPushButton *m_closeBtn = nullptr;
    QPushButton *m_closeAllBtn = nullptr;
    QPushButton *m_exportBtn = nullptr;
    QTableView *m_grid = nullptr;
    QSplitter *m_splitter = nullptr;
    QWidget *m_summaryPanel = nullptr;
    QTabWidget *m_summaryTabs = nullptr;
    QMenu *m_popupMenu = nullptr;
    QAction *m_fontMenu = nullptr;
    QAction *m_searchSymbolMenu = nullptr;
    QAction *m_closePositionMenu = nullptr;
    QAction *m_forceCloseMenu = nullptr;
    QAction *m_closeReverseMenu = nullptr;
    QAction *m_closeStopMenu = nullptr;
    QAction *m_closeTrailMenu = nullptr;
    QAction *m_customColMenu = nullptr;
};
