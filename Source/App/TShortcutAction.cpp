/*
 * Gives the action one tag, as KeyTag and through SetTag.
 */
#include "Source/App/TShortcutAction.h"

TShortcutAction::TShortcutAction(int tag)
    : KeyTag(tag)
{
    SetTag(tag);
}

TShortcutAction::~TShortcutAction() = default;
