#pragma once
// HTTP replies as they come back over the tunnel's shared connection: the
// reply object and the reader that cuts whole replies, plain or chunked, out
// of the receive buffer.
//
// A chunked reply whose chunks arrive over several reads is handed on in
// pieces (Partial set on all but the last), each piece holding only the
// chunks completed since the previous one. A reply that carries neither a
// length nor chunks ends where the connection ends (Finish), so its body is
// never mistaken for the start of the next reply.
#include "Source/Links/httpRequest.h"
#include "tolvlib/tolvMsgReader.h"

#include <QByteArray>
#include <QByteArrayView>
#include <memory>

class httpReply
{
public:
    // Chunks longer than this (with their framing) are logged.
    static constexpr int LargeChunk = 8000;

    // Reads the status line and headers of a block that ends with the empty
    // line; ContentLength from "Content-Length" (0 when missing or invalid).
    void getHeader(const QByteArray &block);
    // Takes the complete chunks at the start of bytes into Content. Sets
    // ContentLength to the bytes taken and inChunks/Partial to whether more
    // of the reply is to come; with no complete chunk nothing changes.
    // False when a chunk-size line is not a hex number (the stream cannot be
    // followed any further).
    bool getChunkContent(QByteArrayView bytes, bool &inChunks);
    // As above; a chunk announced larger than limit (or a trailer buffered
    // past it) is refused: false with its size in refused. limit -1: none.
    bool getChunkContent(QByteArrayView bytes, bool &inChunks, qint64 limit, qint64 &refused);
    // Empties everything read from an earlier reply.
    void Reset();

    // True when "Content-Length" is present and a non-negative number.
    bool HasLength() const { return m_hasLength; }
    // 1xx, 204 and 304 replies never carry a body.
    bool BodyForbidden() const;

    QByteArray StatusLine;
    int StatusCode = 0;
    httpValueList Headers;
    int ContentLength = 0;
    QByteArray Content;
    bool Partial = false;

private:
    bool m_hasLength = false;
};

class httpReplyReader : public tolvMsgReader
{
public:
    explicit httpReplyReader(QTcpSocket *socket);
    ~httpReplyReader() override;

    // The next whole reply (or piece of a chunked reply) as raw text.
    bool getMessageFromBuffer(QByteArray &message) override;
    // The connection has ended: a reply that runs to the end of the
    // connection is complete now and is returned (empty when none was being
    // read). Everything else still buffered is dropped.
    QByteArray Finish();
    // Forgets every byte and reply state (the connection was lost).
    void Reset();
    // Feeds received bytes directly (tests, fuzzing).
    void Feed(const QByteArray &bytes) { Append(bytes); }

    httpReply *Reply() const { return m_reply.get(); }
    bool InChunks() const { return m_inChunks; }
    // Set once the stream held something that cannot be framed, or a header,
    // chunk-size line, chunk or body longer than MaxLineLength (which is
    // then not kept); nothing more is delivered until Reset.
    bool Failed() const { return m_failed; }

protected:
    // Nothing from a connection that was closed under the reader.
    QByteArray Receive() override;

private:
    bool Refuse(const char *what, qint64 size);
    bool OverLimit(qint64 size) const;
    bool Deliver(QByteArray &message, qsizetype size);
    bool TakeChunks(QByteArrayView bytes, bool &inChunks);

    std::unique_ptr<httpReply> m_reply;
    bool m_inChunks = false;
    bool m_untilClose = false; // reading a body that ends with the connection
    // The header of the reply being read is parsed and this long (0: not yet).
    qsizetype m_headerSize = 0;
    // Bytes already searched for the end of the header or of a chunk-size
    // line, so a slowly arriving one is scanned once.
    qsizetype m_scanned = 0;
    bool m_failed = false;
};
