#pragma once
// "Product Info": the contract specification of one product of the
// edition's own exchange ("CLIENT APP" "QTXExchange", default "QTX"). A
// drop-down lists the exchange's products, each with its name in the user's
// language once its static image has come; a four-column grid shows the
// chosen product's labelled values (status, type, tick spread, lot, sizes,
// currency, limits, margin and charges rules, price deltas and, with
// "ShowPositionSize", the position sizes) and follows its price item and
// its spread table. The market price window opens it with "Symbol=".
// Only the "QTX" edition ("CustomView") lists it.
//
// Main thread only.
#include "Source/Views/TFrameRv7Base.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class QComboBox;
class QTableWidget;
class TsubItem;
class TsubList;
class TsubMgr;
namespace Ui {
class TRv7ProductInfoView;
}

class TRv7ProductInfoView : public TFrameRv7Base
{
    Q_OBJECT
public:
    static constexpr int RowCount = 11;
    static constexpr int ColCount = 4;

    explicit TRv7ProductInfoView(QWidget *owner = nullptr);
    ~TRv7ProductInfoView() override;

    QString GetFrameName() const override { return QStringLiteral("Product Info"); }
    std::uint8_t GetFrameCategory() const override { return 4; }
    int GetFrameGroupIndex() const override { return 5; }
    int GetFrameMenuItemIndex() const override { return 20; }
    QString GetMenuCaption() const override;
    QString GetTitleCaption() const override { return GetMenuCaption(); }
    QString GetRequireEntitlement() const override { return QString(); }
    bool GetIsSingleInstance() const override { return false; }
    QRect GetDefaultSize() const override { return {0, 0, 630, 300}; }
    bool GetIsVisible() const override;
    TFrameRv7Base *Clone() override;
    void SetupParam(const QStringList &params) override;

    // --- The value rules (texts of the current language).
    // Attribute 5.
    static QString StatusText(const QString &status);
    // Attribute 22.
    static QString ProductTypeText(const QString &type);
    // Attribute 3314; empty for no unit.
    static QString UnitText(const QString &unit);
    // Attributes 3315 and 3300.
    static QString MarginModeText(const QString &mode, const QString &kind);
    // Attribute 3303.
    static QString ChargesModeText(const QString &mode);
    // Attribute 3304.
    static QString ChargesFlagText(const QString &flag);
    // A whole number "#,##0"; empty when the text is not a number.
    static QString QuantityText(const QString &text);
    // The tick above the item's price (attribute 1) on its ladder
    // (attribute 73), "#,##0.#########"; empty without a ladder.
    static QString TickSpreadText(const TsubItem *item);
    // The tick with "CNY/" + unit when the product has a unit.
    static QString SpreadText(const TsubItem *item);
    // The product's name by "Language" (read when the view was made).
    QString NameByLanguage(const TsubItem *item) const;

    // --- Handlers.
    void processSymbolList(TsubList *list);
    void SymbolUpdate(TsubItem *item);
    void cmbProductChange();
    void ProductInfoUpdate(TsubItem *item);
    void updateSpreadTable(void *data, void *custom);
    void updateColor();
    void updateFont();

    // --- For tests.
    QComboBox *ProductBox() const;
    QTableWidget *Grid() const;
    QString Cell(int row, int col) const;
    const QStringList &Symbols() const { return m_symbols; }
    const QString &PendingProduct() const { return m_pendingProduct; }
    const QString &CurrentProduct() const { return m_currentProduct; }
    const QString &ExchangeCode() const { return m_exchangeCode; }
    bool ShowPositionSize() const { return m_showPositionSize; }

private:
    void InitialUI();
    void SetCell(int row, int col, const QString &text);
    void FitColumns();
    TsubMgr *Manager();
    TsubItem *CurrentItem() const;
    static QString EntrySymbol(const QString &entry);

    std::unique_ptr<Ui::TRv7ProductInfoView> ui;
    QPointer<TsubMgr> m_mgr;
    QString m_exchangeCode;
    QStringList m_symbols;
    int m_language = 1;
    QString m_pendingProduct;
    QString m_currentProduct;
    bool m_showPositionSize = false;
    bool m_usable = false;
};
