/*
 * Reads and writes the text form of components, "object Name: Class ... end" with "Name = value"
 * lines, and stores fonts in it. The reader looks one token ahead: Scan cuts the text into tokens,
 * and Next, ReadObject and ReadValue decide by the token in m_token and leave it on the first one
 * they have not used. The first error is kept and ends the reading. The writer indents by nesting
 * depth and quotes strings so that Scan gets the same characters back. TStoredFont sits on both,
 * with name tables that serve for writing and for reading.
 */
#include "Source/Views/Orders/TComponentText.h"

#include "Source/Core/Text/Rv7Utils.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace {

// Deeper nesting than any stored layout has is taken as damage, so that a
// crafted text cannot exhaust the stack.
constexpr int kMaxDepth = 32;

// Pairs the word used in the text with its number; FindName and FindValue search the tables in the
// two directions.
struct TNamedValue {
    const char *Name;
    int Value;
};

// A charset with no entry here is still kept: Write puts out its number and Read accepts 0 to 255.
const TNamedValue kCharsets[] = {
    {"ANSI_CHARSET", 0},        {"DEFAULT_CHARSET", 1},      {"SYMBOL_CHARSET", 2},     {"MAC_CHARSET", 77},
    {"SHIFTJIS_CHARSET", 128},  {"HANGEUL_CHARSET", 129},    {"JOHAB_CHARSET", 130},    {"GB2312_CHARSET", 134},
    {"CHINESEBIG5_CHARSET", 136}, {"GREEK_CHARSET", 161},    {"TURKISH_CHARSET", 162},  {"VIETNAMESE_CHARSET", 163},
    {"HEBREW_CHARSET", 177},    {"ARABIC_CHARSET", 178},     {"BALTIC_CHARSET", 186},   {"RUSSIAN_CHARSET", 204},
    {"THAI_CHARSET", 222},      {"EASTEUROPE_CHARSET", 238}, {"OEM_CHARSET", 255},
};

const TNamedValue kPitches[] = {{"fpDefault", 0}, {"fpVariable", 1}, {"fpFixed", 2}};

// The order here is the order of the members in a written Style set.
const TNamedValue kStyles[] = {{"fsBold", fsBold}, {"fsItalic", fsItalic}, {"fsUnderline", fsUnderline},
                               {"fsStrikeOut", fsStrikeOut}};

// Ignores case and gives null for an unknown word, which Read turns into a refusal.
template <size_t N>
const TNamedValue *FindName(const TNamedValue (&table)[N], const QString &name)
{
    for (const TNamedValue &entry : table)
        if (name.compare(QLatin1String(entry.Name), Qt::CaseInsensitive) == 0)
            return &entry;
    return nullptr;
}

template <size_t N>
const char *FindValue(const TNamedValue (&table)[N], int value)
{
    for (const TNamedValue &entry : table)
        if (entry.Value == value)
            return entry.Name;
    return nullptr;
}

// a * b / c rounded half away from zero, as the platform's MulDiv.
int MulDiv(qint64 a, qint64 b, qint64 c)
{
    // The product is formed in floating point, so it cannot overflow an integer. 10 * 96 / 72 is
    // 13.33 and gives 13; 13 * 72 / 96 is 9.75 and gives 10.
    const long double exact = (long double)a * b / c;
    const long double rounded = std::round(exact);
    // Out of range, the result is held at the int limit on the side of its sign, as converting
    // such a value to int would be undefined.
    if (rounded > std::numeric_limits<int>::max() || rounded < std::numeric_limits<int>::min())
        return exact < 0 ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    return int(rounded);
}

bool IsIdentStart(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}

// The dot counts as part of a name, so "Font.Name" is one token and one property name.
bool IsIdentPart(QChar c)
{
    return IsIdentStart(c) || (c >= u'0' && c <= u'9') || c == u'.';
}

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool IsHexDigit(QChar c)
{
    return IsDigit(c) || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

bool InInt32(qint64 value)
{
    return value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max();
}

const QString kInvalidValue = QStringLiteral("Invalid property value");

} // namespace

// --- reader

TComponentTextReader::TComponentTextReader(const QString &text) : m_text(text)
{
    // Loads the first token, which the parsing methods expect to find in m_token.
    Advance();
}

