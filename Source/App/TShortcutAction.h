#pragma once
// The main window's stand-in for a shortcut action tag that views publish:
// it carries the tag's key and forwards to the action of the view that
// registered the tag last, so the key works from any window and acts on the
// view the user activated last that offers it.
#include "Source/Views/TRv7Action.h"
#include "tolvlib/tolvEvent.h"

#include <QPointer>

class TFrameRv7Base;

class TShortcutAction : public TRv7Action
{
    Q_OBJECT
public:
    explicit TShortcutAction(int tag);
    ~TShortcutAction() override;

    int KeyTag = 0;
    // The view that registered the tag last and its action; both clear when
    // it releases them or goes.
    QPointer<TFrameRv7Base> TargetFrame;
    QPointer<TRv7Action> TargetAction;

    // What the key runs; unassigned leaves the key to the control in focus.
    tolvEvent<TRv7Action *> OnExecute;
};
