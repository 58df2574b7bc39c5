/*
 * Keeps the ordered list of sections behind one sectioned edit, and turns an editor type into
 * sections and a text into their values. RebuildEditors empties the list and builds new sections,
 * reading the date and time types from the global format settings through ScanDateTimeString.
 * SetText then spreads a text over those sections according to the stored editor type, so the type
 * has to be settled first; GetText joins the values again. Two flags steer the side effects:
 * m_updating holds back change notices to the owner, and m_rebuilding keeps AddSection from
 * switching the type to tetCustom.
 */
#include "knobed/TISKnobSections.h"
#include "platform/CommaText.h"

#include "knobed/KnobColors.h"
#include "knobed/KnobStoredValue.h"
#include "knobed/KnobText.h"
#include "platform/DateTimeFormat.h"
#include "platform/FormatSettings.h"

#include <QDataStream>
#include <QDateTime>
#include <algorithm>

namespace {

constexpr quint32 kSectionsMagic = 0x4B4E4F42;   // "KNOB"
// LoadFromStream accepts this number and no other, so a change to the stream layout needs a new
// number here and a reader for the old one.
constexpr quint16 kSectionsVersion = 1;

// Restores a flag on every way out, exceptions included.
class FlagGuard
{
public:
    // Saves the earlier value instead of assuming false, so guards on the same flag can be nested
    // and the inner one does not clear it too early.
    explicit FlagGuard(bool &flag) : m_flag(flag), m_saved(flag) { m_flag = true; }
    ~FlagGuard() { m_flag = m_saved; }

private:
    bool &m_flag;
    bool m_saved;
};

bool IsQuote(QChar c) { return c == u'"' || c == u'\''; }

// Near the end of the string mid() returns fewer characters than the marker has, and the
// comparison simply fails, so callers need no length check.
bool AtMarker(const QString &s, int i, const char *marker)
{
    const QLatin1String m(marker);
    return s.mid(i, m.size()).compare(m, Qt::CaseInsensitive) == 0;
}

// Looks, outside quotes and up to the next hour letter, for an AM/PM marker.
bool HasAmPmAhead(const QString &format, int from)
{
    for (int i = from; i < format.size(); ++i) {
        const QChar c = format[i];
        if (IsQuote(c)) {
            const int end = format.indexOf(c, i + 1);
            if (end < 0)
                return false;
            i = end;
            continue;
        }
        if (c.toUpper() == u'H')
            return false;
        if (AtMarker(format, i, "AM/PM") || AtMarker(format, i, "A/P") || AtMarker(format, i, "AMPM"))
            return true;
    }
    return false;
}

} // namespace

TISKnobSections::TISKnobSections(TISKnobSectionsOwner *owner) : m_owner(owner) {}

TISKnobSections::~TISKnobSections()
{
    // Sections notify their collection while they go; nobody listens now.
    m_updating = true;
    m_sections.clear();
}

// Gives null for an index out of range. SetText relies on this: for an empty collection its first
// section is null and the single-section types do nothing.
TISKnobSection *TISKnobSections::Getsection(int index) const
{
    return index >= 0 && index < Count() ? m_sections[size_t(index)].get() : nullptr;
}

int TISKnobSections::IndexOf(const TISKnobSection *section) const
{
    for (int i = 0; i < Count(); ++i)
        if (m_sections[size_t(i)].get() == section)
            return i;
    return -1;
}

// The collection owns the new section; the returned pointer is valid until the section is removed
// or the list is cleared, rebuilt or loaded anew.
TISKnobSection *TISKnobSections::AddSection()
{
    m_sections.push_back(std::make_unique<TISKnobSection>(this));
    if (!m_rebuilding && !(m_owner && m_owner->SectionsOwnerLoading())) {
        // A section added by hand makes the control a custom one.
        m_editorType = tetCustom;
        if (m_owner)
            m_owner->SectionsEditorTypeStored(tetCustom);
    }
    TISKnobSection *section = m_sections.back().get();
    Update(nullptr);
    return section;
}

// Destroys the section, so pointers to it must not be used afterwards. An index out of range is
// ignored without a notice.
void TISKnobSections::RemoveSection(int index)
{
    if (index < 0 || index >= Count())
        return;
    m_sections.erase(m_sections.begin() + index);
    Update(nullptr);
}

