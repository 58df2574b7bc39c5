/*
 * Writes a price list's colours and column widths as comma text and finds the widths in such text
 * again.
 */
#include "tickpanes/PriceListFormData.h"

#include "platform/CommaText.h"
#include "tickpanes/QuoteAttrFormat.h"

#include <QStringList>
#include <QTableView>

QString MakePriceListFormData(const TPriceListFormColors &colors, const QTableView &grid,
                              const QHash<int, int> &keptWidths)
{
    QStringList widths;
    const int columns = grid.model() ? grid.model()->columnCount() : 0;
    // A hidden column gives -1 even when a kept width exists for it.
    for (int c = 0; c < columns; ++c)
        widths << QString::number(grid.isColumnHidden(c) ? -1 : keptWidths.value(c, grid.columnWidth(c)));
    const QStringList pairs{
        QStringLiteral("SecondaryColor=") + LibColToStr(int(colors.secondary)),
        QStringLiteral("SelectedCellColor=") + LibColToStr(int(colors.selectedCell)),
        QStringLiteral("AlternateColor=") + LibColToStr(int(colors.alternate)),
        QStringLiteral("BidColumnColor=") + LibColToStr(int(colors.bidColumn)),
        QStringLiteral("AskColumnColor=") + LibColToStr(int(colors.askColumn)),
        QStringLiteral("ColWidths=") + widths.join(u','),
    };
    // The joined widths, such as 80,-1,60, hold commas themselves, so the pairs need ToCommaText
    // here and FromCommaText on reading.
    return platform::ToCommaText(pairs);
}

std::optional<QString> PriceListFormWidths(const QString &formData)
{
    std::optional<QString> widths;
    for (const QString &pair : platform::FromCommaText(formData)) {
        const int eq = pair.indexOf(u'=');
        // Needs a name before the equals sign, matches it in any case, and lets a later pair
        // replace an earlier one.
        if (eq > 0 && pair.left(eq).compare(u"ColWidths", Qt::CaseInsensitive) == 0)
            widths = pair.mid(eq + 1);
    }
    return widths;
}
