#pragma once
// The administration web service's client contract: the operations of the
// SOAP binding "SysAdminWSSoap" and of the two reduced bindings
// "SysAdminWSHttpGet" and "SysAdminWSHttpPost", all generated from one table,
// and their registration with the invokable and remotable registries (done
// once when the library loads). No endpoint is configured: a caller that
// wants to talk to the service gives TSysAdminWSClient its address.
#include "Source/Links/TSoapMessage.h"

#include <QList>
#include <QString>

// A placeholder the contract is registered under; the server must use the
// same one.
inline constexpr const char *kSysAdminWSNamespace = "http://tempuri.org/";
inline constexpr const char *kSysAdminWSEncoding = "utf-8";
inline constexpr const char *kSysAdminWSSoap = "SysAdminWSSoap";
inline constexpr const char *kSysAdminWSHttpGet = "SysAdminWSHttpGet";
inline constexpr const char *kSysAdminWSHttpPost = "SysAdminWSHttpPost";

struct TSysAdminWSOperation
{
    QString Name;    // the operation ("QueryCompany")
    QString Element; // its request element ("Query_x0020_Company")
    // The namespace followed by the element with every "_x0020_" read as a blank.
    QString SoapAction;
    // Also declared by the reduced HTTP GET and POST bindings.
    bool HttpBindings = false;
    TSoapMessage Request;  // every field unset
    TSoapMessage Response; // the result field first ("<element>Result")
    TSoapType ResultType = TSoapType::Int;
    QString ResultName;
    // What a reduced binding answers: the result as the document's root
    // ("int", "boolean", "string" or "TLoginResult").
    TSoapMessage PlainResponse;
};

// Every operation of the SOAP binding, in declaration order.
const QList<TSysAdminWSOperation> &SysAdminWSOperations();
// By operation name or by request element; nil when unknown.
const TSysAdminWSOperation *FindSysAdminWSOperation(const QString &name);

// Registers the three interfaces and every message class; a second call
// does nothing.
void RegisterSysAdminWS();
