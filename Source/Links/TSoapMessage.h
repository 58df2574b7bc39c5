#pragma once
// Document/literal SOAP messages: a message is one element with its fields
// in declaration order; the request is written into a SOAP envelope (or as
// plain parameters for the HTTP GET and POST bindings) and the reply is
// read back into a message of the expected shape. Replies are outside
// input: every fault, malformed value or reply cut short comes back as an
// error, never as a half-filled success.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QXmlStreamWriter;

enum class TSoapType {
    String,
    Int,
    Boolean,
    // A result holder whose one field "schema" keeps the data set (schema
    // and rows) as XML text; always written.
    DataSet,
    // A request holder ("table", "MemberTable") whose content the contract
    // leaves open: kept as XML text.
    Holder,
    StringArray, // "ArrayOfString": <string> items
    LoginResult,
};

// The outcome of a login: TBasicResult's fields, then TLoginResult's.
struct TLoginResult
{
    qint32 ClientType = 0;
    bool Success = false;
    qint32 ErrorCode = 0;
    QString ErrorMessage;
    QString SessionID;
    QString SessionKey;
    QString UserCode;
    QStringList Entitlements;

    bool ErrorMessage_Specified = false;
    bool SessionID_Specified = false;
    bool SessionKey_Specified = false;
    bool UserCode_Specified = false;
    bool Entitlements_Specified = false;

    bool operator==(const TLoginResult &) const = default;
};

struct TSoapField
{
    QString Name; // the element name on the wire
    TSoapType Type = TSoapType::String;
    // The class of a holder or data-set field ("table2", "QueryByPageResult").
    QString ClassName;
    // Strings, arrays and class-typed fields are written only when set;
    // ints, booleans and data sets always.
    bool Specified = false;
    QString Text; // String; the XML text of DataSet and Holder
    qint32 Int = 0;
    bool Bool = false;
    QStringList Strings;
    TLoginResult Login;

    bool AlwaysWritten() const
    {
        return Type == TSoapType::Int || Type == TSoapType::Boolean || Type == TSoapType::DataSet;
    }
    bool operator==(const TSoapField &) const = default;
};

class TSoapMessage
{
public:
    TSoapMessage() = default;
    TSoapMessage(QString className, QString element) : m_className(std::move(className)), m_element(std::move(element)) {}

    const QString &ClassName() const { return m_className; }
    const QString &Element() const { return m_element; }
    void AddField(const TSoapField &field) { m_fields.append(field); }
    const QList<TSoapField> &Fields() const { return m_fields; }
    TSoapField *Field(const QString &name);
    const TSoapField *Field(const QString &name) const;

    // Setters set the field's flag; they answer false for a field the
    // message does not have or of another type.
    bool SetString(const QString &name, const QString &value);
    bool SetInt(const QString &name, qint32 value);
    bool SetBool(const QString &name, bool value);
    bool SetStrings(const QString &name, const QStringList &value);
    // Holder and data-set content, as XML text.
    bool SetXml(const QString &name, const QString &xml);
    bool SetLogin(const QString &name, const TLoginResult &value);
    // The field's flag (the "_Specified" function of the field).
    bool Specified(const QString &name) const;

    QString String(const QString &name) const;
    qint32 Int(const QString &name) const;
    bool Bool(const QString &name) const;
    QStringList Strings(const QString &name) const;
    QString Xml(const QString &name) const;
    TLoginResult Login(const QString &name) const;

    bool operator==(const TSoapMessage &) const = default;

private:
    QString m_className;
    QString m_element;
    QList<TSoapField> m_fields;
};

// XML names carry a blank as "_x0020_"; any "_xHHHH_" is read back as that
// character.
QString SoapNameFromText(const QString &text);
QString SoapTextFromName(const QString &name);

inline constexpr const char *kSoapEnvelopeNs = "http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr const char *kSoap12EnvelopeNs = "http://www.w3.org/2003/05/soap-envelope";

// The envelope of a document/literal request, UTF-8. Holder content that is
// not well-formed XML makes it fail with the reason in error.
std::optional<QByteArray> WriteSoapRequest(const TSoapMessage &request, const QString &ns, QString *error);
// The message element alone (also used to write replies for tests).
bool WriteSoapElement(QXmlStreamWriter &writer, const TSoapMessage &message, const QString &ns,
                      QString *error);
// The parameters of the HTTP GET and POST bindings, form-encoded
// ("name=value&..."); every parameter is sent, unset strings as empty.
QByteArray SoapFormParameters(const TSoapMessage &request);

struct TSoapFault
{
    QString Code;
    QString Text;
    QString Actor;
    QString Detail; // XML text
};

struct TSoapReply
{
    enum class Kind { Ok, Fault, Error };
    Kind Outcome = Kind::Error;
    TSoapMessage Response; // filled when Ok
    TSoapFault Fault;      // when Fault
    QString Error;         // when Error
    int HttpStatus = 0;
    bool Ok() const { return Outcome == Kind::Ok; }
};

// Replies larger than this are refused unread.
inline constexpr qint64 kSoapMaxReplyBytes = 32 * 1024 * 1024;

// Reads a SOAP envelope: a fault, or the response element (in ns) into a copy
// of shape with the fields found; unknown fields are skipped.
TSoapReply ParseSoapReply(QByteArrayView body, const TSoapMessage &shape, const QString &ns);
// Reads the reply of an HTTP GET or POST binding: a document whose root is
// the result itself (shape holds the one result field; its element is the
// root's name, "int", "boolean", "string" or "TLoginResult").
TSoapReply ParsePlainReply(QByteArrayView body, const TSoapMessage &shape, const QString &ns);
