/*
 * Describes the operations of a SOAP service in one table and registers that contract with the
 * SOAP registries. Build expands the table's rows into operation records with request, response
 * and plain-response messages, and the list is built once, on first use. Look-ups by name and the
 * registration both read that one list. Registration runs while the library loads and adds the
 * interfaces first, then the message, holder and result classes, the renamed members and the
 * simple types.
 */
#include "Source/Links/SysAdminWS.h"

#include "Source/Links/TSoapRegistry.h"

#include <QHash>
#include <mutex>

namespace {

using R = TSoapType;

// One row per operation of the SOAP binding, in declaration order. Fields
// are listed by their XML names, blank-separated: "(L)" stands for LoginID,
// SessionID, CompanyID and "(l)" for loginID, sessionID, companyID; a field
// is a string unless marked ":int", ":boolean", ":table" (a "table" holder)
// or ":members" (a "MemberTable" holder).
struct Row
{
    const char *name;
    // XML name of the request, where _x0020_ is the escape for a blank. Build also derives the
    // response names from it: Query_x0020_Company gives Query_x0020_CompanyResponse, whose first
    // field is Query_x0020_CompanyResult.
    const char *element;
    // Request fields in the order they are added to the message; an empty string makes a request
    // without fields, as for GetVersion.
    const char *request;
    // Type of the first response field; it also picks the class name of that field and the element
    // of the plain response.
    TSoapType result;
    const char *response; // fields after the result
    bool http;            // also in the reduced HTTP bindings
};

// Row order matters beyond the listing: holder classes are numbered in the order their fields are
// met here. CreateCompany's holder is table, UpdateCompany's table2, CreateUser's table3. A row
// with a :table field inserted above these, or a change of their order, renames the holder classes
// of the rows that follow.
constexpr Row kRows[] = {
    {"WriteAdminLog", "WriteAdminLog", "(l) actionID detail", R::Int, "", true},
    {"QueryBrokerMarketDataEntitlement", "Query_x0020_Broker_x0020_MarketData_x0020_Entitlement", "brokerID", R::DataSet, "ErrCode:int", false},
    {"QueryMarketDataBrokerID", "Query_x0020_Market_x0020_Data_x0020_Broker_x0020_ID", "(l)", R::String, "errCode:int", false},
    {"QueryAttributeList", "Query_x0020_AttributeList", "TargetType StartID EndID", R::DataSet, "ErrCode:int", false},
    {"SetGroupAttribute", "SetGroupAttribute", "loginID companyID attributeID attributeType attributeValue groupType groupID", R::Int, "", true},
    {"UnsetGroupAttribute", "UnsetGroupAttribute", "loginID companyID attributeID attributeType groupType groupID", R::Int, "", true},
    {"UpdateActionData", "Update_x0020_Action_x0020_Data", "CompID ActionID ActionName ActionSeq maker checker ActionData status:int flag:int", R::Boolean, "", true},
    {"GetVersion", "Get_x0020_version", "", R::String, "", true},
    {"QueryByPage", "QueryByPage", "GUID Begin:int End:int", R::DataSet, "Total:int ErrCode:int", false},
    {"ReleaseQuery", "ReleaseQuery", "(L) GUID", R::Int, "", true},
    {"AutoGenPwd", "Auto_x0020_generate_x0020_password_x0020_or_x0020_encription_x0020_manu_x0020_password", "(L)", R::Int, "PlainText CyperText", false},
    {"EncryptPwd", "Encript_x0020_manu_x0020_password", "(L) PlainText", R::Int, "CyperText", false},
    {"QueryGroupTypes", "QueryGroupTypes", "(L)", R::DataSet, "ErrCode:int", false},
    {"QueryMemberCategoris", "QueryMemberCategoris", "(L) MemberType", R::DataSet, "ErrCode:int", false},
    {"QueryGroupCategoris", "QueryGroupCategoris", "(L) MemberType", R::DataSet, "ErrCode:int", false},
    {"QueryActionIDs", "Query_x0020_Action_x0020_IDs", "(L)", R::DataSet, "ErrCode:int", false},
    {"QueryRiskAttrCollection", "QueryRiskAttrCollection", "(L)", R::DataSet, "ErrCode:int", false},
    {"IsMultiCompanyMode", "IsMultiCompanyMode", "(L)", R::Boolean, "ErrCode:int", false},
    {"LoginSSM", "Login_x0020_by_x0020_SSM", "userID password", R::LoginResult, "", true},
    {"LogoutSSM", "Logout_x0020_by_x0020_SSM", "LoginID SessionID", R::Boolean, "", true},
    {"QueryLoginUserCompanyID", "QueryLoginUserCompanyID", "LoginID SessionID", R::String, "ErrCode:int", false},
    {"QuerySupervisorCompanyID", "QuerySupervisorCompanyID", "LoginID SessionID", R::String, "ErrCode:int", false},
    {"SendEmail", "Send_x0020_User_x0020_Email", "(L) Password MailTo IsUser:boolean", R::Int, "", true},
    {"SendClientEmail", "SendClientEmail", "toEmail subject accountID content templateID", R::Int, "", true},
    {"CustomQuery", "Customer_x0020_Query", "(L) QuerySql", R::DataSet, "ErrCode:int", false},
    {"GetDDSImageInfo", "GetDDSImageInfo_x0020_", "(L) DDSID Symbol", R::String, "ErrCode:int", false},
    {"GetDDSGroupItems", "GetDDSGroupItems", "(L) DDSID ListID", R::StringArray, "ErrCode:int", false},
    {"GetDDSListInfo", "GetDDSListInfo", "(L) DDSID ListID", R::StringArray, "ErrCode:int", false},
    {"UpdateMessage", "UpdateMessage", "(L) TargetServer Message", R::Int, "", true},
    {"CreateCompany", "Create_x0020_Company", "(l) table:table", R::Int, "", false},
    {"UpdateCompany", "Update_x0020_Company", "(l) table:table", R::Int, "", false},
    {"QueryCompany", "Query_x0020_Company", "(L) TargetCompanyID", R::DataSet, "ErrorCode:int", false},
    {"CreateUser", "CreateUser", "(l) table:table", R::Int, "", false},
    {"UpdateUser", "UpdateUser", "(l) table:table", R::Int, "", false},
    {"QueryExactUserInfo", "QueryExactUserInfo", "(L) UserID", R::DataSet, "ErrCode:int", false},
    {"QueryFuzzyUserInfoByPage", "QueryFuzzyUserInfoByPage", "(L) UserID UserName UserCompanyID SortColumn IsAscending:boolean RecordCount:int", R::DataSet, "GUID Total:int ErrCode:int", false},
    {"AddUserMembers", "AddUserMembers", "(L) UserID MemberTable:members", R::Int, "", false},
    {"RemoveUserMembers", "RemoveUserMembers", "(L) UserID MemberTable:members", R::Int, "", false},
    {"QueryUserMember", "QueryUserMember", "(L) UserID", R::DataSet, "ErrCode:int", false},
    {"QueryUserInfoExcludeSelfNMemberByPage", "QueryUserInfoExcludeSelfNMemberByPage", "(L) ExUserID UserID UserName UserCompanyCode SortColumn IsAscending:boolean RecordCount:int", R::DataSet, "GUID Total:int ErrorCode:int", false},
    {"AddUsersMember", "AddUsersMember", "(L) UserID MemberTable:members", R::Int, "", false},
    {"RemoveUsersMember", "RemoveUsersMember", "(L) UserID MemberTable:members", R::Int, "", false},
    {"QueryUsersByMember", "QueryUsersByMember", "(L) MemberID", R::DataSet, "ErrCode:int", false},
    {"QueryUserInfoExcludeSelfNRunnerByPage", "QueryUserInfoExcludeSelfNRunnerByPage", "(L) ExUserID UserID UserName UserCompanyCode SortColumn IsAscending:boolean RecordCount:int", R::DataSet, "GUID Total:int ErrCode:int", false},
    {"CreateAccount", "CreateAccount", "(l) table:table", R::Int, "", false},
    {"CreateDeviceAccount", "CreateDeviceAccount", "(l) table:table", R::Int, "", false},
    {"UpdateAccount", "UpdateAccount", "(l) table:table", R::Int, "", false},
    {"QueryExactAcctInfo", "QueryExactAcctInfo", "(L) AcctID", R::DataSet, "ErrCode:int", false},
    {"QueryFuzzyAcctInfoByPage", "QueryFuzzyAcctInfoByPage", "(L) AcctID AcctName AcctGroupName AccountCompany SortColumn IsAscending:boolean RecordCount:int", R::DataSet, "GUID Total:int ErrCode:int", false},
    {"QueryFuzzyDeviceAccountByPage", "QueryFuzzyDeviceAccountByPage", "(L) UserType DeviceAcctount DeviceName AccountCompanyID AcctName RecordCount:int", R::DataSet, "GUID Total:int ErrCode:int", false},
    {"CreateAccountMarginRatio", "CreateAccountMarginRatio", "(l) table:table", R::Int, "", false},
    {"UpdateAccountMarginRatio", "UpdateAccountMarginRatio", "(l) table:table", R::Int, "", false},
    {"RemoveAccountMarginRatio", "RemoveAccountMarginRatio", "(l) table:table", R::Int, "", false},
    {"QueryAccountMarginRatio", "QueryAccountMarginRatio", "(l) Account Exchange Underlyer", R::DataSet, "ErrCode:int", false},
    {"QueryAttrMemberListByMemberType", "QueryAttrMemberListByMemberType", "(L) MemberType", R::DataSet, "ErrCode:int", false},
    {"CreateGroup", "CreateGroup", "(l) table:table", R::Int, "", false},
    {"UpdateGroup", "UpdateGroup", "(l) table:table", R::Int, "", false},
    {"RemoveGroup", "RemoveGroup", "(l) table:table", R::Int, "", false},
    {"QueryExactGroupInfo", "QueryExactGroupInfo", "(L) GroupType GroupID", R::DataSet, "ErrCode:int", false},
    {"QueryGroupInfoByGroupType", "QueryGroupInfoByGroupType", "(L) GroupCompanyID GroupType GroupID GroupName", R::DataSet, "ErrCode:int", false},
    {"QueryGroupInfoByMember", "QueryGroupInfoByMember", "(L) MemberID MemberType", R::DataSet, "ErrCode:int", false},
    {"QueryGroupInfoByMemberTypeExcludeSelf", "QueryGroupInfoByMemberTypeExcludeSelf", "(L) MemberType MemberID", R::DataSet, "ErrCode:int", false},
    {"AddMemberToGroups", "AddMemberToGroups", "(l) table:table", R::Int, "", false},
    {"RemoveMemberFromGroups", "RemoveMemberFromGroups", "(l) table:table", R::Int, "", false},
    {"AddMembersToGroup", "AddMembersToGroup", "(l) table:table", R::Int, "", false},
    {"RemoveMembersFromGroup", "RemoveMembersFromGroup", "(l) table:table", R::Int, "", false},
    {"QueryGroupMember", "QueryGroupMember", "(L) GroupType GroupID", R::DataSet, "ErrCode:int", false},
    {"QueryGroupMemberByGroupTypeExcludeSelfByPage", "QueryGroupMemberByGroupTypeExcludeSelfByPage", "(L) GroupType GroupID RecordCount:int", R::DataSet, "GUID Total:int ErrCode:int", false},
    {"CreateGroupAttributes", "CreateGroupAttributes", "(l) table:table", R::Int, "", false},
    {"UpdateGroupAttributes", "UpdateGroupAttributes", "(l) table:table", R::Int, "", false},
    {"RemoveGroupAttributes", "RemoveGroupAttributes", "(l) table:table", R::Int, "", false},
    {"QueryGroupAttributesInfo", "QueryGroupAttributesInfo", "(L) GroupType GroupID CategoryID", R::DataSet, "ErrCode:int", false},
    {"QueryGroupAttributesInfoByMember", "QueryGroupAttributesInfoByMember", "(L) MemberID MemberType", R::DataSet, "ErrCode:int", false},
    {"QueryGroupAttributesInfoExcludeSelfByMember", "QueryGroupAttributesInfoExcludeSelfByMember", "(L) MemberID MemberType", R::DataSet, "ErrCode:int", false},
    {"QueryAttributeCategoriesInfo", "QueryAttributeCategoriesInfo", "(L) CategoryID CategoryName", R::DataSet, "ErrCode:int", false},
    {"QueryAttributeInfo", "QueryAttributeInfo", "(L) CategoryID AttributeType AttributeID", R::DataSet, "ErrCode:int", false},
    {"QueryAttributeInfoWithoutGroupID", "QueryAttributeInfoWithoutGroupID", "(L) CategoryID GroupType GroupID", R::DataSet, "ErrCode:int", false},
    {"UpdateGroupAttributesByValue", "UpdateGroupAttributesByValue", "(l) table:table", R::Int, "", false},
    {"QueryGroupAttributesInfoByValue", "QueryGroupAttributesInfoByValue", "(L) AttributeType AttributeID AttributeValue MemberType", R::DataSet, "ErrCode:int", false},
    {"QueryEditableAttributeInfo", "QueryEditableAttributeInfo", "(L) AttributeType", R::DataSet, "ErrCode:int", false},
    {"QueryUserAdminLog", "Query_x0020_User_x0020_Admin_x0020_Log", "(L) UserID StartDate EndDate ActionIDs", R::DataSet, "ErrCode:int", false},
    {"QueryRiskMan", "Query_x0020_RiskMan", "(l) targetType startID endID", R::DataSet, "errCode:int", false},
    {"QueryLoginInfo", "Query_x0020_Login_x0020_Authentication_x0020_info", "(l) beginDate endDate beginTime endTime acctID loginResult", R::DataSet, "errCode:int", false},
    {"CreateGlobalAccountMap", "CreateGlobalAccountMap", "(l) table:table", R::Int, "", false},
    {"UpdateGlobalAccountMap", "UpdateGlobalAccountMap", "(l) table:table", R::Int, "", false},
    {"RemoveGlobalAccountMap", "RemoveGlobalAccountMap", "(l) table:table", R::Int, "", false},
    {"QueryGlobalAccountMap", "QueryGlobalAccountMap", "(l) Account", R::DataSet, "ErrCode:int", false},
};

QString Ns() { return QString::fromLatin1(kSysAdminWSNamespace); }

// Turns one blank-separated field list into typed fields, keeping their order. The two counters
// belong to the caller and run on from call to call, which keeps the numbers of holder classes
// unique over the whole table and not just within one row.
QList<TSoapField> ParseFields(const char *spec, int *tables, int *memberTables)
{
    QList<TSoapField> fields;
    // Skipping empty parts makes an empty list yield no field at all, where a plain split would
    // yield one field without a name.
    const QStringList words = QString::fromLatin1(spec).split(u' ', Qt::SkipEmptyParts);
    for (const QString &word : words) {
        if (word == u"(L)" || word == u"(l)") {
            const bool upper = word == u"(L)";
            // One marker word becomes three fields, in this order, ahead of whatever the row lists
            // next.
            for (const char *n : {"LoginID", "SessionID", "CompanyID"}) {
                TSoapField f;
                f.Name = QString::fromLatin1(n);
                // Only the first letter differs between the two spellings: LoginID becomes
                // loginID, and the capital ID at the end stays.
                if (!upper)
                    f.Name[0] = f.Name[0].toLower();
                fields << f;
            }
            continue;
        }
        TSoapField f;
        // For "status:int" the colon is at 6, so the name is "status" and the kind "int". Without
        // a colon the index is -1, and left(-1) returns the whole word, so "GUID" stays complete
        // and its kind is empty.
        const qsizetype colon = word.indexOf(u':');
        f.Name = word.left(colon);
        const QString kind = colon < 0 ? QString() : word.mid(colon + 1);
        // A field with no kind, or with a kind not listed here, keeps the type TSoapField starts
        // with, so a misspelt marker raises no error.
        if (kind == u"int")
            f.Type = TSoapType::Int;
        else if (kind == u"boolean")
            f.Type = TSoapType::Boolean;
        else if (kind == u"table") {
            f.Type = TSoapType::Holder;
            // The first holder has no number and the second is table2; there is no table1. The
            // field name stays "table" in each case, as only the class has to differ.
            const int n = ++*tables;
            f.ClassName = n == 1 ? QStringLiteral("table") : QStringLiteral("table%1").arg(n);
        } else if (kind == u"members") {
            f.Type = TSoapType::Holder;
            // Counted apart from the table holders: AddUserMembers gets MemberTable,
            // RemoveUserMembers MemberTable2, AddUsersMember MemberTable3 and RemoveUsersMember
            // MemberTable4.
            const int n = ++*memberTables;
            f.ClassName = n == 1 ? QStringLiteral("MemberTable") : QStringLiteral("MemberTable%1").arg(n);
        }
        fields << f;
    }
    return fields;
}

// Element name of a result sent without the SOAP response around it. Data sets and string arrays
// fall to the default with plain strings, so a new result type also becomes "string" unless it
// gets a case here.
QString PlainElement(TSoapType type)
{
    switch (type) {
    case TSoapType::Int:
        return QStringLiteral("int");
    case TSoapType::Boolean:
        return QStringLiteral("boolean");
    case TSoapType::LoginResult:
        return QStringLiteral("TLoginResult");
    default:
        return QStringLiteral("string");
    }
}

// Makes one operation per row, in row order. The holder counters start at zero here and live for
// the whole pass, so a second pass would give the same class names again.
QList<TSysAdminWSOperation> Build()
{
    QList<TSysAdminWSOperation> ops;
    // The response lists share the throwaway counter none, which keeps the holder numbers a matter
    // of the request fields alone.
    int tables = 0, memberTables = 0, none = 0;
    for (const Row &row : kRows) {
        TSysAdminWSOperation op;
        op.Name = QString::fromLatin1(row.name);
        op.Element = QString::fromLatin1(row.element);
        // The action is the namespace followed directly by the text made from the element, with
        // nothing put between them, so the namespace has to bring its own separator.
        op.SoapAction = Ns() + SoapTextFromName(op.Element);
        op.HttpBindings = row.http;
        // Class name and element are the same here; the request class is later registered, and its
        // members renamed, under this name.
        op.Request = TSoapMessage(op.Element, op.Element);
        for (const TSoapField &f : ParseFields(row.request, &tables, &memberTables))
            op.Request.AddField(f);

        const QString response = op.Element + QStringLiteral("Response");
        op.Response = TSoapMessage(response, response);
        TSoapField result;
        // The result field is named after the element and not after the operation name: LoginSSM
        // answers in Login_x0020_by_x0020_SSMResult.
        result.Name = op.Element + QStringLiteral("Result");
        result.Type = row.result;
        // A data set result gets a class of its own, named like the field, so two operations
        // returning data sets do not share one. Login results and string arrays use a shared
        // class; the simple types leave the class name unset.
        if (row.result == TSoapType::DataSet)
            result.ClassName = result.Name;
        else if (row.result == TSoapType::LoginResult)
            result.ClassName = QStringLiteral("TLoginResult");
        else if (row.result == TSoapType::StringArray)
            result.ClassName = QStringLiteral("ArrayOfString");
        // The result goes in before the row's other response fields: registration takes the front
        // field of the response as the result.
        op.Response.AddField(result);
        for (const TSoapField &f : ParseFields(row.response, &none, &none))
            op.Response.AddField(f);
        op.ResultType = row.result;
        op.ResultName = result.Name;

        // The login result takes the class name TLoginResult2 with the element TLoginResult, which
        // keeps it apart from the class TLoginResult that the normal response uses. For the other
        // types class and element are equal: an Int result gives "int" twice, a DataSet result
        // "string" twice.
        op.PlainResponse = TSoapMessage(row.result == TSoapType::LoginResult ? QStringLiteral("TLoginResult2")
                                                                             : PlainElement(row.result),
                                        PlainElement(row.result));
        // Holds the result field alone: further response fields such as ErrCode or Total are left
        // out of the plain form.
        op.PlainResponse.AddField(result);
        ops << op;
    }
    return ops;
}

// Adds one class in the service's namespace. literal is true for the request and response
// messages, whose fields are the operation's parameters, and false for the holder and result types
// used inside them. The type kind keeps its default, which is why the simple types do not come
// through here.
void RegisterClass(const QString &className, const QString &xmlName, bool literal)
{
    TRemotableClass cls;
    cls.ClassName = className;
    cls.Namespace = Ns();
    cls.XmlName = xmlName;
    cls.LiteralParams = literal;
    TRemotableClassRegistry::GetInstance().RegisterClass(cls);
}

// The unit's start-up registration: the contract exists as soon as the
// library is loaded.
[[maybe_unused]] const bool kRegisteredAtLoad = (RegisterSysAdminWS(), true);

} // namespace

