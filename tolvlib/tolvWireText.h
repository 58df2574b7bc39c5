#pragma once
// Wire text is single-byte text in the system code page; keys and symbols
// become QString only where they are compared with what consumers ask for.
#include "platform/CodePage.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

inline QString tolvWireText(QByteArrayView bytes)
{
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return platform::ToUnicode(bytes.toByteArray());
    return QString::fromLatin1(bytes);
}

inline QByteArray tolvWireBytes(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return platform::FromUnicode(text);
    return text.toLatin1();
}