void TISKnobSections::Clear()
{
    if (m_sections.empty())
        return;
    m_sections.clear();
    Update(nullptr);
}

// Tells the owner which section changed, or -1 when the list as a whole did. Notices that arrive
// while m_updating is set are dropped, not queued, so code that sets the flag has to send its own
// notice afterwards if one is wanted.
void TISKnobSections::Update(TISKnobSection *section)
{
    if (m_updating || !m_owner)
        return;
    m_owner->SectionsChanged(section ? IndexOf(section) : -1);
}

// The spacing is kept by the owner, not here, so without an owner the call has no effect and
// SaveToStream does not write it.
void TISKnobSections::SetSpacing(int value)
{
    if (m_owner)
        m_owner->SectionsSetSpacing(value);
}

QString TISKnobSections::GetText() const
{
    QString text;
    for (const auto &s : m_sections)
        text += s->LeftSeparator() + s->Value() + s->RightSeparator();
    return text;
}

// The reverse of GetText: walks the text once and cuts it at the separators of the sections. If a
// numeric section is followed by "." and a second numeric one, "12.50" gives 12 and 50.
void TISKnobSections::ScanText(const QString &text)
{
    int pos = 0;
    const int n = text.size();
    // The separator has to stand exactly at pos, because characters are taken from there until
    // together they spell it. An empty separator takes nothing.
    auto passOver = [&](const QString &separator) {
        if (separator.isEmpty())
            return;
        QString taken;
        while (pos < n && taken != separator)
            taken += text[pos++];
    };
    for (int i = 0; i < Count(); ++i) {
        TISKnobSection *s = Getsection(i);
        passOver(s->LeftSeparator());
        const int start = pos;
        // A numeric section ends at the first character that is no digit, so it needs no separator
        // to be told from what follows. One leading minus is accepted.
        if (IsNumericDataType(s->DataType())) {
            if (pos < n && text[pos] == u'-')
                ++pos;
            while (pos < n && text[pos].isDigit())
                ++pos;
        } else {
            // A text section ends at its own right separator or, lacking one, at the left
            // separator of the next section. The last section without a separator takes all the
            // rest. If neither separator exists between two sections, pos stays put and this
            // section gets an empty text.
            QString terminator = s->RightSeparator();
            const bool last = i == Count() - 1;
            if (terminator.isEmpty() && !last)
                terminator = Getsection(i + 1)->LeftSeparator();
            if (last && terminator.isEmpty()) {
                pos = n;
            } else if (!terminator.isEmpty()) {
                const int end = text.indexOf(terminator, pos);
                pos = end < 0 ? n : end;
            }
        }
        s->SetInternalValue(text.mid(start, pos - start));
        passOver(s->RightSeparator());
    }
}

// The date must be valid: month() of an invalid QDate is 0, and the name lookups below would then
// index before the start of their tables.
void TISKnobSections::SetDateParts(const QDateTime &value)
{
    const platform::FormatSettings &fs = platform::GlobalFormatSettings();
    const QDate d = value.date();
    // Qt counts Monday as 1 and Sunday as 7. The remainder turns Sunday into 0, so 7 becomes 1,
    // Monday becomes 2 and Saturday becomes 7. The name tables start at 0, hence the weekday - 1
    // below.
    const int weekday = d.dayOfWeek() % 7 + 1;    // 1 = Sunday
    for (int i = 0; i < Count(); ++i) {
        TISKnobSection *s = Getsection(i);
        switch (s->DataType()) {
        case tdtDDD:
            s->SetInternalValue(fs.ShortDayNames[size_t(weekday - 1)]);
            s->SetInternalIndex(weekday);
            break;
        case tdtDDDD:
            s->SetInternalValue(fs.LongDayNames[size_t(weekday - 1)]);
            s->SetInternalIndex(weekday);
            break;
        case tdtMMM:
            s->SetInternalValue(fs.ShortMonthNames[size_t(d.month() - 1)]);
            s->SetInternalIndex(d.month());
            break;
        case tdtMMMM:
            s->SetInternalValue(fs.LongMonthNames[size_t(d.month() - 1)]);
            s->SetInternalIndex(d.month());
            break;
        case tdtM: case tdtMM:
            s->SetInternalValue(s->IndexText(d.month()));
            break;
        case tdtYY: case tdtYYYY:
            s->SetInternalValue(s->IndexText(d.year()));
            break;
        case tdtD: case tdtDD:
            s->SetInternalValue(s->IndexText(d.day()));
            break;
        default:
            break;
        }
    }
}

