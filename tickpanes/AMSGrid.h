/*
 * Declares a table that reports presses, releases and double clicks through callbacks, and the
 * free functions that read and change its cells. Functions and callbacks alike take the column
 * first and then the row, counted from 0, the reverse of QTableWidget.
 */
#pragma once
// INTERIM: the quote page's access to its string grids.
#include <QColor>
#include <QFont>
#include <QPoint>
#include <QString>
#include <QTableWidget>
#include <functional>

class TAMSGrid : public QTableWidget
{
    Q_OBJECT
public:
    explicit TAMSGrid(QWidget *parent = nullptr);
    // Gets the cell under the mouse. It may stay empty, in which case presses are only handled by
    // the table.
    std::function<void(int, int)> pressed;
    // Gets the current cell and the mouse position in the viewport, so compare the two if the
    // exact cell matters.
    std::function<void(int, int, QPoint)> released;
    std::function<void(int, int, QPoint)> doubleClicked;

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
};

void AMSGridSetColumnCount(TAMSGrid *g, int n);
int AMSGridColumnCount(TAMSGrid *g);
void AMSGridSetRowCount(TAMSGrid *g, int n);
int AMSGridRowCount(TAMSGrid *g);
void AMSGridSetText(TAMSGrid *g, int c, int r, const QString &s);
QString AMSGridText(TAMSGrid *g, int c, int r);
void AMSGridSetHint(TAMSGrid *g, int c, int r, const QString &s);
QString AMSGridHint(TAMSGrid *g, int c, int r);
void AMSGridSetAlignment(TAMSGrid *g, int c, int r, Qt::Alignment a);
Qt::Alignment AMSGridAlignment(TAMSGrid *g, int c, int r);
void AMSGridSetBackground(TAMSGrid *g, int c, int r, const QColor &q);
QColor AMSGridBackground(TAMSGrid *g, int c, int r);
void AMSGridSetTextColor(TAMSGrid *g, int c, int r, const QColor &q);
QColor AMSGridTextColor(TAMSGrid *g, int c, int r);
void AMSGridSetFont(TAMSGrid *g, int c, int r, const QFont &f);
// Falls back to the grid's font for a cell without its own.
QFont AMSGridFont(TAMSGrid *g, int c, int r);
bool AMSGridHasFont(TAMSGrid *g, int c, int r);
void AMSGridResetCell(TAMSGrid *g, int c, int r);
int AMSGridDefaultRowHeight(TAMSGrid *g);
void AMSGridSetDefaultRowHeight(TAMSGrid *g, int h);
void AMSGridSetRowHeight(TAMSGrid *g, int r, int h);
int AMSGridRowHeight(TAMSGrid *g, int r);
int AMSGridColumnWidth(TAMSGrid *g, int c);
void AMSGridSetColumnWidth(TAMSGrid *g, int c, int w);
int AMSGridLineWidth(TAMSGrid *g);
// The owner is not used: the callback stays until it is replaced or the grid dies, so whatever it
// captures must live that long.
void AMSGridOnPressed(TAMSGrid *g, QObject *owner, std::function<void(int, int)> f);
void AMSGridOnReleased(TAMSGrid *g, QObject *owner, std::function<void(int, int, QPoint)> f);
void AMSGridOnDoubleClicked(TAMSGrid *g, QObject *owner, std::function<void(int, int, QPoint)> f);
void AMSGridSetCurrentCell(TAMSGrid *g, int c, int r);
QPoint AMSGridCurrentCell(TAMSGrid *g); // (col, row)
