#include "knobed/KnobDateSync.h"

#include "knobed/TISKnobSection.h"
#include "knobed/TISKnobSections.h"

#include <QDate>
#include <algorithm>

KnobDateSync::KnobDateSync(TISKnobSections &sections, std::function<void(int)> show,
                           std::function<void(int)> synchronized)
    : m_sections(sections), m_show(std::move(show)), m_synchronized(std::move(synchronized))
{
}

int KnobDateSync::DaysInMonth(int month, int year)
{
    switch (month) {
    case 2: {
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return leap ? 29 : 28;
    }
    case 4: case 6: case 9: case 11:
        return 30;
    default:
        return 31;
    }
}

void KnobDateSync::Synchronize(int index, Step step)
{
    TISKnobSection *si = m_sections.Getsection(index);
    if (!si)
        return;
    const int count = m_sections.Count();
    TISKnobSection *daySec = nullptr, *monthSec = nullptr, *yearSec = nullptr, *ampmSec = nullptr;
    for (int k = 0; k < count; ++k) {
        TISKnobSection *s = m_sections.Getsection(k);
        if (IsDaySection(s->DataType()))
            daySec = s;
        else if (IsMonthSection(s->DataType()))
            monthSec = s;
        else if (IsYearSection(s->DataType()))
            yearSec = s;
        else if (IsAmPmSection(s->DataType()))
            ampmSec = s;
    }
    const int month = monthSec ? monthSec->ItemIndex() : 1;
    const int year = yearSec ? yearSec->ItemIndex() : 1;

    if (ampmSec) {
        const int hour = si->ItemIndex();
        int ampm = ampmSec->ItemIndex();
        if (Is24HourSection(si->DataType()))
            ampm = (hour < 0 || hour > 11) ? 1 : 0;
        else if (Is12HourSection(si->DataType())
                 && ((step == Step::Up && hour == 12) || (step == Step::Down && hour == 11)))
            ampm = ampm == 1 ? 0 : 1;
        if (ampm != ampmSec->ItemIndex() && (Is24HourSection(si->DataType()) || Is12HourSection(si->DataType()))) {
            ampmSec->SetInternalIndex(ampm);
            m_show(m_sections.IndexOf(ampmSec));
        }
    }

    const int days = DaysInMonth(month, year);
    auto cutDay = [&](TISKnobSection *day) {
        if (day->MaxValue() == days)
            return false;
        const bool cut = day->ItemIndex() > days;
        if (cut)
            day->SetInternalIndex(days);
        day->SetShownRange(1, days);
        if (cut)
            m_show(m_sections.IndexOf(day));
        return cut;
    };
    if (daySec)
        cutDay(daySec);

    const int day = daySec ? daySec->ItemIndex() : 1;
    const QDate date(year, std::clamp(month, 1, 12), std::clamp(day, 1, days));
    const int weekday = date.isValid() ? date.dayOfWeek() % 7 + 1 : -1;
    for (int k = 0; k < count; ++k) {
        TISKnobSection *s = m_sections.Getsection(k);
        if (k == index)
            continue;
        if (IsWeekdaySection(s->DataType()) && weekday > 0) {
            s->SetInternalIndex(weekday);
            m_show(k);
        } else if (IsMonthNumberSection(si->DataType()) && IsMonthNameSection(s->DataType())) {
            s->SetInternalIndex(si->ItemIndex());
            m_show(k);
        } else if (IsMonthNameSection(si->DataType()) && IsMonthNumberSection(s->DataType())) {
            s->SetInternalIndex(si->ItemIndex());
            m_show(k);
        } else if (IsMonthNumberSection(si->DataType()) && IsDaySection(s->DataType()) && s != daySec) {
            if (cutDay(s))
                Synchronize(k, step);
        }
    }
    m_synchronized(index);
}
