#include "Source/Core/Records/DDSLine.h"

#include "platform/FormatSettings.h"
#include "platform/CodePage.h"
#include "platform/NumberFormat.h"
#include "platform/NumberParse.h"

ECommandText::ECommandText(const QString &what, const QString &text)
    : std::invalid_argument(what.toStdString()), m_text(text)
{
}

namespace {

// On a double-byte system the line readers take a byte above 0x80 together
// with the byte after it. A text whose bytes, read that way, leave a "|" or a
// line feed standing on its own, or end on such a lead byte (which would
// swallow the closing "|"), cannot travel as one value. Characters the code
// page lacks, or damaged ones, can do that without any "|" in the text.
bool SplitsDoubleByteLine(const QString &text)
{
    bool ascii = true;
    for (QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii || !platform::IsDBCSSystem())
        return false;
    const QByteArray bytes = platform::FromUnicode(text);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == '|' || b == '\n')
            return true;
        if (b > 0x80 && ++i == bytes.size())
            return true;
    }
    return false;
}

} // namespace

QString CommandTextFault(const QString &what, const QString &text)
{
    for (QChar c : text) {
        if (c == u'|')
            return QStringLiteral("%1 must not contain \"|\"").arg(what);
        if (c == u'\n' || c == u'\r')
            return QStringLiteral("%1 must not contain a line break").arg(what);
    }
    if (SplitsDoubleByteLine(text))
        return QStringLiteral("%1 cannot be written in the system code page as one value").arg(what);
    return QString();
}

void DDSAddInteger(QString &line, int tag, qint64 value)
{
    line += QString::number(tag);
    line += u'|';
    line += QString::number(value);
    line += u'|';
}

void DDSAddDouble(QString &line, int tag, double value)
{
    line += QString::number(tag);
    line += u'|';
    line += platform::FormatFixed(value, 9, platform::DefaultFormatSettings());
    line += u'|';
}

void DDSAddString(QString &line, int tag, const QString &text)
{
    // Only what splits a line is refused here: a carriage return read from a
    // server line is carried back unchanged.
    bool splits = false;
    for (QChar c : text)
        splits = splits || c == u'|' || c == u'\n';
    if (splits || SplitsDoubleByteLine(text))
        throw ECommandText(CommandTextFault(QStringLiteral("The value of tag %1").arg(tag), text), text);
    line += QString::number(tag);
    line += u'|';
    line += text;
    line += u'|';
}

bool DDSReadDouble(QByteArrayView text, double &value)
{
    return platform::TryParseDouble(text, value);
}

bool DDSReadPrice(QByteArrayView text, TPrice &value)
{
    double v = 0;
    if (!platform::TryParseDouble(text, v))
        return false;
    value = v;
    return true;
}

void DDSReadText(QByteArrayView text, QString &value)
{
    // Wire texts are nearly always ASCII: widened in one pass into the
    // field's own buffer, which an update of the same field reuses.
    const qsizetype n = text.size();
    if (n == 0) {
        value.clear();
        return;
    }
    const auto *in = reinterpret_cast<const unsigned char *>(text.data());
    if (value.isDetached() && value.capacity() >= n)
        value.resize(n);
    else
        value = QString(n, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(value.data());
    for (qsizetype i = 0; i < n; ++i) {
        if (in[i] >= 0x80) {
            value = platform::ToUnicode(text);
            return;
        }
        out[i] = in[i];
    }
}
