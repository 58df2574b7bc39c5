#pragma once
// Draws the special cells of an order book grid: the tick boxes of the
// check columns and the push buttons (caption and picture) of the button
// columns. A text cell may begin with a colour tag "<Color=name>": the tag
// colours the cell and the rest is drawn as plain text, so a remark or name
// that came from a server can never restyle or fake a cell with markup.
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QStyleOptionViewItem>
#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>

class TOrderBookGridModel;

class TOrderBookCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The colour of a leading tag (invalid when none) and the text after it.
    static QColor SplitColorTag(const QString &text, QString *rest);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // The view begins painting its rows: what the delegate keeps per row
    // (the row's ground colour) is read again.
    void NewPaint() { ++m_paintSerial; }
    // Rows this many pixels high (0: as the style measures them).
    int RowHeight = 0;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    // A text cell: the style draws the cell's ground, selection and focus,
    // the text is drawn from a laid-out copy kept per text and font. A grid
    // repainted at every refresh tick shows mostly the same texts (prices,
    // states, symbols), and laying a text out costs far more than drawing it.
    void PaintText(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
    // The same for a cell of an unselected row without the focus, the most
    // of what a refresh paints: the cell's text and the row's ground come
    // straight from the model, and the style draws the ground from an
    // option filled once per paint, the cell's place and state set in it.
    void PaintPlainText(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                        const TOrderBookGridModel &model) const;
    void PaintGround(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                     QStyle *style) const;
    void DrawText(QPainter *painter, const QStyleOptionViewItem &option, QStyle *style, const QString &text,
                  const QColor &color, Qt::Alignment alignment) const;
    const QStaticText &LaidOut(const QString &text, const QFont &font) const;
    // The same for a text too wide for its column, cut to the width.
    const QStaticText &LaidOutCut(const QStyleOptionViewItem &option, const QString &text, int width) const;

    // Colours of the tags seen, by name: a tag's name is read once, not at
    // every paint of every cell that carries it.
    QColor TagColor(const QString &name) const;
    static QColor ColorNamed(const QString &name);

    mutable QHash<QString, QColor> m_tagColors;
    // The last tag read and its colour: the cells of a row share one.
    mutable QString m_lastTag;
    mutable QColor m_lastTagColor;
    mutable bool m_lastTagSet = false;
    // The ground option, the row whose ground colour is known and the paint
    // it was read in.
    mutable QStyleOptionViewItem m_ground;
    mutable bool m_groundSet = false;
    mutable const void *m_groundRow = nullptr;
    mutable int m_groundTop = 0;
    mutable quint64 m_groundSerial = 0;
    mutable QColor m_groundColor;
    mutable QBrush m_groundBrush;
    quint64 m_paintSerial = 1;
    mutable QHash<QString, QStaticText> m_laidOut;
    mutable QHash<std::pair<QString, int>, QStaticText> m_laidOutCut;
    mutable QFont m_laidOutFont;
};
