// The administration web service's contract as registered at start-up, and
// the client against a local HTTP server: one request of each binding, a
// fault, a reply cut short, and handlers that never run into a destroyed
// client.
#include "Source/Links/SysAdminWS.h"
#include "Source/Links/TSoapRegistry.h"
#include "Source/Links/TSysAdminWSClient.h"

#include "tests/support/EventLoop.h"
#include "tests/support/LocalHttpServer.h"

#include <QUrlQuery>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using testsupport::LocalHttpServer;

// Ends in a slash, so an operation's element name or action text can be appended to it with no
// separator.
const QString kNs = QStringLiteral("http://tempuri.org/");

// Keeps the fields in message order, so comparing the result with a list checks spelling, letter
// case and order at once, not just which fields are present.
QStringList FieldNames(const TSoapMessage &m)
{
    QStringList names;
    for (const TSoapField &f : m.Fields())
        names << f.Name;
    return names;
}

// Walks the operation table once and compares tallies with fixed numbers, so an operation added,
// dropped or given another result type shows up here first.
TEST(SysAdminWSContract, TableCounts)
{
    const QList<TSysAdminWSOperation> &ops = SysAdminWSOperations();
    ASSERT_EQ(ops.size(), 87);
    int http = 0, dataSets = 0, tables = 0, memberTables = 0;
    QStringList tableClasses, memberClasses;
    for (const TSysAdminWSOperation &op : ops) {
        http += op.HttpBindings;
        // The comparison is 0 or 1, so adding it counts the operations whose result is a data set
        // without a branch.
        dataSets += op.ResultType == TSoapType::DataSet;
        for (const TSoapField &f : op.Request.Fields()) {
            // Only holder fields carry a class name of interest here. A holder called anything but
            // table or MemberTable fails the expectation in the else branch, so no new holder name
            // can slip into the counts unnoticed.
            if (f.Type != TSoapType::Holder)
                continue;
            if (f.Name == u"table") {
                ++tables;
                tableClasses << f.ClassName;
            } else {
                EXPECT_EQ(f.Name, u"MemberTable");
                ++memberTables;
                memberClasses << f.ClassName;
            }
        }
        // The response element and its result field follow the request element.
        EXPECT_EQ(op.Response.Element(), op.Element + QStringLiteral("Response"));
        // The result is the first field of each response, and output fields such as GUID, Total
        // and ErrCode come after it. The call to front() relies on no response being without
        // fields.
        EXPECT_EQ(op.Response.Fields().front().Name, op.Element + QStringLiteral("Result"));
    }
    EXPECT_EQ(http, 11);
    EXPECT_EQ(dataSets, 39);
    EXPECT_EQ(tables, 24);
    EXPECT_EQ(memberTables, 4);
    // Holders share the element name table but need distinct class names, so the classes are
    // numbered in table order: the first has no number, the second is table2 and the 24th is
    // table24. An operation moved within the table can therefore change which class it names.
    EXPECT_EQ(tableClasses.first(), u"table");
    EXPECT_EQ(tableClasses.at(1), u"table2");
    EXPECT_EQ(tableClasses.last(), u"table24");
    // The member tables have a number series of their own, again starting without a number, so
    // they don't disturb the count of the plain tables.
    EXPECT_EQ(memberClasses, QStringList({"MemberTable", "MemberTable2", "MemberTable3", "MemberTable4"}));
    // Pins both ends of the table, which the totals alone would not notice if entries were
    // reordered.
    EXPECT_EQ(ops.first().Name, u"WriteAdminLog");
    EXPECT_EQ(ops.last().Name, u"QueryGlobalAccountMap");
}

