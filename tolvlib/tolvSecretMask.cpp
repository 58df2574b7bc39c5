#include "tolvlib/tolvSecretMask.h"

#include "tolvlib/LineParser.h"

namespace {

// A tag names the password when it reads as the integer 21 the way the
// session lines' reader takes ids (blanks around it ignored, so " 21" and
// "021" count too).
template <class View>
bool IsPasswordTag(View tag)
{
    bool ok = false;
    return tag.trimmed().toInt(&ok) == 21 && ok;
}

} // namespace

QByteArray tolvMaskSecrets(const QByteArray &line, int headerFields)
{
    if (!line.contains("21"))
        return line;
    // Cut exactly as the session lines are read: with double-byte characters
    // kept whole, so a trail byte that looks like "|" shifts no pair.
    LineParser tokens(line, true, "|");
    QByteArray out;
    out.reserve(line.size());
    QByteArrayView token;
    int index = 0;
    bool maskNext = false;
    while (tokens.Next(token)) {
        if (index > 0)
            out += '|';
        const int pairIndex = index - headerFields;
        if (maskNext) {
            if (!token.isEmpty())
                out += "****";
            maskNext = false;
        } else {
            out += token;
            // Only a tag position can announce a password.
            maskNext = pairIndex >= 0 && pairIndex % 2 == 0 && IsPasswordTag(token);
        }
        ++index;
    }
    return out;
}

QString tolvMaskSecrets(const QString &line, int headerFields)
{
    if (!line.contains(QLatin1String("21")))
        return line;
    // Decoded text holds each double-byte character as one character, so
    // every "|" here is a separator.
    QString out;
    out.reserve(line.size());
    int index = 0;
    bool maskNext = false;
    for (QStringView token : QStringView(line).split(u'|')) {
        if (index > 0)
            out += u'|';
        const int pairIndex = index - headerFields;
        if (maskNext) {
            if (!token.isEmpty())
                out += QLatin1String("****");
            maskNext = false;
        } else {
            out += token;
            maskNext = pairIndex >= 0 && pairIndex % 2 == 0 && IsPasswordTag(token);
        }
        ++index;
    }
    return out;
}
