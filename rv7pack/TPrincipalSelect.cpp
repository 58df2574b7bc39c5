/*
 * Translates between the drop-down's row and the order code, so the order of the items added in
 * the constructor must match the row numbers in both switches.
 */
#include "rv7pack/TPrincipalSelect.h"

namespace rv7pack {

TPrincipalSelect::TPrincipalSelect(QWidget *parent) : QComboBox(parent)
{
    addItems({QStringLiteral("Not Specify"), QStringLiteral("Client"), QStringLiteral("House"), QStringLiteral("RT")});
    setCurrentIndex(0);
}

int TPrincipalSelect::Value() const
{
    switch (currentIndex()) {
    case 1:
        return 11;
    case 2:
        return 12;
    case 3:
        return 13;
    default:
        return 0;
    }
}

void TPrincipalSelect::SetValue(int code)
{
    // SetValue(12) selects row 2 and Value() then returns 12, while an unlisted code such as 5
    // reads back as 0.
    switch (code) {
    case 11:
        setCurrentIndex(1);
        break;
    case 12:
        setCurrentIndex(2);
        break;
    case 13:
        setCurrentIndex(3);
        break;
    default:
        setCurrentIndex(0);
        break;
    }
}

} // namespace rv7pack
