#pragma once
// The quote pane in the layout of the mainland Chinese markets: the name
// line, five (or ten) ask levels above the order-imbalance row, as many bid
// levels below it and a block of day figures, every price coloured against
// the previous close. A click on a price or size goes to the price-click
// dispatcher. Host windows create it; nothing in the package does.
#include "platform/Colors.h"
#include "tickpanes/PaneItem.h"

#include <QFrame>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class TStringAlignGrid;
class TsubItem;

// The four grids of the pane.
enum class TAMSGridType { agtCommittee, agtAskPrice, agtBidPrice, agtDetailed };

// A clickable cell and the attribute a click on it stands for.
struct TChinaAMSSelect {
    TAMSGridType grid;
    int col;
    int row;
    int attr;
};

class TChinaAMSSelectList
{
public:
    void clear() { m_cells.clear(); }
    void add(TAMSGridType grid, int col, int row, int attr) { m_cells.push_back({grid, col, row, attr}); }
    // The attribute of the cell, -1 when it is not clickable.
    int attrOf(TAMSGridType grid, int col, int row) const;
    int count() const { return int(m_cells.size()); }
    const std::vector<TChinaAMSSelect> &cells() const { return m_cells; }

private:
    std::vector<TChinaAMSSelect> m_cells;
};

class TChinaAMSPriceFr : public QFrame
{
    Q_OBJECT
public:
    using TColor = platform::TColor;
    enum TAMSPriceMode { apmFiveMode, apmTenMode };
    // (spread table id, price) -> decimals to show.
    using TGetSpreadPrecisionEvent = std::function<int(const QString &spreadID, double price)>;

    explicit TChinaAMSPriceFr(QWidget *parent = nullptr);
    ~TChinaAMSPriceFr() override;

    QString symbol() const { return m_symbol; }
    void setSymbol(const QString &symbol);
    TsubItem *item() const { return m_item.get(); }
    TAMSPriceMode AMSPriceMode() const { return m_mode; }
    void SetAMSPriceMode(TAMSPriceMode mode);
    int levels() const { return m_mode == apmTenMode ? 10 : 5; }
    // The item's data callback: redraws everything.
    void processAMSMessage(TsubItem *item);

    TGetSpreadPrecisionEvent OnGetPrecisionBySpread;
    int precision() const { return m_precision; }

    TColor BackgroundColor() const { return m_background; }
    void setBackgroundColor(TColor c);
    TColor ClosePriColor() const { return m_closeColor; }
    void setClosePriColor(TColor c);
    TColor UpPriColor() const { return m_upColor; }
    void setUpPriColor(TColor c);
    TColor DownPriColor() const { return m_downColor; }
    void setDownPriColor(TColor c);
    TColor QuantityColor() const { return m_quantityColor; }
    void setQuantityColor(TColor c);
    TColor LabelColor() const { return m_labelColor; }
    void setLabelColor(TColor c);
    TColor SymbolColor() const { return m_symbolColor; }
    void setSymbolColor(TColor c);
    QString ColorScheme() const { return m_colorScheme; }
    void setColorScheme(const QString &section);
    bool doubleClickCopy() const { return m_doubleClickCopy; }
    void setDoubleClickCopy(bool on) { m_doubleClickCopy = on; }

    const TChinaAMSSelectList &selectList() const { return m_select; }
    TStringAlignGrid *grid(TAMSGridType type) const;
    QLineEdit *symbolEdit() const { return m_symbolEdit; }
    QLabel *nameLabel() const { return m_nameLabel; }
    QWidget *symbolPanel() const { return m_symbolPanel; }

    // The grids' text font and the label columns' font; both show the
    // circled level digits.
    static QFont GridFont();
    static QFont LabelFont();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildGrid(TStringAlignGrid *grid, int rows);
    void SetupSelection();
    void LayoutLevels();
    void ApplyColors();
    void ClearValues();
    void DrawName(TsubItem *item);
    void DrawImbalance(TsubItem *item);
    void DrawLevels(TsubItem *item);
    void DrawDetail(TsubItem *item);
    void PutPrice(TStringAlignGrid *grid, int col, int row, TsubItem *item, int attr);
    void PutSize(TStringAlignGrid *grid, int col, int row, TsubItem *item, int attr);
    QColor PriceColor(TsubItem *item, double value) const;
    QColor SignColor(double value) const;
    void CellPressed(TAMSGridType type, int col, int row);
    void CellClicked(TAMSGridType type, int col, int row);

    QWidget *m_symbolPanel = nullptr;
    QLineEdit *m_symbolEdit = nullptr;
    QLabel *m_nameLabel = nullptr;
    TStringAlignGrid *m_askGrid = nullptr;
    TStringAlignGrid *m_committeeGrid = nullptr;
    TStringAlignGrid *m_bidGrid = nullptr;
    TStringAlignGrid *m_detailGrid = nullptr;

    QString m_symbol;
    PaneItem m_item;
    TAMSPriceMode m_mode = apmFiveMode;
    int m_precision = -1;
    TChinaAMSSelectList m_select;
    TAMSGridType m_armedGrid = TAMSGridType::agtCommittee;
    int m_armedCol = -1;
    int m_armedRow = -1;

    TColor m_background = 0x00404040;
    TColor m_closeColor = 0x00FFFFFF;
    TColor m_upColor = 0x000000FF;
    TColor m_downColor = 0x0032CD32;
    TColor m_quantityColor = 0x0000D7FF;
    TColor m_labelColor = 0x00FFFFFF;
    TColor m_symbolColor = 0x00E9BD6B;
    QString m_colorScheme;
    bool m_doubleClickCopy = false;
};
