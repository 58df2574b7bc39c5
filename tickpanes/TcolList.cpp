/*
 * Keeps an ordered list of grid columns and converts it to and from one line of settings text.
 * Each entry pairs a shared column with its attribute number as text, the key that indexOf
 * searches. WriteObjectsToString joins the fields with colons and ends each record with a comma,
 * while ReadObjectsFromString splits on the same signs and appends what it can read. Captions go
 * through EncodeColumnCaption and DecodeColumnCaption, because a raw comma or colon in them would
 * break that split.
 */
#include "tickpanes/TcolList.h"

#include "platform/IniFile.h"
#include "tolvlib/tolvLog.h"

#include <stdexcept>

void Tcolinfo::Assign(const Tcolinfo &source)
{
    attr = source.attr;
    showLabel = source.showLabel;
    alignment = source.alignment;
    width = source.width;
    precision = source.precision;
    CustomColumn = source.CustomColumn;
    IsVisible = source.IsVisible;
}

// Appends a column and returns a borrowed pointer; the list keeps shared ownership. The key is
// made here from attr, so changing attr through the pointer later leaves indexOf finding the old
// number.
Tcolinfo *TcolList::AddColumn(int attr, const QString &label, TMyAlign alignment, int width, int precision,
                              TColStyle style)
{
    auto c = std::make_shared<Tcolinfo>();
    c->attr = attr;
    c->showLabel = label;
    c->alignment = alignment;
    c->width = width;
    c->precision = precision;
    c->ColStyle = style;
    m_entries.push_back({QString::number(attr), c});
    return c.get();
}

// getColInfo does the range check: a negative index throws, and one past the end gives an empty
// pointer.
TcolinfoPtr TcolList::getColInfoPtr(int index) const
{
    const Tcolinfo *column = getColInfo(index);
    return column ? m_entries[size_t(index)].column : nullptr;
}

// The grid asks for every column of a row on each price update: a borrowed
// pointer, without the shared pointer's reference count going up and down.
Tcolinfo *TcolList::getColInfo(int index) const
{
    // Only a negative index is an error here; an index at or past the end returns nullptr, so
    // callers have to check.
    if (index < 0)
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    return index < getCount() ? m_entries[size_t(index)].column.get() : nullptr;
}

void TcolList::setColInfo(int index, TcolinfoPtr column)
{
    if (index < 0 || index > getCount())
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    // The key is taken before the column is moved away. An index equal to the count appends; a
    // larger one throws.
    const QString key = column ? QString::number(column->attr) : QString();
    if (index == getCount())
        m_entries.push_back({key, std::move(column)});
    else
        m_entries[size_t(index)] = {key, std::move(column)};
}

void TcolList::Insert(int index, TcolinfoPtr column)
{
    if (index < 0 || index > getCount())
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    const QString key = column ? QString::number(column->attr) : QString();
    m_entries.insert(m_entries.begin() + index, Entry{key, std::move(column)});
}

void TcolList::Delete(int index)
{
    if (index < 0 || index >= getCount())
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    // Drops only the list's share; a caller that holds a TcolinfoPtr keeps the column alive.
    m_entries.erase(m_entries.begin() + index);
}

// The target index counts in the list after the move: with A B C D, Move(0, 2) first takes A out
// and then inserts it at 2, giving B C A D.
void TcolList::Move(int from, int to)
{
    if (from < 0 || from >= getCount() || to < 0 || to >= getCount())
        throw std::out_of_range("List index out of bounds (" + std::to_string(from < 0 || from >= getCount() ? from : to) + ")");
    Entry e = std::move(m_entries[size_t(from)]);
    m_entries.erase(m_entries.begin() + from);
    m_entries.insert(m_entries.begin() + to, std::move(e));
}

// Compares text, so "5" finds attribute 5 but "05" does not. The first match wins when an
// attribute occurs twice.
int TcolList::indexOf(const QString &attrText) const
{
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].key == attrText)
            return int(i);
    return -1;
}

