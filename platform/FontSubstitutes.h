#pragma once
// Windows fonts that settings, forms and defaults name ("Lucida Console",
// "MS Sans Serif", "Fixedsys", SimSun ...) and the fonts a Debian system has
// that stand in for them: the one table of them. Settings keep the Windows
// names, so they stay readable on every system; only painting uses the stand-ins. Once installed, Qt's own font
// substitution does the mapping, so a QFont made from a stored name reports
// that name as its family and still draws with an installed font (a real
// font of that name, when installed, is preferred by Qt).
#include <QString>
#include <QStringList>
#include <vector>

namespace platform {

struct FontSubstitute {
    const char *windowsFamily;
    // Installed families in order of preference; each list holds a DejaVu
    // family, which every supported system has (scripts/setup installs it).
    std::vector<const char *> installed;
};

const std::vector<FontSubstitute> &FontSubstituteTable();

// The stand-ins of a Windows family (name compared without regard to case);
// empty for a family the table does not know.
QStringList FontSubstitutesOf(const QString &windowsFamily);

// Registers the whole table with Qt's font substitution; idempotent. Needs a
// QGuiApplication (fonts do).
void InstallFontSubstitutes();

// The family that will really be drawn for a name: the name when such a font
// is installed, else its first installed stand-in, else the name.
QString InstalledFontFamily(const QString &family);

} // namespace platform
