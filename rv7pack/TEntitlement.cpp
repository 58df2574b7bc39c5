/*
 * Folds case both when storing and when looking up, so a key added as "FOK" is found as "fok".
 */
#include "rv7pack/TEntitlement.h"

namespace rv7pack {

void TEntitlement::AddEntitle(const QString &key)
{
    m_keys.insert(key.toCaseFolded());
}

void TEntitlement::AddEntitle(const QStringList &keys)
{
    for (const QString &key : keys)
        AddEntitle(key);
}

bool TEntitlement::isEntitledCheck(const QString &key) const
{
    return m_keys.contains(key.toCaseFolded());
}

} // namespace rv7pack
