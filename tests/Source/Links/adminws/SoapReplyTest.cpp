// Reading SOAP replies: what a good reply gives, and that every damaged or
// cut reply is an error, never a half-filled success.
#include "Source/Links/SysAdminWS.h"
#include "Source/Links/TSoapMessage.h"

#include <QXmlStreamWriter>

#include <gtest/gtest.h>

namespace {

// Checks how SOAP reply bytes become a typed response, a fault or an error. Op looks up an
// operation, whose Response describes the expected element and its values, and ParseSoapReply
// reads the bytes against it. Envelope wraps a body so that most tests spell out only the part
// that matters. Later tests cover values that are absent, nil or empty, a SOAP 1.2 fault, and a
// response that is written out and read back.
const QString kSoapReplyNs = QStringLiteral("http://tempuri.org/");

// Declares the xsi prefix as well, so a body can use xsi:nil without declaring it. The inner text
// is inserted unchanged, which lets a test pass in damaged content.
QByteArray Envelope(const QByteArray &inner)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
           "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><soap:Body>" +
           inner + "</soap:Body></soap:Envelope>";
}

// The name must be one the operation table knows, since the returned reference points at the entry
// found.
const TSysAdminWSOperation &Op(const char *name)
{
    const TSysAdminWSOperation *op = FindSysAdminWSOperation(QString::fromLatin1(name));
    EXPECT_NE(op, nullptr) << name;
    return *op;
}

// Holds one value of each kind the test reads: nested XML, a string, a number with blanks around
// it and a negative number.
const QByteArray kGood = Envelope(
    "<QueryFuzzyUserInfoByPageResponse xmlns=\"http://tempuri.org/\">"
    "<QueryFuzzyUserInfoByPageResult><Rows xmlns=\"\"><R id=\"1\"/></Rows></QueryFuzzyUserInfoByPageResult>"
    "<GUID>abc</GUID><Total> 12 </Total><ErrCode>-3</ErrCode></QueryFuzzyUserInfoByPageResponse>");

TEST(SoapReply, GoodReply)
{
    const TSysAdminWSOperation &op = Op("QueryFuzzyUserInfoByPage");
    const TSoapReply reply = ParseSoapReply(kGood, op.Response, kSoapReplyNs);
    ASSERT_TRUE(reply.Ok()) << reply.Error.toStdString();
    EXPECT_EQ(reply.Response.String("GUID"), u"abc");
    // The blanks around the number are ignored, so " 12 " reads as 12.
    EXPECT_EQ(reply.Response.Int("Total"), 12);
    EXPECT_EQ(reply.Response.Int("ErrCode"), -3);
    // The nested elements come back as markup text, not as parsed values.
    EXPECT_TRUE(reply.Response.Xml("QueryFuzzyUserInfoByPageResult").contains(u"<R id=\"1\"/>"));
}

TEST(SoapReply, EveryCutIsAnError)
{
    const TSysAdminWSOperation &op = Op("QueryFuzzyUserInfoByPage");
    // Runs from no bytes at all up to all but the last one. Losing just the final ">" must still
    // be an error, although every value has been read by then.
    for (qsizetype n = 0; n < kGood.size(); ++n) {
        const TSoapReply reply = ParseSoapReply(kGood.left(n), op.Response, kSoapReplyNs);
        EXPECT_EQ(reply.Outcome, TSoapReply::Kind::Error) << "cut at " << n;
    }
}

