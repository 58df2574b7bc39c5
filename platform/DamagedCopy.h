#pragma once
// A user's file that was read only in part is kept beside it before the
// program writes it anew, so that what could not be read is not lost with
// the next save: fileName + ".damaged", or ".damaged.1", ".damaged.2", ...
// when an older copy is there already.
#include <QString>

namespace platform {

// True when there is nothing to keep (no such file) or the copy was made.
bool KeepDamagedCopy(const QString &fileName);

} // namespace platform
