#include "knobed/KnobInputCheck.h"

#include "knobed/KnobText.h"
#include "knobed/TISKnobSection.h"
#include "platform/FormatSettings.h"

#include <QLineEdit>
#include <array>
#include <limits>

KnobProspect ProspectiveText(const QLineEdit &editor, QChar key, int maxLength)
{
    const QString text = editor.text();
    const bool erase = key == u'\b' || key.isNull();
    KnobProspect p;
    if (editor.hasSelectedText() && editor.selectedText() == text) {
        p.text = erase ? QString() : QString(key);
        p.caret = int(p.text.size());
    } else if (!editor.hasSelectedText()) {
        p.caret = editor.cursorPosition();
        p.text = text;
        if (key == u'\b') {
            if (p.caret > 0)
                p.text.remove(--p.caret, 1);
        } else if (key.isNull()) {
            p.text.remove(p.caret, 1);
        } else {
            p.text.insert(p.caret++, key);
        }
    } else {
        p.caret = editor.selectionStart();
        p.text = text;
        p.text.remove(p.caret, int(editor.selectedText().size()));
        if (!erase)
            p.text.insert(p.caret++, key);
    }
    if (maxLength > 0 && p.text.size() > maxLength) {
        p.text = text;
        p.caret = editor.cursorPosition();
    }
    return p;
}

namespace {

bool InRange(const QString &text, int lo, int hi)
{
    int n = 0;
    return knobtext::TryStrToInt(text, n) && n >= lo && n <= hi;
}

template <int Lo, int Hi>
bool CheckRange(KnobInputCheck &c)
{
    return InRange(c.prospect.text, Lo, Hi);
}

bool CheckSectionRange(KnobInputCheck &c)
{
    return InRange(c.prospect.text, c.section.MinValue(), c.section.MaxValue());
}

bool CheckText(KnobInputCheck &c)
{
    if (c.autoComplete && c.section.Items().Count() > 0 && c.completeFromChoices) {
        c.applied = c.completeFromChoices(c.prospect.text, c.prospect.caret);
        return true;
    }
    c.section.SetInternalValue(c.prospect.text);
    return true;
}

// Day and month names: a digit picks the name with that number, letters
// complete a name; either way the editor already shows the outcome.
template <typename Names>
bool CheckNames(KnobInputCheck &c, const Names &names, int digits)
{
    c.applied = true;
    if (c.key.isDigit() && c.key.digitValue() >= 1 && c.key.digitValue() <= digits) {
        const int n = c.key.digitValue();
        c.editor.setText(names[size_t(n - 1)]);
        c.editor.selectAll();
        c.section.SetTypedValue(QString(c.key));
        c.section.SetInternalIndex(n);
        return true;
    }
    const QString &prospective = c.prospect.text;
    if (!c.autoComplete || prospective.isEmpty())
        return false;
    for (size_t k = 0; k < names.size(); ++k) {
        if (names[k].startsWith(prospective, Qt::CaseInsensitive)) {
            c.editor.setText(names[k]);
            c.editor.setSelection(int(names[k].size()), c.prospect.caret - int(names[k].size()));
            c.section.SetInternalIndex(int(k) + 1);
            c.section.SetTypedValue(names[k]);
            return true;
        }
    }
    return false;
}

bool CheckShortDay(KnobInputCheck &c) { return CheckNames(c, platform::GlobalFormatSettings().ShortDayNames, 7); }
bool CheckLongDay(KnobInputCheck &c) { return CheckNames(c, platform::GlobalFormatSettings().LongDayNames, 7); }
bool CheckShortMonth(KnobInputCheck &c) { return CheckNames(c, platform::GlobalFormatSettings().ShortMonthNames, 9); }
bool CheckLongMonth(KnobInputCheck &c) { return CheckNames(c, platform::GlobalFormatSettings().LongMonthNames, 9); }

bool AcceptAny(KnobInputCheck &) { return true; }

constexpr int kIntMax = std::numeric_limits<int>::max();

// In the order of TIsDataType.
constexpr std::array<KnobInputChecker, tdtImageMemo + 1> kCheckers = {
    CheckSectionRange,       // tdtInteger
    CheckText,               // tdtString
    CheckText,               // tdtMultiline
    CheckRange<1, 31>,       // tdtD
    CheckRange<1, 31>,       // tdtDD
    CheckShortDay,           // tdtDDD
    CheckLongDay,            // tdtDDDD
    CheckRange<1, 12>,       // tdtM
    CheckRange<1, 12>,       // tdtMM
    CheckShortMonth,         // tdtMMM
    CheckLongMonth,          // tdtMMMM
    CheckRange<0, 99>,       // tdtYY
    CheckRange<0, kIntMax>,  // tdtYYYY
    CheckRange<0, 23>,       // tdt24H
    CheckRange<0, 23>,       // tdt24HH
    CheckRange<1, 12>,       // tdt12H
    CheckRange<1, 12>,       // tdt12HH
    AcceptAny,               // tdtAP
    AcceptAny,               // tdtAMPM
    CheckRange<0, 59>,       // tdtN
    CheckRange<0, 59>,       // tdtNN
    CheckRange<0, 59>,       // tdtS
    CheckRange<0, 59>,       // tdtSS
    AcceptAny,               // tdtROList
    AcceptAny,               // tdtColor
    AcceptAny,               // tdtCheck
    AcceptAny,               // tdtButton
    AcceptAny,               // tdtImage
    AcceptAny,               // tdtImageCaption
    AcceptAny,               // tdtImageMemo
};

} // namespace

KnobInputChecker InputCheckerFor(TIsDataType type)
{
    return size_t(type) < kCheckers.size() ? kCheckers[size_t(type)] : AcceptAny;
}