void TISKnobSections::SetTimeParts(const QTime &value)
{
    const int hour = value.hour();
    // Carried from a 12-hour section to the AM/PM section after it, so the order of the sections
    // matters. ScanDateTimeString fits this, as it makes a 12-hour section only when a marker
    // follows. For 13:05 the hour section shows 1 and the marker gets index 1.
    bool afternoonTaken = false;
    for (int i = 0; i < Count(); ++i) {
        TISKnobSection *s = Getsection(i);
        switch (s->DataType()) {
        case tdt24H: case tdt24HH:
            s->SetInternalValue(s->IndexText(hour));
            break;
        case tdt12H: case tdt12HH:
            // Midnight shows as 12 AM and noon as 12 PM, as clocks do.
            s->SetInternalValue(s->IndexText(hour % 12 == 0 ? 12 : hour % 12));
            afternoonTaken = hour >= 12;
            break;
        case tdtAP: case tdtAMPM:
            s->SetInternalIndex(afternoonTaken ? 1 : 0);
            break;
        case tdtN: case tdtNN:
            s->SetInternalValue(s->IndexText(value.minute()));
            break;
        case tdtS: case tdtSS:
            s->SetInternalValue(s->IndexText(value.second()));
            break;
        default:
            break;
        }
    }
}

// Spreads a text over the sections in the way the editor type asks for. An empty text changes
// nothing; it does not clear the sections.
void TISKnobSections::SetText(const QString &text)
{
    if (text.isEmpty())
        return;
    const platform::FormatSettings &fs = platform::GlobalFormatSettings();
    TISKnobSection *first = Getsection(0);
    switch (m_editorType) {
    case tetCustom: case tetCurrency: case tetLongDate: case tetMediumDate:
        ScanText(text);
        break;
    case tetSimple: case tetMemo: case tetPassword: case tetDropDownCheckList: case tetDropDownList:
    case tetDropDown: case tetDropdownTree: case tetDDD: case tetDDDD: case tetMMM: case tetMMMM:
        if (first)
            first->SetInternalValue(text);
        break;
    case tetYesNo: case tetTrueFalse: case tetCheckBox:
        if (first) {
            // The comparison is case-sensitive, and any other text, "yes" included, selects index
            // 0. Index 1 is the second choice that RebuildEditors puts in the list, "Yes" or
            // "True".
            first->SetInternalIndex(text == u"1" || text == u"Yes" || text == u"True" ? 1 : 0);
            // A check section has no choices to take its value text from.
            if (IsNumericDataType(first->DataType()))
                first->SetInternalValue(first->IndexText(first->ItemIndex()));
        }
        break;
    case tetInteger: case tetPercent: {
        QString t = text;
        // The last character is cut off, so the percent sign is expected at the end: "50%" becomes
        // "50".
        if (m_editorType == tetPercent && t.contains(u'%'))
            t.chop(1);
        const int v = knobtext::StrToInt(t);
        if (first)
            first->SetInternalValue(QString::number(v));
        break;
    }
    case tetButton:
        break;
    case tetImage: case tetImageCaption: case tetImageMemo: {
        // With fewer parts than sections nothing is set at all; parts beyond the last section are
        // ignored.
        const QStringList parts = platform::FromCommaText(text);
        if (parts.size() >= Count())
            for (int i = 0; i < Count(); ++i)
                Getsection(i)->SetInternalValue(parts[i]);
        break;
    }
    case tetColor: {
        knobcolors::TColor color = 0;
        if (!knobcolors::TryStringToColor(text, color))
            throw knobtext::EConvertError(QStringLiteral("'%1' is not a valid colour").arg(text).toStdString());
        if (first)
            first->SetInternalValue(knobcolors::ColorToString(color));
        break;
    }
    case tetIPAddress:
        if (text.contains(u'.')) {
            const QStringList parts = text.split(u'.');
            // Read every part first, so that a bad one leaves the address as it was.
            for (int i = 0; i < parts.size() && i < 4; ++i)
                if (!parts[i].isEmpty())
                    knobtext::StrToInt(parts[i]);
            // Emptied first so that an address with missing parts keeps no old ones: after "10.0"
            // the third and fourth sections have been given an empty text.
            for (int i = 0; i < 4 && i < Count(); ++i)
                Getsection(i)->SetInternalValue(QString());
            for (int i = 0; i < parts.size() && i < 4 && i < Count(); ++i)
                Getsection(i)->SetInternalValue(parts[i]);
        } else {
            const qint64 n = knobtext::StrToInt64(text);
            if (n < std::numeric_limits<qint32>::min() || n > qint64(std::numeric_limits<quint32>::max()))
                throw knobtext::EConvertError(QStringLiteral("'%1' is not a valid IP address").arg(text).toStdString());
            // The number is the address in network order: the first part
            // is its most significant byte.
            const quint32 v = quint32(n);
            const quint32 bytes[4] = {v >> 24, (v >> 16) & 255, (v >> 8) & 255, v & 255};
            for (int i = 0; i < 4 && i < Count(); ++i)
                Getsection(i)->SetInternalValue(QString::number(bytes[i]));
        }
        break;
    case tetGeneralDate: case tetShortDate: {
        QDateTime value;
        if (!platform::TryStrToDateTime(text, value, fs))
            throw knobtext::EConvertError(QStringLiteral("'%1' is not a valid date").arg(text).toStdString());
        SetDateParts(value);
        // The general format shows the time as well; without this its time
        // sections would keep a stale value.
        if (m_editorType == tetGeneralDate)
            SetTimeParts(value.time());
        break;
    }
    case tetLongTime: case tetMediumTime: case tetShortTime: {
        QTime value;
        if (!platform::TryStrToTime(text, value, fs))
            throw knobtext::EConvertError(QStringLiteral("'%1' is not a valid time").arg(text).toStdString());
        SetTimeParts(value);
        break;
    }
    // Reached by the one-part date and time types that show a number, such as tetMM or tetHH.
    // Writing the parsed number back drops leading zeros from the text.
    default: {
        const int v = knobtext::StrToInt(text);
        if (first)
            first->SetInternalValue(QString::number(v));
        break;
    }
    }
}

