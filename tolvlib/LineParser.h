#pragma once
// Cuts a wire line (single-byte text in the system code page) into tokens at
// a one-byte separator. With double-byte handling on a Far-East system, a
// lead byte of the code page (0x81 to 0xFE) and the byte after it are taken
// together, so the trail byte of a double-byte character is never mistaken
// for the separator.
//
// Every token is followed by the separator, so a text that ends with it
// yields one more, empty, token: "a|b|" gives "a", "b", "" and then false.
#include <QByteArray>
#include <QByteArrayView>

class LineParser
{
public:
    // Only the first byte of the separator counts; an empty separator cuts
    // nothing, so the whole text is one token.
    LineParser(const QByteArray &text, bool doubleByte, QByteArrayView separator);

    // The next token and true; an empty token and false once the text is
    // exhausted (at once for an empty text).
    bool Next(QByteArray &token);
    // As Next, without a copy: the view points into Data() and stays valid
    // while this parser lives. Every feed line goes through here several
    // times: the common short token of a plain "|" line is cut inline.
    bool Next(QByteArrayView &token)
    {
        if (m_pos >= 0 && m_separator == '|' && !m_doubleByte) {
            const char *data = m_data.constData();
            const qsizetype size = m_data.size();
            if (m_pos == size) {
                // After the closing separator: the last, empty, token.
                token = QByteArrayView(data + size, 0);
                m_pos = -1;
                return true;
            }
            const qsizetype end = m_pos + 16 < size ? m_pos + 16 : size;
            for (qsizetype i = m_pos; i < end; ++i) {
                if (data[i] == '|') {
                    token = QByteArrayView(data + m_pos, i - m_pos);
                    m_pos = i + 1;
                    return true;
                }
            }
        }
        return NextSlow(token);
    }
    // Everything from the current position to the end, after which the text
    // counts as exhausted; an empty rest and false when it already was.
    bool Remain(QByteArray &rest);
    // True while Next would give one more token.
    bool HasMore() const { return m_pos >= 0; }

    const QByteArray &Data() const { return m_data; }
    // 1-based index of the next token's first byte; -1 once exhausted.
    int Position() const { return m_pos < 0 ? -1 : int(m_pos) + 1; }
    int Size() const { return int(m_data.size()); }
    QByteArray Separator() const { return m_hasSeparator ? QByteArray(1, m_separator) : QByteArray(); }
    bool DoubleByte() const { return m_doubleByte; }

private:
    bool NextSlow(QByteArrayView &token);

    QByteArray m_data;
    qsizetype m_pos; // 0-based here; -1 when exhausted
    char m_separator = 0;
    bool m_hasSeparator = false;
    bool m_doubleByte = false;
};
