// Replies of the administration web service. Whatever the bytes, a reply is
// a success, a fault or an error with a reason; a success written back by
// the same rules reads back to the same values, and the XML pieces it keeps
// (data sets, holders, fault details) read on their own.
#include "Source/Links/SysAdminWS.h"
#include "Source/Links/TSoapMessage.h"
#include "tests/fuzz/FuzzCheck.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

bool ReadsAlone(const QString &piece)
{
    QXmlStreamReader xml(QStringLiteral("<r>") + piece + QStringLiteral("</r>"));
    while (!xml.atEnd())
        xml.readNext();
    return !xml.hasError();
}

void CheckSame(const TSoapMessage &a, const TSoapMessage &b)
{
    FUZZ_CHECK(a.Fields().size() == b.Fields().size());
    for (qsizetype i = 0; i < a.Fields().size(); ++i) {
        const TSoapField &x = a.Fields()[i], &y = b.Fields()[i];
        FUZZ_CHECK(x.Name == y.Name);
        if (!x.Specified && !x.AlwaysWritten()) {
            FUZZ_CHECK(!y.Specified);
            continue;
        }
        switch (x.Type) {
        case TSoapType::String:
            FUZZ_CHECK(y.Specified && x.Text == y.Text);
            break;
        case TSoapType::Int:
            FUZZ_CHECK(x.Int == y.Int);
            break;
        case TSoapType::Boolean:
            FUZZ_CHECK(x.Bool == y.Bool);
            break;
        case TSoapType::StringArray:
            FUZZ_CHECK(y.Specified && x.Strings == y.Strings);
            break;
        case TSoapType::LoginResult:
            FUZZ_CHECK(y.Specified && x.Login == y.Login);
            break;
        case TSoapType::DataSet:
        case TSoapType::Holder:
            FUZZ_CHECK(ReadsAlone(x.Text));
            FUZZ_CHECK(ReadsAlone(y.Text));
            break;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<TSysAdminWSOperation> &ops = SysAdminWSOperations();
    const uint8_t pick = fuzz::TakeByte(data, size);
    const uint8_t mode = fuzz::TakeByte(data, size);
    const TSysAdminWSOperation &op = ops[pick % ops.size()];
    const QString ns = QString::fromLatin1(kSysAdminWSNamespace);
    const QByteArray body = fuzz::Bytes(data, size);

    const bool plain = mode & 1;
    const TSoapReply reply =
        plain ? ParsePlainReply(body, op.PlainResponse, ns) : ParseSoapReply(body, op.Response, ns);
    switch (reply.Outcome) {
    case TSoapReply::Kind::Error:
        FUZZ_CHECK(!reply.Error.isEmpty());
        return 0;
    case TSoapReply::Kind::Fault:
        FUZZ_CHECK(!plain);
        FUZZ_CHECK(reply.Fault.Detail.isEmpty() || ReadsAlone(reply.Fault.Detail));
        return 0;
    case TSoapReply::Kind::Ok:
        break;
    }
    if (plain) {
        FUZZ_CHECK(reply.Response.Fields().size() == 1);
        return 0;
    }
    // Written back and read again.
    QByteArray out;
    QXmlStreamWriter writer(&out);
    writer.writeStartDocument();
    const QString env = QString::fromLatin1(kSoapEnvelopeNs);
    writer.writeNamespace(env, QStringLiteral("soap"));
    writer.writeStartElement(env, QStringLiteral("Envelope"));
    writer.writeStartElement(env, QStringLiteral("Body"));
    QString error;
    FUZZ_CHECK(WriteSoapElement(writer, reply.Response, ns, &error));
    writer.writeEndDocument();
    const TSoapReply again = ParseSoapReply(out, op.Response, ns);
    FUZZ_CHECK(again.Ok());
    CheckSame(reply.Response, again.Response);
    return 0;
}
