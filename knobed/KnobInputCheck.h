#pragma once
// The key check of the sectioned edit, one checker per kind of section: a
// keystroke is judged by the text its editor would show afterwards. A
// checker never throws; a text that is no number simply fails the check.
#include "knobed/KnobTypes.h"

#include <QChar>
#include <QString>
#include <functional>

class QLineEdit;
class TISKnobSection;

// The text an editor would show after a key, and where the caret would be.
// Backspace deletes before the caret, the null character (Delete) after it;
// a text past the section's length limit keeps the editor's text.
struct KnobProspect
{
    QString text;
    int caret = 0;
};
KnobProspect ProspectiveText(const QLineEdit &editor, QChar key, int maxLength);

// One key check in progress.
struct KnobInputCheck
{
    TISKnobSection &section;
    QLineEdit &editor;
    QChar key;
    KnobProspect prospect;
    bool autoComplete = true;
    // Completes a text section against its choices (opening the drop-down
    // when the control does so); true when a match was shown.
    std::function<bool(const QString &prospective, int caret)> completeFromChoices;
    // Set by a checker that has already shown the outcome in the editor.
    bool applied = false;
};

using KnobInputChecker = bool (*)(KnobInputCheck &check);

// The checker of a kind of section (kinds without a rule accept every key);
// true when the key leaves the section valid. A numeric section's value
// itself is left to the caller.
KnobInputChecker InputCheckerFor(TIsDataType type);
