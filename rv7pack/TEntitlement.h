#pragma once
// A named set of entitlement keys, against which the market tables test
// each order feature. Keys compare without regard to case.
#include <QSet>
#include <QString>
#include <QStringList>

namespace rv7pack {

class TEntitlement
{
public:
    explicit TEntitlement(const QString &name) : m_name(name) {}

    const QString &Name() const { return m_name; }
    // Adding a key again keeps one.
    void AddEntitle(const QString &key);
    // Every line of the list.
    void AddEntitle(const QStringList &keys);
    bool isEntitledCheck(const QString &key) const;
    int Count() const { return int(m_keys.size()); }

private:
    QString m_name;
    QSet<QString> m_keys; // case-folded
};

} // namespace rv7pack
