#pragma once
// The grid of the price list: the view that shows its model with the
// captions as its (always visible) header row, cells painted by the list's
// delegate. Data row i of the model is grid row i + 1 of the price list:
// grid row 0 is the header.
#include "tickpanes/TmultiPriceModel.h"
#include "tolvlib/tolvEvent.h"

#include <QLineEdit>
#include <QPointer>
#include <QTableView>

// A drag over the grid: (sender, source, x, y, accept); the host sets
// accept, which starts false. The source is the widget the drag came from
// (TDragSource), nullptr when unknown.
using TGridDragOverEvent = tolvEvent<QObject *, QObject *, int, int, bool &>;
// A drop on the grid: (sender, source, x, y).
using TGridDragDropEvent = tolvEvent<QObject *, QObject *, int, int>;

class TmultiPriceGrid : public QTableView
{
    Q_OBJECT
public:
    explicit TmultiPriceGrid(QWidget *parent = nullptr);
    ~TmultiPriceGrid() override;

    TmultiPriceModel *priceModel() const { return m_model; }

    // While on, a double click on a caption opens an editor over it and Enter
    // hands the text on (headerTextEntered).
    void setHeaderEditable(bool on);
    bool headerEditable() const { return m_headerEditable; }
    QLineEdit *headerEditor() const { return m_headerEditor; }
    void editHeader(int col);

    // Without a drag-over handler the grid takes no drop; a drop runs the
    // drop handler. Positions are the viewport's.
    TGridDragOverEvent OnDragOver;
    TGridDragDropEvent OnDragDrop;

signals:
    void cellPressed(const QModelIndex &index, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void cellReleased(const QModelIndex &index, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void cellDoubleClicked(const QModelIndex &index, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void headerTextEntered(int col, const QString &text);

protected:
    // A change within one row repaints only its cells, not the viewport.
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QList<int> &roles = QList<int>()) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void paintGridLines(const QRegion &region);
    bool acceptsDrag(QDropEvent *event);

    TmultiPriceModel *m_model;
    bool m_headerEditable = false;
    QPointer<QLineEdit> m_headerEditor;
};
