#pragma once
// The HTTP layer under the tunnel: the form-encoded bodies of tunnel requests
// and replies, and the request text. Everything is byte strings; nothing here
// knows the tunnel's keys.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// Every byte but a digit, an ASCII letter or a blank becomes "%" and two
// upper-case hex digits. A blank stays a blank (the tunnel server expects it).
QByteArray myHTTPEncode(QByteArrayView text);
// URL form decoding: "+" is a blank, "%" and two hex digits a byte. A "%"
// without two hex digits after it makes ok false (the result is then the
// text decoded up to that point).
QByteArray myHTTPDecode(QByteArrayView text, bool *ok = nullptr);

// An ordered list of name=value lines: names match without regard to case,
// a missing name reads as empty, setting an empty value removes the line,
// setting a new name appends one.
class httpValueList
{
public:
    QByteArray Value(QByteArrayView name) const;
    void SetValue(const QByteArray &name, const QByteArray &value);
    // Index of the first line of that name, or -1.
    int IndexOfName(QByteArrayView name) const;
    void Append(const QByteArray &line) { m_lines.append(line); }
    void Clear() { m_lines.clear(); }
    int Count() const { return int(m_lines.size()); }
    const QList<QByteArray> &Lines() const { return m_lines; }
    static QByteArray NameOf(const QByteArray &line);
    static QByteArray ValueOf(const QByteArray &line);

private:
    QList<QByteArray> m_lines;
};

// The body of a tunnel request or reply: pairs joined by "&".
class TproxyData
{
public:
    // Appends every "&"-separated token as one line, as it stands.
    void processData(const QByteArray &text);
    // name=value lines joined by "&", in list order.
    QByteArray toString() const;

    httpValueList Values;
};

class httpRequest
{
public:
    // Request line, headers in list order with "Content-Length" set to the
    // body's length (in place when present, else last), an empty line, body.
    QByteArray toMessage();

    QByteArray RequestLine;
    httpValueList Headers;
    QByteArray Content;
};
