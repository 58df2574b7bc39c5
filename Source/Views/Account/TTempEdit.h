#pragma once
// One hypothetical order of the margin simulation: line number, symbol,
// buy or sell, price, quantity, open/close, "Pend" or "Comp" and a delete
// box, left to right on one 25-pixel row. The line follows its symbol's
// price item for the exchange, lot size, tick ladder and bond pricing.
// Main thread only.
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class TColorCheckBox;
class TColorCombobox;
class TOpenCloseSelect;
class TPriceEntryEdit;
class TQuantityEdit;
class TSymbolHistoryEdit;
class TsubItem;
class TsubMgr;

class TTempEdit : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 25;
    static constexpr int kTopMargin = 15;
    // Widths of the columns after the line's number: symbol, side, price,
    // quantity, open/close and status. The titles above the lines follow
    // them.
    static constexpr int kColumnWidths[6] = {100, 60, 100, 80, 120, 60};

    explicit TTempEdit(int number, QWidget *owner = nullptr);
    ~TTempEdit() override;

    int Number() const { return m_number; }
    // Renumbers the line and moves it to its row.
    void SetNumber(int number);
    // Symbol, side, price, quantity, open/close and status cleared.
    void Reset();

    // What leaving the symbol does: an empty symbol clears the price's
    // ladder and bond mode and sets lot size 1; else the symbol is padded
    // ("5" → "00005") and converted, and the line follows its price item.
    void dSymbolExit();
    void SymbolUpdate(TsubItem *item);

    QString Symbol() const;
    // The line's price item, nullptr when it has none (or its manager went).
    TsubItem *Item() const;
    // "00005" for a numeric text; any other text unchanged.
    static QString GetValidSymbol(const QString &text);

    QLabel *dLabel = nullptr;
    TSymbolHistoryEdit *dSymbol = nullptr;
    TColorCombobox *dBorSBox = nullptr;
    TPriceEntryEdit *dPrice = nullptr;
    TQuantityEdit *dQuantity = nullptr;
    TOpenCloseSelect *dOpenCloseSelect = nullptr;
    TColorCombobox *dStatus = nullptr;
    TColorCheckBox *dDelCheckbox = nullptr;

private:
    void Unfollow();
    void SpreadTableUpdate(void *data, void *custom);

    int m_number = 1;
    QPointer<TsubMgr> m_manager;
    QString m_itemSymbol;
    QString m_waitingSpread;
};