// Reads the shared registries without registering anything first, so it passes only if
// registration has already happened when the test body starts.
TEST(SysAdminWSContract, Registrations)
{
    const TInvokableRegistry &invokables = TInvokableRegistry::GetInstance();
    const TInvokableInterface *soap = invokables.Find(QStringLiteral("SysAdminWSSoap"));
    // Has to stop the test on null, because the lines below dereference the pointer.
    ASSERT_NE(soap, nullptr);
    EXPECT_EQ(soap->Namespace, kNs);
    EXPECT_EQ(soap->Encoding, u"utf-8");
    EXPECT_TRUE(soap->Document);
    EXPECT_TRUE(soap->Literal);
    // One action for each operation in the table. The check is fatal because first() must not be
    // called on an empty list.
    ASSERT_EQ(soap->SoapActions.size(), 87);
    EXPECT_EQ(soap->SoapActions.first(), kNs + QStringLiteral("WriteAdminLog"));
    // The GET and POST bindings name the operation in the URL path, as the client tests below
    // show, so they are expected to have no default SOAP action.
    for (const char *name : {"SysAdminWSHttpGet", "SysAdminWSHttpPost"}) {
        const TInvokableInterface *http = invokables.Find(QString::fromLatin1(name));
        ASSERT_NE(http, nullptr) << name;
        EXPECT_EQ(http->Namespace, kNs);
        EXPECT_EQ(http->Encoding, u"utf-8");
        EXPECT_TRUE(http->DefaultSoapAction.isEmpty());
        // The parameter is called Message_ in the code and Message on the wire. The registry holds
        // the pair, and the lookup needs the interface, the method and the code-side name.
        EXPECT_EQ(invokables.ExternalParamName(http->Name, "UpdateMessage", "Message_"), u"Message");
    }

    const TRemotableClassRegistry &classes = TRemotableClassRegistry::GetInstance();
    // ArrayOfString, the three login result classes, request and response
    // of every operation, the data-set, table and member-table holders, and
    // the three simple types.
    EXPECT_EQ(classes.Count(), 1 + 3 + 2 * 87 + 39 + 24 + 4 + 3);
    EXPECT_EQ(classes.Classes().first().ClassName, u"ArrayOfString");
    EXPECT_EQ(classes.Classes().last().ClassName, u"string");
    EXPECT_EQ(classes.ClassesWithXmlName("table").size(), 24);
    EXPECT_EQ(classes.ClassesWithXmlName("MemberTable").size(), 4);
    // Two classes can stand for the same XML name, so this lookup gives a list, while Find takes
    // the class name and gives a single entry.
    EXPECT_EQ(classes.ClassesWithXmlName("TLoginResult"), QStringList({"TLoginResult", "TLoginResult2"}));
    const TRemotableClass *request = classes.Find(QStringLiteral("Query_x0020_Company"));
    ASSERT_NE(request, nullptr);
    // Request and response elements are wrappers whose fields are the parameters themselves, so
    // both carry this flag. The data-set holder checked below is a value inside such a wrapper and
    // must not carry it.
    EXPECT_TRUE(request->LiteralParams);
    EXPECT_EQ(request->Namespace, kNs);
    const TRemotableClass *response = classes.Find(QStringLiteral("Query_x0020_CompanyResponse"));
    ASSERT_NE(response, nullptr);
    EXPECT_TRUE(response->LiteralParams);
    const TRemotableClass *holder = classes.Find(QStringLiteral("QueryByPageResult"));
    ASSERT_NE(holder, nullptr);
    EXPECT_FALSE(holder->LiteralParams);
    // Begin_ and End_ lose their underscore on the wire. A property registered without this
    // mapping would go out under an element name that differs from the contract.
    EXPECT_EQ(classes.ExternalPropName("QueryByPage", "Begin_"), u"Begin");
    EXPECT_EQ(classes.ExternalPropName("QueryByPage", "End_"), u"End");
    EXPECT_EQ(classes.ExternalPropName("UpdateMessage", "Message_"), u"Message");
    EXPECT_EQ(classes.Find(QStringLiteral("int"))->TypeKind, TRemotableClass::Kind::SimpleType);

    // A second registration changes nothing.
    RegisterSysAdminWS();
    // The sum is 248: 1 + 3 + 174 + 39 + 24 + 4 + 3. The 39, 24 and 4 are the counts that
    // TableCounts takes from the operation table, so a change there has to be made in both tests.
    EXPECT_EQ(classes.Count(), 1 + 3 + 2 * 87 + 39 + 24 + 4 + 3);
}

