#pragma once
// The "Account Info" view: one account's values in a two-column grid
// (caption left, value right), the account edit above it, a logo when the
// installation has one and a currency box when multi-currency is on. The
// rows come from TAccountInfoRows; the margin-sufficiency check turns the
// view to the warning colour. The view follows the selected account unless
// "AcctIndependent" is on, and holds its account in selection list 10 so
// that the work-mode models keep that account's data current. It sends
// nothing itself.
//
// The position part of the form stays hidden in every configuration; only
// its settings are kept and saved. The margin-simulation result view
// derives from this class, installs its own account model and overrides
// the virtual hooks. Main thread only.
#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/Views/Account/TAccountInfoRows.h"
#include "Source/Views/TFrameRv7Base.h"

#include <QList>
#include <QPair>
#include <QStringList>

#include <memory>

class TAccount;
class TAccountEdit;
class TAccountModel;
class TCustomColumnFormInfo;
class TFormatter;
class TPortfolioClass;
class TPositionDataClass;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QTableWidget;
namespace Ui {
class TRv7AccountInfoFrm;
}

class TRv7AccountInfoFrm : public TFrameRv7Base
{
    Q_OBJECT
public:
    static constexpr platform::TColor kWarningColor = 0x0080FF80;
    // Position rows listed in NegativeRows while "NegativePosWarn" is on.
    static constexpr platform::TColor kNegativeColor = 0x000000FF;
    static constexpr int kMinPositionColumnWidth = 25;
    static constexpr int kAccountList = 10;
    static constexpr int kAggregatedList = 4004;
    static constexpr int kUserList = 4005;

    explicit TRv7AccountInfoFrm(QWidget *owner = nullptr);
    ~TRv7AccountInfoFrm() override;

    // --- identity
    QString GetFrameName() const override { return QStringLiteral("Account Info"); }
    std::uint8_t GetFrameCategory() const override { return 7; }
    int GetFrameGroupIndex() const override { return 0; }
    int GetFrameMenuItemIndex() const override { return 3; }
    QString GetMenuCaption() const override;
    QString GetTitleCaption() const override { return GetMenuCaption(); }
    bool GetIsSingleInstance() const override { return false; }
    QRect GetDefaultSize() const override { return {0, 0, 400, 550}; }
    int GetTitleButtonCount() const override { return 0; }
    QString GetRequireEntitlement() const override { return QStringLiteral("OEAcctInfo"); }
    bool GetIsVisible() const override;
    QByteArray GetLayoutData() const override;
    void SetLayoutData(const QByteArray &bytes) override;
    TFrameRv7Base *Clone() override;

    // Reads the settings, builds the rows, registers the callbacks and
    // shows the selected account; run on every clone.
    void InitializeAcctInfo();

    // --- operations
    void SetAccount(const QString &code);
    QString getAccount() const;
    void UpdateInsuffMC(double cash, double initialMargin, double maintenanceMargin);
    void SetIsAllAlignLeft(bool on);
    void SetIsDisplayAccount(bool on);
    void SetDisableAcctSelection(bool on);
    void SetSelfOrderPosition(bool on);
    void SetEnableClosePosition(bool on) { m_enableClosePosition = on; }
    // Every lookup of the view goes to the override when one is installed
    // (borrowed; the installer keeps it alive while installed).
    virtual void SetAccountModelOverride(TAccountModel *model);
    TAccountModel *AccountModel() const;
    void setAcctInfoView();
    void ShowAcctInfCustomColumnForm();
    void HandleAcctInfoCustomColumnEvent(TCustomColumnFormInfo *info);
    void ChooseFont();

    // --- hooks of the margin-simulation result view
    virtual void UpdatePositionGridColor(bool keepSelected);
    virtual void updateColor();
    virtual void updateAcctPref();
    // One key per position ("_N", or "_L" and "_S" for a net-split style
    // market) with the position; nothing here calls it.
    virtual void FillInDisplayList(TPortfolioClass *portfolio, QList<QPair<QString, TPositionDataClass *>> &list);
    virtual void ResetRightClickMenu(const QString &account);
    virtual void UpdateView(const TAccount *account, bool flag);
    virtual void UpdatePortfolio(void *object);
    virtual void ClosePositionByPortfolio(TPortfolioClass *portfolio, bool selectedOnly);