// Only the first error is kept, with the line of the token at fault, so the message is built
// before the token is reset. The empty token stops the callers' loops, and the false result lets
// them write "return Fail(...)".
bool TComponentTextReader::Fail(const QString &what)
{
    if (m_error.isEmpty())
        m_error = QStringLiteral("Line %1: %2").arg(m_token.Line).arg(what);
    m_token = TToken();
    return false;
}

bool TComponentTextReader::IsIdent(const char *word) const
{
    return m_token.Type == TToken::TType::Ident && m_token.Text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// Skips blanks, then cuts off one token by its first character. At the end of the text, or once an
// error is set, it returns the default token, so nothing more is read after a failure.
TComponentTextReader::TToken TComponentTextReader::Scan()
{
    TToken token;
    const qsizetype size = m_text.size();
    while (m_pos < size) {
        const QChar c = m_text[m_pos];
        if (c == u'\n')
            ++m_line;
        else if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\f' && c != u'\v')
            break;
        ++m_pos;
    }
    // Taken after the blanks are skipped, so messages name the line where the token starts.
    token.Line = m_line;
    if (m_pos >= size || !m_error.isEmpty())
        return token;
    const QChar c = m_text[m_pos];
    if (IsIdentStart(c)) {
        const qsizetype start = m_pos;
        while (m_pos < size && IsIdentPart(m_text[m_pos]))
            ++m_pos;
        token.Type = TToken::TType::Ident;
        token.Text = m_text.mid(start, m_pos - start);
        return token;
    }
    // A sign belongs to a number only with a digit right after it. A lone "+" thus stays a symbol,
    // which ReadString needs for joining strings.
    const bool signedNumber = (c == u'-' || c == u'+') && m_pos + 1 < size && IsDigit(m_text[m_pos + 1]);
    if (IsDigit(c) || signedNumber || (c == u'$' && m_pos + 1 < size && IsHexDigit(m_text[m_pos + 1]))) {
        const qsizetype start = m_pos;
        bool hex = c == u'$';
        ++m_pos;
        bool isFloat = false;
        while (m_pos < size) {
            const QChar d = m_text[m_pos];
            if (hex ? IsHexDigit(d) : IsDigit(d)) {
                ++m_pos;
            } else if (!hex && (d == u'.' || d == u'e' || d == u'E')) {
                isFloat = true;
                ++m_pos;
                if (m_pos < size && (m_text[m_pos] == u'-' || m_text[m_pos] == u'+'))
                    ++m_pos;
            } else {
                break;
            }
        }
        const QString text = m_text.mid(start, m_pos - start);
        bool ok = false;
        // The hex digits are read unsigned and then taken as signed, so $FF is 255 and sixteen F
        // digits are -1.
        token.Integer = hex ? qint64(text.mid(1).toULongLong(&ok, 16)) : text.toLongLong(&ok, 10);
        // An integer too large for 64 bits becomes a float token; its text is kept, so no digits
        // are lost.
        token.Type = isFloat || !ok ? TToken::TType::Float : TToken::TType::Integer;
        token.Text = text;
        return token;
    }
    if (c == u'\'' || c == u'#') {
        QString value;
        // Quoted parts and character codes that touch form one string: 'A'#66'C' is ABC. A blank
        // between them ends the token, which is how the entries of a string list stay apart.
        while (m_pos < size && (m_text[m_pos] == u'\'' || m_text[m_pos] == u'#')) {
            if (m_text[m_pos] == u'\'') {
                ++m_pos;
                for (;;) {
                    if (m_pos >= size || m_text[m_pos] == u'\n' || m_text[m_pos] == u'\r') {
                        // Set directly and with m_line, because Fail would take the line from
                        // m_token, which still holds an earlier token while Scan runs.
                        m_error = QStringLiteral("Line %1: Unterminated string").arg(m_line);
                        return TToken();
                    }
                    if (m_text[m_pos] == u'\'') {
                        // Two quotes in a row stand for one quote in the text; a single one closes
                        // the part.
                        if (m_pos + 1 < size && m_text[m_pos + 1] == u'\'') {
                            value += u'\'';
                            m_pos += 2;
                            continue;
                        }
                        ++m_pos;
                        break;
                    }
                    value += m_text[m_pos++];
                }
            } else {
                ++m_pos;
                const bool hexCode = m_pos < size && m_text[m_pos] == u'$';
                if (hexCode)
                    ++m_pos;
                const qsizetype start = m_pos;
                while (m_pos < size && (hexCode ? IsHexDigit(m_text[m_pos]) : IsDigit(m_text[m_pos])) &&
                       m_pos - start < 8)
                    ++m_pos;
                bool ok = false;
                const uint code = m_text.mid(start, m_pos - start).toUInt(&ok, hexCode ? 16 : 10);
                // A "#" without digits fails the conversion, and a code above 0xFFFF does not fit
                // one UTF-16 unit. The limit of eight digits keeps the number within 32 bits.
                if (!ok || code > 0xFFFF) {
                    m_error = QStringLiteral("Line %1: Invalid character code").arg(m_line);
                    return TToken();
                }
                value += QChar(char16_t(code));
            }
        }
        token.Type = TToken::TType::String;
        token.Text = value;
        return token;
    }
    // Any other character becomes a symbol of its own; the parser refuses those it does not
    // expect.
    token.Type = TToken::TType::Symbol;
    token.Text = QString(c);
    ++m_pos;
    return token;
}

// Returns one top-level object a call. False means either the end of the text or an error, so the
// caller has to look at the error to tell them apart. The object is reset first, so nothing of an
// earlier one remains.
bool TComponentTextReader::Next(TTextObject &object)
{
    object = TTextObject();
    if (!m_error.isEmpty())
        return false;
    if (m_token.Type == TToken::TType::End)
        return false;
    return ReadObject(object, 0);
}

// Expects m_token on the opening word and leaves it after the matching "end". The top object has
// depth 0, and child objects and property values each add one; depth 33 is refused.
bool TComponentTextReader::ReadObject(TTextObject &object, int depth)
{
    if (depth > kMaxDepth)
        return Fail(QStringLiteral("Nesting too deep"));
    if (!IsIdent("object") && !IsIdent("inherited") && !IsIdent("inline"))
        return Fail(QStringLiteral("'object' expected"));
    Advance();
    if (m_token.Type != TToken::TType::Ident)
        return Fail(QStringLiteral("Identifier expected"));
    // The first word may be the name or the class, and only a following colon tells which: "object
    // A: B" has name A and class B, "object B" has no name. It is copied because Advance replaces
    // the token.
    QString first = m_token.Text;
    Advance();
    if (IsSymbol(u':')) {
        Advance();
        if (m_token.Type != TToken::TType::Ident)
            return Fail(QStringLiteral("Identifier expected"));
        object.Name = first;
        object.ClassName = m_token.Text;
        Advance();
    } else {
        object.ClassName = first;
    }
    // A number in brackets after the class is checked for form and then dropped.
    if (IsSymbol(u'[')) {
        Advance();
        if (m_token.Type != TToken::TType::Integer)
            return Fail(QStringLiteral("Number expected"));
        Advance();
        if (!IsSymbol(u']'))
            return Fail(QStringLiteral("']' expected"));
        Advance();
    }
    // Runs until "end". At the end of the text the token is no identifier, so an object left open
    // is reported as an error and the loop cannot run on.
    for (;;) {
        if (IsIdent("end")) {
            Advance();
            return true;
        }
        if (IsIdent("object") || IsIdent("inherited") || IsIdent("inline")) {
            // A child has to be parsed in full to find where it ends, but only its number is kept.
            // Its properties go with the local object.
            TTextObject child;
            if (!ReadObject(child, depth + 1))
                return false;
            ++object.ChildCount;
            continue;
        }
        if (m_token.Type != TToken::TType::Ident)
            return Fail(QStringLiteral("Identifier expected"));
        TTextProperty property;
        property.Name = m_token.Text;
        Advance();
        if (!IsSymbol(u'='))
            return Fail(QStringLiteral("'=' expected"));
        Advance();
        if (!ReadValue(property.Value, depth + 1))
            return false;
        // Added only once the value has been read whole.
        object.Properties.push_back(std::move(property));
    }
}

// Starts on the first token of the value and, on success, leaves m_token on the one after it.
// Lists and collections call it again one level deeper, so the depth limit covers them too.
bool TComponentTextReader::ReadValue(TTextValue &value, int depth)
{
    using TType = TToken::TType;
    if (depth > kMaxDepth)
        return Fail(QStringLiteral("Nesting too deep"));
    switch (m_token.Type) {
    case TType::Integer:
        value.Kind = TTextValue::TKind::Integer;
        value.Integer = m_token.Integer;
        Advance();
        return true;
    case TType::Float:
        value.Kind = TTextValue::TKind::Float;
        value.Text = m_token.Text;
        Advance();
        return true;
    case TType::String:
        value.Kind = TTextValue::TKind::String;
        return ReadString(value.Text);
    case TType::Ident:
        value.Kind = TTextValue::TKind::Ident;
        value.Text = m_token.Text;
        Advance();
        return true;
    case TType::End:
        // A scan error also arrives here as an end token. Fail keeps the message already set, so
        // the real cause is not replaced.
        return Fail(m_error.isEmpty() ? QStringLiteral("Unexpected end of text") : m_error);
    case TType::Symbol:
        break;
    }
    if (IsSymbol(u'[')) {
        value.Kind = TTextValue::TKind::Set;
        Advance();
        // Members are kept as text, numbers included, and an empty set "[]" gives no items. A
        // missing comma is an error.
        while (!IsSymbol(u']')) {
            if (m_token.Type != TType::Ident && m_token.Type != TType::Integer)
                return Fail(QStringLiteral("Identifier expected"));
            value.Items << m_token.Text;
            Advance();
            if (IsSymbol(u','))
                Advance();
            else if (!IsSymbol(u']'))
                return Fail(QStringLiteral("']' expected"));
        }
        Advance();
        return true;
    }
    if (IsSymbol(u'(')) {
        value.Kind = TTextValue::TKind::Strings;
        Advance();
        // Entries follow each other without commas. A single entry that is not a string turns the
        // value into Other for good, so a caller that finds Strings knows every entry was text.
        while (!IsSymbol(u')')) {
            TTextValue item;
            if (!ReadValue(item, depth + 1))
                return false;
            if (item.Kind == TTextValue::TKind::String)
                value.Items << item.Text;
            else
                value.Kind = TTextValue::TKind::Other;
        }
        Advance();
        return true;
    }
    if (IsSymbol(u'{')) {
        value.Kind = TTextValue::TKind::Other;
        // Reads characters instead of tokens, because hex data such as 1E05 would be cut up as a
        // number. m_pos is just behind the brace here, and line breaks have to be counted by hand.
        // The data is checked but not kept.
        while (m_pos < m_text.size() && m_text[m_pos] != u'}') {
            const QChar c = m_text[m_pos];
            if (c == u'\n')
                ++m_line;
            else if (!IsHexDigit(c) && !c.isSpace())
                return Fail(QStringLiteral("Invalid binary value"));
            ++m_pos;
        }
        if (m_pos >= m_text.size())
            return Fail(QStringLiteral("'}' expected"));
        ++m_pos;
        Advance();
        return true;
    }
    if (IsSymbol(u'<')) {
        value.Kind = TTextValue::TKind::Other;
        Advance();
        // A collection, "<item Name = value ... end>" with any number of items. Each value is
        // parsed to keep in step with the text and then dropped.
        while (!IsSymbol(u'>')) {
            if (!IsIdent("item"))
                return Fail(QStringLiteral("'item' expected"));
            Advance();
            while (!IsIdent("end")) {
                if (m_token.Type != TType::Ident)
                    return Fail(QStringLiteral("Identifier expected"));
                Advance();
                if (!IsSymbol(u'='))
                    return Fail(QStringLiteral("'=' expected"));
                Advance();
                TTextValue inner;
                if (!ReadValue(inner, depth + 1))
                    return false;
            }
            Advance();
        }
        Advance();
        return true;
    }
    return Fail(QStringLiteral("Invalid property value"));
}

// Joins parts linked by "+", the way a long string is spread over lines: 'ab' + 'cd' gives abcd.
bool TComponentTextReader::ReadString(QString &text)
{
    text = m_token.Text;
    Advance();
    while (IsSymbol(u'+')) {
        Advance();
        if (m_token.Type != TToken::TType::String)
            return Fail(QStringLiteral("String expected"));
        text += m_token.Text;
        Advance();
    }
    return true;
}

// --- writer

void TComponentTextWriter::Line(const QString &text)
{
    m_text += QString(m_depth * 2, u' ');
    m_text += text;
    m_text += QLatin1String("\r\n");
}

// Needs a matching EndObject; the lines written in between are indented two spaces deeper.
void TComponentTextWriter::BeginObject(const QString &className, const QString &name)
{
    Line(QStringLiteral("object ") + (name.isEmpty() ? className : name + QStringLiteral(": ") + className));
    ++m_depth;
}

void TComponentTextWriter::EndObject()
{
    // The depth goes down before the line is written, so "end" stands under its "object". An extra
    // call cannot take the depth below zero.
    if (m_depth > 0)
        --m_depth;
    Line(QStringLiteral("end"));
}

void TComponentTextWriter::Ident(const QString &name, const QString &ident)
{
    Line(name + QStringLiteral(" = ") + ident);
}

void TComponentTextWriter::Integer(const QString &name, qint64 value)
{
    Line(name + QStringLiteral(" = ") + QString::number(value));
}

void TComponentTextWriter::String(const QString &name, const QString &value)
{
    Line(name + QStringLiteral(" = ") + Quote(value));
}

void TComponentTextWriter::Set(const QString &name, const QStringList &members)
{
    Line(name + QStringLiteral(" = [") + members.join(QStringLiteral(", ")) + u']');
}

void TComponentTextWriter::Strings(const QString &name, const QStringList &entries)
{
    // An empty list writes no property at all, so a reader finds none rather than an empty one.
    if (entries.isEmpty())
        return;
    Line(name + QStringLiteral(" = ("));
    ++m_depth;
    // One entry a line, with the closing bracket on the last entry's line.
    for (qsizetype i = 0; i < entries.size(); ++i)
        Line(Quote(entries[i]) + (i + 1 == entries.size() ? QStringLiteral(")") : QString()));
    --m_depth;
}

// The counterpart of the string part of Scan. Printable ASCII goes between quotes, anything else
// as "#" and its decimal UTF-16 code: It's with a line break gives 'It''s'#13#10. A digit after a
// code opens a new quoted part, so it cannot run into the code's number.
QString TComponentTextWriter::Quote(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("''");
    QString out;
    bool open = false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x20 && u < 0x7F) {
            if (!open) {
                out += u'\'';
                open = true;
            }
            if (u == u'\'')
                out += u'\'';
            out += c;
        } else {
            if (open) {
                out += u'\'';
                open = false;
            }
            out += u'#' + QString::number(u);
        }
    }
    if (open)
        out += u'\'';
    return out;
}