// Follows one operation through its three spellings: the name used for lookup, the escaped XML
// element, and the plain text that ends the SOAP action.
TEST(SysAdminWSContract, NameMapping)
{
    struct Case
    {
        const char *operation, *element, *action;
    };
    // An XML name can't hold a space, so each one is written _x0020_ in the element.
    // GetDDSImageInfo has a trailing space in its action, which the escape at the end of its
    // element must preserve. CustomQuery shows that the lookup name can differ from the element by
    // more than escaping.
    const Case cases[] = {
        {"QueryCompany", "Query_x0020_Company", "Query Company"},
        {"GetVersion", "Get_x0020_version", "Get version"},
        {"GetDDSImageInfo", "GetDDSImageInfo_x0020_", "GetDDSImageInfo "},
        {"CustomQuery", "Customer_x0020_Query", "Customer Query"},
        {"LoginSSM", "Login_x0020_by_x0020_SSM", "Login by SSM"},
        {"QueryByPage", "QueryByPage", "QueryByPage"},
    };
    for (const Case &c : cases) {
        const TSysAdminWSOperation *op = FindSysAdminWSOperation(QString::fromLatin1(c.operation));
        ASSERT_NE(op, nullptr) << c.operation;
        EXPECT_EQ(op->Element, QString::fromLatin1(c.element));
        EXPECT_EQ(op->SoapAction, kNs + QString::fromLatin1(c.action));
        // Decoding and encoding must be exact inverses for these names: Query_x0020_Company
        // becomes "Query Company" here, and the next line turns it back.
        EXPECT_EQ(SoapTextFromName(op->Element), QString::fromLatin1(c.action));
        EXPECT_EQ(SoapNameFromText(QString::fromLatin1(c.action)), op->Element);
        // The element name is a second key for the same entry. Comparing pointers shows that the
        // lookup returns the table's own entry and not an equal one.
        EXPECT_EQ(FindSysAdminWSOperation(op->Element), op);
    }
    // Only an escape with four hex digits is decoded: _x00e9_ becomes the single character U+00E9,
    // while _x00zz_ is no valid escape and stays in the text as it is.
    EXPECT_EQ(SoapTextFromName("a_x00e9_b_x00zz_"), QString::fromUtf8("a\u00e9b_x00zz_"));
    // The decoded action text, with its space, is not a lookup key.
    EXPECT_EQ(FindSysAdminWSOperation("Query Company"), nullptr);

    // (l) and (L) are different names on the wire.
    EXPECT_EQ(FieldNames(FindSysAdminWSOperation("WriteAdminLog")->Request),
              QStringList({"loginID", "sessionID", "companyID", "actionID", "detail"}));
    EXPECT_EQ(FieldNames(FindSysAdminWSOperation("ReleaseQuery")->Request),
              QStringList({"LoginID", "SessionID", "CompanyID", "GUID"}));
    EXPECT_EQ(FieldNames(FindSysAdminWSOperation("QueryFuzzyUserInfoByPage")->Response),
              QStringList({"QueryFuzzyUserInfoByPageResult", "GUID", "Total", "ErrCode"}));
    EXPECT_EQ(FindSysAdminWSOperation("GetVersion")->Request.Fields().size(), 0);
}

// ---- the client against a local server ------------------------------------

class SysAdminWSClientTest : public ::testing::Test
{
protected:
    // The server listens before its URL is read and given to the client. Each test gets a new
    // fixture, so request counts start at zero, and a failed listen here keeps the test body from
    // running.
    void SetUp() override
    {
        ASSERT_TRUE(server.Listen());
        client = std::make_unique<TSysAdminWSClient>();
        client->SetURL(server.Url(QStringLiteral("/admin/SysAdminWS.asmx")));
    }

    // Runs one call to its end and returns what the handler got.
    std::optional<TSoapReply> Run(TSysAdminWSClient::Binding binding, const TSoapMessage &request)
    {
        // Stays empty until the handler runs, which lets the caller tell a missing answer from an
        // answer that reports an error.
        std::optional<TSoapReply> answer;
        // Counted apart from the stored answer, since a second answer would just overwrite the
        // first and go unseen.
        int calls = 0;
        client->Call(binding, request, [&](const TSoapReply &r) {
            answer = r;
            ++calls;
        });
        // The answer has to come from the event loop, even when the call is known to fail at once,
        // so a caller can store what Call returned before its handler runs.
        EXPECT_FALSE(answer.has_value()) << "answered inside Call";
        // Waits up to 20 seconds and ignores the outcome here, because the callers check the
        // returned optional themselves.
        testsupport::WaitUntil([&] { return answer.has_value(); }, 20000);
        // Runs the event loop a little longer after the answer, so that a repeated one would still
        // raise the count checked next.
        testsupport::Pump(20);
        EXPECT_EQ(calls, answer ? 1 : 0);
        // A finished call must have left the client's list, whether it succeeded or failed.
        EXPECT_EQ(client->Pending(), 0);
        return answer;
    }