// Writes the fields directly instead of through the setters, so the kind and alignment are neither
// checked nor announced. The caller has to run Validate once the remaining fields are filled in.
TISKnobSection *TISKnobSections::AddBuilt(TIsDataType type, TAlignment alignment)
{
    TISKnobSection *s = AddSection();
    s->m_dataType = type;
    s->m_alignment = alignment;
    return s;
}

// Reads the format from left to right and adds one section for each run of a date or time letter;
// the characters between runs become the right separator of the section before them. With "/" as
// date separator, "dd/mm/yyyy" gives tdtDD and tdtMM, each followed by "/", and tdtYYYY.
// monthNames turns any month into its short name, and hours24 forces 24-hour sections and leaves
// out AM/PM sections.
void TISKnobSections::ScanDateTimeString(const QString &format, bool monthNames, bool hours24)
{
    const platform::FormatSettings &fs = platform::GlobalFormatSettings();
    TISKnobSection *current = nullptr;
    QChar previousLetter;
    auto append = [&](TIsDataType type) {
        current = AddBuilt(type, taLeftJustify);
        current->m_leftSeparator.clear();
        SetSpacing(1);
        current->Validate();
        return current;
    };
    // Characters before the first section have no section to belong to and are dropped.
    auto appendToSeparator = [&](const QString &text) {
        if (current)
            current->m_rightSeparator += text;
    };
    // With hours24 the marker is still consumed by the caller but makes no section. Otherwise the
    // two items and the range 0 to 1 match the index that SetTimeParts sets.
    auto ampm = [&](TIsDataType type, const QStringList &items) {
        if (hours24)
            return;
        TKnobNodes nodes;
        nodes.AddStrings(items);
        TISKnobSection *s = AddBuilt(type, taLeftJustify);
        s->m_items = nodes;
        s->m_readOnly = true;
        s->m_minValue = 0;
        s->m_maxValue = 1;
        current = s;
        SetSpacing(1);
        s->Validate();
    };

    int i = 0;
    const int n = format.size();
    while (i < n) {
        const QChar c = format[i];
        // Quoted text makes no section and is not added to a separator. A quote that is never
        // closed ends the scan.
        if (IsQuote(c)) {
            const int end = format.indexOf(c, i + 1);
            i = end < 0 ? n : end + 1;
            continue;
        }
        if (c.isHighSurrogate() && i + 1 < n) {
            appendToSeparator(format.mid(i, 2));
            i += 2;
            continue;
        }
        // The markers are tested before the letters, otherwise the M in them would be read as a
        // month. This form always shows AM and PM, while "AMPM" further down takes its texts from
        // the format settings.
        if (AtMarker(format, i, "AM/PM")) {
            ampm(tdtAMPM, {QStringLiteral("AM"), QStringLiteral("PM")});
            i += 5;
            // Forgets the hour, so that an M after the marker means a month again and not minutes.
            previousLetter = QChar();
            continue;
        }
        if (AtMarker(format, i, "A/P")) {
            ampm(tdtAP, {QStringLiteral("A"), QStringLiteral("P")});
            i += 3;
            previousLetter = QChar();
            continue;
        }
        if (AtMarker(format, i, "AMPM")) {
            ampm(tdtAMPM, {fs.TimeAMString, fs.TimePMString});
            i += 4;
            previousLetter = QChar();
            continue;
        }
        QChar letter = c.toUpper();
        if (letter == u'D' || letter == u'H' || letter == u'M' || letter == u'N' || letter == u'S' || letter == u'Y') {
            int run = 0;
            while (i + run < n && format[i + run].toUpper() == letter)
                ++run;
            const int next = i + run;
            // An M run whose last letter run was an hour means minutes, as in "h:mm"; separators
            // in between do not matter. The letter is then remembered as N, so a further M is a
            // month.
            if (letter == u'M' && previousLetter == u'H')
                letter = u'N';
            switch (letter.unicode()) {
            case u'D':
                // Run lengths that have no kind of their own, such as five D or three Y, become a
                // plain whole-number section. Hours and minutes treat longer runs as two letters
                // instead.
                append(run == 1 ? tdtD : run == 2 ? tdtDD : run == 3 ? tdtDDD : run == 4 ? tdtDDDD : tdtInteger);
                break;
            case u'H': {
                const bool twelve = !hours24 && HasAmPmAhead(format, next);
                const int len = std::min(run, 2);
                append(twelve ? (len == 1 ? tdt12H : tdt12HH) : (len == 1 ? tdt24H : tdt24HH));
                break;
            }
            case u'M': {
                const int len = monthNames ? 3 : run;
                append(len == 1 ? tdtM : len == 2 ? tdtMM : len == 3 ? tdtMMM : tdtMMMM);
                break;
            }
            case u'N':
                append(std::min(run, 2) == 1 ? tdtN : tdtNN);
                break;
            case u'S':
                append(run == 1 ? tdtS : run == 2 ? tdtSS : tdtInteger);
                break;
            case u'Y':
                append(run == 2 ? tdtYY : run == 4 ? tdtYYYY : tdtInteger);
                break;
            }
            previousLetter = letter;
            i = next;
            continue;
        }
        // "/" and ":" are placeholders for the separators in the format settings: with "." as date
        // separator, "d/m" shows a point between day and month.
        if (c == u'/') {
            if (current)
                current->m_rightSeparator = fs.DateSeparator;
        } else if (c == u':') {
            if (current)
                current->m_rightSeparator = fs.TimeSeparator;
        } else {
            appendToSeparator(QString(c));
        }
        ++i;
    }
}

