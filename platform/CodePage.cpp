/*
 * Converts text between bytes and Unicode and tests for double-byte lead bytes. One process-wide
 * atomic page number applies unless the caller names a page. Both conversions first copy pure
 * ASCII, then resolve a negative page to that setting, then use Qt's UTF-8 routines or a converter
 * looked up by name.
 */
#include "platform/CodePage.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <atomic>

namespace platform {

namespace {
std::atomic<int> g_codePage{CP_SINGLEBYTE};

const char *EncodingName(int codePage)
{
    switch (codePage) {
    case 950: return "Big5";
    case 936: return "GBK";
    case 54936: return "GB18030";
    case 65001: return "UTF-8";
    case 28591: return "ISO-8859-1";
    default: return "windows-1252";
    }
}

// Only a negative page means the setting: 0 stays 0 and converts as windows-1252 even while the
// setting is 950.
int Resolve(int codePage) { return codePage < 0 ? g_codePage.load() : codePage; }

// Every code page we convert keeps ASCII as it is, and most feed values
// (prices, sizes, codes) are pure ASCII: they skip the converter, whose
// set-up by name costs far more than the text itself.
bool IsAscii(QByteArrayView bytes)
{
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

bool IsAscii(QStringView text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}
} // namespace

int SystemCodePage() { return g_codePage.load(); }
void SetSystemCodePage(int codePage) { g_codePage.store(codePage); }

bool IsDBCSCodePage(int codePage)
{
    return codePage == 950 || codePage == 936 || codePage == 54936;
}

bool IsDBCSSystem() { return IsDBCSCodePage(SystemCodePage()); }

bool IsDBCSLeadByteEx(int codePage, unsigned char byte)
{
    // Judges the byte alone: a trail byte can lie in this range too, so text must be scanned from
    // its start.
    return IsDBCSCodePage(codePage) && byte >= 0x81 && byte <= 0xFE;
}

bool IsDBCSLeadByte(unsigned char byte) { return IsDBCSLeadByteEx(SystemCodePage(), byte); }

QString ToUnicode(QByteArrayView bytes, int codePage)
{
    if (IsAscii(bytes))
        return QString::fromLatin1(bytes);
    const int cp = Resolve(codePage);
    if (cp == 65001)
        return QString::fromUtf8(bytes);
    QStringDecoder dec(EncodingName(cp));
    // Qt may lack a converter for the name; Latin-1 then still gives one character per byte.
    if (!dec.isValid())
        return QString::fromLatin1(bytes);
    return dec.decode(bytes);
}

QByteArray FromUnicode(QStringView text, int codePage)
{
    if (IsAscii(text))
        return text.toLatin1();
    const int cp = Resolve(codePage);
    if (cp == 65001)
        return text.toUtf8();
    QStringEncoder enc(EncodingName(cp));
    if (!enc.isValid())
        return text.toLatin1();
    return enc.encode(text);
}

} // namespace platform
