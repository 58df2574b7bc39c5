#include "tolvlib/tolvSecretMask.h"

namespace {

template <class Text, class Char>
Text Mask(const Text &line, int headerFields, Char bar)
{
    Text out;
    out.reserve(line.size());
    qsizetype pos = 0;
    int index = 0;
    bool maskNext = false;
    while (pos <= line.size()) {
        qsizetype end = line.indexOf(bar, pos);
        const bool last = end < 0;
        if (last)
            end = line.size();
        const auto token = line.mid(pos, end - pos);
        const int pairIndex = index - headerFields;
        if (maskNext) {
            if (!token.isEmpty())
                out += "****";
            maskNext = false;
        } else {
            out += token;
            // Only a tag position can announce a password.
            maskNext = pairIndex >= 0 && pairIndex % 2 == 0 && token == "21";
        }
        if (last)
            break;
        out += bar;
        pos = end + 1;
        ++index;
    }
    return out;
}

} // namespace

QByteArray tolvMaskSecrets(const QByteArray &line, int headerFields)
{
    if (!line.contains("21"))
        return line;
    return Mask(line, headerFields, '|');
}

QString tolvMaskSecrets(const QString &line, int headerFields)
{
    if (!line.contains(QLatin1String("21")))
        return line;
    return Mask(line, headerFields, u'|');
}
