#include "tolvlib/TAttrObject.h"

#include "platform/CodePage.h"
#include "platform/NumberParse.h"
#include "tolvlib/LineParser.h"

#include <algorithm>
#include <charconv>

namespace {

QByteArray InvalidIdMessage(const QByteArray &idText)
{
    return "Invalid attribute id: " + platform::ToUnicode(idText).toUtf8();
}

// Integer text as the original's StrToInt reads it: leading blanks, an
// optional sign, decimal digits or "$"/"0x"/"x" hexadecimal, nothing after.
bool ReadInt(QByteArrayView text, int &out)
{
    const char *b = text.data();
    const char *e = b + text.size();
    // Nearly every id on the wire is a plain decimal number.
    if (text.size() > 0 && text.size() <= 9) {
        int v = 0;
        const char *p = b;
        for (; p < e && *p >= '0' && *p <= '9'; ++p)
            v = v * 10 + (*p - '0');
        if (p == e) {
            out = v;
            return true;
        }
    }
    while (b < e && *b == ' ')
        ++b;
    bool negative = false;
    if (b < e && (*b == '+' || *b == '-')) {
        negative = *b == '-';
        ++b;
    }
    int base = 10;
    if (b < e && (*b == '$' || *b == 'x' || *b == 'X')) {
        base = 16;
        ++b;
    } else if (e - b >= 2 && b[0] == '0' && (b[1] == 'x' || b[1] == 'X')) {
        base = 16;
        b += 2;
    }
    if (b == e)
        return false;
    unsigned long long v = 0;
    const auto r = std::from_chars(b, e, v, base);
    if (r.ec != std::errc() || r.ptr != e)
        return false;
    long long s;
    if (base == 16) {
        if (v > 0xFFFFFFFFull)
            return false;
        s = static_cast<int>(static_cast<unsigned int>(v)); // "$FFFFFFFF" is -1
        if (negative)
            s = -s;
    } else {
        if (v > 0x80000000ull)
            return false;
        s = negative ? -static_cast<long long>(v) : static_cast<long long>(v);
        if (s > 0x7FFFFFFF)
            return false;
    }
    out = static_cast<int>(s);
    return true;
}

bool IsAscii(QByteArrayView bytes)
{
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// Values arrive in the system code page; plain ASCII (nearly all of them)
// is copied into the string's own buffer without a new allocation.
void AssignText(QString &target, QByteArrayView bytes)
{
    if (IsAscii(bytes))
        target = QLatin1StringView(bytes.data(), bytes.size());
    else
        target = platform::ToUnicode(bytes.toByteArray());
}

struct IdBuffer {
    char text[16];
    std::string_view view;
    explicit IdBuffer(int id)
    {
        const auto r = std::to_chars(text, text + sizeof text, id);
        view = std::string_view(text, size_t(r.ptr - text));
    }
};

std::string_view ToView(QByteArrayView v) { return std::string_view(v.data(), size_t(v.size())); }

enum class Command { Image, Update, Default, Close, Other };

Command CommandOf(QByteArrayView word)
{
    if (word == "image")
        return Command::Image;
    if (word == "update")
        return Command::Update;
    if (word == "default")
        return Command::Default;
    if (word == "close")
        return Command::Close;
    return Command::Other;
}

} // namespace

EInvalidAttrId::EInvalidAttrId(const QByteArray &idText)
    : std::runtime_error(InvalidIdMessage(idText).toStdString())
    , m_idText(idText)
{
}

TAttrObject::ConstIter TAttrObject::Find(std::string_view idText) const
{
    auto it = std::lower_bound(m_values.begin(), m_values.end(), idText,
                               [](const Entry &e, std::string_view t) { return std::string_view(e.idText) < t; });
    if (it != m_values.end() && it->idText == idText)
        return it;
    return m_values.end();
}

TAttrObject::Iter TAttrObject::LowerBound(std::string_view idText)
{
    return std::lower_bound(m_values.begin(), m_values.end(), idText,
                            [](const Entry &e, std::string_view t) { return std::string_view(e.idText) < t; });
}

void TAttrObject::Store(std::string_view idText, int id, QByteArrayView value, bool onlyWhenEmpty)
{
    auto it = LowerBound(idText);
    if (it != m_values.end() && it->idText == idText) {
        if (!onlyWhenEmpty || it->value.Value.isEmpty())
            AssignText(it->value.Value, value);
        return;
    }
    QString text;
    AssignText(text, value);
    m_values.insert(it, Entry{std::string(idText), attrValue(id, text)});
}

void TAttrObject::processCommand(const QByteArray &line)
{
    LineParser parser(line, true, "|");
    QByteArrayView word, key;
    if (!parser.Next(word) || !parser.Next(key))
        return;
    const Command command = CommandOf(word);
    if (command == Command::Image || command == Command::Close)
        clear();
    if (command != Command::Image && command != Command::Update && command != Command::Default)
        return;
    QByteArrayView idText, value;
    while (parser.Next(idText) && parser.Next(value)) {
        int id = 0;
        if (!ReadInt(idText, id) && !ReadInt(value, id)) {
            if (parser.HasMore())
                throw EInvalidAttrId(idText.toByteArray());
            id = 0;
            value = QByteArrayView();
        }
        Store(ToView(idText), id, value, command == Command::Default);
    }
}

QString TAttrObject::getValue(int id) const
{
    const auto it = Find(IdBuffer(id).view);
    return it == m_values.end() ? QString() : it->value.Value;
}

double TAttrObject::getDoubleValue(int id) const
{
    const auto it = Find(IdBuffer(id).view);
    if (it == m_values.end())
        return 0.0;
    return platform::ParseDouble(QStringView(it->value.Value), 0.0);
}

void TAttrObject::setValue(int id, const QString &value)
{
    const IdBuffer key(id);
    auto it = LowerBound(key.view);
    if (it != m_values.end() && it->idText == key.view)
        it->value.Value = value;
    else
        m_values.insert(it, Entry{std::string(key.view), attrValue(id, value)});
}

void TAttrObject::clear() { m_values.clear(); }

QString TAttrObject::getAttrValueList() const
{
    QString out = m_key + u'|';
    for (const Entry &e : m_values) {
        out += QString::number(e.value.Id);
        out += u'|';
        out += e.value.Value;
        out += u'|';
    }
    return out;
}

QByteArray TAttrObject::IdText(int index) const
{
    const std::string &t = m_values.at(size_t(index)).idText;
    return QByteArray(t.data(), qsizetype(t.size()));
}