// --- fonts

int TStoredFont::PointSize() const
{
    // Height is in pixels at 96 to the inch and negative for a character height, so -13 gives
    // 9.75, rounded to 10 points. Widened before the sign change, as the lowest int has no
    // positive counterpart.
    return MulDiv(-qint64(Height), 72, 96);
}

QFont TStoredFont::ToQFont() const
{
    // A positive Height gives a negative point size, so the absolute value is used; a Height of 0
    // becomes 1 point. Charset and Color have no part in the QFont.
    QFont font(Name);
    // Qt takes no font above this size; a damaged layout gets the largest.
    font.setPointSize(std::clamp(std::abs(PointSize()), 1, 1638));
    ApplyFontStyleBits(font, Style);
    if (Pitch == 2)
        font.setFixedPitch(true);
    return font;
}

TStoredFont TStoredFont::FromQFont(const QFont &font, platform::TColor color)
{
    TStoredFont stored;
    stored.Name = font.family();
    // Qt reports -1 for the point size of a font set in pixels, so the pixel size is the second
    // choice. 10 points are stored as -13, 13 pixels also as -13. Charset and Pitch keep their
    // defaults.
    if (font.pointSize() > 0)
        stored.Height = -MulDiv(font.pointSize(), 96, 72);
    else if (font.pixelSize() > 0)
        stored.Height = -font.pixelSize();
    stored.Style = FontStyleBits(font) & (fsBold | fsItalic | fsUnderline | fsStrikeOut);
    stored.Color = color;
    return stored;
}

