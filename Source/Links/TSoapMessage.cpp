/*
 * Turns typed messages into SOAP request XML or form parameters, and reply XML back into typed
 * messages. A TSoapMessage is a list of typed fields that also serves as the shape of a reply: the
 * parser copies the shape and fills in the fields it meets. Writing runs from WriteSoapRequest
 * through WriteSoapElement to WriteField. Reading runs through one Reader, with ReadFields and
 * ReadValue calling each other for nested values. The reading helpers report failure as false, and
 * ReasonOf then makes the error text from the reader's state and the helper's own message.
 */
#include "Source/Links/TSoapMessage.h"

#include <QMap>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

// ---- message ------------------------------------------------------------

TSoapField *TSoapMessage::Field(const QString &name)
{
    // The first field of that name wins. The pointer leads into this message's own list, so it
    // must not outlive the message or a change of that list.
    for (TSoapField &f : m_fields) {
        if (f.Name == name)
            return &f;
    }
    return nullptr;
}

const TSoapField *TSoapMessage::Field(const QString &name) const
{
    for (const TSoapField &f : m_fields) {
        if (f.Name == name)
            return &f;
    }
    return nullptr;
}

namespace {

TSoapField *Typed(TSoapMessage &m, const QString &name, std::initializer_list<TSoapType> types)
{
    // An unknown name and a field of another type both give null. The setters turn that into false
    // and change nothing.
    TSoapField *f = m.Field(name);
    if (!f)
        return nullptr;
    for (TSoapType t : types) {
        if (f->Type == t)
            return f;
    }
    return nullptr;
}

const TSoapField *Typed(const TSoapMessage &m, const QString &name, TSoapType type)
{
    const TSoapField *f = m.Field(name);
    return f && f->Type == type ? f : nullptr;
}

} // namespace

bool TSoapMessage::SetString(const QString &name, const QString &value)
{
    TSoapField *f = Typed(*this, name, {TSoapType::String});
    if (!f)
        return false;
    f->Text = value;
    // Setting a value marks the field as present even when the value is empty, so an empty string
    // goes out as an empty element rather than being left out.
    f->Specified = true;
    return true;
}

bool TSoapMessage::SetInt(const QString &name, qint32 value)
{
    TSoapField *f = Typed(*this, name, {TSoapType::Int});
    if (!f)
        return false;
    f->Int = value;
    f->Specified = true;
    return true;
}

bool TSoapMessage::SetBool(const QString &name, bool value)
{
    TSoapField *f = Typed(*this, name, {TSoapType::Boolean});
    if (!f)
        return false;
    f->Bool = value;
    f->Specified = true;
    return true;
}

bool TSoapMessage::SetStrings(const QString &name, const QStringList &value)
{
    TSoapField *f = Typed(*this, name, {TSoapType::StringArray});
    if (!f)
        return false;
    f->Strings = value;
    f->Specified = true;
    return true;
}

bool TSoapMessage::SetXml(const QString &name, const QString &xml)
{
    // Holder and DataSet both keep raw XML in Text. It is not checked here; malformed content
    // shows up only when CopyFragment writes it.
    TSoapField *f = Typed(*this, name, {TSoapType::Holder, TSoapType::DataSet});
    if (!f)
        return false;
    f->Text = xml;
    f->Specified = true;
    return true;
}

bool TSoapMessage::SetLogin(const QString &name, const TLoginResult &value)
{
    TSoapField *f = Typed(*this, name, {TSoapType::LoginResult});
    if (!f)
        return false;
    f->Login = value;
    f->Specified = true;
    return true;
}

bool TSoapMessage::Specified(const QString &name) const
{
    // The getters return a default for a field that is absent, unset or of another type, so this
    // is the way to tell a received 0 or empty text from none.
    const TSoapField *f = Field(name);
    return f && f->Specified;
}

QString TSoapMessage::String(const QString &name) const
{
    const TSoapField *f = Typed(*this, name, TSoapType::String);
    return f ? f->Text : QString();
}

qint32 TSoapMessage::Int(const QString &name) const
{
    const TSoapField *f = Typed(*this, name, TSoapType::Int);
    return f ? f->Int : 0;
}