    // Declares the soap prefix on the envelope, so the inner text can use it without a declaration
    // of its own, as the fault test does.
    static QByteArray Envelope(const QByteArray &inner)
    {
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
               "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
               "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><soap:Body>" +
               inner + "</soap:Body></soap:Envelope>";
    }

    // Declared before the client, so it is destroyed after it: members go in reverse order, and
    // the client can still close its connections against a live server.
    LocalHttpServer server;
    std::unique_ptr<TSysAdminWSClient> client;
};

// Takes one SOAP call through both directions: typed fields into the request body and headers,
// then a reply whose data set is kept as XML text while its numbers are read as fields.
TEST_F(SysAdminWSClientTest, SoapRequestAndDataSetReply)
{
    // The xs prefix is used inside an attribute value as well as in tags. XML tools track prefixes
    // in tags but treat values as plain text, so copying this fragment can easily lose the
    // declaration that the value depends on.
    const QByteArray dataSet =
        "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" id=\"NewDataSet\">"
        "<xs:element name=\"T\" type=\"xs:string\"/></xs:schema>"
        "<diffgr:diffgram xmlns:diffgr=\"urn:schemas-microsoft-com:xml-diffgram-v1\">"
        "<NewDataSet xmlns=\"\"><T>a &amp; b</T></NewDataSet></diffgr:diffgram>";
    LocalHttpServer::Reply reply;
    reply.contentType = "text/xml; charset=utf-8";
    // Total and ErrCode are fields of the response and get read. Unknown is not one of them, and
    // it must be passed over without turning the reply into an error.
    reply.body = Envelope("<QueryByPageResponse xmlns=\"http://tempuri.org/\"><QueryByPageResult>" + dataSet +
                          "</QueryByPageResult><Total>42</Total><ErrCode>0</ErrCode>"
                          "<Unknown>skipped</Unknown></QueryByPageResponse>");
    server.SetReply(QStringLiteral("/admin/SysAdminWS.asmx"), reply);

    TSoapMessage request = TSysAdminWSClient::NewRequest(QStringLiteral("QueryByPage"));
    ASSERT_TRUE(request.SetString("GUID", "g-1"));
    ASSERT_TRUE(request.SetInt("Begin", 1));
    ASSERT_TRUE(request.SetInt("End", 20));
    // The refused setter must also leave the earlier value alone: the body checked below still has
    // 1 in Begin.
    EXPECT_FALSE(request.SetString("Begin", "x")) << "a field of another type";
    EXPECT_FALSE(request.SetString("NoSuchField", "x"));
    const std::optional<TSoapReply> answer = Run(TSysAdminWSClient::Binding::Soap, request);
    ASSERT_TRUE(answer);
    ASSERT_TRUE(answer->Ok()) << answer->Error.toStdString();
    EXPECT_EQ(answer->HttpStatus, 200);
    EXPECT_EQ(answer->Response.Int("Total"), 42);
    EXPECT_EQ(answer->Response.Int("ErrCode"), 0);
    EXPECT_TRUE(answer->Response.Specified("QueryByPageResult"));

    // The kept data set reads on its own and holds the rows as sent.
    const QString kept = answer->Response.Xml("QueryByPageResult");
    // The kept text has two elements side by side, the schema and the diffgram. A document may
    // have only one root, so it gets a wrapper before parsing.
    QXmlStreamReader xml(QStringLiteral("<r>") + kept + QStringLiteral("</r>"));
    QStringList texts;
    while (!xml.atEnd()) {
        // The row sits under an element that resets the default namespace to none. If the copy
        // lost that reset, T would take on the service's namespace and this condition would skip
        // it, leaving the list empty.
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"T" &&
            xml.namespaceUri().isEmpty())
            texts << xml.readElementText();
    }
    // The reader also reports its end after a parse error, so leaving the loop proves nothing
    // until the error state has been checked.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString() << kept.toStdString();
    EXPECT_EQ(texts, QStringList({"a & b"}));
    EXPECT_TRUE(kept.contains(u"type=\"xs:string\"")) << "prefixes used in values keep their meaning";

    ASSERT_EQ(server.RequestCount(), 1);
    const LocalHttpServer::Request &sent = server.Requests().front();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.target, "/admin/SysAdminWS.asmx");
    // The quotation marks are part of the header value, as SOAP 1.1 writes it.
    EXPECT_EQ(sent.Header("SOAPAction"), "\"http://tempuri.org/QueryByPage\"");
    EXPECT_TRUE(sent.Header("Content-Type").startsWith("text/xml; charset=utf-8"));
    // Matches the element with its fields as one unbroken run, so field order, the namespace and
    // the absence of white space between fields are all checked together.
    EXPECT_TRUE(sent.body.contains("<QueryByPage xmlns=\"http://tempuri.org/\"><GUID>g-1</GUID>"
                                   "<Begin>1</Begin><End>20</End></QueryByPage>"))
        << sent.body.toStdString();
    EXPECT_TRUE(sent.body.contains("http://schemas.xmlsoap.org/soap/envelope/"));
}

