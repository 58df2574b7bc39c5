#pragma once
// The trade summary of one account: per symbol, how much of the account's
// orders has been filled today, split into opening long, closing long,
// opening short and closing short (TDisplayData, one row a symbol, in the
// order the symbols first occur in the order list), and the table model
// through which the view's grid shows those rows.
//
// An order counts when it is the account's (exact text), is neither of the
// special-instruction kinds (bit 0 or 1 of its 490 flags), is no group's
// parent and has a fill of at least 1. Its fill goes by side and open/close:
// buy-open to open long, buy-close to close short, sell-open to open short,
// sell-close to close long; any other pair adds nothing but still makes the
// symbol's row. A model without rows shows one empty row, as the grid keeps
// one data row under its header.
//
// The model borrows nothing: it copies the four sums it shows. Main thread
// only.
#include "platform/Colors.h"
#include "tickpanes/TcolList.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QString>

#include <vector>

class TFormatter;
class TTOLVOrderBaseList;
class TtolvOrder;

struct TDisplayData {
    QString Symbol;
    // Sums of fills: wide enough that no day's trading overflows them.
    qint64 OpenLong = 0;
    qint64 CloseLong = 0;
    qint64 OpenShort = 0;
    qint64 CloseShort = 0;
};

class TTradeSummaryModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // Attribute ids of the columns.
    enum Column : int { colSymbol = 0, colOpenLong = 1, colCloseLong = 2, colOpenShort = 3, colCloseShort = 4 };

    explicit TTradeSummaryModel(const TFormatter &formatter, QObject *parent = nullptr);
    ~TTradeSummaryModel() override;

    // True when the order adds to the account's summary.
    static bool Counts(const TtolvOrder &order, const QString &account);
    // Adds the order's fill to its row by side and open/close.
    static void AddFill(TDisplayData &row, const TtolvOrder &order);

    void SetColumns(const TcolList &columns);
    const TcolList &Columns() const { return m_columns; }

    // Drops the rows and sums the account's orders of the list anew, in
    // list order.
    void Fill(const TTOLVOrderBaseList &orders, const QString &account);
    void Clear();

    // The symbol rows (the empty row shown without any is not one of them).
    int DataRowCount() const { return int(m_rows.size()); }
    const TDisplayData *Row(int row) const;
    QString CellText(int row, int column) const;

    // Odd grid rows (the first data row is grid row 1) take the secondary
    // colour, even ones the primary.
    void SetRowColors(platform::TColor primary, platform::TColor secondary);
    platform::TColor RowColor(int row) const;
    platform::TColor PrimaryColor() const { return m_primary; }
    platform::TColor SecondaryColor() const { return m_secondary; }
    void SetTextColor(platform::TColor color);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    TDisplayData &RowOf(const QString &symbol);
    QString Text(const TDisplayData &row, int attr) const;

    const TFormatter &m_formatter;
    TcolList m_columns;
    std::vector<TDisplayData> m_rows;
    QHash<QString, int> m_index;
    platform::TColor m_primary = platform::RGB(244, 244, 244);
    platform::TColor m_secondary = platform::RGB(255, 255, 255);
    platform::TColor m_text = platform::clWindowText;
};
