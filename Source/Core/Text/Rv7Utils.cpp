/*
 * Converts text, captions and fonts to and from the forms used in storage and on the wire, mostly
 * as pure functions that come in pairs: what GetBytes, EnCodeUniCode or GetFontString writes, its
 * counterpart reads back. Number parsing, code pages and comma text are left to the platform
 * helpers. The only state kept here is the clock frequency, which is set on first use.
 */
#include "Source/Core/Text/Rv7Utils.h"

#include "platform/CodePage.h"
#include "platform/CommaText.h"
#include "platform/IniFile.h"
#include "platform/WindowFlash.h"

#include <QStringList>

QByteArray GetBytes(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (QChar c : text) {
        // Low byte first: U+4E2D gives the bytes 2D 4E.
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

QString GetString(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size() / 2);
    // The bound i + 1 leaves out an odd last byte. The quint8 casts stop a byte of 0x80 or more
    // from being sign-extended and overwriting the other half of the unit.
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        text.append(QChar(char16_t(quint8(bytes[i]) | (quint8(bytes[i + 1]) << 8))));
    return text;
}

QString DeCodeChinese(QByteArrayView text, int codePage)
{
    return platform::ToUnicode(text, codePage);
}

QByteArray EnCodeUniCode(const QString &text)
{
    QByteArray out;
    for (QChar c : text) {
        out.append('#');
        out.append(QByteArray::number(c.unicode()));
    }
    return out;
}

QString DeCodeUniCode(QByteArrayView text)
{
    QString out;
    const QList<QByteArrayView> pieces = [&] {
        QList<QByteArrayView> list;
        qsizetype start = 0;
        // Runs one step past the end so that the last piece, which no "#" follows, is taken too.
        // "#65#66" is cut into an empty piece, "65" and "66"; the empty one is no integer and adds
        // nothing.
        for (qsizetype i = 0; i <= text.size(); ++i) {
            if (i == text.size() || text[i] == '#') {
                list << text.sliced(start, i - start);
                start = i + 1;
            }
        }
        return list;
    }();
    for (QByteArrayView piece : pieces) {
        int code = 0;
        // A code beyond one UTF-16 unit cannot come from EnCodeUniCode; it
        // is dropped rather than cut down to some other character.
        if (platform::ParseDelphiInt(QString::fromLatin1(piece), code) && code >= 0 && code <= 0xFFFF)
            out.append(QChar(char16_t(code)));
    }
    return out;
}

QString TOLVHttpEncode(const QString &text)
{
    QString out = text;
    out.replace(u',', QStringLiteral("&#44;"));
    out.replace(u'|', QStringLiteral("&#124;"));
    return out;
}

QString TOLVHttpDecode(const QString &text)
{
    QString out = text;
    out.replace(QStringLiteral("&#44;"), QStringLiteral(","));
    out.replace(QStringLiteral("&#124;"), QStringLiteral("|"));
    return out;
}

// Looks one character ahead at each "&". For example, "A&B&&C&" gives "A&&B&&C&".
QString CaptionEx(const QString &text)
{
    QString out;
    out.reserve(text.size() + 4);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'&') {
            out.append(c);
        } else if (i + 1 < n && text[i + 1] == u'&') {
            out.append(QStringLiteral("&&"));
            // Steps over the second "&" of the pair, which would otherwise be judged again as a
            // single one.
            ++i;
        } else if (i + 1 == n) {
            out.append(c);
        } else {
            out.append(QStringLiteral("&&"));
        }
    }
    return out;
}

bool IsTraderGroup(const QString &text)
{
    if (text.isEmpty() || text.front() != u'[')
        return false;
    // "[]" passes. "[a]b]" fails because its first "]" is at 2, not 4, and a lone "[" fails
    // because -1 is not 0.
    return text.indexOf(u']') == text.size() - 1;
}

int FontStyleBits(const QFont &font)
{
    int bits = 0;
    if (font.bold())
        bits |= fsBold;
    if (font.italic())
        bits |= fsItalic;
    if (font.underline())
        bits |= fsUnderline;
    if (font.strikeOut())
        bits |= fsStrikeOut;
    return bits;
}

void ApplyFontStyleBits(QFont &font, int bits)
{
    // Sets each style on or off, so a bit that is clear removes a style the font already had.
    font.setBold(bits & fsBold);
    font.setItalic(bits & fsItalic);
    font.setUnderline(bits & fsUnderline);
    font.setStrikeOut(bits & fsStrikeOut);
}

namespace {

int FontPoints(const QFont &font)
{
    // Qt reports a point size of -1 for a font sized in pixels. Such a font of 16 pixels gives 12
    // points.
    if (font.pointSizeF() > 0)
        return qRound(font.pointSizeF());
    // A font sized in pixels: points at the 96 dots per inch the settings assume.
    return font.pixelSize() > 0 ? qRound(font.pixelSize() * 72.0 / 96.0) : 0;
}

} // namespace

QString GetFontString(const QFont &font, platform::TColor color)
{
    return platform::ToCommaText({
        QStringLiteral("FontName=") + font.family(),
        QStringLiteral("FontSize=") + QString::number(FontPoints(font)),
        QStringLiteral("FontStyle=") + QString::number(FontStyleBits(font)),
        QStringLiteral("FontColor=") + QString::number(qint32(color)),
    });
}

QFont GetFontFromString(const QString &text)
{
    QFont font(QStringLiteral("Lucida Console"));
    font.setPointSize(10);
    ApplyFontStyleBits(font, 0);
    if (text.isEmpty())
        return font;
    const QStringList items = platform::FromCommaText(text);
    const QString name = platform::ValueOfName(items, u"FontName");
    if (!name.isEmpty())
        font.setFamily(name);
    int size = 10;
    // Zero and negative sizes also fall back to 10, since setPointSize needs a size above zero.
    if (!platform::ParseDelphiInt(platform::ValueOfName(items, u"FontSize"), size) || size <= 0)
        size = 10;
    font.setPointSize(size);
    int style = 0;
    if (!platform::ParseDelphiInt(platform::ValueOfName(items, u"FontStyle"), style))
        style = 0;
    ApplyFontStyleBits(font, style);
    return font;
}

void FlashTaskBar(QWidget *mainWindow)
{
    platform::FlashWindow(mainWindow);
}

namespace {
qint64 g_cpuFrequency = 0;
} // namespace

void InitCpuFreqency()
{
    // QElapsedTimer reads a monotonic clock in nanoseconds.
    g_cpuFrequency = 1000000000;
}

qint64 CpuFrequency()
{
    // Zero means not set yet, so callers need not run InitCpuFreqency first.
    if (g_cpuFrequency == 0)
        InitCpuFreqency();
    return g_cpuFrequency;
}
