#pragma once
// The layout data a host stores for a price list ("FormData"): comma text
// of name=value pairs, the list's colours as "$%0.8x" and the grid's column
// widths (hidden columns as -1). Only the widths are ever read back.
#include "platform/Colors.h"

#include <QHash>
#include <QString>
#include <optional>

class QTableView;

struct TPriceListFormColors {
    platform::TColor secondary = 0;
    platform::TColor selectedCell = 0;
    platform::TColor alternate = 0;
    platform::TColor bidColumn = 0;
    platform::TColor askColumn = 0;
};

// keptWidths: by column, the width to store for a column the list shows
// wider than the width it keeps (the shown one for any other column).
QString MakePriceListFormData(const TPriceListFormColors &colors, const QTableView &grid,
                              const QHash<int, int> &keptWidths = {});
// The "ColWidths" value of the text; nothing when the text has none.
std::optional<QString> PriceListFormWidths(const QString &formData);
