/*
 * Looks each message up under the context "TUpdateFunc" at every call, so a translator installed
 * later takes effect at the next call.
 */
#pragma once
// The messages of the update check in the current language.
#include <QCoreApplication>
#include <QString>

namespace UpdateTexts {

inline QString Text(const char *english) { return QCoreApplication::translate("TUpdateFunc", english); }

// The "%s" comes back unfilled; the caller puts the size in.
inline QString SizeOfFiles() { return Text("The size of updating files is %s!"); }
inline QString MayTakeMinutes() { return Text("The update process may take you several mins!"); }
inline QString NewVersion() { return Text("New updated version!"); }
inline QString ReleaseNote() { return Text("Release Note:"); }
inline QString UpdateFailed() { return Text("Update failed, please try again!"); }
inline QString VersionIsLatest() { return Text("Your version is latest, no need to update!"); }

} // namespace UpdateTexts