// The prefix goes before each property name, while Read compares bare names, so the caller of Read
// takes it off first.
void TStoredFont::Write(TComponentTextWriter &writer, const QString &prefix) const
{
    if (const char *charset = FindValue(kCharsets, Charset))
        writer.Ident(prefix + QStringLiteral("Charset"), QString::fromLatin1(charset));
    else
        writer.Integer(prefix + QStringLiteral("Charset"), Charset);
    QString colorName;
    // The first name with the same value is used. A colour without a name is written as a signed
    // 32-bit number, the range Read accepts.
    for (const platform::NamedColor &named : platform::NamedColors())
        if (named.value == Color) {
            colorName = QString::fromLatin1(named.name);
            break;
        }
    if (!colorName.isEmpty())
        writer.Ident(prefix + QStringLiteral("Color"), colorName);
    else
        writer.Integer(prefix + QStringLiteral("Color"), qint32(Color));
    writer.Integer(prefix + QStringLiteral("Height"), Height);
    writer.String(prefix + QStringLiteral("Name"), Name);
    // The default pitch is left out. Read takes only words from kPitches, so a pitch it has set
    // has a name here.
    if (Pitch != 0)
        writer.Ident(prefix + QStringLiteral("Pitch"), QString::fromLatin1(FindValue(kPitches, Pitch)));
    QStringList styles;
    for (const TNamedValue &style : kStyles)
        if (Style & style.Value)
            styles << QString::fromLatin1(style.Name);
    writer.Set(prefix + QStringLiteral("Style"), styles);
}