// Compares the treatment of a plain string, which is escaped, with that of holder content, which
// is already XML and goes out unchanged.
TEST_F(SysAdminWSClientTest, UnsetStringsStayOffTheWireAndHoldersAreCopied)
{
    server.SetReply(QStringLiteral("/admin/SysAdminWS.asmx"), 200,
                    Envelope("<Create_x0020_CompanyResponse xmlns=\"http://tempuri.org/\">"
                             "<Create_x0020_CompanyResult>3</Create_x0020_CompanyResult>"
                             "</Create_x0020_CompanyResponse>"));
    TSoapMessage request = TSysAdminWSClient::NewRequest(QStringLiteral("CreateCompany"));
    // The angle brackets must reach the wire as entities, giving dealer&lt;1&gt;. Left as they
    // are, they would be read as a tag.
    ASSERT_TRUE(request.SetString("loginID", "dealer<1>"));
    // The fragment already holds an escaped ampersand, and escaping it again would alter the
    // company name. It also has two top-level elements, so holder content need not have a single
    // root.
    ASSERT_TRUE(request.SetXml("table", "<Company><Name>A&amp;B</Name></Company><Row xmlns=\"\"/>"));
    const std::optional<TSoapReply> answer = Run(TSysAdminWSClient::Binding::Soap, request);
    ASSERT_TRUE(answer && answer->Ok()) << (answer ? answer->Error.toStdString() : "");
    EXPECT_EQ(answer->Response.Int("Create_x0020_CompanyResult"), 3);
    const QByteArray body = server.Requests().front().body;
    EXPECT_EQ(server.Requests().front().Header("SOAPAction"), "\"http://tempuri.org/Create Company\"");
    EXPECT_TRUE(body.contains("<loginID>dealer&lt;1&gt;</loginID>")) << body.toStdString();
    // A string that was not set is left out altogether, not sent as an empty element. The GET
    // binding does the opposite, as the next test shows.
    EXPECT_FALSE(body.contains("sessionID"));
    EXPECT_TRUE(body.contains("<table><Company><Name>A&amp;B</Name></Company><Row xmlns=\"\"/></table>")) << body.toStdString();

    // Holder content that is not XML never goes out.
    ASSERT_TRUE(request.SetXml("table", "<Company>"));
    // SetXml accepted the unclosed element, so the check happens in Call. The refusal reaches the
    // handler through the event loop like any other answer.
    const std::optional<TSoapReply> refused = Run(TSysAdminWSClient::Binding::Soap, request);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->Outcome, TSoapReply::Kind::Error);
    // The one request is from the first call, so the refused one did not reach the server.
    EXPECT_EQ(server.RequestCount(), 1);
}

