#pragma once
// The process-wide registries of web-service contracts: the invokable
// interfaces (namespace, encoding, SOAP actions, call style) and the
// remotable classes (the XML name and namespace of every message and holder
// class). A service's unit registers its contract once at start-up; clients
// read their names and actions from here, so the wire follows what was
// registered.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

struct TInvokableInterface
{
    QString Name;
    QString Namespace;
    QString Encoding;
    // One action per operation, in declaration order; empty for bindings
    // that carry none.
    QStringList SoapActions;
    QString DefaultSoapAction;
    bool Document = false;
    bool Literal = false;
    // "operation.parameter" -> the parameter's name on the wire.
    QHash<QString, QString> ExternalParamNames;
};

class TInvokableRegistry
{
public:
    static TInvokableRegistry &GetInstance();

    // A second registration under the same name replaces the first.
    void RegisterInterface(const TInvokableInterface &intf);
    void RegisterExternalParamName(const QString &intf, const QString &operation, const QString &param,
                                   const QString &externalName);
    const TInvokableInterface *Find(const QString &name) const;
    QStringList Names() const;
    // The wire name of a parameter (the parameter itself when not renamed).
    QString ExternalParamName(const QString &intf, const QString &operation, const QString &param) const;

private:
    QList<TInvokableInterface> m_interfaces;
};

struct TRemotableClass
{
    enum class Kind { Class, SimpleType };
    QString ClassName;
    QString Namespace;
    QString XmlName;
    Kind TypeKind = Kind::Class;
    // Instances are written as literal parameters (document/literal).
    bool LiteralParams = false;
    // property -> the element name on the wire.
    QHash<QString, QString> ExternalPropNames;
};

class TRemotableClassRegistry
{
public:
    static TRemotableClassRegistry &GetInstance();

    // A second registration of a class name replaces the first, keeping its place.
    void RegisterClass(const TRemotableClass &cls);
    void RegisterExternalPropName(const QString &className, const QString &property, const QString &externalName);
    const TRemotableClass *Find(const QString &className) const;
    // Every registered class with this XML name, in registration order
    // (several holder classes share one XML name).
    QStringList ClassesWithXmlName(const QString &xmlName) const;
    int Count() const { return int(m_classes.size()); }
    const QList<TRemotableClass> &Classes() const { return m_classes; }
    QString ExternalPropName(const QString &className, const QString &property) const;

private:
    QList<TRemotableClass> m_classes;
    QHash<QString, qsizetype> m_index;
};
