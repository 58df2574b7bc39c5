#pragma once
// Small helpers over windows that entry views and frames share.
//
// Main thread only.
#include <QList>

class QWidget;

// Caption buttons of a window: 0 without a system menu, 1 for a tool
// window, 3 when the minimize or maximize button is shown, else 1.
int GeWindowsSysBtnCount(const QWidget *form);

// Gives the focus to the first control of the list that is a tab stop and
// can take the focus; nothing when none can.
void FocusNext(const QList<QWidget *> &controls);
