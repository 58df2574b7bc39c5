#pragma once
// Keeps the date and time sections of a sectioned edit consistent after one
// of them changed: the day range follows month and year, the weekday follows
// the date, month numbers and month names follow each other, and AM/PM
// follows the hour.
#include <functional>

class TISKnobSections;

class KnobDateSync
{
public:
    // How the changed section got its value: typed or chosen, or stepped
    // up or down by the spin button (which alone flips AM/PM on a 12-hour
    // section passing 11/12).
    enum class Step { None, Up, Down };

    // show(k): display section k again in its editor. synchronized(k):
    // section k is done (the control raises its value-changed event).
    KnobDateSync(TISKnobSections &sections, std::function<void(int)> show, std::function<void(int)> synchronized);

    void Synchronize(int index, Step step = Step::None);

    // February has 29 days in Gregorian leap years.
    static int DaysInMonth(int month, int year);

private:
    TISKnobSections &m_sections;
    std::function<void(int)> m_show;
    std::function<void(int)> m_synchronized;
};