// Sends the parameters in the query string and gets back a bare typed element with no envelope,
// which the client must still file under the operation's result field.
TEST_F(SysAdminWSClientTest, HttpGetBinding)
{
    server.SetReply(QStringLiteral("/admin/SysAdminWS.asmx/WriteAdminLog"), 200,
                    "<?xml version=\"1.0\" encoding=\"utf-8\"?><int xmlns=\"http://tempuri.org/\">7</int>");
    TSoapMessage request = TSysAdminWSClient::NewRequest(QStringLiteral("WriteAdminLog"));
    request.SetString("loginID", "u 1");
    // An unescaped ampersand would split this into the value A and a separate item B, so it tests
    // the encoding of values.
    request.SetString("actionID", "A&B");
    const std::optional<TSoapReply> answer = Run(TSysAdminWSClient::Binding::HttpGet, request);
    ASSERT_TRUE(answer && answer->Ok()) << (answer ? answer->Error.toStdString() : "");
    EXPECT_EQ(answer->Response.Int("WriteAdminLogResult"), 7);
    const LocalHttpServer::Request &sent = server.Requests().front();
    EXPECT_EQ(sent.method, "GET");
    const QByteArray target = sent.target;
    ASSERT_TRUE(target.startsWith("/admin/SysAdminWS.asmx/WriteAdminLog?")) << target.toStdString();
    // The target is percent-encoded and so plain ASCII. The full decoding is done for each value
    // below, after the items have been split apart.
    const QUrlQuery query(QString::fromLatin1(target.mid(target.indexOf('?') + 1)));
    EXPECT_EQ(query.queryItemValue("loginID", QUrl::FullyDecoded), u"u 1");
    EXPECT_EQ(query.queryItemValue("actionID", QUrl::FullyDecoded), u"A&B");
    EXPECT_TRUE(query.hasQueryItem("sessionID"));
    // All five parameters are present, including the three that were not set: sessionID, companyID
    // and detail. Only loginID and actionID were given values.
    EXPECT_EQ(query.queryItems().size(), 5);
}

// Sends the parameters as a form and reads a structured result that includes a list of strings.
TEST_F(SysAdminWSClientTest, HttpPostBinding)
{
    server.SetReply(QStringLiteral("/admin/SysAdminWS.asmx/LoginSSM"), 200,
                    "<?xml version=\"1.0\"?><TLoginResult xmlns=\"http://tempuri.org/\"><ClientType>2</ClientType>"
                    "<Success>true</Success><ErrorCode>0</ErrorCode><SessionID>S1</SessionID>"
                    "<Entitlements><string>E1</string><string>E2</string></Entitlements></TLoginResult>");
    TSoapMessage request = TSysAdminWSClient::NewRequest(QStringLiteral("LoginSSM"));
    request.SetString("userID", "dealer");
    // Holds both characters that separate items in a form, so it arrives whole only if they are
    // encoded.
    request.SetString("password", "p&ss=1");
    const std::optional<TSoapReply> answer = Run(TSysAdminWSClient::Binding::HttpPost, request);
    ASSERT_TRUE(answer && answer->Ok()) << (answer ? answer->Error.toStdString() : "");
    // The URL path uses the lookup name LoginSSM, but the result field is still named after the
    // escaped element.
    const TLoginResult login = answer->Response.Login("Login_x0020_by_x0020_SSMResult");
    EXPECT_EQ(login.ClientType, 2);
    EXPECT_TRUE(login.Success);
    EXPECT_EQ(login.SessionID, u"S1");
    EXPECT_TRUE(login.SessionID_Specified);
    // The reply has no ErrorMessage or SessionKey element, and these flags let a caller tell that
    // from an element that was sent empty.
    EXPECT_FALSE(login.ErrorMessage_Specified);
    EXPECT_FALSE(login.SessionKey_Specified);
    EXPECT_EQ(login.Entitlements, QStringList({"E1", "E2"}));
    const LocalHttpServer::Request &sent = server.Requests().front();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.target, "/admin/SysAdminWS.asmx/LoginSSM");
    EXPECT_TRUE(sent.Header("Content-Type").startsWith("application/x-www-form-urlencoded"));
    // A form body has the same syntax as a query string, so the same parser can read it.
    const QUrlQuery form(QString::fromLatin1(sent.body));
    EXPECT_EQ(form.queryItemValue("userID", QUrl::FullyDecoded), u"dealer");
    EXPECT_EQ(form.queryItemValue("password", QUrl::FullyDecoded), u"p&ss=1");
}

