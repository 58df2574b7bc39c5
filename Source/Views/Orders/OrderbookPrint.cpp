/*
 * Turns a grid description into lines of HTML or comma-separated text. Both writers walk the
 * visible rows in order, fetch each cell through CellOf and strip the display tag with
 * DropDisplayTag before they escape or quote the text. The HTML writer builds its width attributes
 * once and uses them for header and body cells, and takes its borders from GetStyleStr. Neither
 * writer keeps state between calls; the caller's list is cleared first.
 */
#include "Source/Views/Orders/OrderbookPrint.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

namespace {

const QChar Q = u'"';

// The sources are tried in order: the structure column shows the row's own text, then the callback
// answers if there is one, then the stored cells. A column beyond the end of DataPosition stands
// for itself, and a position with no cell gives an empty text.
QString CellOf(const TOrderbookPrintGrid &grid, int column, int rowIndex)
{
    const TOrderbookPrintRow &row = grid.Rows[rowIndex];
    if (column == grid.StructureColumn)
        return row.Text;
    if (grid.CellText)
        return grid.CellText(column, rowIndex);
    const int position = column < grid.DataPosition.size() ? grid.DataPosition[column] : column;
    return row.Cells.value(position);
}

// Left-aligned cells get no prefix, since that is how a table cell shows by default.
QString AlignPrefix(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignRight)
        return QStringLiteral("<p align=") + Q + QStringLiteral("right") + Q + u'>';
    if (alignment & Qt::AlignHCenter)
        return QStringLiteral("<p align=") + Q + QStringLiteral("Center") + Q + u'>';
    return QString();
}

} // namespace

QString GetHC(platform::TColor color)
{
    const QColor rgb = platform::ToQColor(color, QGuiApplication::palette());
    // At least two digits a channel, so small values keep their leading zero: 255, 128, 0 gives
    // "#ff8000".
    return QString::asprintf("#%.2x%.2x%.2x", rgb.red(), rgb.green(), rgb.blue());
}

// The result ends with the ">" that closes the cell's opening tag, while an empty result does not.
// Callers therefore test for empty and add the ">" themselves in that case.
QString GetStyleStr(bool vertLine, bool horzLine, platform::TColor color, int lineWidth)
{
    if (!vertLine && !horzLine)
        return QString();
    const QString w = QString::number(lineWidth);
    const QString c = GetHC(color);
    QString style = QStringLiteral(" Style=") + Q;
    if (vertLine)
        style += QStringLiteral(" border-left: ") + w + QStringLiteral(" solid ") + c + QStringLiteral("; border-right:") +
                 w + QStringLiteral(" solid ") + c + u';';
    if (horzLine)
        style += QStringLiteral(" border-top: ") + w + QStringLiteral(" solid ") + c + QStringLiteral("; border-bottom:") +
                 w + QStringLiteral(" solid ") + c + u';';
    return style + Q + u'>';
}

// Each share but the last is rounded down, so their sum cannot pass 100 and the last column takes
// the rest. Widths 10, 20, 40 give 14, 28 and 58; three widths of 0 give 33, 33 and 34. A negative
// width counts as 0.
QVector<int> PercentWidths(const QVector<TOrderbookPrintColumn> &columns)
{
    QVector<int> shares;
    const int n = int(columns.size());
    if (n == 0)
        return shares;
    qint64 total = 0;
    for (const TOrderbookPrintColumn &column : columns)
        total += std::max(0, column.Width);
    int sum = 0;
    for (int c = 0; c + 1 < n; ++c) {
        const int share = total > 0 ? int(qint64(std::max(0, columns[c].Width)) * 100 / total) : 100 / n;
        shares << share;
        sum += share;
    }
    shares << 100 - sum;
    return shares;
}

// Only one leading tag whose name starts with "color" or "font" goes: "<color=red>Buy" becomes
// "Buy", while "<5 lots" has no ">" and stays whole. Text with any other tag in front is also left
// as it is.
QString DropDisplayTag(const QString &text)
{
    if (!text.startsWith(u'<'))
        return text;
    const qsizetype end = text.indexOf(u'>');
    if (end < 0)
        return text;
    const QString tag = text.mid(1, end - 1).trimmed();
    if (tag.startsWith(QLatin1String("color"), Qt::CaseInsensitive) ||
        tag.startsWith(QLatin1String("font"), Qt::CaseInsensitive))
        return text.mid(end + 1);
    return text;
}

