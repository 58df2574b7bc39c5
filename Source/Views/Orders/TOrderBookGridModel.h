#pragma once
// The model behind an order book view's grid: the grid's columns (title,
// alignment, kind of cell) in display order. The rows (groups, orders,
// exchange orders, trades) are the view's to add; the model borrows the
// records they show and never owns them.
#include <QAbstractItemModel>
#include <QString>
#include <QVector>

struct TOrderBookGridColumn {
    QString Key;
    QString Title;
    Qt::Alignment Alignment = Qt::AlignLeft | Qt::AlignVCenter;
    // The sectioned edit's kind (TIsDataType): tdtString, tdtCheck (a tick
    // box) or tdtButton (a push button); kept as its ordinal so that this
    // header stays clear of the edit's names.
    int Kind = 1;
    QString Caption;
    // TTolvPlugImageType of a button.
    int Image = 0;
};

class TOrderBookGridModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    // The column's kind, caption and image for the cell delegate.
    enum Role { KindRole = Qt::UserRole + 1, CaptionRole, ImageRole, KeyRole };

    explicit TOrderBookGridModel(QObject *parent = nullptr);

    void SetColumns(const QVector<TOrderBookGridColumn> &columns);
    const QVector<TOrderBookGridColumn> &Columns() const { return m_columns; }
    // Exchanges two columns.
    void SwapColumns(int i, int j);

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QVector<TOrderBookGridColumn> m_columns;
};
