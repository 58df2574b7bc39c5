#include "platform/FontSubstitutes.h"

#include <QFont>
#include <QFontDatabase>

namespace platform {

namespace {

// Metric-compatible faces (Liberation) come first where Debian has them, as
// forms were laid out for the Windows metrics; every list holds a DejaVu face.
#define MONO "DejaVu Sans Mono"
#define SANS "DejaVu Sans"
#define SERIF "DejaVu Serif"
#define CJK_SC "Noto Sans CJK SC", "WenQuanYi Micro Hei", "WenQuanYi Zen Hei", "AR PL UMing CN"
#define CJK_TC "Noto Sans CJK TC", "WenQuanYi Micro Hei", "WenQuanYi Zen Hei", "AR PL UMing TW"

const std::vector<FontSubstitute> kTable = {
    // Fixed-pitch faces of grids, entries and titles.
    {"Fixedsys", {MONO, "Liberation Mono"}},
    {"Terminal", {MONO, "Liberation Mono"}},
    {"Lucida Console", {MONO, "Liberation Mono"}},
    {"Courier New", {"Liberation Mono", MONO}},
    {"Courier", {"Liberation Mono", MONO}},
    {"Consolas", {MONO, "Liberation Mono"}},
    // Proportional faces of labels, buttons and dialogs.
    {"MS Sans Serif", {"Liberation Sans", SANS}},
    {"Microsoft Sans Serif", {"Liberation Sans", SANS}},
    {"MS Shell Dlg", {"Liberation Sans", SANS}},
    {"MS Shell Dlg 2", {"Liberation Sans", SANS}},
    {"System", {SANS}},
    {"Small Fonts", {SANS}},
    {"Arial", {"Liberation Sans", SANS}},
    {"Tahoma", {SANS, "Liberation Sans"}},
    {"Verdana", {SANS, "Liberation Sans"}},
    {"Segoe UI", {SANS, "Liberation Sans"}},
    {"MS Serif", {"Liberation Serif", SERIF}},
    {"Times New Roman", {"Liberation Serif", SERIF}},
    // Simplified Chinese faces, by their English and their own names.
    {"SimSun", {CJK_SC, SANS}},
    {"NSimSun", {CJK_SC, SANS}},
    {"SimHei", {CJK_SC, SANS}},
    {"Microsoft YaHei", {CJK_SC, SANS}},
    {"KaiTi", {CJK_SC, SANS}},
    {"FangSong", {CJK_SC, SANS}},
    {"\xE5\xAE\x8B\xE4\xBD\x93", {CJK_SC, SANS}},                         // SimSun
    {"\xE6\x96\xB0\xE5\xAE\x8B\xE4\xBD\x93", {CJK_SC, SANS}},             // NSimSun
    {"\xE9\xBB\x91\xE4\xBD\x93", {CJK_SC, SANS}},                         // SimHei
    {"\xE5\xBE\xAE\xE8\xBD\xAF\xE9\x9B\x85\xE9\xBB\x91", {CJK_SC, SANS}}, // Microsoft YaHei
    {"\xE6\xA5\xB7\xE4\xBD\x93", {CJK_SC, SANS}},                         // KaiTi
    // Traditional Chinese faces.
    {"MingLiU", {CJK_TC, SANS}},
    {"PMingLiU", {CJK_TC, SANS}},
    {"MingLiU_HKSCS", {CJK_TC, SANS}},
    {"Microsoft JhengHei", {CJK_TC, SANS}},
    {"DFKai-SB", {CJK_TC, SANS}},
    {"\xE7\xB4\xB0\xE6\x98\x8E\xE9\xAB\x94", {CJK_TC, SANS}},                         // MingLiU
    {"\xE6\x96\xB0\xE7\xB4\xB0\xE6\x98\x8E\xE9\xAB\x94", {CJK_TC, SANS}},             // PMingLiU
    {"\xE5\xBE\xAE\xE8\xBB\x9F\xE6\xAD\xA3\xE9\xBB\x91\xE9\xAB\x94", {CJK_TC, SANS}}, // Microsoft JhengHei
    {"\xE6\xA8\x99\xE6\xA5\xB7\xE9\xAB\x94", {CJK_TC, SANS}},                         // DFKai-SB
};

#undef MONO
#undef SANS
#undef SERIF
#undef CJK_SC
#undef CJK_TC

} // namespace

const std::vector<FontSubstitute> &FontSubstituteTable() { return kTable; }

QStringList FontSubstitutesOf(const QString &windowsFamily)
{
    QStringList out;
    for (const FontSubstitute &s : kTable) {
        if (windowsFamily.compare(QString::fromUtf8(s.windowsFamily), Qt::CaseInsensitive) != 0)
            continue;
        for (const char *family : s.installed)
            out << QString::fromUtf8(family);
        break;
    }
    return out;
}

void InstallFontSubstitutes()
{
    static const bool installed = [] {
        for (const FontSubstitute &s : kTable) {
            const QString family = QString::fromUtf8(s.windowsFamily);
            QFont::removeSubstitutions(family);
            QFont::insertSubstitutions(family, FontSubstitutesOf(family));
        }
        return true;
    }();
    (void)installed;
}

QString InstalledFontFamily(const QString &family)
{
    const QStringList families = QFontDatabase::families();
    const auto installed = [&](const QString &name) { return families.contains(name, Qt::CaseInsensitive); };
    if (installed(family))
        return family;
    for (const QString &candidate : FontSubstitutesOf(family))
        if (installed(candidate))
            return candidate;
    return family;
}

} // namespace platform
