// The real font dialog behind the font seam.
#include "platform/FontSeam.h"

#include <QFontDialog>

namespace platform {

namespace {

bool ShowRealFontDialog(FontRequest &request)
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, request.font, request.parent, request.caption);
    if (ok)
        request.font = chosen;
    return ok;
}

// Loading this library puts the real dialog behind the seam.
const bool kFontDialogInstalled = (SetFontPresenter(&ShowRealFontDialog), true);

} // namespace

} // namespace platform