bool TSoapMessage::Bool(const QString &name) const
{
    const TSoapField *f = Typed(*this, name, TSoapType::Boolean);
    return f && f->Bool;
}

QStringList TSoapMessage::Strings(const QString &name) const
{
    const TSoapField *f = Typed(*this, name, TSoapType::StringArray);
    return f ? f->Strings : QStringList();
}

QString TSoapMessage::Xml(const QString &name) const
{
    const TSoapField *f = Field(name);
    // Tested by hand because the const Typed takes a single type and two types hold XML.
    return f && (f->Type == TSoapType::DataSet || f->Type == TSoapType::Holder) ? f->Text : QString();
}

TLoginResult TSoapMessage::Login(const QString &name) const
{
    const TSoapField *f = Typed(*this, name, TSoapType::LoginResult);
    return f ? f->Login : TLoginResult();
}

// ---- names ----------------------------------------------------------------

QString SoapNameFromText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        // Only the blank is escaped: "Order ID" becomes "Order_x0020_ID". Other characters pass
        // unchanged.
        if (c == u' ')
            out += QStringLiteral("_x0020_");
        else
            out += c;
    }
    return out;
}

QString SoapTextFromName(const QString &name)
{
    QString out;
    out.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        // The escape is seven characters long, so its closing underscore sits at i + 6 and must
        // still lie within the name.
        if (name[i] == u'_' && i + 6 < name.size() && name[i + 1] == u'x' && name[i + 6] == u'_') {
            bool ok = false;
            const uint code = name.mid(i + 2, 4).toUInt(&ok, 16);
            // Any four-digit hex code is decoded, not just the blank: "_x002F_" gives "/". The
            // index moves by 6 and the loop adds one more, which lands just past the escape. If
            // the digits do not parse, the underscore is copied as plain text.
            if (ok) {
                out += QChar(char16_t(code));
                i += 6;
                continue;
            }
        }
        out += name[i];
    }
    return out;
}

// ---- writing --------------------------------------------------------------

