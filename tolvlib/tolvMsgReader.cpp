#include "tolvlib/tolvMsgReader.h"

#include "platform/CodePage.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvSecretMask.h"

#include <QTcpSocket>
#include <cstring>

tolvMsgReader::tolvMsgReader(QTcpSocket *socket)
    : Socket(socket)
{
}

tolvMsgReader::~tolvMsgReader() = default;

QByteArray tolvMsgReader::nextMessage(bool &canRead)
{
    QByteArray line;
    if (getMessageFromBuffer(line))
        return line;
    if (canRead) {
        canRead = false;
        Append(Receive());
        if (getMessageFromBuffer(line))
            return line;
    }
    return QByteArray();
}

QByteArray tolvMsgReader::Receive()
{
    if (!Socket)
        return QByteArray();
    return Socket->read(ReceiveSize);
}

void tolvMsgReader::Append(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    if (m_start > 0) {
        // Only the tail of an unfinished line is left; move it to the front
        // once per receive rather than once per line.
        m_buffer.remove(0, m_start);
        m_nulChecked = qMax<qsizetype>(0, m_nulChecked - m_start);
        m_scanned = qMax<qsizetype>(0, m_scanned - m_start);
        m_start = 0;
    }
    m_buffer.append(bytes);
}

QByteArrayView tolvMsgReader::Pending() const
{
    return QByteArrayView(m_buffer.constData() + m_start, m_buffer.size() - m_start);
}

void tolvMsgReader::Consume(qsizetype n)
{
    m_start = qMin(m_start + n, m_buffer.size());
    if (m_start == m_buffer.size()) {
        m_buffer.clear();
        m_start = 0;
        m_nulChecked = 0;
    }
    m_scanned = m_start;
}

QByteArray tolvMsgReader::Buffer() const
{
    return Pending().toByteArray();
}

void tolvMsgReader::clearbuffer()
{
    m_buffer.clear();
    m_start = 0;
    m_nulChecked = 0;
    m_scanned = 0;
    Overlong = false;
}

bool tolvMsgReader::getMessageFromBuffer(QByteArray &line)
{
    if (Overlong)
        return false;
    const qsizetype size = m_buffer.size();
    // Bytes already looked at hold no NUL any more; only new ones are checked.
    const qsizetype from = qMax(m_start, m_nulChecked);
    if (from < size && std::memchr(m_buffer.constData() + from, 0, size_t(size - from))) {
        char *d = m_buffer.data();
        for (qsizetype i = from; i < size; ++i)
            if (d[i] == '\0')
                d[i] = ' ';
        // Logged with the blanks in place, so the log stays a text file.
        tolvLogMsg(QByteArray("Null character in >") + tolvMaskSecretLines(Buffer()), tolvLogWarning);
    }
    m_nulChecked = size;

    // The scan below runs per received byte: the code page is read once here.
    const int codePage = platform::SystemCodePage();
    const bool dbcs = platform::IsDBCSCodePage(codePage);
    for (;;) {
        const char *d = m_buffer.constData();
        const qsizetype n = m_buffer.size();
        qsizetype lf = -1;
        qsizetype i = qMax(m_start, m_scanned);
        if (!dbcs) {
            const void *p = i < n ? std::memchr(d + i, '\n', size_t(n - i)) : nullptr;
            if (p)
                lf = static_cast<const char *>(p) - d;
            i = n;
        } else {
            for (; i < n;) {
                const unsigned char b = static_cast<unsigned char>(d[i]);
                if (b == '\n') {
                    lf = i;
                    break;
                }
                i += platform::IsDBCSLeadByteEx(codePage, b) ? 2 : 1;
            }
        }
        const qsizetype length = (lf < 0 ? n : lf) - m_start;
        if (MaxLineLength > 0 && length > MaxLineLength) {
            // What is buffered can never become a line: do not keep it.
            clearbuffer();
            Overlong = true;
            return false;
        }
        if (lf < 0) {
            m_scanned = i;
            return false;
        }
        qsizetype end = lf;
        if (end > m_start && d[end - 1] == '\r')
            --end;
        const bool empty = end <= m_start;
        if (!empty)
            line = QByteArray(d + m_start, end - m_start);
        Consume(lf + 1 - m_start);
        if (!empty)
            return true;
    }
}
