/*
 * Percent-codes and decodes form text, and keeps name=value lists that are flattened into tunnel
 * bodies or request headers. A list entry is stored as one byte array and split at its first "="
 * whenever it is read, so a value may itself contain "=". Neither processData nor toString does
 * any percent coding: values pass through them exactly as given.
 */
#include "Source/Links/httpRequest.h"

#include "tolvlib/LineParser.h"

namespace {

// Takes hex digits of either case; -1 marks anything else, which the decoder tests for as a
// negative value.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool Plain(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' ';
}

} // namespace

QByteArray myHTTPEncode(QByteArrayView text)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    // Three output bytes per input byte is the worst case, so the appends below never have to grow
    // the buffer.
    out.reserve(text.size() * 3);
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (Plain(c)) {
            out.append(ch);
        } else {
            out.append('%');
            // The unsigned value keeps both table indexes within 0 to 15: byte 0xE9 gives 14 and
            // 9, hence "%E9".
            out.append(hex[c >> 4]);
            out.append(hex[c & 15]);
        }
    }
    return out;
}

QByteArray myHTTPDecode(QByteArrayView text, bool *ok)
{
    QByteArray out;
    out.reserve(text.size());
    if (ok)
        *ok = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out.append(' ');
        } else if (c == '%') {
            // A position past the end counts as a bad digit, so a text cut off after "%4" fails
            // just as "%4G" does.
            const int hi = i + 1 < text.size() ? HexValue(text[i + 1]) : -1;
            const int lo = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
            if (hi < 0 || lo < 0) {
                if (ok)
                    *ok = false;
                return out;
            }
            // "%2B" gives 2 * 16 + 11 = 43, a plus sign, which is appended directly and so is not
            // turned into a blank.
            out.append(char(hi * 16 + lo));
            i += 2;
        } else {
            out.append(c);
        }
    }
    return out;
}

QByteArray httpValueList::NameOf(const QByteArray &line)
{
    const qsizetype eq = line.indexOf('=');
    return eq < 0 ? QByteArray() : line.left(eq);
}

QByteArray httpValueList::ValueOf(const QByteArray &line)
{
    const qsizetype eq = line.indexOf('=');
    return eq < 0 ? QByteArray() : line.mid(eq + 1);
}

int httpValueList::IndexOfName(QByteArrayView name) const
{
    for (int i = 0; i < m_lines.size(); ++i) {
        const QByteArray &line = m_lines.at(i);
        const qsizetype eq = line.indexOf('=');
        // A line without "=" has no name and is passed over; of several lines with the same name
        // the first wins.
        if (eq >= 0 && QByteArrayView(line.constData(), eq).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QByteArray httpValueList::Value(QByteArrayView name) const
{
    const int i = IndexOfName(name);
    return i < 0 ? QByteArray() : ValueOf(m_lines.at(i));
}

void httpValueList::SetValue(const QByteArray &name, const QByteArray &value)
{
    const int i = IndexOfName(name);
    if (value.isEmpty()) {
        if (i >= 0)
            m_lines.removeAt(i);
        return;
    }
    const QByteArray line = name + '=' + value;
    if (i >= 0)
        m_lines[i] = line;
    else
        m_lines.append(line);
}

void TproxyData::processData(const QByteArray &text)
{
    LineParser parser(text, true, "&");
    QByteArray token;
    while (parser.Next(token))
        Values.Append(token);
}

QByteArray TproxyData::toString() const
{
    QByteArray out;
    bool first = true;
    for (const QByteArray &line : Values.Lines()) {
        if (!first)
            out.append('&');
        first = false;
        out.append(httpValueList::NameOf(line)).append('=').append(httpValueList::ValueOf(line));
    }
    return out;
}

QByteArray httpRequest::toMessage()
{
    // Set at the last moment, so Content may change freely until then. An empty body gives the
    // text "0", which is not empty, so SetValue keeps the header.
    Headers.SetValue("Content-Length", QByteArray::number(Content.size()));
    QByteArray out;
    out.reserve(RequestLine.size() + 160 + Content.size());
    out.append(RequestLine).append("\r\n");
    for (const QByteArray &line : Headers.Lines())
        out.append(httpValueList::NameOf(line)).append(": ").append(httpValueList::ValueOf(line)).append("\r\n");
    out.append("\r\n");
    out.append(Content);
    return out;
}
