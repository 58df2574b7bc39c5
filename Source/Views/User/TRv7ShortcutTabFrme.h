#pragma once
// The pages of the keyboard editor: one page per category of shortcut
// actions (the main window's own and those of every visible view), one row
// per action. It keeps the process-wide keyboard map in step with every
// change it makes, applies each change at once through its assign handler
// (the view registry) and remembers that the map changed, so the user's map
// file is rewritten only then.
//
// Main thread only.
#include "platform/ShortCutText.h"
#include "tolvlib/tolvEvent.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class TRv7ShortcutTabFrme;
}
class QTabWidget;
class TRv7Action;
class TRv7Shortcutfrme;

class TRv7ShortcutTabFrme : public QWidget
{
    Q_OBJECT
public:
    explicit TRv7ShortcutTabFrme(QWidget *owner = nullptr);
    ~TRv7ShortcutTabFrme() override;

    // Builds the pages for the room given; a page whose rows need more
    // height than that is split into two columns.
    void Init(int width, int height);
    // The page shown re-reads its shortcuts after a change.
    void pgc1Change();
    // Saves the user's map when it changed.
    void AutoSave();

    bool GetModified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }

    // Applies one change to the live actions: tag text, assign, shortcut.
    tolvEvent<const QString &, bool, platform::TShortCut> OnAssignShortCut;

    // --- The rows' handlers.
    void HandleValidateDuplicateKeyEvent(const QString &text, bool &conflict, QString &message);
    void HandleValidSingleKeyEvent(TRv7Action *action, platform::TShortCut shortCut, bool &allowed);
    void HandleRemoveShortCutEvent(TRv7Shortcutfrme *row, platform::TShortCut shortCut, bool &done);
    void HandleAssignShortCutEvent(TRv7Shortcutfrme *row, platform::TShortCut shortCut, bool &done);
    // Whether the single-key rules allow the shortcut for the action (they
    // warn when not).
    static bool CheckValidSingleKey(const TRv7Action *action, platform::TShortCut shortCut);
    // Where the map binds the shortcut text: 0 nowhere, 1 to a tag with a
    // row here (row set), 2 to a tag without one.
    int CheckShortCutByKeyText(const QString &text, TRv7Shortcutfrme **row = nullptr) const;

    QTabWidget *pgc1() const;
    // The row of a tag (the last made for it); nullptr when none.
    TRv7Shortcutfrme *RowOfTag(int tag) const { return m_rows.value(tag); }
    // Every row of a page, top-down, the left column first.
    QList<TRv7Shortcutfrme *> RowsOfPage(int index) const;

    // The map's line for the shortcut text (compared without regard to
    // case), -1 when none.
    static int IndexOfMapName(const QString &text);
    // The tag of that line; -1 when none or not a number.
    static int TagOfMapName(const QString &text);

private:
    void BuildPage(const QList<TRv7Action *> &actions, int width, int height);

    std::unique_ptr<Ui::TRv7ShortcutTabFrme> ui;
    QHash<int, TRv7Shortcutfrme *> m_rows; // children of the pages
    QList<QList<TRv7Shortcutfrme *>> m_pageRows;
    bool m_modified = false;
    bool m_newCategoryStyle = false;
};