namespace {

// This name does not reach the wire: WriteField uses the name of the field that holds the login
// and takes only the inner fields from this message.
QString LoginShapeName() { return QStringLiteral("TLoginResult"); }

// TLoginResult as a message, so that it is written and read like the others.
TSoapMessage LoginShape()
{
    // The names and types added here must match those used in LoginToMessage and LoginFromMessage.
    // A mismatch raises no error: the setter returns false unheeded and the value is lost.
    TSoapMessage m(LoginShapeName(), LoginShapeName());
    const auto add = [&m](const char *name, TSoapType type) {
        TSoapField f;
        f.Name = QString::fromLatin1(name);
        f.Type = type;
        m.AddField(f);
    };
    add("ClientType", TSoapType::Int);
    add("Success", TSoapType::Boolean);
    add("ErrorCode", TSoapType::Int);
    add("ErrorMessage", TSoapType::String);
    add("SessionID", TSoapType::String);
    add("SessionKey", TSoapType::String);
    add("UserCode", TSoapType::String);
    add("Entitlements", TSoapType::StringArray);
    return m;
}

TSoapMessage LoginToMessage(const TLoginResult &r)
{
    TSoapMessage m = LoginShape();
    m.SetInt(QStringLiteral("ClientType"), r.ClientType);
    m.SetBool(QStringLiteral("Success"), r.Success);
    m.SetInt(QStringLiteral("ErrorCode"), r.ErrorCode);
    // The two integers and the boolean have no flag of their own and are set in any case. The
    // other members are set only when flagged, so an unflagged one stays unspecified in the
    // message.
    if (r.ErrorMessage_Specified)
        m.SetString(QStringLiteral("ErrorMessage"), r.ErrorMessage);
    if (r.SessionID_Specified)
        m.SetString(QStringLiteral("SessionID"), r.SessionID);
    if (r.SessionKey_Specified)
        m.SetString(QStringLiteral("SessionKey"), r.SessionKey);
    if (r.UserCode_Specified)
        m.SetString(QStringLiteral("UserCode"), r.UserCode);
    if (r.Entitlements_Specified)
        m.SetStrings(QStringLiteral("Entitlements"), r.Entitlements);
    return m;
}

TLoginResult LoginFromMessage(const TSoapMessage &m)
{
    TLoginResult r;
    r.ClientType = m.Int(QStringLiteral("ClientType"));
    r.Success = m.Bool(QStringLiteral("Success"));
    r.ErrorCode = m.Int(QStringLiteral("ErrorCode"));
    // Text and flag are carried over separately, so an empty <ErrorMessage/> in the reply stays
    // distinct from a missing one.
    r.ErrorMessage = m.String(QStringLiteral("ErrorMessage"));
    r.ErrorMessage_Specified = m.Specified(QStringLiteral("ErrorMessage"));
    r.SessionID = m.String(QStringLiteral("SessionID"));
    r.SessionID_Specified = m.Specified(QStringLiteral("SessionID"));
    r.SessionKey = m.String(QStringLiteral("SessionKey"));
    r.SessionKey_Specified = m.Specified(QStringLiteral("SessionKey"));
    r.UserCode = m.String(QStringLiteral("UserCode"));
    r.UserCode_Specified = m.Specified(QStringLiteral("UserCode"));
    r.Entitlements = m.Strings(QStringLiteral("Entitlements"));
    r.Entitlements_Specified = m.Specified(QStringLiteral("Entitlements"));
    return r;
}

// Writes the start tag the reader stands on as it was written: the same
// qualified names and namespace declarations (plus the given ones), so the
// copy means what the tag read meant, xmlns="" included.
void CopyStartTag(QXmlStreamWriter &writer, const QXmlStreamReader &reader,
                  const QMap<QString, QString> &extraDecls = {})
{
    writer.writeStartElement(reader.qualifiedName().toString());
    // The given declarations go in first and the element's own replace them under the same prefix,
    // so the nearest declaration wins and no prefix is declared twice.
    QMap<QString, QString> decls = extraDecls;
    for (const QXmlStreamNamespaceDeclaration &d : reader.namespaceDeclarations())
        decls.insert(d.prefix().toString(), d.namespaceUri().toString());
    for (auto it = decls.cbegin(); it != decls.cend(); ++it) {
        if (it.key().isEmpty())
            writer.writeDefaultNamespace(it.value());
        else if (it.key() != u"xml")
            writer.writeNamespace(it.value(), it.key());
    }
    for (const QXmlStreamAttribute &a : reader.attributes())
        writer.writeAttribute(a.qualifiedName().toString(), a.value().toString());
}

// Copies an XML fragment into the writer token by token, so that what goes
// out is well-formed whatever the caller handed in. Unprefixed elements of
// the fragment belong to the service namespace, as the element around them.
bool CopyFragment(QXmlStreamWriter &writer, const QString &xml, const QString &ns, QString *error)
{
    // The wrapper gives the fragment a single root, so it may hold several top elements, bare text
    // or nothing at all. The namespace is escaped because it stands inside a quoted attribute.
    const QString wrapped = QStringLiteral("<r xmlns=\"") + ns.toHtmlEscaped() + QStringLiteral("\">") + xml +
                            QStringLiteral("</r>");
    QXmlStreamReader reader(wrapped);
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        switch (token) {
        case QXmlStreamReader::StartElement:
            // Depth counts the open elements, the wrapper included, and the wrapper itself is not
            // copied. For <a><b/></a> the starts are seen at depths 0, 1 and 2, so a and b are
            // written and the wrapper is not.
            if (depth++ > 0)
                CopyStartTag(writer, reader);
            break;
        case QXmlStreamReader::EndElement:
            // The mirror of the start case: the count drops to 2 after b and 1 after a, which are
            // both closed, and to 0 after the wrapper, which was never opened in the output.
            if (--depth > 0)
                writer.writeEndElement();
            break;
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::EntityReference:
        case QXmlStreamReader::ProcessingInstruction:
            if (depth > 0)
                writer.writeCurrentToken(reader);
            break;
        // A document type declaration is not allowed inside a SOAP message, so it may not enter by
        // way of a fragment.
        case QXmlStreamReader::DTD:
            if (error)
                *error = QStringLiteral("holder content holds a DTD");
            return false;
        default:
            break;
        }
    }
    // Parse errors are known only after the loop, when part of the fragment may already be
    // written. The caller must then discard the output.
    if (reader.hasError()) {
        if (error)
            *error = QStringLiteral("holder content is not well-formed XML: ") + reader.errorString();
        return false;
    }
    return true;
}

