#pragma once
// Binary frames that share a TCP stream with text lines. A frame starts with
// a NUL byte, which no text line does:
//   0x00, header length + 6 (1 byte), body length (4 bytes big-endian),
//   header, body.
// A field frame's header carries an operation code and the widths of the
// field ids and lengths; its body is a list of (id, length, value) fields.
#include <QByteArray>

class TTOLVBinaryMsg
{
public:
    // Bytes before the header: the NUL, the header length byte and the body
    // length.
    static constexpr int PrefixSize = 6;
    static constexpr int MaxHeaderSize = 255 - PrefixSize;

    TTOLVBinaryMsg() = default;
    // Parses a frame; bytes after it are ignored. A text that is not a whole
    // frame leaves the message invalid with an empty header and body.
    explicit TTOLVBinaryMsg(const QByteArray &bytes);
    virtual ~TTOLVBinaryMsg() = default;

    QByteArray Header;
    QByteArray Body;
    bool Invalid = false;

    // The frame as laid out on the wire; empty when invalid (or when the
    // header no longer fits its length byte).
    QByteArray AsString() const;

    // Big-endian unsigned integer of `width` bytes at a 0-based position:
    // width 0 or less gives 0, widths above 4 read only the first 4 bytes;
    // bytes beyond the text read as 0.
    static quint32 getIntegerFromString(const QByteArray &bytes, qsizetype position, int width);
    // `width` bytes big-endian from the low-order bytes of the value; widths
    // above 4 are zero-filled at the front.
    static QByteArray putIntegerToString(quint32 value, int width);

    // Length of the whole frame announced by the first 6 bytes of a buffer
    // (header length byte + body length), or -1 when fewer than 6 bytes are
    // there or they do not start a frame.
    static qint64 announcedLength(const QByteArray &buffer);
};

class TTOLVBinaryFieldMsg : public TTOLVBinaryMsg
{
public:
    static constexpr int DefaultWidth = 2;

    // A field frame with that operation code, widths 2 and 2, no fields.
    explicit TTOLVBinaryFieldMsg(int opCode);
    // Parses as the base class; a header shorter than 2 bytes is invalid.
    explicit TTOLVBinaryFieldMsg(const QByteArray &bytes);

    int getOpCode() const;
    void putOpCode(int code);
    int getFidSize() const;
    int getFSizeSize() const;
    void putFidSize(int n);
    void putFSizeSize(int n);

    // 1-based position of the field in the body, 0 when absent.
    qsizetype searchAttribute(int id) const;
    QByteArray getAttribute(int id) const;
    // A field set again moves to the end.
    void setAttribute(int id, const QByteArray &value);
    void removeAttribute(int id);

private:
    void putHeaderByte(int index, int value);
    // Size of the field at a 0-based body position, or -1 when it runs past
    // the end of the body.
    qsizetype fieldSize(qsizetype at) const;
};
