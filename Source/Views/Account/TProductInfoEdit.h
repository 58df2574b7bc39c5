#pragma once
// One hypothetical price of the margin simulation: line number, a symbol
// picked from the market's list ("CLIENT APP" "QTXExchange", default "QTX"),
// its name, bid and ask as they are, the simulated bid and ask, and a
// delete box, on one 25-pixel row. Main thread only.
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class TColorCheckBox;
class TColorCombobox;
class TPriceEntryEdit;
class TsubItem;
class TsubList;
class TsubMgr;

class TProductInfoEdit : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 25;
    static constexpr int kTopMargin = 15;

    explicit TProductInfoEdit(int number, QWidget *owner = nullptr);
    ~TProductInfoEdit() override;

    int Number() const { return m_number; }
    void SetNumber(int number);
    // No symbol; empty name, bid and ask; both simulated prices 0; delete
    // box clear.
    void Reset();

    // The symbol chosen, empty when none.
    QString Symbol() const;
    // Chooses the symbol when the list holds it; false otherwise.
    bool SelectSymbol(const QString &symbol);
    // Follows the chosen symbol's price item.
    void SymbolChange();
    void SymbolUpdate(TsubItem *item);
    // The list's symbols arrived: added sorted, each once, keeping the choice.
    void SymbolListComplete(TsubList *list);

    static QString MarketListName();

    QLabel *dLabel = nullptr;
    TColorCombobox *dSymbol = nullptr;
    QLabel *dNameLabel = nullptr;
    QLabel *dBidLabel = nullptr;
    QLabel *dAskLabel = nullptr;
    TPriceEntryEdit *dSimBidPrice = nullptr;
    TPriceEntryEdit *dSimAskPrice = nullptr;
    TColorCheckBox *dDelCheckbox = nullptr;

private:
    void Unfollow();
    void RequestList();

    int m_number = 1;
    int m_language = 1;
    QPointer<TsubMgr> m_manager;
    QString m_itemSymbol;
    QPointer<TsubMgr> m_listManager;
    QString m_listName;
};