bool WriteField(QXmlStreamWriter &writer, const TSoapField &f, const QString &ns, QString *error)
{
    // A field that is neither specified nor marked as always written produces no element at all,
    // and that counts as success.
    if (!f.Specified && !f.AlwaysWritten())
        return true;
    switch (f.Type) {
    case TSoapType::String:
        writer.writeTextElement(f.Name, f.Text);
        return true;
    case TSoapType::Int:
        writer.writeTextElement(f.Name, QString::number(f.Int));
        return true;
    case TSoapType::Boolean:
        writer.writeTextElement(f.Name, f.Bool ? QStringLiteral("true") : QStringLiteral("false"));
        return true;
    case TSoapType::DataSet:
    case TSoapType::Holder:
        writer.writeStartElement(f.Name);
        if (!CopyFragment(writer, f.Text, ns, error))
            return false;
        writer.writeEndElement();
        return true;
    case TSoapType::StringArray:
        writer.writeStartElement(f.Name);
        // An empty list still writes its outer element, so the receiver can tell it from an
        // unspecified one.
        for (const QString &s : f.Strings)
            writer.writeTextElement(QStringLiteral("string"), s);
        writer.writeEndElement();
        return true;
    case TSoapType::LoginResult: {
        writer.writeStartElement(f.Name);
        // The login is turned into a message and its fields come back through this same function,
        // so unspecified members are left out by the rule above.
        const TSoapMessage login = LoginToMessage(f.Login);
        for (const TSoapField &inner : login.Fields()) {
            if (!WriteField(writer, inner, ns, error))
                return false;
        }
        writer.writeEndElement();
        return true;
    }
    }
    return true;
}

} // namespace

bool WriteSoapElement(QXmlStreamWriter &writer, const TSoapMessage &message, const QString &ns, QString *error)
{
    // The default namespace is declared on the message element, so the unprefixed field elements
    // inside belong to it as well. False leaves the element half written, and the output is then
    // of no use.
    writer.writeStartElement(message.Element());
    writer.writeDefaultNamespace(ns);
    for (const TSoapField &f : message.Fields()) {
        if (!WriteField(writer, f, ns, error))
            return false;
    }
    writer.writeEndElement();
    return true;
}

std::optional<QByteArray> WriteSoapRequest(const TSoapMessage &request, const QString &ns, QString *error)
{
    QByteArray out;
    QXmlStreamWriter writer(&out);
    writer.writeStartDocument();
    const QString env = QString::fromLatin1(kSoapEnvelopeNs);
    // Declared before the first element is open, so it applies to Envelope. The writer then uses
    // the prefix "soap" for this namespace instead of making one up.
    writer.writeNamespace(env, QStringLiteral("soap"));
    writer.writeStartElement(env, QStringLiteral("Envelope"));
    writer.writeStartElement(env, QStringLiteral("Body"));
    // On failure the partial buffer is dropped, and the caller gets no bytes at all rather than a
    // broken request.
    if (!WriteSoapElement(writer, request, ns, error))
        return std::nullopt;
    writer.writeEndElement();
    writer.writeEndElement();
    writer.writeEndDocument();
    return out;
}

QByteArray SoapFormParameters(const TSoapMessage &request)
{
    QByteArray out;
    // Unlike the XML form, fields that were not specified are sent too, with the value they hold.
    for (const TSoapField &f : request.Fields()) {
        QString value;
        switch (f.Type) {
        case TSoapType::Int:
            value = QString::number(f.Int);
            break;
        case TSoapType::Boolean:
            value = f.Bool ? QStringLiteral("true") : QStringLiteral("false");
            break;
        default:
            value = f.Text;
            break;
        }
        if (!out.isEmpty())
            out += '&';
        // Name and value are encoded separately, so that '&' and '=' inside them cannot split the
        // pair: Name "A&B" and Count 5 give "Name=A%26B&Count=5".
        out += QUrl::toPercentEncoding(f.Name) + '=' + QUrl::toPercentEncoding(value);
    }
    return out;
}