// The server answers with status 500 and a SOAP body. The client must read that body and report a
// fault with its code, text and detail, and not stop at the status as a plain error.
TEST_F(SysAdminWSClientTest, FaultReply)
{
    server.SetReply(QStringLiteral("/admin/SysAdminWS.asmx"), 500,
                    Envelope("<soap:Fault><faultcode>soap:Server</faultcode>"
                             "<faultstring>Server was unable to process request.</faultstring>"
                             "<detail><e>x</e></detail></soap:Fault>"));
    const std::optional<TSoapReply> answer =
        Run(TSysAdminWSClient::Binding::Soap, TSysAdminWSClient::NewRequest(QStringLiteral("GetVersion")));
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->Outcome, TSoapReply::Kind::Fault) << answer->Error.toStdString();
    EXPECT_EQ(answer->Fault.Code, u"soap:Server");
    EXPECT_EQ(answer->Fault.Text, u"Server was unable to process request.");
    // Looks only for the end of the opening tag, the text and the closing tag, so namespace
    // declarations added to the opening tag when the detail is kept don't matter.
    EXPECT_TRUE(answer->Fault.Detail.contains(u">x</e>")) << answer->Fault.Detail.toStdString();
    EXPECT_EQ(answer->HttpStatus, 500);
    EXPECT_EQ(server.Requests().front().Header("SOAPAction"), "\"http://tempuri.org/Get version\"");
}

TEST_F(SysAdminWSClientTest, ReplyCutShort)
{
    LocalHttpServer::Reply reply;
    // The envelope set below is complete and well formed, so a failure can come only from the way
    // it is delivered.
    reply.mode = LocalHttpServer::Reply::TruncatedBody;
    reply.body = Envelope("<Get_x0020_versionResponse xmlns=\"http://tempuri.org/\">"
                          "<Get_x0020_versionResult>1.2.3</Get_x0020_versionResult>"
                          "</Get_x0020_versionResponse>");
    server.SetReply(QStringLiteral("/admin/SysAdminWS.asmx"), reply);
    const std::optional<TSoapReply> answer =
        Run(TSysAdminWSClient::Binding::Soap, TSysAdminWSClient::NewRequest(QStringLiteral("GetVersion")));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->Outcome, TSoapReply::Kind::Error);
    // The wording is part of the check, since it separates this case from other transport errors.
    EXPECT_TRUE(answer->Error.contains(u"cut short")) << answer->Error.toStdString();

    // Dropped without a reply at all.
    reply.mode = LocalHttpServer::Reply::CloseWithoutReply;
    server.SetReply(QStringLiteral("/admin/SysAdminWS.asmx"), reply);
    // Uses the same client again, which also shows that a failed call doesn't block the next one.
    const std::optional<TSoapReply> dropped =
        Run(TSysAdminWSClient::Binding::Soap, TSysAdminWSClient::NewRequest(QStringLiteral("GetVersion")));
    ASSERT_TRUE(dropped);
    EXPECT_EQ(dropped->Outcome, TSoapReply::Kind::Error);
}

TEST_F(SysAdminWSClientTest, NoAnswerInTime)
{
    LocalHttpServer::Reply hang;
    hang.mode = LocalHttpServer::Reply::Hang;
    server.SetReply(QStringLiteral("/admin/SysAdminWS.asmx"), hang);
    // Far below the 20 seconds that Run waits, so the call is ended by the client's own timeout
    // and not by the test giving up.
    client->SetTimeout(200);
    const std::optional<TSoapReply> answer =
        Run(TSysAdminWSClient::Binding::Soap, TSysAdminWSClient::NewRequest(QStringLiteral("GetVersion")));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->Outcome, TSoapReply::Kind::Error);
    EXPECT_FALSE(answer->Error.isEmpty());
}