// Takes one property and returns whether it was accepted; a refused value leaves the font as it
// was. Go by the return value alone, since error is filled before the checks and still holds its
// text after a success.
bool TStoredFont::Read(const QString &name, const TTextValue &value, QString &error)
{
    using TKind = TTextValue::TKind;
    const auto is = [&](const char *word) { return name.compare(QLatin1String(word), Qt::CaseInsensitive) == 0; };
    error = kInvalidValue;
    if (is("Charset")) {
        if (value.Kind == TKind::Ident) {
            const TNamedValue *charset = FindName(kCharsets, value.Text);
            if (!charset)
                return false;
            Charset = charset->Value;
            return true;
        }
        if (value.Kind != TKind::Integer || value.Integer < 0 || value.Integer > 255)
            return false;
        Charset = int(value.Integer);
        return true;
    }
    if (is("Color")) {
        if (value.Kind == TKind::Ident) {
            for (const platform::NamedColor &named : platform::NamedColors())
                if (value.Text.compare(QLatin1String(named.name), Qt::CaseInsensitive) == 0) {
                    Color = named.value;
                    return true;
                }
            return false;
        }
        if (value.Kind != TKind::Integer || !InInt32(value.Integer))
            return false;
        Color = platform::TColor(qint32(value.Integer));
        return true;
    }
    if (is("Height") || is("Size")) {
        if (value.Kind != TKind::Integer || !InInt32(value.Integer))
            return false;
        // Size counts in points and has the opposite sign: Size 10 becomes Height -13. Both names
        // set the same field, so the later one in the text wins.
        Height = is("Height") ? int(value.Integer) : MulDiv(-value.Integer, 96, 72);
        return true;
    }
    if (is("Name")) {
        if (value.Kind != TKind::String)
            return false;
        Name = value.Text;
        return true;
    }
    if (is("Pitch")) {
        const TNamedValue *pitch = value.Kind == TKind::Ident ? FindName(kPitches, value.Text) : nullptr;
        if (!pitch)
            return false;
        Pitch = pitch->Value;
        return true;
    }
    if (is("Style")) {
        if (value.Kind != TKind::Set)
            return false;
        // The bits are gathered apart and stored only at the end, so one unknown member refuses
        // the whole set without changing Style. An empty set clears all styles.
        int bits = 0;
        for (const QString &member : value.Items) {
            const TNamedValue *style = FindName(kStyles, member);
            if (!style)
                return false;
            bits |= style->Value;
        }
        Style = bits;
        return true;
    }
    // Reached only by a name that none of the branches knows, so the general message is replaced
    // by one that names the property.
    error = QStringLiteral("Property %1 does not exist").arg(name);
    return false;
}
