#pragma once
// Text rules of the full order depth pane: the size class of an order and
// the "quantity(count)combination" cells whose parts line up down a column.
#include <QHash>
#include <QString>

// The size class of an order: bid "8" up to 5 lots, "9" 6 to 50, "10" more;
// ask "11", "12", "13" likewise; empty for a negative quantity.
QString OrderDepthSizeClass(qint64 qty, bool bid);

// The widths of the three parts of a column of triples: each the digit count
// of the largest value of that part down the column (0 when it is 0).
struct TDepthTripleWidths {
    int qty = 0;
    int count = 0;
    int combo = 0;
    // Widens the parts for one more triple of the column.
    void Take(qint64 qtySum, qint64 orderSum, qint64 comboSum);
};

// "%s(%s)%s": each part right-aligned in its width, a zero as blanks.
QString FormatDepthTriple(qint64 qtySum, qint64 orderSum, qint64 comboSum, const TDepthTripleWidths &widths);

// The display texts of a pane's prices and quantities, kept while the
// pane's symbol, precision and denominator stay: an order book repeats the
// same few prices and sizes update after update.
class TDepthTextCache
{
public:
    // Settles the settings the texts are made with; a change forgets them.
    void Use(const QString &symbol, int precision, int denominator);
    void Clear();
    // DisplayFormat of a price for the symbol.
    const QString &Price(const QString &raw);
    // myFormatfloat of a quantity without decimals.
    const QString &Qty(const QString &raw);

private:
    QString m_symbol;
    int m_precision = -1;
    int m_denominator = 0;
    bool m_set = false;
    QHash<QString, QString> m_prices;
    QHash<QString, QString> m_qtys;
};
