#include "tolvlib/LineParser.h"

#include "platform/CodePage.h"

#include <algorithm>
#include <cstring>

LineParser::LineParser(const QByteArray &text, bool doubleByte, QByteArrayView separator)
    : m_data(text)
    , m_pos(text.isEmpty() ? -1 : 0)
    , m_doubleByte(doubleByte && platform::IsDBCSSystem())
{
    if (!separator.isEmpty()) {
        m_separator = separator.front();
        m_hasSeparator = true;
    }
}

bool LineParser::NextSlow(QByteArrayView &token)
{
    if (m_pos < 0) {
        token = QByteArrayView();
        return false;
    }
    const char *data = m_data.constData();
    const qsizetype size = m_data.size();
    const qsizetype start = m_pos;
    qsizetype p = -1;
    if (m_hasSeparator) {
        if (!m_doubleByte) {
            // Most tokens of a feed line are a few bytes long: a plain loop
            // finds their end sooner than a library call; longer ones go to
            // memchr.
            const qsizetype shortEnd = std::min(size, start + 16);
            qsizetype i = start;
            while (i < shortEnd && data[i] != m_separator)
                ++i;
            if (i < shortEnd) {
                p = i;
            } else if (i < size) {
                const void *hit = std::memchr(data + i, m_separator, size_t(size - i));
                if (hit)
                    p = static_cast<const char *>(hit) - data;
            }
        } else {
            const int codePage = platform::SystemCodePage();
            for (qsizetype i = start; i < size; ++i) {
                // The lead bytes of the code page routines (0x81 to 0xFE):
                // a line must be cut the same way wherever it is read, or a
                // 0xFF would hide a separator from one reader and not another.
                if (platform::IsDBCSLeadByteEx(codePage, static_cast<unsigned char>(data[i]))) {
                    ++i; // the trail byte goes with its lead byte
                    continue;
                }
                if (data[i] == m_separator) {
                    p = i;
                    break;
                }
            }
        }
    }
    if (p < 0) {
        token = QByteArrayView(data + start, size - start);
        m_pos = -1;
        return true;
    }
    qsizetype end = p;
    if (m_separator == '\n' && end > start && data[end - 1] == '\r')
        --end;
    token = QByteArrayView(data + start, end - start);
    m_pos = p + 1;
    if (m_separator == ' ')
        while (m_pos < size && data[m_pos] == ' ')
            ++m_pos;
    return true;
}

bool LineParser::Next(QByteArray &token)
{
    QByteArrayView v;
    const bool ok = Next(v);
    token = v.toByteArray();
    return ok;
}

bool LineParser::Remain(QByteArray &rest)
{
    if (m_pos < 0) {
        rest.clear();
        return false;
    }
    rest = m_data.mid(m_pos);
    m_pos = -1;
    return true;
}