TEST_F(SysAdminWSClientTest, CallsThatCannotStart)
{
    struct Case
    {
        const char *name;
        TSysAdminWSClient::Binding binding;
        TSoapMessage request;
        QString url;
    };
    // Has a valid operation name and element but one field too many, so matching the name alone
    // would not be enough to refuse it.
    TSoapMessage foreign = TSysAdminWSClient::NewRequest(QStringLiteral("GetVersion"));
    TSoapField extra;
    extra.Name = QStringLiteral("Extra");
    foreign.AddField(extra);
    const QString good = server.Url(QStringLiteral("/admin/SysAdminWS.asmx"));
    // Each case breaks one condition and keeps the others valid, so a refusal can be traced to
    // that condition. QueryCompany, for instance, is a real operation with a good address, but it
    // has no GET binding.
    const Case cases[] = {
        {"not in the reduced binding", TSysAdminWSClient::Binding::HttpGet,
         TSysAdminWSClient::NewRequest(QStringLiteral("QueryCompany")), good},
        {"unknown operation", TSysAdminWSClient::Binding::Soap, TSoapMessage("X", "X"), good},
        {"fields of no operation", TSysAdminWSClient::Binding::Soap, foreign, good},
        {"no address", TSysAdminWSClient::Binding::Soap, TSysAdminWSClient::NewRequest("GetVersion"), QString()},
        {"not http", TSysAdminWSClient::Binding::Soap, TSysAdminWSClient::NewRequest("GetVersion"),
         QStringLiteral("file:///etc/passwd")},
    };
    for (const Case &c : cases) {
        // Set again in each round, because the last two cases replace the address itself.
        client->SetURL(c.url);
        // Run also checks that the answer doesn't come inside Call and that nothing stays pending,
        // so both rules are tested for every kind of refusal.
        const std::optional<TSoapReply> answer = Run(c.binding, c.request);
        ASSERT_TRUE(answer) << c.name;
        EXPECT_EQ(answer->Outcome, TSoapReply::Kind::Error) << c.name;
        EXPECT_FALSE(answer->Error.isEmpty()) << c.name;
    }
    // All of the cases must be refused before a request is sent.
    EXPECT_EQ(server.RequestCount(), 0);
}

TEST_F(SysAdminWSClientTest, NoHandlerAfterCancelOrDestruction)
{
    LocalHttpServer::Reply hang;
    // Keeps the requests unanswered, so both calls are still open when they are cancelled or the
    // client is destroyed.
    hang.mode = LocalHttpServer::Reply::Hang;
    server.SetReply(QStringLiteral("/admin/SysAdminWS.asmx"), hang);
    int calls = 0;
    const quint64 first = client->Call(TSysAdminWSClient::Binding::Soap,
                                       TSysAdminWSClient::NewRequest("GetVersion"),
                                       [&](const TSoapReply &) { ++calls; });
    client->Call(TSysAdminWSClient::Binding::Soap, TSysAdminWSClient::NewRequest("GetVersion"),
                 [&](const TSoapReply &) { ++calls; });
    // Zero is not used as the id of a started call.
    EXPECT_NE(first, 0u);
    // Waits until both requests have reached the server, so what follows acts on calls truly under
    // way and not merely queued.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return server.RequestCount() >= 2; }, 20000));
    // Also a call that fails before it starts: its deferred answer must not come.
    client->Call(TSysAdminWSClient::Binding::HttpGet, TSysAdminWSClient::NewRequest("QueryCompany"),
                 [&](const TSoapReply &) { ++calls; });
    // The refused call counts too: no event has been processed since it was made, so its answer is
    // still waiting. That gives two open requests and one deferred answer.
    EXPECT_EQ(client->Pending(), 3);
    client->Cancel(first);
    // Cancel takes the call off the list at once, without waiting for the event loop.
    EXPECT_EQ(client->Pending(), 2);
    // Destroys the client with one request open and one deferred answer queued, the two ways in
    // which a handler could still run.
    client.reset();
    // Gives any leftover event the chance to run its handler, which the count would then show.
    testsupport::Pump(100);
    EXPECT_EQ(calls, 0);
}

TEST_F(SysAdminWSClientTest, HandlerMayDestroyTheClient)
{
    server.SetReply(QStringLiteral("/admin/SysAdminWS.asmx/GetVersion"), 200,
                    "<string xmlns=\"http://tempuri.org/\">1.0</string>");
    QString version;
    client->Call(TSysAdminWSClient::Binding::HttpPost, TSysAdminWSClient::NewRequest("GetVersion"),
                 [&](const TSoapReply &r) {
                     // Read before the client goes, so the value doesn't depend on the reply
                     // outliving it.
                     version = r.Response.String("Get_x0020_versionResult");
                     client.reset();
                 });
    // The null pointer is the sign that the handler ran. Once the handler returns, the client's
    // own code must not touch its members again, since they no longer exist.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !client; }, 20000));
    EXPECT_EQ(version, u"1.0");
}

} // namespace