// ---- reading --------------------------------------------------------------

namespace {

// A stream reader that keeps the namespace declarations in scope, so that a
// piece of the reply kept as XML text keeps the prefixes its content uses.
class Reader
{
public:
    // The bytes are copied, so the reader does not depend on the caller's buffer staying alive.
    explicit Reader(QByteArrayView body) : m_xml(QByteArray(body.data(), body.size())) {}

    // The next token; false at the end of the document or on an error.
    bool Next()
    {
        if (m_xml.atEnd())
            return false;
        // All tokens must be read through Next and not from Xml() directly. Each start pushes one
        // entry, even an empty one, and each end pops one; a token read past this function would
        // leave the scopes out of step with the open elements.
        const QXmlStreamReader::TokenType token = m_xml.readNext();
        if (token == QXmlStreamReader::StartElement)
            m_scopes.append(m_xml.namespaceDeclarations());
        else if (token == QXmlStreamReader::EndElement && !m_scopes.isEmpty())
            m_scopes.removeLast();
        else if (token == QXmlStreamReader::DTD)
            m_xml.raiseError(QStringLiteral("a DTD is not accepted in a reply"));
        // The regular end of the document gives false as well, so a caller that needs to know
        // whether the reading went well must look at the reader's error.
        return !m_xml.hasError() && token != QXmlStreamReader::EndDocument && token != QXmlStreamReader::Invalid;
    }
    QXmlStreamReader &Xml() { return m_xml; }
    bool IsStart() const { return m_xml.tokenType() == QXmlStreamReader::StartElement; }
    bool IsEnd() const { return m_xml.tokenType() == QXmlStreamReader::EndElement; }

    // Skips the element whose start was just read.
    bool Skip()
    {
        // Starts at 1 for the element already opened and stops on that element's own end tag. The
        // caller's next Next() therefore goes on with the following sibling and does not take an
        // inner end tag for its own.
        int depth = 1;
        while (depth > 0 && Next()) {
            if (IsStart())
                ++depth;
            else if (IsEnd())
                --depth;
        }
        return depth == 0;
    }

    // The text of the element whose start was just read.
    bool Text(QString *out, QString *error)
    {
        // The text can arrive in several pieces, for instance around a comment, and they are
        // joined: a<!-- x -->b gives "ab". The output is set only once the end tag is reached.
        QString text;
        while (Next()) {
            if (IsEnd()) {
                *out = text;
                return true;
            }
            if (IsStart()) {
                *error = QStringLiteral("unexpected element <%1> in <%2>").arg(m_xml.name(), m_current);
                return false;
            }
            if (m_xml.tokenType() == QXmlStreamReader::Characters)
                text += m_xml.text();
        }
        return false;
    }

    // The content of the element whose start was just read, as XML text.
    bool Capture(QString *out)
    {
        QString text;
        QXmlStreamWriter writer(&text);
        // Counts only elements inside the captured one, so an end tag at depth 0 is that of the
        // captured element itself. It ends the capture and is not part of the text.
        int depth = 0;
        while (Next()) {
            switch (m_xml.tokenType()) {
            case QXmlStreamReader::StartElement:
                // Only the top elements of the piece need the outer declarations; deeper ones
                // inherit them within the copied text.
                if (depth++ == 0)
                    CopyStartTag(writer, m_xml, InScope());
                else
                    CopyStartTag(writer, m_xml);
                break;
            case QXmlStreamReader::EndElement:
                if (depth == 0) {
                    *out = text;
                    return true;
                }
                --depth;
                writer.writeEndElement();
                break;
            case QXmlStreamReader::Characters:
            case QXmlStreamReader::Comment:
            case QXmlStreamReader::ProcessingInstruction:
            case QXmlStreamReader::EntityReference:
                writer.writeCurrentToken(m_xml);
                break;
            default:
                break;
            }
        }
        return false;
    }