// Built on the first call, not as a namespace-scope object, so it is ready even when another
// unit's start-up code asks first. The list is const and lives until the program ends, so
// references and pointers into it stay valid.
const QList<TSysAdminWSOperation> &SysAdminWSOperations()
{
    static const QList<TSysAdminWSOperation> ops = Build();
    return ops;
}

// Finds an operation by its program name or its XML element name, case-sensitively; "QueryCompany"
// and "Query_x0020_Company" give the same entry. The answer is nullptr for an unknown name and
// otherwise points into the shared list, so the caller must not delete it.
const TSysAdminWSOperation *FindSysAdminWSOperation(const QString &name)
{
    static const QHash<QString, qsizetype> index = [] {
        QHash<QString, qsizetype> h;
        const QList<TSysAdminWSOperation> &ops = SysAdminWSOperations();
        for (qsizetype i = 0; i < ops.size(); ++i) {
            // Where both names are equal, as for CreateUser, the second insert only stores the
            // same index again. Across rows each name has to stay unique, or the later row would
            // take over the key.
            h.insert(ops[i].Name, i);
            h.insert(ops[i].Element, i);
        }
        return h;
    }();
    const auto it = index.constFind(name);
    return it == index.cend() ? nullptr : &SysAdminWSOperations()[*it];
}