// Replaces all sections by the set that belongs to the type. For tetCustom it returns at once, so
// sections added by hand survive.
void TISKnobSections::RebuildEditors(TEditorType type)
{
    if (type == tetCustom)
        return;
    const platform::FormatSettings &fs = platform::GlobalFormatSettings();
    {
        FlagGuard rebuilding(m_rebuilding);
        {
            FlagGuard updating(m_updating);
            m_sections.clear();
        }
        m_editorType = type;
        if (m_owner) {
            m_owner->SectionsEditorTypeStored(type);
            m_owner->SectionsSetRightAligned(false);
        }
        // Stays set until the build is complete, so the owner never gets SectionsChanged for a
        // half-built list. None is sent at the end either; the owner hears of the rebuild through
        // the type, alignment and spacing calls.
        FlagGuard updating(m_updating);

        auto single = [&](TIsDataType dataType, TAlignment alignment, int spacing) {
            TISKnobSection *s = AddBuilt(dataType, alignment);
            SetSpacing(spacing);
            return s;
        };
        // The order of the items counts: SetText picks index 1 for a true value, so the
        // affirmative text has to come second.
        auto list = [&](const QStringList &items) {
            TISKnobSection *s = single(tdtROList, taCenter, 1);
            s->m_items.AddStrings(items);
            s->ItemsChanged();
        };
        auto wholeNumber = [&](TAlignment alignment) {
            TISKnobSection *s = AddBuilt(tdtInteger, alignment);
            s->m_minValue = -2147483647;
            s->m_maxValue = 2147483647;
            return s;
        };
        switch (type) {
        case tetYesNo: list({QStringLiteral("No"), QStringLiteral("Yes")}); break;
        case tetTrueFalse: list({QStringLiteral("False"), QStringLiteral("True")}); break;
        case tetCheckBox: single(tdtCheck, taCenter, 1); break;
        case tetInteger: wholeNumber(taRightJustify); SetSpacing(1); break;
        case tetPercent:
            wholeNumber(taRightJustify)->m_rightSeparator = QStringLiteral("%");
            SetSpacing(1);
            break;
        case tetCurrency: {
            if (m_owner)
                m_owner->SectionsSetRightAligned(true);
            wholeNumber(taRightJustify)->m_rightSeparator = fs.DecimalSeparator;
            TISKnobSection *cents = AddBuilt(tdtInteger, taLeftJustify);
            // Nine decimals already fill the section's 32-bit range.
            int limit = 1;
            // Two decimals give a limit of 100 and so a range of 0 to 99; with no decimals the
            // limit stays 1 and only 0 is left.
            for (int d = 0; d < std::min(fs.CurrencyDecimals, 9); ++d)
                limit *= 10;
            cents->m_minValue = 0;
            cents->m_maxValue = limit - 1;
            SetSpacing(0);
            break;
        }
        case tetButton: single(tdtButton, taLeftJustify, 0); break;
        case tetImage: single(tdtImage, taLeftJustify, 0); break;
        case tetImageCaption: single(tdtImageCaption, taLeftJustify, 0); break;
        case tetImageMemo: single(tdtImageMemo, taLeftJustify, 0); break;
        case tetColor: single(tdtColor, taLeftJustify, 0); break;
        case tetIPAddress:
            for (int i = 0; i < 4; ++i) {
                TISKnobSection *s = AddBuilt(tdtInteger, taCenter);
                // 0 is a valid part of an address (10.0.0.1); a range from 1
                // would turn such parts into 1.
                s->m_minValue = 0;
                s->m_maxValue = 255;
                // The points are left separators of the second to fourth sections, so GetText
                // yields four parts with three points between them.
                if (i > 0)
                    s->m_leftSeparator = QStringLiteral(".");
            }
            SetSpacing(8);
            break;
        // The added space becomes part of the right separator of the last date section and so
        // keeps date and time apart.
        case tetGeneralDate: ScanDateTimeString(fs.ShortDateFormat + u' ' + fs.LongTimeFormat, false, false); break;
        case tetLongDate: ScanDateTimeString(fs.LongDateFormat, false, false); break;
        case tetMediumDate: ScanDateTimeString(fs.ShortDateFormat, true, false); break;
        case tetShortDate: ScanDateTimeString(fs.ShortDateFormat, false, false); break;
        case tetLongTime: ScanDateTimeString(fs.LongTimeFormat, false, false); break;
        case tetMediumTime: ScanDateTimeString(fs.LongTimeFormat, false, true); break;
        case tetShortTime: ScanDateTimeString(fs.ShortTimeFormat, false, false); break;
        case tetD: case tetDD: case tetDDD: case tetDDDD: case tetM: case tetMM: case tetMMM: case tetMMMM:
        case tetYY: case tetYYYY: case tetH: case tetHH: case tetN: case tetNN: case tetS: case tetSS: {
            // Indexed by the distance from tetD, so the entries must stay in the order of the
            // enumerators from tetD to tetSS.
            static const char *const formats[] = {"D", "DD", "DDD", "DDDD", "M", "MM", "MMM", "MMMM",
                                                  "YY", "YYYY", "H", "HH", "N", "NN", "S", "SS"};
            ScanDateTimeString(QString::fromLatin1(formats[type - tetD]), false, true);
            break;
        }
        case tetMemo: single(tdtMultiline, taLeftJustify, 0); break;
        case tetDropDownCheckList: case tetDropDown: case tetDropdownTree: single(tdtROList, taLeftJustify, 0); break;
        case tetSimple: case tetDropDownList: single(tdtString, taLeftJustify, 0); break;
        case tetPassword: single(tdtString, taLeftJustify, 0)->m_passwordChar = u'*'; break;
        default: break;
        }
        // A lone section has no neighbour to be kept apart from, so its separators go; the percent
        // sign stays because it belongs to what is shown.
        if (Count() == 1) {
            m_sections[0]->m_leftSeparator.clear();
            if (type != tetPercent)
                m_sections[0]->m_rightSeparator.clear();
        }
        // Ranges, separators and characters were written directly into the fields, some of them
        // after an earlier Validate, so each section is checked once more in its final state.
        for (auto &s : m_sections)
            s->Validate();
    }
}

