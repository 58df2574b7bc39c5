// The real colour dialog behind the colour seam.
#include "platform/ColorSeam.h"

#include <QColorDialog>

namespace platform {

namespace {

bool ShowRealColorDialog(ColorRequest &request)
{
    const QColor chosen = QColorDialog::getColor(ToQColor(request.color), request.parent, request.caption);
    if (!chosen.isValid())
        return false;
    request.color = FromQColor(chosen);
    return true;
}

// Loading this library puts the real dialog behind the seam.
const bool kColorDialogInstalled = (SetColorPresenter(&ShowRealColorDialog), true);

} // namespace

} // namespace platform