// Registers the whole contract once per process. The start-up constant above makes the first call,
// so a later explicit call returns without registering again; a call from another thread during
// the first one waits until it is complete.
void RegisterSysAdminWS()
{
    static std::once_flag once;
    std::call_once(once, [] {
        const QList<TSysAdminWSOperation> &ops = SysAdminWSOperations();
        TInvokableRegistry &invokables = TInvokableRegistry::GetInstance();

        // The SOAP interface lists the actions of all operations, in row order, and is the one
        // marked document and literal.
        TInvokableInterface soap;
        soap.Name = QString::fromLatin1(kSysAdminWSSoap);
        soap.Namespace = Ns();
        soap.Encoding = QString::fromLatin1(kSysAdminWSEncoding);
        for (const TSysAdminWSOperation &op : ops)
            soap.SoapActions << op.SoapAction;
        soap.Document = true;
        soap.Literal = true;
        invokables.RegisterInterface(soap);

        // Both HTTP interfaces share the namespace and encoding of the SOAP one but get no actions
        // and no document or literal mark. Each also pairs the parameter name Message_ with
        // Message, the field name in UpdateMessage's row.
        for (const char *name : {kSysAdminWSHttpGet, kSysAdminWSHttpPost}) {
            TInvokableInterface http;
            http.Name = QString::fromLatin1(name);
            http.Namespace = Ns();
            http.Encoding = QString::fromLatin1(kSysAdminWSEncoding);
            invokables.RegisterInterface(http);
            invokables.RegisterExternalParamName(http.Name, QStringLiteral("UpdateMessage"),
                                                 QStringLiteral("Message_"), QStringLiteral("Message"));
        }

        // These classes belong to no single row, so they are registered once here. The loop below
        // therefore handles data set results only and passes over string arrays and login results.
        RegisterClass(QStringLiteral("ArrayOfString"), QStringLiteral("ArrayOfString"), false);
        RegisterClass(QStringLiteral("TBasicResult"), QStringLiteral("TBasicResult"), false);
        RegisterClass(QStringLiteral("TLoginResult"), QStringLiteral("TLoginResult"), false);
        // A second class under the XML name TLoginResult, for the plain response of LoginSSM.
        RegisterClass(QStringLiteral("TLoginResult2"), QStringLiteral("TLoginResult"), false);
        for (const TSysAdminWSOperation &op : ops) {
            RegisterClass(op.Request.ClassName(), op.Request.Element(), true);
            for (const TSoapField &f : op.Request.Fields()) {
                // The numbered class keeps the unnumbered XML name: UpdateCompany registers table2
                // with the XML name table, so the element on the wire does not show the number.
                if (f.Type == TSoapType::Holder)
                    RegisterClass(f.ClassName, f.Name, false);
            }
            RegisterClass(op.Response.ClassName(), op.Response.Element(), true);
            const TSoapField &result = op.Response.Fields().front();
            // Data set classes are named after their operation's element, so each is met once in
            // this loop.
            if (result.Type == TSoapType::DataSet)
                RegisterClass(result.ClassName, result.Name, false);
        }
        TRemotableClassRegistry &classes = TRemotableClassRegistry::GetInstance();
        // The first argument is the class name of a request registered in the loop, which for
        // QueryByPage and UpdateMessage equals the operation name. Begin_, End_ and Message_ are
        // paired with the field names their rows list, so renaming a field there needs the same
        // change here.
        classes.RegisterExternalPropName(QStringLiteral("QueryByPage"), QStringLiteral("Begin_"),
                                         QStringLiteral("Begin"));
        classes.RegisterExternalPropName(QStringLiteral("QueryByPage"), QStringLiteral("End_"), QStringLiteral("End"));
        classes.RegisterExternalPropName(QStringLiteral("UpdateMessage"), QStringLiteral("Message_"),
                                         QStringLiteral("Message"));
        // The same three names PlainElement gives for results other than a login. With
        // TLoginResult2 above, this registers the class of each operation's plain response. The
        // records are filled in by hand because they need the simple type kind.
        for (const char *simple : {"int", "boolean", "string"}) {
            TRemotableClass cls;
            cls.ClassName = QString::fromLatin1(simple);
            cls.Namespace = Ns();
            cls.XmlName = cls.ClassName;
            cls.TypeKind = TRemotableClass::Kind::SimpleType;
            classes.RegisterClass(cls);
        }
    });
}
