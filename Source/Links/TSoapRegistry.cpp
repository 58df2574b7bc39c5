/*
 * Keeps two process-wide tables, one of interfaces and one of classes, that translate names used
 * in code into the external names registered for them. An entry has to be registered before its
 * external names, because those are stored inside the entry. Lookups that find no external name
 * give back the name they were asked for.
 */
#include "Source/Links/TSoapRegistry.h"

TInvokableRegistry &TInvokableRegistry::GetInstance()
{
    // Built on the first call, so code running during static initialisation can already register
    // here.
    static TInvokableRegistry registry;
    return registry;
}

void TInvokableRegistry::RegisterInterface(const TInvokableInterface &intf)
{
    for (TInvokableInterface &known : m_interfaces) {
        if (known.Name == intf.Name) {
            // The whole entry is replaced, so external parameter names added to the old one are
            // lost unless intf carries them.
            known = intf;
            return;
        }
    }
    m_interfaces.append(intf);
}

void TInvokableRegistry::RegisterExternalParamName(const QString &intf, const QString &operation,
                                                   const QString &param, const QString &externalName)
{
    for (TInvokableInterface &known : m_interfaces) {
        if (known.Name == intf)
            known.ExternalParamNames.insert(operation + u'.' + param, externalName);
    }
}

const TInvokableInterface *TInvokableRegistry::Find(const QString &name) const
{
    for (const TInvokableInterface &known : m_interfaces) {
        if (known.Name == name)
            return &known;
    }
    return nullptr;
}

QStringList TInvokableRegistry::Names() const
{
    QStringList names;
    for (const TInvokableInterface &known : m_interfaces)
        names << known.Name;
    return names;
}

QString TInvokableRegistry::ExternalParamName(const QString &intf, const QString &operation,
                                              const QString &param) const
{
    // Operation "Login" with parameter "user" is looked up as "Login.user", the key form used when
    // registering.
    if (const TInvokableInterface *known = Find(intf))
        return known->ExternalParamNames.value(operation + u'.' + param, param);
    return param;
}

TRemotableClassRegistry &TRemotableClassRegistry::GetInstance()
{
    static TRemotableClassRegistry registry;
    return registry;
}

void TRemotableClassRegistry::RegisterClass(const TRemotableClass &cls)
{
    const auto it = m_index.constFind(cls.ClassName);
    if (it != m_index.cend()) {
        // Overwriting in place keeps the class's position, so its index entry stays right.
        m_classes[*it] = cls;
        return;
    }
    // The size before the append is the new entry's position: with two classes held, the third
    // gets 2.
    m_index.insert(cls.ClassName, m_classes.size());
    m_classes.append(cls);
}

void TRemotableClassRegistry::RegisterExternalPropName(const QString &className, const QString &property,
                                                       const QString &externalName)
{
    const auto it = m_index.constFind(className);
    if (it != m_index.cend())
        m_classes[*it].ExternalPropNames.insert(property, externalName);
}

const TRemotableClass *TRemotableClassRegistry::Find(const QString &className) const
{
    const auto it = m_index.constFind(className);
    return it == m_index.cend() ? nullptr : &m_classes[*it];
}

QStringList TRemotableClassRegistry::ClassesWithXmlName(const QString &xmlName) const
{
    // Several classes may share an XML name; they are listed in order of first registration.
    QStringList names;
    for (const TRemotableClass &cls : m_classes) {
        if (cls.XmlName == xmlName)
            names << cls.ClassName;
    }
    return names;
}

QString TRemotableClassRegistry::ExternalPropName(const QString &className, const QString &property) const
{
    if (const TRemotableClass *cls = Find(className))
        return cls->ExternalPropNames.value(property, property);
    return property;
}
