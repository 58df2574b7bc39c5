#pragma once
// "Set Alert": creates a user alert or changes one. A price alert watches a
// product's bid or ask; a risk alert an account's risk ratio, equity, P&L,
// maintenance margin or cash; a position and order alert an account's
// positions in a product and its new orders; a member position alert
// (AE-Mode, member roles) the user's member accounts. A comma list of
// accounts makes one alert per account. The view builds the alerts from
// its controls and hands them to the alert engine; it keeps none itself.
//
// Parameters (comma text of name=value): "Symbol" picks a product (also
// one that the product list brings later), "ChangeKey" changes the alert of
// that number: the controls are filled from it and saving replaces it and
// closes the window. Adding keeps the window open for the next alert.
//
// The time pickers read and show "hh:nn:ss" of their own; nothing global
// changes. Main thread only.
#include "Source/Views/TFrameRv7Base.h"
#include "Source/WorkModes/TPriceAlertObj.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QWidget;
class TAccountEdit;
class TPriceEntryEdit;
class TQuantityEdit;
class TRV7PriceAlertControl;
class TRV7PriceAlertModel;
class TsubItem;
class TsubList;
class TsubMgr;
namespace Ui {
class TRv7SetAlertView;
}

class TRv7SetAlertView : public TFrameRv7Base
{
    Q_OBJECT
public:
    // The alert types, as cmbType lists them.
    enum : int { tiPrice = 0, tiRisk = 1, tiPosition = 2, tiMemberPosition = 3 };
    // The window's client height per type (all 510 wide).
    static constexpr int kClientWidth = 510;
    static int ClientHeightOf(int typeIndex);

    explicit TRv7SetAlertView(QWidget *owner = nullptr);
    ~TRv7SetAlertView() override;

    QString GetFrameName() const override { return QStringLiteral("Set Alert"); }
    std::uint8_t GetFrameCategory() const override { return 9; }
    int GetFrameGroupIndex() const override { return 0; }
    int GetFrameMenuItemIndex() const override { return 5; }
    bool GetIsSingleInstance() const override { return false; }
    QString GetRequireEntitlement() const override { return QStringLiteral("OEAlert"); }
    bool GetIsVisible() const override;
    QString GetMenuCaption() const override { return tr("Alert setting"); }
    QString GetTitleCaption() const override;
    QRect GetDefaultSize() const override { return {0, 0, 505, 430}; }
    TFrameRv7Base *Clone() override;
    void SetupParam(const QStringList &params) override;

    // The types, the account box's mode, the product list and the bus.
    void InitializeView();
    // Asks the feed for the product list; fills it now when it is complete.
    void InitialData();
    void SymbolListComplete(TsubList *list);
    // Picks the product now, or once the product list has it.
    void SelectSymbol(const QString &symbol);

    void cmbTypeChange(int index);
    void cmbProductChange();
    void ItemUpdate(TsubItem *item);
    void BtnOKClick();
    void BtnClearClick();
    // The controls from a stored alert.
    void CopyAlertRecord(const TPriceAlertObj &alert);

    // The alerts the controls describe, one per account; empty with the
    // warning in error when an input is at fault.
    std::vector<TPriceAlertObj> BuildAlerts(QString &error) const;
    // The alerts of each type that OK adds (BuildAlerts picks one by type).
    std::vector<TPriceAlertObj> AddPriceAlert(QString &error) const;
    std::vector<TPriceAlertObj> AddRiskAlert(QString &error) const;
    std::vector<TPriceAlertObj> AddPositionAlert(QString &error) const;

    void updateColor();
    void updateFont();

    // --- state and parts, for tests
    bool ChangeMode() const { return m_changeMode; }
    const QString &ChangeKey() const { return m_changeKey; }
    int TypeIndex() const;
    // The products listed, parallel to the product box.
    const QStringList &Products() const { return m_symbols; }
    // The product chosen; empty when none.
    QString SelectedProduct() const;
    const QString &PendingSymbol() const { return m_pendingSymbol; }
    TAccountEdit *AccountEdit() const;
    QComboBox *TypeBox() const;
    QComboBox *ProductBox() const;
    QWidget *Control(const QString &name) const;
    QCheckBox *Check(const QString &name) const;
    TPriceEntryEdit *PriceEdit(const QString &name) const;
    TQuantityEdit *QuantityEdit(const QString &name) const;

private:
    void HandleOnFormShown(void *data);
    void RemoveRegistrations();
    void WireChecks();
    void Follow(const QString &symbol);
    void ShowPrices(TsubItem *item);
    void ClearPrices();
    void PlaceAccountAndProduct(int index);
    void ApplyCommon(TPriceAlertObj &alert) const;
    // Pop-up or sound is chosen; else false with the warning in error.
    bool AlertFunctionChosen(QString &error) const;
    QStringList Accounts() const;
    bool Finish(std::vector<TPriceAlertObj> alerts);

    std::unique_ptr<Ui::TRv7SetAlertView> ui;
    QPointer<TRV7PriceAlertControl> m_engine;
    bool m_changeMode = false;
    QString m_changeKey;
    QString m_title;
    QString m_exchange;
    QStringList m_symbols;
    // Product names by symbol, as their items bring them.
    QHash<QString, QString> m_names;
    // The symbol whose bid and ask are shown; empty for none.
    QString m_priceSymbol;
    QString m_pendingSymbol;
    QPointer<TsubMgr> m_manager;
    QString m_listName;
    bool m_busRegistered = false;
    bool m_formShownRegistered = false;
    bool m_initialised = false;
};