TEST(SoapReply, DamagedReplies)
{
    struct Case
    {
        const char *name;
        QByteArray body;
        const char *errorPart;
    };
    // Each row names a part of the expected message, so a reply rejected for another reason does
    // not pass. The number 4294967296 is 2 to the power of 32 and would become 0 if cut to 32
    // bits, so it has to be refused. In the row with damage after the response, the response is
    // complete, yet the junk behind it still makes the whole reply an error.
    const Case cases[] = {
        {"empty", "", "empty"},
        {"not XML", "Service Unavailable", "malformed"},
        {"not an envelope", "<Envelope><Body/></Envelope>", "not a SOAP envelope"},
        {"no body", "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"/>", "no SOAP body"},
        {"empty body", Envelope(""), "empty SOAP body"},
        {"another operation's response",
         Envelope("<Get_x0020_versionResponse xmlns=\"http://tempuri.org/\"/>"), "unexpected element"},
        {"response in another namespace", Envelope("<QueryGroupTypesResponse xmlns=\"urn:x\"/>"),
         "unexpected element"},
        {"bad int",
         Envelope("<QueryGroupTypesResponse xmlns=\"http://tempuri.org/\"><ErrCode>1x</ErrCode>"
                  "</QueryGroupTypesResponse>"),
         "invalid int"},
        {"int out of range",
         Envelope("<QueryGroupTypesResponse xmlns=\"http://tempuri.org/\"><ErrCode>4294967296</ErrCode>"
                  "</QueryGroupTypesResponse>"),
         "invalid int"},
        {"element inside a value",
         Envelope("<QueryGroupTypesResponse xmlns=\"http://tempuri.org/\"><ErrCode><b>1</b></ErrCode>"
                  "</QueryGroupTypesResponse>"),
         "unexpected element"},
        {"damage after the response",
         Envelope("<QueryGroupTypesResponse xmlns=\"http://tempuri.org/\"/>") + "<junk/>", "malformed"},
        {"a DTD",
         "<!DOCTYPE x [<!ENTITY a \"b\">]>" + Envelope("<QueryGroupTypesResponse xmlns=\"http://tempuri.org/\"/>"),
         "DTD"},
    };
    const TSysAdminWSOperation &op = Op("QueryGroupTypes");
    for (const Case &c : cases) {
        const TSoapReply reply = ParseSoapReply(c.body, op.Response, kSoapReplyNs);
        EXPECT_EQ(reply.Outcome, TSoapReply::Kind::Error) << c.name;
        EXPECT_TRUE(reply.Error.contains(QString::fromLatin1(c.errorPart))) << c.name << ": "
                                                                            << reply.Error.toStdString();
    }
}

TEST(SoapReply, ValuesAndFlags)
{
    const TSysAdminWSOperation &op = Op("IsMultiCompanyMode");
    // The digit 1 is accepted as true for a flag.
    const TSoapReply yes = ParseSoapReply(
        Envelope("<IsMultiCompanyModeResponse xmlns=\"http://tempuri.org/\">"
                 "<IsMultiCompanyModeResult>1</IsMultiCompanyModeResult></IsMultiCompanyModeResponse>"),
        op.Response, kSoapReplyNs);
    ASSERT_TRUE(yes.Ok()) << yes.Error.toStdString();
    EXPECT_TRUE(yes.Response.Bool("IsMultiCompanyModeResult"));
    EXPECT_FALSE(yes.Response.Specified("ErrCode")) << "absent ints stay unset";
    // A word that is no XML boolean is an error; it is not quietly read as false.
    const TSoapReply bad = ParseSoapReply(
        Envelope("<IsMultiCompanyModeResponse xmlns=\"http://tempuri.org/\">"
                 "<IsMultiCompanyModeResult>yes</IsMultiCompanyModeResult></IsMultiCompanyModeResponse>"),
        op.Response, kSoapReplyNs);
    EXPECT_EQ(bad.Outcome, TSoapReply::Kind::Error);

    // A nil string is unset; an empty one is set.
    const TSysAdminWSOperation &ids = Op("QueryLoginUserCompanyID");
    // The result element is present but marked nil, which has to look the same to the caller as a
    // value that was not sent.
    const TSoapReply nil = ParseSoapReply(
        Envelope("<QueryLoginUserCompanyIDResponse xmlns=\"http://tempuri.org/\">"
                 "<QueryLoginUserCompanyIDResult xsi:nil=\"true\"/><ErrCode>0</ErrCode>"
                 "</QueryLoginUserCompanyIDResponse>"),
        ids.Response, kSoapReplyNs);
    ASSERT_TRUE(nil.Ok()) << nil.Error.toStdString();
    EXPECT_FALSE(nil.Response.Specified("QueryLoginUserCompanyIDResult"));
    // The same element without the nil mark counts as set, though it holds no text.
    const TSoapReply empty = ParseSoapReply(
        Envelope("<QueryLoginUserCompanyIDResponse xmlns=\"http://tempuri.org/\">"
                 "<QueryLoginUserCompanyIDResult/></QueryLoginUserCompanyIDResponse>"),
        ids.Response, kSoapReplyNs);
    ASSERT_TRUE(empty.Ok());
    EXPECT_TRUE(empty.Response.Specified("QueryLoginUserCompanyIDResult"));

    // String arrays.
    const TSysAdminWSOperation &items = Op("GetDDSGroupItems");
    // An empty string element keeps its place in the list, while an element of another name is
    // skipped, so four children give three entries.
    const TSoapReply list = ParseSoapReply(
        Envelope("<GetDDSGroupItemsResponse xmlns=\"http://tempuri.org/\"><GetDDSGroupItemsResult>"
                 "<string>a</string><string></string><other/><string>c</string>"
                 "</GetDDSGroupItemsResult></GetDDSGroupItemsResponse>"),
        items.Response, kSoapReplyNs);
    ASSERT_TRUE(list.Ok()) << list.Error.toStdString();
    EXPECT_EQ(list.Response.Strings("GetDDSGroupItemsResult"), QStringList({"a", "", "c"}));
}

TEST(SoapReply, Soap12Fault)
{
    // Written out in full because Envelope produces the older envelope namespace. This version
    // also nests the code in a Value element and the text in a Text element.
    const QByteArray body =
        "<e:Envelope xmlns:e=\"http://www.w3.org/2003/05/soap-envelope\"><e:Body><e:Fault>"
        "<e:Code><e:Value>e:Sender</e:Value></e:Code><e:Reason><e:Text xml:lang=\"en\">bad</e:Text></e:Reason>"
        "</e:Fault></e:Body></e:Envelope>";
    const TSoapReply reply = ParseSoapReply(body, Op("GetVersion").Response, kSoapReplyNs);
    // A well-formed fault is an outcome of its own, distinct from a reply that cannot be read.
    ASSERT_EQ(reply.Outcome, TSoapReply::Kind::Fault) << reply.Error.toStdString();
    // The code keeps its prefix exactly as it was sent.
    EXPECT_EQ(reply.Fault.Code, u"e:Sender");
    EXPECT_EQ(reply.Fault.Text, u"bad");
}

TEST(SoapReply, WrittenResponsesReadBack)
{
    // A response written by the same rules reads back as it was.
    const TSysAdminWSOperation &op = Op("LoginSSM");
    // Works on a copy, so the operation's own description stays empty for the parse further down.
    TSoapMessage response = op.Response;
    TLoginResult login;
    login.ClientType = 1;
    login.Success = true;
    // The angle brackets and the ampersand have to be escaped when written and restored when read.
    login.ErrorMessage = QStringLiteral("<none> & more");
    login.ErrorMessage_Specified = true;
    login.Entitlements = {QStringLiteral("X"), QStringLiteral("Y")};
    login.Entitlements_Specified = true;
    ASSERT_TRUE(response.SetLogin(op.ResultName, login));
    QByteArray out;
    QXmlStreamWriter writer(&out);
    writer.writeStartDocument();
    // Called before the first element, so the prefix is declared on the Envelope element that
    // follows.
    writer.writeNamespace(QString::fromLatin1(kSoapEnvelopeNs), QStringLiteral("soap"));
    writer.writeStartElement(QString::fromLatin1(kSoapEnvelopeNs), QStringLiteral("Envelope"));
    writer.writeStartElement(QString::fromLatin1(kSoapEnvelopeNs), QStringLiteral("Body"));
    ASSERT_TRUE(WriteSoapElement(writer, response, kSoapReplyNs, nullptr));
    // Also closes the Body and Envelope elements that are still open.
    writer.writeEndDocument();
    const TSoapReply reply = ParseSoapReply(out, op.Response, kSoapReplyNs);
    ASSERT_TRUE(reply.Ok()) << reply.Error.toStdString() << out.toStdString();
    // Compares the whole login result, so a field lost on either the writing or the reading side
    // shows up here.
    EXPECT_EQ(reply.Response.Login(op.ResultName), login);
}

} // namespace
