#pragma once
// The keyboard map: which shortcut is bound to which shortcut action tag,
// its files (the user's own, the installation's default, exported copies),
// and the lookup tables the keyboard editors and the preview use.
//
// The map is one process-wide list of lines "shortcut text=tag" (the text as
// platform::ShortCutToText writes it), kept in the order they were added;
// it is applied to the live actions by the view registry. A map file is an
// ini file with the map's lines in section "KEYBOARD_MAP".
//
// Main thread only. Saving one file is serialised between running copies of
// the program by a lock file beside it (file + ".lock", a long name cut
// short first), waited for at most a few seconds; a lock left by a copy that
// ended (whole, or empty when it ended while making it) is taken over.
#include <QString>
#include <QStringList>
#include <Qt>

#include <functional>

class QEvent;
class TRv7Action;

namespace Rv7ShortcutShares {

// The process-wide map (empty until a map is loaded).
QStringList &ShortCutMap();

// The user's map: the user's document folder + "/VelmoraKDB_" + login id +
// ".vkbd", the login id made safe to stand in a file name.
QString UserKeyboardFileName();
// The installation's map: the program's folder + "VelmoraKBD_Default.vkbd".
QString DefaultKeyboardFileName();

// The user's map, or the default map while the user has none.
void AutoLoadKeyboard();
void LoadDefaultKeyboard();
// Replaces the map by the file's lines (a missing file or section gives an
// empty map) and binds them; no action keeps a key the file does not give.
void LoadCustomKeyboard(const QString &fileName);

// Saves the map to the user's file.
bool AutoSaveKeyboard();
// Saves the map under the file's lock. A save that cannot take the lock or
// write the file leaves the file as it was, keeps the map in memory and
// tells the user "Save file failed!"; false then.
bool SynchronizeSaveKeyboard(const QString &fileName);
// Writes the map without locking (only SynchronizeSaveKeyboard calls it): a
// whole new file replaces the old one in one step, so a save cut short
// leaves the old file, and the file keeps the old one's permissions (a new
// one: 0666 less the umask). A later line with the same shortcut text as an
// earlier one gives that key the later tag.
bool SaveCustomKeyboard(const QString &fileName);

// Asks for a file (through the file-name seam) and saves or loads it;
// the chosen file's name, or an empty text when the user cancelled.
QString SaveShortcutKeyboardToFile();
QString LoadShortcutKeyboradFromFile();

// The caption of a shortcut action tag, or an empty text. The table is
// built in the language current at the first call and kept.
QString GetShortcutCaptionByTag(int tag);
// The caption of the tag's category (tag / 100, rounded toward zero);
// categories 0 to 3 are named by the new naming when newCategoryStyle is
// set. Empty for a category without caption.
QString GetShortcutCategoryCaptionByTag(int tag, bool newCategoryStyle);
// The tag of a preset style's key name (compared without regard to case),
// or -1.
int GetPresetShortCutTagByName(const QString &name);

// The actions the keyboard editors offer, in their order: those of the main
// categories ("Main", "Change Order", "OE Qty Buttons"), then each visible
// view's action list. The editors filter and group them.
void ForEachEditableAction(const std::function<void(TRv7Action *)> &take);

// The event filter of an edit that captures a key combination: it takes
// every key before any shortcut of the program (so a bound key can be
// captured again) and lets no typed text in; Escape stays the window's.
// Key presses go to keyDown, whose answer says whether the key was taken.
bool FilterKeyCapture(QEvent *event, const std::function<bool(int key, Qt::KeyboardModifiers)> &keyDown);

} // namespace Rv7ShortcutShares
