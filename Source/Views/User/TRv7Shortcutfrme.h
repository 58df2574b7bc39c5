#pragma once
// One row of the keyboard editor: the caption of a shortcut action, an edit
// that captures a key combination, and the buttons that bind it to the
// action or take it away. The row only captures keys and asks; the page
// frame that owns it decides through the row's events (duplicate check,
// single-key rules, assign, remove) and keeps the keyboard map.
//
// The shortcut the row shows is the one the view registry holds for its
// tag, so every row of a tag reads the same key.
//
// Main thread only.
#include "platform/ShortCutText.h"
#include "tolvlib/tolvEvent.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class TRv7Shortcutfrme;
}
class QLabel;
class QLineEdit;
class QPushButton;
class TRv7Action;

class TRv7Shortcutfrme : public QWidget
{
    Q_OBJECT
public:
    explicit TRv7Shortcutfrme(QWidget *owner = nullptr);
    ~TRv7Shortcutfrme() override;

    // Borrowed; the edit shows the action's current shortcut.
    void SetCustomAction(TRv7Action *action);
    TRv7Action *GetAction() const { return m_action.data(); }
    // The action's tag; -1 without an action.
    int GetTag() const;
    // What the registry holds for the tag (0 for none).
    platform::TShortCut GetShortCut() const;
    QString GetShortCutText() const;
    // The edit shows the current shortcut again.
    void RefreshEditText();
    // A key was captured since the row was made.
    bool KeyCaptured() const { return m_keyCaptured; }

    // --- Events, set by the page frame.
    // Shortcut text -> conflict and the question to ask about it.
    tolvEvent<const QString &, bool &, QString &> OnValidateDuplicateKey;
    // Action, shortcut -> allowed (the handler tells the user why not).
    tolvEvent<TRv7Action *, platform::TShortCut, bool &> OnValidSingleKey;
    tolvEvent<TRv7Shortcutfrme *, platform::TShortCut, bool &> OnRemoveShortCut;
    tolvEvent<TRv7Shortcutfrme *, platform::TShortCut, bool &> OnAssignShortCut;

    // --- Form events.
    void btnAssignClick();
    void btnRemoveClick();
    // The capture rules of the edit for one key press; true when the press
    // is the edit's (every press but Escape).
    bool edt1KeyDown(int qtKey, Qt::KeyboardModifiers modifiers);

    QLabel *lbl1() const;
    QLineEdit *edt1() const;
    QPushButton *btnAssign() const;
    QPushButton *btnRemove() const;

    // The capture rules as a function of the pressed key (the map's form)
    // and the single-key style: the key the edit takes, or 0 when it is
    // refused or is a modifier alone.
    static platform::TShortCut CaptureShortCut(platform::TShortCut pressed, bool singleKeyStyle);
    // Preference "KeyBoard" names the single-key style.
    static bool IsSingleKeyStyle();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ResetEdit();

    std::unique_ptr<Ui::TRv7Shortcutfrme> ui;
    QPointer<TRv7Action> m_action;
    bool m_keyCaptured = false;
};
