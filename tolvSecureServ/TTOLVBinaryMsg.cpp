#include "tolvSecureServ/TTOLVBinaryMsg.h"

TTOLVBinaryMsg::TTOLVBinaryMsg(const QByteArray &bytes)
{
    const qint64 total = announcedLength(bytes);
    if (total < 0 || bytes.size() < total) {
        Invalid = true;
        return;
    }
    const int headerSize = static_cast<unsigned char>(bytes[1]) - PrefixSize;
    Header = bytes.mid(PrefixSize, headerSize);
    Body = bytes.mid(PrefixSize + headerSize, total - PrefixSize - headerSize);
}

qint64 TTOLVBinaryMsg::announcedLength(const QByteArray &buffer)
{
    if (buffer.size() < PrefixSize || buffer[0] != '\0')
        return -1;
    const int headerByte = static_cast<unsigned char>(buffer[1]);
    if (headerByte < PrefixSize)
        return -1;
    return headerByte + static_cast<qint64>(getIntegerFromString(buffer, 2, 4));
}

QByteArray TTOLVBinaryMsg::AsString() const
{
    if (Invalid || Header.size() > MaxHeaderSize || static_cast<quint64>(Body.size()) > 0xFFFFFFFFull)
        return {};
    QByteArray out;
    out.reserve(PrefixSize + Header.size() + Body.size());
    out.append('\0');
    out.append(static_cast<char>(Header.size() + PrefixSize));
    out.append(putIntegerToString(static_cast<quint32>(Body.size()), 4));
    out.append(Header);
    out.append(Body);
    return out;
}

quint32 TTOLVBinaryMsg::getIntegerFromString(const QByteArray &bytes, qsizetype position, int width)
{
    if (width <= 0)
        return 0;
    width = qMin(width, 4);
    quint32 value = 0;
    for (int i = 0; i < width; ++i) {
        const qsizetype at = position + i;
        const quint32 byte = (at >= 0 && at < bytes.size()) ? static_cast<unsigned char>(bytes[at]) : 0;
        value = (value << 8) | byte;
    }
    return value;
}

QByteArray TTOLVBinaryMsg::putIntegerToString(quint32 value, int width)
{
    QByteArray out(qMax(width, 0), '\0');
    for (int i = 0; i < width && i < 4; ++i)
        out[width - 1 - i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

TTOLVBinaryFieldMsg::TTOLVBinaryFieldMsg(int opCode)
{
    Header = putIntegerToString(static_cast<quint32>(opCode), 2);
    Header.append(static_cast<char>(DefaultWidth));
    Header.append(static_cast<char>(DefaultWidth));
}

TTOLVBinaryFieldMsg::TTOLVBinaryFieldMsg(const QByteArray &bytes) : TTOLVBinaryMsg(bytes)
{
    if (!Invalid && Header.size() < 2) {
        Invalid = true;
        Header.clear();
        Body.clear();
    }
}

int TTOLVBinaryFieldMsg::getOpCode() const
{
    return Header.size() < 2 ? 0 : static_cast<int>(getIntegerFromString(Header, 0, 2));
}

void TTOLVBinaryFieldMsg::putOpCode(int code)
{
    const QByteArray bytes = putIntegerToString(static_cast<quint32>(code), 2);
    if (Header.size() < 2)
        Header = bytes + Header.mid(2);
    else
        Header.replace(0, 2, bytes);
}

int TTOLVBinaryFieldMsg::getFidSize() const
{
    return Header.size() < 3 ? DefaultWidth : static_cast<unsigned char>(Header[2]);
}

int TTOLVBinaryFieldMsg::getFSizeSize() const
{
    return Header.size() < 4 ? DefaultWidth : static_cast<unsigned char>(Header[3]);
}

void TTOLVBinaryFieldMsg::putHeaderByte(int index, int value)
{
    if (Header.size() <= index) {
        // Bytes in between take the defaults they were read as.
        const qsizetype old = Header.size();
        Header.resize(index + 1);
        for (qsizetype i = old; i < index; ++i)
            Header[i] = i < 2 ? '\0' : static_cast<char>(DefaultWidth);
    }
    Header[index] = static_cast<char>(value);
}

void TTOLVBinaryFieldMsg::putFidSize(int n) { putHeaderByte(2, n); }
void TTOLVBinaryFieldMsg::putFSizeSize(int n) { putHeaderByte(3, n); }

qsizetype TTOLVBinaryFieldMsg::fieldSize(qsizetype at) const
{
    const int fid = getFidSize();
    const int fsize = getFSizeSize();
    if (at + fid + fsize > Body.size())
        return -1;
    const qsizetype size = fid + fsize + getIntegerFromString(Body, at + fid, fsize);
    // Widths of 0 would never advance: such a body has no readable fields.
    if (size <= 0 || at + size > Body.size())
        return -1;
    return size;
}

qsizetype TTOLVBinaryFieldMsg::searchAttribute(int id) const
{
    const int fid = getFidSize();
    qsizetype at = 0;
    while (at < Body.size()) {
        const qsizetype size = fieldSize(at);
        if (size < 0)
            return 0;
        if (getIntegerFromString(Body, at, fid) == static_cast<quint32>(id))
            return at + 1;
        at += size;
    }
    return 0;
}

QByteArray TTOLVBinaryFieldMsg::getAttribute(int id) const
{
    const qsizetype pos = searchAttribute(id);
    if (pos == 0)
        return {};
    const qsizetype at = pos - 1;
    const int head = getFidSize() + getFSizeSize();
    return Body.mid(at + head, fieldSize(at) - head);
}

void TTOLVBinaryFieldMsg::setAttribute(int id, const QByteArray &value)
{
    removeAttribute(id);
    Body.append(putIntegerToString(static_cast<quint32>(id), getFidSize()));
    Body.append(putIntegerToString(static_cast<quint32>(value.size()), getFSizeSize()));
    Body.append(value);
}

void TTOLVBinaryFieldMsg::removeAttribute(int id)
{
    const qsizetype pos = searchAttribute(id);
    if (pos > 0)
        Body.remove(pos - 1, fieldSize(pos - 1));
}
