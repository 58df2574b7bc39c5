// The real beep behind the sound seam's Beep.
#include "platform/SoundSeam.h"

#include <QApplication>

namespace platform {

namespace {

// Loading this library puts the application's beep behind the seam.
const bool kInstalled = (SetBeepPresenter([] { QApplication::beep(); }), true);

} // namespace

} // namespace platform