    // --- state, for hosts and tests
    bool MarginWarningOn = false;
    // Position rows (numbered from 1 below the titles) that the subclass
    // marks as negative.
    QStringList NegativeRows;
    // The background of a position row (counted from 0) by the warning and
    // zebra settings.
    platform::TColor PositionRowColor(int row) const;
    const TcolList &ShownPositionColumns() const;
    static Qt::Alignment PositionColumnAlignment(int align);
    void SetPosView(int style);
    void FrameResize();
    // The value column takes the room the captions leave, never less than
    // its widest value: a narrow dock shows every value whole (scrolling
    // when even that does not fit) and a wide one no gap.
    void FitValueColumn();
    int CurrentType() const { return m_currentType; }
    const TcolList &CurrentRows() const { return m_current; }
    TAccountInfoRows &Rows() { return m_rows; }
    bool NeedUserAccounts() const { return m_needUserAccounts; }
    QString AccountUser() const { return m_accountUser; }
    bool NotAdjustColWidth() const { return m_notAdjustColWidth; }
    bool SelfOrderOnly() const { return m_selfOrderOnly; }
    int AcctInfoStyle() const { return m_acctInfoStyle; }
    QString CellText(int row, int column) const;
    int RowCount() const;
    platform::TColor GridColor() const { return m_gridColor; }
    platform::TColor PanelColor() const { return m_panelColor; }
    // The colours shown now (the warning colour while it is on).
    platform::TColor ShownGridColor() const { return m_shownGridColor; }
    platform::TColor ShownPanelColor() const { return m_shownPanelColor; }

    // --- the form's parts
    QWidget *LogoPanel() const { return m_panelLogo; }
    QLabel *Logo() const { return m_logo; }
    QWidget *AccountPanel() const { return m_panelAccount; }
    TAccountEdit *AccountEdit() const { return m_accountEdit; }
    QComboBox *CurrencyBox() const { return m_currency; }
    QTableWidget *Grid() const { return m_grid; }
    QTableWidget *PositionGrid() const { return m_positionGrid; }
    QWidget *PositionPanel() const { return m_panelPosition; }
    QPushButton *CloseButton() const { return m_closeButton; }
    QMenu *GridMenu() const { return m_gridMenu; }

    // The logo file, relative to the working folder.
    static QString LogoFileName() { return QStringLiteral("./picture/Logo_AccountInfo.bmp"); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildForm();
    void initializeFrame();
    void InitialUI();
    void LoadLogoImage();
    void RegisterCallbacks();
    void RemoveCallbacks();
    void ReadMarginPreferences();
    void ReadPositionPreferences();
    void ApplyShownColors();
    void updateFont();
    void updateLanguage();
    void UpdateAccount(const TSelectionChange &change);
    void AccountModelChanged(void *data, void *custom);
    void UpdateAccountQueryBack(void *data, void *custom);
    void HandleAcctModelRefresh(void *data, void *custom);
    void UpdateAcctEncoding(void *data, void *custom);
    void AccountEditExit();
    void Refresh();
    TAccount *LookUp(const QString &code) const;
    bool IsAggregated() const;
    void ReleaseSelection();

    std::unique_ptr<Ui::TRv7AccountInfoFrm> ui;
    TAccountInfoRows m_rows;
    TcolList m_current;
    int m_currentType = 0;
    QString m_account;
    QString m_accountUser;
    bool m_initialised = false;
    bool m_registered = false;
    bool m_needUserAccounts = false;
    bool m_allAlignLeft = false;
    bool m_isIMode = false;
    bool m_enableClosePosition = false;
    bool m_selfOrderPosition = false;
    bool m_selfOrderOnly = false;
    bool m_notAdjustColWidth = false;
    bool m_aggregated = false;
    bool m_tradesNonNetOffMarket = false;
    int m_acctInfoStyle = 0;
    bool m_negativePosWarn = false;
    int m_zebraColorMode = 0;
    bool m_marginCheck = false;
    int m_marginMode = 0;
    double m_marginWeight = 0;
    double m_cash = 0, m_initialMargin = 0, m_maintenanceMargin = 0;
    QStringList m_userExchanges;
    QStringList m_nonNetOffMarkets;
    QStringList m_closeTodayMarkets;
    TcolList m_posFull[2];
    TcolList m_posShown[2];
    std::unique_ptr<TFormatter> m_formatter;
    TAccountModel *m_accountModelOverride = nullptr;
    // The sources registered with, so that removal reaches the same ones.
    TAccountModel *m_registeredModel = nullptr;

    platform::TColor m_gridColor = 0, m_panelColor = 0, m_fixedColor = 0, m_mcBackColor = 0;
    platform::TColor m_alternateColor = 0, m_secondaryColor = 0, m_selectedColor = 0;
    platform::TColor m_shownGridColor = 0, m_shownPanelColor = 0;

    QWidget *m_panelLogo = nullptr;
    QLabel *m_logo = nullptr;
    QWidget *m_panelAccount = nullptr;
    TAccountEdit *m_accountEdit = nullptr;
    QPushButton *m_refreshButton = nullptr;
    QPushButton *m_closeButton = nullptr;
    QComboBox *m_currency = nullptr;
    QWidget *m_panelAccountInfo = nullptr;
    QTableWidget *m_grid = nullptr;
    QSplitter *m_splitter = nullptr;
    QWidget *m_panelPosition = nullptr;
    QTableWidget *m_positionGrid = nullptr;
    QMenu *m_gridMenu = nullptr;
};