    // The name serves only the error message of Text.
    void SetCurrent(const QString &name) { m_current = name; }

private:
    // A top element of a kept piece carries every declaration in scope, so
    // the piece reads alone.
    QMap<QString, QString> InScope() const
    {
        // The scopes run from the outermost element to the innermost and insert replaces, so a
        // prefix declared again further in gets its inner meaning.
        QMap<QString, QString> inScope;
        for (const QXmlStreamNamespaceDeclarations &scope : m_scopes) {
            for (const QXmlStreamNamespaceDeclaration &d : scope)
                inScope.insert(d.prefix().toString(), d.namespaceUri().toString());
        }
        return inScope;
    }

    QXmlStreamReader m_xml;
    // One entry for each open element, the outermost first.
    QList<QXmlStreamNamespaceDeclarations> m_scopes;
    QString m_current;
};

bool IsNil(QXmlStreamReader &xml)
{
    // XML Schema allows both "true" and "1" for a boolean, so both mark the element as having no
    // value.
    const QStringView nil =
        xml.attributes().value(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"), QStringLiteral("nil"));
    return nil == u"true" || nil == u"1";
}

// Declared ahead because ReadValue needs it for a nested login while ReadFields itself calls
// ReadValue.
bool ReadFields(Reader &r, TSoapMessage &message, const QString &ns, QString *error);

// Reads the field whose start element was just read.
bool ReadValue(Reader &r, TSoapField &f, const QString &ns, QString *error)
{
    r.SetCurrent(f.Name);
    // A nil element counts as not sent: the field keeps the value it had from the shape, and any
    // content is skipped.
    if (IsNil(r.Xml())) {
        f.Specified = false;
        return r.Skip();
    }
    switch (f.Type) {
    case TSoapType::String:
        if (!r.Text(&f.Text, error))
            return false;
        f.Specified = true;
        return true;
    case TSoapType::Int: {
        QString text;
        if (!r.Text(&text, error))
            return false;
        bool ok = false;
        // Blanks around the number are allowed, but empty text, stray characters or a value beyond
        // 32 bits fail the whole reply: "2147483648" is refused rather than cut down. The error
        // quotes at most 64 characters of the text.
        const qint32 value = text.trimmed().toInt(&ok, 10);
        if (!ok) {
            *error = QStringLiteral("invalid int value \"%1\" in <%2>").arg(text.left(64), f.Name);
            return false;
        }
        f.Int = value;
        f.Specified = true;
        return true;
    }
    case TSoapType::Boolean: {
        QString text;
        if (!r.Text(&text, error))
            return false;
        // The comparison minds the case, so "True" is an error and not a false.
        const QString t = text.trimmed();
        if (t == u"true" || t == u"1")
            f.Bool = true;
        else if (t == u"false" || t == u"0")
            f.Bool = false;
        else {
            *error = QStringLiteral("invalid boolean value \"%1\" in <%2>").arg(text.left(64), f.Name);
            return false;
        }
        f.Specified = true;
        return true;
    }
    case TSoapType::DataSet:
    case TSoapType::Holder:
        if (!r.Capture(&f.Text))
            return false;
        f.Specified = true;
        return true;
    case TSoapType::StringArray: {
        // Collected aside and stored only at the end tag, so a list that breaks off midway leaves
        // the field unchanged. An empty <string/> still adds an item, which keeps the positions of
        // the others.
        QStringList items;
        while (r.Next()) {
            if (r.IsEnd()) {
                f.Strings = items;
                f.Specified = true;
                return true;
            }
            if (!r.IsStart())
                continue;
            if (r.Xml().name() == u"string") {
                QString item;
                if (!r.Text(&item, error))
                    return false;
                items << item;
            } else if (!r.Skip()) {
                return false;
            }
        }
        return false;
    }
    case TSoapType::LoginResult: {
        // The nested element is read into a fresh login shape, and the result is copied over only
        // if all of it could be read.
        TSoapMessage login = LoginShape();
        if (!ReadFields(r, login, ns, error))
            return false;
        f.Login = LoginFromMessage(login);
        f.Specified = true;
        return true;
    }
    }
    return false;
}

// Reads the child elements of the element whose start was just read into
// the message's fields; unknown ones are skipped.
bool ReadFields(Reader &r, TSoapMessage &message, const QString &ns, QString *error)
{
    while (r.Next()) {
        if (r.IsEnd())
            return true;
        if (!r.IsStart())
            continue;
        const QStringView uri = r.Xml().namespaceUri();
        // An element without a namespace is matched by name too, but one from a foreign namespace
        // is skipped even if its name fits. If a field comes twice, the later element is read over
        // the earlier.
        TSoapField *f = (uri.isEmpty() || uri == ns) ? message.Field(r.Xml().name().toString()) : nullptr;
        if (!f) {
            if (!r.Skip())
                return false;
            continue;
        }
        if (!ReadValue(r, *f, ns, error))
            return false;
    }
    return false;
}

bool ReadFault(Reader &r, const QString &envNs, TSoapFault &fault, QString *error)
{
    // The envelope's namespace decides the layout: SOAP 1.1 puts code and text directly into
    // faultcode and faultstring, while SOAP 1.2 nests them inside Code and Reason.
    const bool soap12 = envNs == QLatin1String(kSoap12EnvelopeNs);
    while (r.Next()) {
        if (r.IsEnd())
            return true;
        if (!r.IsStart())
            continue;
        const QString name = r.Xml().name().toString();
        bool ok = true;
        if (!soap12 && name == u"faultcode")
            ok = r.Text(&fault.Code, error);
        else if (!soap12 && name == u"faultstring")
            ok = r.Text(&fault.Text, error);
        else if (!soap12 && name == u"faultactor")
            ok = r.Text(&fault.Actor, error);
        else if (name == u"detail" || name == u"Detail")
            ok = r.Capture(&fault.Detail);
        else if (soap12 && (name == u"Code" || name == u"Reason")) {
            // <Code><Value>..</Value></Code>, <Reason><Text>..</Text></Reason>
            QString *target = name == u"Code" ? &fault.Code : &fault.Text;
            // The assignment leaves ok true when the loop breaks on the end tag and false when the
            // reader stops early, so the test after the branches catches a fault that was cut off.
            while ((ok = r.Next())) {
                if (r.IsEnd())
                    break;
                if (!r.IsStart())
                    continue;
                const QStringView inner = r.Xml().name();
                // The first non-empty value is kept: a Reason with texts in several languages
                // yields the first. A Subcode is skipped whole, so its inner Value does not
                // replace the main code.
                if ((inner == u"Value" || inner == u"Text") && target->isEmpty())
                    ok = r.Text(target, error);
                else
                    ok = r.Skip();
                if (!ok)
                    break;
            }
        } else
            ok = r.Skip();
        if (!ok)
            return false;
    }
    return false;
}

TSoapReply Failed(const QString &error)
{
    TSoapReply reply;
    reply.Outcome = TSoapReply::Kind::Error;
    reply.Error = error;
    return reply;
}

// The reason of a stop: the reader's own error, a reply cut short, or ours.
QString ReasonOf(Reader &r, const QString &ours)
{
    QXmlStreamReader &xml = r.Xml();
    // The order matters: a cut-off reply also counts as a reader error and would otherwise be
    // reported as malformed. The helper's own message comes last, for XML that is well-formed but
    // does not fit.
    if (xml.error() == QXmlStreamReader::PrematureEndOfDocumentError)
        return QStringLiteral("reply cut short");
    if (xml.hasError())
        return QStringLiteral("malformed reply: ") + xml.errorString();
    if (!ours.isEmpty())
        return ours;
    return QStringLiteral("reply cut short");
}

// Reads to the end of the document, so that a reply damaged after the part
// we need is not taken for a good one.
bool Drain(Reader &r)
{
    while (r.Next()) {
    }
    return !r.Xml().hasError();
}

bool FirstStart(Reader &r)
{
    while (r.Next()) {
        if (r.IsStart())
            return true;
    }
    return false;
}

} // namespace

TSoapReply ParseSoapReply(QByteArrayView body, const TSoapMessage &shape, const QString &ns)
{
    // Checked before the Reader is made, since that copies the whole body.
    if (body.size() > kSoapMaxReplyBytes)
        return Failed(QStringLiteral("reply too long"));
    if (body.isEmpty())
        return Failed(QStringLiteral("empty reply"));
    Reader r(body);
    QString error;
    if (!FirstStart(r))
        return Failed(ReasonOf(r, QString()));
    // Kept for the rest of the parse: Body and Fault must lie in this same namespace.
    const QString envNs = r.Xml().namespaceUri().toString();
    if (r.Xml().name() != u"Envelope" ||
        (envNs != QLatin1String(kSoapEnvelopeNs) && envNs != QLatin1String(kSoap12EnvelopeNs)))
        return Failed(QStringLiteral("not a SOAP envelope"));

    TSoapReply reply;
    bool haveBody = false;
    while (r.Next()) {
        if (r.IsEnd())
            break; // end of the envelope
        if (!r.IsStart())
            continue;
        // Anything that is not the first Body, such as a Header, is skipped whole.
        if (r.Xml().name() != u"Body" || r.Xml().namespaceUri() != envNs || haveBody) {
            if (!r.Skip())
                return Failed(ReasonOf(r, QString()));
            continue;
        }
        haveBody = true;
        bool haveContent = false;
        while (r.Next()) {
            if (r.IsEnd())
                break; // end of the body
            if (!r.IsStart())
                continue;
            // Only the first element in the body is the answer; later ones are passed over, though
            // they must still be well-formed.
            if (haveContent) {
                if (!r.Skip())
                    return Failed(ReasonOf(r, QString()));
                continue;
            }
            haveContent = true;
            const QString name = r.Xml().name().toString();
            const QString uri = r.Xml().namespaceUri().toString();
            if (name == u"Fault" && uri == envNs) {
                if (!ReadFault(r, envNs, reply.Fault, &error))
                    return Failed(ReasonOf(r, error));
                reply.Outcome = TSoapReply::Kind::Fault;
            } else if (name == shape.Element() && uri == ns) {
                // The shape stays untouched for the next reply. Fields that do not occur in this
                // one keep the values the shape gave them.
                reply.Response = shape;
                if (!ReadFields(r, reply.Response, ns, &error))
                    return Failed(ReasonOf(r, error));
                reply.Outcome = TSoapReply::Kind::Ok;
            } else {
                return Failed(QStringLiteral("unexpected element <%1> in the reply").arg(name));
            }
        }
        // The loop also ends when the reader fails, so the error is tested before an empty body is
        // reported.
        if (r.Xml().hasError())
            return Failed(ReasonOf(r, QString()));
        if (!haveContent)
            return Failed(QStringLiteral("empty SOAP body"));
    }
    // This also catches an error that ended the envelope loop, because the reader stays in its
    // error state. Only a document read to its end lets the reply through.
    if (!Drain(r) || !r.Xml().isEndDocument())
        return Failed(ReasonOf(r, QString()));
    if (!haveBody)
        return Failed(QStringLiteral("no SOAP body"));
    return reply;
}

TSoapReply ParsePlainReply(QByteArrayView body, const TSoapMessage &shape, const QString &ns)
{
    if (body.size() > kSoapMaxReplyBytes)
        return Failed(QStringLiteral("reply too long"));
    if (body.isEmpty())
        return Failed(QStringLiteral("empty reply"));
    // In a plain reply the root element is itself the value, so there must be exactly one field to
    // put it in.
    if (shape.Fields().size() != 1)
        return Failed(QStringLiteral("no result field"));
    Reader r(body);
    QString error;
    if (!FirstStart(r))
        return Failed(ReasonOf(r, QString()));
    // The root may come without a namespace, but a foreign one is refused.
    if (r.Xml().name() != shape.Element() || (!r.Xml().namespaceUri().isEmpty() && r.Xml().namespaceUri() != ns))
        return Failed(QStringLiteral("unexpected element <%1> in the reply").arg(r.Xml().name()));
    TSoapReply reply;
    reply.Response = shape;
    // Works on a copy of the single field, which goes into the response only after the whole
    // document has been read. The lookup by name then finds it, since the response is a copy of
    // the same shape.
    TSoapField result = shape.Fields().front();
    if (!ReadValue(r, result, ns, &error))
        return Failed(ReasonOf(r, error));
    if (!Drain(r) || !r.Xml().isEndDocument())
        return Failed(ReasonOf(r, QString()));
    *reply.Response.Field(result.Name) = result;
    reply.Outcome = TSoapReply::Kind::Ok;
    return reply;
}
