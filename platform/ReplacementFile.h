#pragma once
// A file saved whole: the new content goes to a file of its own beside the
// old one, which one rename then puts in the old one's place, so a failure
// leaves the old file as it was. The new file's name is the file's own name
// and a suffix; a long name is cut short first, so that a name the file
// system takes for the file itself is never refused for its new copy.
#include <QString>

namespace platform {

// Bytes of the file's own name (in the file system's encoding) that a name
// beside it keeps at most: with any suffix of a few characters, and room for
// a writer's own temporary file, it stays well under the 255 bytes file
// systems take.
constexpr int NameBesideBytes = 200;

// A name beside fileName (its new copy, its lock): the folder, the file's
// name cut to NameBesideBytes bytes (never inside a character), and suffix;
// for a new copy the suffix holds "XXXXXX", QTemporaryFile's unique part.
QString NameBeside(const QString &fileName, const QString &suffix);

// Puts the file `from` in the place of `to` in one rename. False, with the
// system's reason ("File name too long", "Permission denied", ...).
bool ReplaceWith(const QString &from, const QString &to, QString *error = nullptr);

} // namespace platform