// Writes a header of magic number, version, editor type and section count, then for each section
// the number of its properties and their name/value pairs. LoadFromStream reads the same fields in
// the same order and widths.
void TISKnobSections::SaveToStream(QDataStream &out) const
{
    out << kSectionsMagic << kSectionsVersion << quint8(m_editorType) << qint32(Count());
    for (const auto &s : m_sections) {
        const auto props = s->StoredProperties();
        out << qint32(props.size());
        for (const auto &p : props)
            out << p.first << p.second;
    }
}

// Reads and checks the whole stream before it touches the list. Returns false for damaged data, an
// unknown property or a numeric value that does not parse, and the old sections and type then
// remain.
bool TISKnobSections::LoadFromStream(QDataStream &in)
{
    quint32 magic = 0;
    quint16 version = 0;
    quint8 type = 0;
    qint32 count = 0;
    in >> magic >> version >> type >> count;
    // tetPassword is the highest type accepted, so an enumerator placed after it needs this test
    // adapted. The limits on the counts keep a damaged stream from asking for huge amounts of
    // memory.
    if (in.status() != QDataStream::Ok || magic != kSectionsMagic || version != kSectionsVersion
        || type > tetPassword || count < 0 || count > 10000)
        return false;
    std::vector<std::vector<QPair<QString, QVariant>>> read;
    read.resize(size_t(count));
    for (auto &props : read) {
        qint32 n = 0;
        in >> n;
        if (in.status() != QDataStream::Ok || n < 0 || n > 1000)
            return false;
        for (qint32 k = 0; k < n; ++k) {
            QString name;
            QVariant value;
            in >> name;
            if (in.status() != QDataStream::Ok || !knobstore::ReadStoredValue(in, value))
                return false;
            props.emplace_back(name, value);
        }
    }
    // Build the new sections aside, so that bad data leaves the old ones.
    std::vector<std::unique_ptr<TISKnobSection>> built;
    {
        FlagGuard updating(m_updating);
        const TEditorType savedType = m_editorType;
        // The stored type is in place while the properties are read; both failure exits below have
        // to put the old one back.
        m_editorType = TEditorType(type);
        try {
            for (const auto &props : read) {
                auto s = std::make_unique<TISKnobSection>(this);
                for (const auto &p : props)
                    if (!s->ReadProperty(p.first, p.second)) {
                        m_editorType = savedType;
                        return false;
                    }
                built.push_back(std::move(s));
            }
        } catch (const knobtext::EConvertError &) {
            m_editorType = savedType;
            return false;
        }
        // The old sections are destroyed here, still under the guard, so the notices they send on
        // the way out do not reach the owner.
        m_sections = std::move(built);
    }
    // Comes after the guard has restored the flag, as Update would otherwise drop this single
    // notice for the whole list.
    Update(nullptr);
    return true;
}