namespace {

const QString kComma = QStringLiteral("&#44;");
const QString kColon = QStringLiteral("&#58;");
const QString kAmp = QStringLiteral("&#38;");

QString BoolText(bool b) { return b ? QStringLiteral("-1") : QStringLiteral("0"); }

bool ReadInt(const QString &text, int &out) { return platform::ParseDelphiInt(text, out); }

// Takes a number first, any nonzero one being true, which covers the "-1" that BoolText writes;
// then the words true and false in any case.
bool ReadBool(const QString &text, bool &out)
{
    int n = 0;
    if (platform::ParseDelphiInt(text, n)) {
        out = n != 0;
        return true;
    }
    const QString t = text.trimmed();
    if (t.compare(u"true", Qt::CaseInsensitive) == 0) {
        out = true;
        return true;
    }
    if (t.compare(u"false", Qt::CaseInsensitive) == 0) {
        out = false;
        return true;
    }
    return false;
}

} // namespace

// An ampersand is replaced only before "#", where it could be read back as an escape. "A,B"
// becomes "A&#44;B", and a caption that is itself "&#44;" becomes "&#38;#44;".
QString EncodeColumnCaption(const QString &caption)
{
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption.at(i);
        if (c == u',')
            out += kComma;
        else if (c == u':')
            out += kColon;
        else if (c == u'&' && i + 1 < caption.size() && caption.at(i + 1) == u'#')
            out += kAmp;
        else
            out += c;
    }
    return out;
}

QString DecodeColumnCaption(const QString &text)
{
    if (!text.contains(u"&#"))
        return text;
    QString out;
    out.reserve(text.size());
    // One pass from left to right, and decoded text is not looked at again: "&#38;#44;" gives "&"
    // and then the plain "#44;", which restores the caption "&#44;".
    for (qsizetype i = 0; i < text.size();) {
        const QStringView rest = QStringView(text).mid(i);
        if (rest.startsWith(kComma)) {
            out += u',';
            i += kComma.size();
        } else if (rest.startsWith(kColon)) {
            out += u':';
            i += kColon.size();
        } else if (rest.startsWith(kAmp)) {
            out += u'&';
            i += kAmp.size();
        } else {
            out += text.at(i++);
        }
    }
    return out;
}

QString TcolList::WriteObjectsToString() const
{
    tolvLogMsg("Saving column info", tolvLogInfo);
    QString s;
    for (const Entry &e : m_entries) {
        const Tcolinfo &c = *e.column;
        // The field order is the file format: ReadObjectsFromString picks the fields by position,
        // so a new one belongs at the end.
        s += EncodeColumnCaption(c.showLabel) + u':' + QString::number(c.attr) + u':'
             + QString::number(int(c.alignment)) + u':' + QString::number(c.width) + u':'
             + QString::number(c.precision) + u':' + QString::number(int(c.ColStyle)) + u':'
             + BoolText(c.CustomColumn) + u':' + BoolText(c.IsVisible) + u',';
    }
    return s;
}

// Adds to the columns already present and does not clear them; empty text changes nothing.
void TcolList::ReadObjectsFromString(const QString &text)
{
    if (text.isEmpty())
        return;
    const QStringList records = text.split(u',', Qt::SkipEmptyParts);
    for (const QString &record : records) {
        QStringList f = record.split(u':');
        // A closing colon leaves one empty field at the end, which is dropped before counting.
        if (f.size() > 1 && f.last().isEmpty())
            f.removeLast();
        // The first five fields are required. Style, custom and visible may be absent, as in a
        // shorter record, and then keep the defaults of Tcolinfo.
        if (f.size() <= 4)
            continue;
        auto c = std::make_shared<Tcolinfo>();
        bool ok = true;
        if (f.size() > 5) {
            int style = 0;
            // A bad style falls back to csNormal and the column is kept, whereas a bad flag or
            // number below rejects the record.
            if (!ReadInt(f[5], style) || style < csNormal || style > csButton)
                style = csNormal;
            c->ColStyle = TColStyle(style);
        }
        if (f.size() > 6)
            ok = ok && ReadBool(f[6], c->CustomColumn);
        if (f.size() > 7)
            ok = ok && ReadBool(f[7], c->IsVisible);
        c->showLabel = DecodeColumnCaption(f[0]);
        int align = 0;
        ok = ok && ReadInt(f[1], c->attr) && ReadInt(f[2], align) && ReadInt(f[3], c->width)
             && ReadInt(f[4], c->precision);
        // Only this record is skipped; those after it are still read.
        if (!ok) {
            tolvLogMsg("reading column info error", tolvLogInfo);
            continue;
        }
        // An alignment this grid does not know falls back to the default.
        c->alignment = (align >= taRight && align <= taCenter) ? TMyAlign(align) : taRight;
        m_entries.push_back({QString::number(c->attr), c});
    }
}
