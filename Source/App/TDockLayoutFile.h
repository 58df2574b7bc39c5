#pragma once
// The desktop layout file (".dmlt", and the screen lock's and the language
// switch's files of the same form): ini text, written with the project's
// ini code.
//
//   [ExtraInfo]            Count, Language, Mode (the last two written for
//                          information only)
//   [ExtraInfo\Item<i>]    FrameID, Name, Caption, Size, LayoutData (two hex
//                          digits a byte, written upper case)
//   [DockState]            where the windows sit: Version, Outer and Centre
//                          (the docking desktop's state in hex), Windows, and
//                          Window<i> / Site<i> for each window ("Left",
//                          "Right", "Top", "Bottom", "Centre",
//                          "Floating:<left>,<top>,<width>,<height>",
//                          "AutoHidden:<edge>:<first window of its group>"),
//                          and Main, the main window's own place:
//                          "Maximised:" or "Normal:" and its restored
//                          "<left>,<top>,<width>,<height>"
//
// A text the system code page cannot hold (a window caption with an
// account's Chinese name under the single-byte page) is written twice: under
// its key as the code page gives it, and under the key + "_UTF8" as hex of
// its UTF-8, which reading prefers. Files without the twin read as before.
//
// A file without the dock state (an installed default) still names its
// windows, which then open at their default places.
#include <QByteArray>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

// One saved window.
struct TConstructMeta
{
    QString Name;    // the hosting window's name
    QString Caption;
    QString FrameID; // the view's name
    QByteArray LayoutData;
};

struct TDockLayout
{
    QList<TConstructMeta> Items;
    int Language = 0;
    int Mode = 0; // 0 docking, 1 floating

    struct Site
    {
        QString Window;
        QString Where;
    };
    bool HasDockState = false;
    QByteArray OuterState;
    QByteArray CentreState;
    QList<Site> Sites;
    // The main window's place as saved ("Maximised:" or "Normal:" and its
    // restored geometry); empty when the file has none.
    QString MainWindow;

    // Read found the sections of a layout (saved windows, their count or a
    // dock state); false for an empty or foreign file.
    bool IsLayout = false;
    // What Read found cut short or damaged, in words for the user in the
    // chosen language ("it names 3 windows but holds 2"); empty for a whole
    // file.
    QStringList Damage;
};

namespace DockLayoutFile {

constexpr int DockStateVersion = 1;

// Reads the file. False, with the reason (in the chosen language, or the
// system's own words), when it does not exist or cannot be read; whether it
// is a layout at all, and what it found damaged, are in IsLayout and
// Damage. A damaged item (its size beyond its data, negative,
// or data that is not hex) loads with empty layout data and a log line;
// "Count" beyond the items present is cut to them. A damaged dock-tree
// entry is logged and left out (a version other than this one's drops the
// framework's states, a bad "Windows" count reads the window entries up to
// the first missing one); the windows still load, and those it would have
// placed open at their default places. The caller decides whether to load
// what is left: a desktop the user picks is refused, the installed and
// start-up layouts load.
bool Read(const QString &fileName, TDockLayout &layout, QString *error = nullptr);
// Writes a new file beside the target and renames it over the target in one
// step: a failure leaves the old file whole and no new file behind, and
// gives the system's reason ("File name too long"). The file keeps the
// permissions of the one it replaces; a new one gets 0666 less the umask.
bool Write(const QString &fileName, const TDockLayout &layout, QString *error = nullptr);

// The main window's place as the file keeps it, and back: the restored
// geometry and whether the window is maximised over it. Reading fails on
// any other text and on an empty size.
QString MainWindowText(const QRect &restored, bool maximised);
bool ReadMainWindow(const QString &text, QRect &restored, bool &maximised);

// Two upper-case hex digits a byte.
QString ToHex(const QByteArray &bytes);
// size bytes from hex text in either case; false when the text holds fewer
// or is not hex.
bool FromHex(const QString &text, int size, QByteArray &bytes);

} // namespace DockLayoutFile