void ExporttoHTML(const TOrderbookPrintGrid &grid, QStringList &lines, int cellSpacing, int cellPadding, bool styles,
                  bool percentWidths)
{
    lines.clear();
    const int count = int(grid.Columns.size());
    QStringList widths;
    const QVector<int> shares = PercentWidths(grid.Columns);
    for (int c = 0; c < count; ++c)
        widths << (percentWidths ? QStringLiteral(" width=") + Q + QString::number(shares[c]) + u'%' + Q
                                 : QStringLiteral(" width=") + Q + QString::number(grid.Columns[c].Width) + Q);
    lines << QStringLiteral("<FONT FACE=") + Q + grid.FontName.toHtmlEscaped() + Q + QStringLiteral("></FONT>");
    lines << QStringLiteral("<FONT SIZE=") + Q + QString::number(grid.FontSize) + Q + QStringLiteral("></FONT>");
    QString table = QStringLiteral("<table  cellspacing=") + Q + QString::number(cellSpacing) + Q +
                    QStringLiteral(" cellpadding=") + Q + QString::number(cellPadding) + Q;
    lines << (percentWidths ? table + QStringLiteral(" width=") + Q + QStringLiteral("100%") + Q + QStringLiteral(" >")
                            : table + u'>');
    for (int h = 0; h < grid.HeaderRows; ++h)
        for (int c = 0; c < count; ++c) {
            const QString caption = grid.Columns[c].Caption;
            const QString text = u' ' + (caption.isEmpty() ? QStringLiteral(" &nbsp;") : caption.toHtmlEscaped());
            const QString style = styles ? GetStyleStr(grid.FixedVertLine, grid.FixedHorzLine,
                                                       grid.HeaderUsesFixedColor ? grid.FixedColor : grid.Color,
                                                       grid.LineWidth)
                                         : QString();
            lines << (style.isEmpty() ? QStringLiteral("<td") + widths[c] + u'>' + text + QStringLiteral("</td>")
                                      : QStringLiteral("<td") + widths[c] + style + text + QStringLiteral("</p></td>"));
        }
    for (int r = 0; r < grid.Rows.size(); ++r) {
        const TOrderbookPrintRow &row = grid.Rows[r];
        if (!row.Visible)
            continue;
        lines << QStringLiteral("<tr>");
        for (int c = 0; c < count; ++c) {
            // The tag has to go before the escaping, which would turn its "<" into "&lt;" and hide
            // it from DropDisplayTag. The row index counts hidden rows too, as it points into
            // grid.Rows.
            QString text = DropDisplayTag(CellOf(grid, c, r));
            text = text.trimmed().isEmpty() ? QStringLiteral(" &nbsp;") : text.toHtmlEscaped();
            // Added after the escaping so that these tags stay markup; a row at level 2 is wrapped
            // twice.
            if (c == grid.StructureColumn)
                for (int level = 0; level < row.Level; ++level)
                    text = QStringLiteral("<blockquote>") + text + QStringLiteral("</blockquote>");
            const bool fixed = c < grid.FixedColumns;
            QString style;
            if (styles)
                style = fixed ? GetStyleStr(grid.FixedVertLine, grid.FixedHorzLine,
                                            grid.FixedColumnsUseFixedColor ? grid.FixedColor : grid.Color, grid.LineWidth)
                              : GetStyleStr(grid.VertLine, grid.HorzLine, grid.Color, grid.LineWidth);
            // Fixed columns take no alignment prefix.
            const QString align = fixed ? QString() : AlignPrefix(grid.Columns[c].Alignment);
            // A style brings its own closing ">", so only the plain form adds one here.
            lines << (style.isEmpty() ? QStringLiteral("<td") + widths[c] + u'>' + align + text + QStringLiteral("</td>")
                                      : QStringLiteral("<td") + widths[c] + style + align + text + QStringLiteral("</td>"));
        }
        lines << QStringLiteral("</tr>");
    }
    lines << QStringLiteral("</table >");
}

bool ExporttoCSV(const TOrderbookPrintGrid &grid, QStringList &lines)
{
    lines.clear();
    QStringList captions;
    for (const TOrderbookPrintColumn &column : grid.Columns)
        captions << column.Caption;
    lines << captions.join(u',');
    for (int r = 0; r < grid.Rows.size(); ++r) {
        const TOrderbookPrintRow &row = grid.Rows[r];
        if (!row.Visible)
            continue;
        QStringList fields;
        for (int c = 0; c < grid.Columns.size(); ++c) {
            QString text = DropDisplayTag(CellOf(grid, c, r));
            // Six spaces a level stand for the tree's indent: level 2 puts twelve in front of the
            // text.
            if (c == grid.StructureColumn)
                text = QString(6 * row.Level, u' ') + text;
            // Quotes inside the text are doubled before the outer pair is added, so they cannot
            // end the field. A cell A"B is written as a quote, a tab, A""B and a quote; the tab is
            // part of the field.
            text.replace(Q, QStringLiteral("\"\""));
            fields << Q + u'\t' + text + Q;
        }
        lines << fields.join(u',');
    }
    return true;
}
