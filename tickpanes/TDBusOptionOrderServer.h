#pragma once
// The outside order program as a service on the session D-Bus: the
// identifier is its bus name; "selectOrder" is called on its root object
// with the symbol, the value and the quantity, and waits for the reply.
#include "tickpanes/TOptionOrderServer.h"

class TDBusOptionOrderServer : public TOptionOrderServer
{
public:
    // nullptr when the name is no bus name, there is no session bus, or no
    // program holds the name.
    static std::unique_ptr<TOptionOrderServer> Connect(const QString &serviceName);
    bool selectOrder(const QString &symbol, double &value, int &quantity) override;

    // Where the method is called.
    static QString ObjectPath() { return QStringLiteral("/"); }

private:
    explicit TDBusOptionOrderServer(const QString &serviceName) : m_service(serviceName) {}
    QString m_service;
};
