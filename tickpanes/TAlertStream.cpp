#include "tickpanes/TAlertStream.h"

#include "platform/CodePage.h"
#include "platform/DamagedCopy.h"
#include "platform/Extended80.h"

#include <QFile>
#include <QSaveFile>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace {

// The class library's value tags.
enum ValueType : std::uint8_t {
    vaNull = 0, vaList = 1, vaInt8 = 2, vaInt16 = 3, vaInt32 = 4, vaExtended = 5, vaString = 6, vaIdent = 7,
    vaFalse = 8, vaTrue = 9, vaBinary = 10, vaSet = 11, vaLString = 12, vaNil = 13, vaCollection = 14,
    vaSingle = 15, vaCurrency = 16, vaDate = 17, vaWString = 18, vaInt64 = 19, vaUTF8String = 20, vaDouble = 21,
};

const QByteArray kSignature("TPF0");
const QByteArray kClassName("TAlert");

void WriteShortStr(QByteArray &out, const QByteArray &s)
{
    out += char(std::uint8_t(s.size()));
    out += s;
}

void WriteStringValue(QByteArray &out, const QString &text)
{
    const QByteArray bytes = platform::FromUnicode(text, -1);
    if (bytes.size() <= 255) {
        out += char(vaString);
        out += char(std::uint8_t(bytes.size()));
    } else {
        out += char(vaLString);
        const quint32 n = quint32(bytes.size());
        for (int i = 0; i < 4; ++i)
            out += char(std::uint8_t(n >> (8 * i)));
    }
    out += bytes;
}

void WriteExtendedValue(QByteArray &out, double value)
{
    out += char(vaExtended);
    const platform::Extended80 e = platform::DoubleToExtended80(value);
    out.append(reinterpret_cast<const char *>(e.data()), int(e.size()));
}

struct StreamError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads one component stream, bounds-checked throughout.
class Reader
{
public:
    Reader(const QByteArray &bytes, qsizetype pos) : m_b(bytes), m_pos(pos) {}
    qsizetype pos() const { return m_pos; }

    std::uint8_t Byte()
    {
        Need(1);
        return std::uint8_t(m_b[m_pos++]);
    }
    QByteArray Bytes(qsizetype n)
    {
        if (n < 0)
            throw StreamError("negative length");
        Need(n);
        QByteArray r = m_b.mid(m_pos, n);
        m_pos += n;
        return r;
    }
    quint64 UInt(int size)
    {
        Need(size);
        quint64 v = 0;
        for (int i = size - 1; i >= 0; --i)
            v = (v << 8) | std::uint8_t(m_b[m_pos + i]);
        m_pos += size;
        return v;
    }
    QByteArray ShortStr() { return Bytes(Byte()); }

    QString StringValue()
    {
        switch (Byte()) {
        case vaString: return platform::ToUnicode(ShortStr(), -1);
        case vaLString: return platform::ToUnicode(Bytes(qsizetype(UInt(4))), -1);
        case vaWString: {
            const QByteArray raw = Bytes(qsizetype(UInt(4)) * 2);
            return QString(reinterpret_cast<const QChar *>(raw.constData()), raw.size() / 2);
        }
        case vaUTF8String: return QString::fromUtf8(Bytes(qsizetype(UInt(4))));
        default: throw StreamError("text expected");
        }
    }

    double FloatValue()
    {
        double v = 0;
        switch (Byte()) {
        case vaExtended: {
            platform::Extended80 e;
            const QByteArray raw = Bytes(10);
            std::memcpy(e.data(), raw.constData(), 10);
            v = platform::Extended80ToDouble(e);
            break;
        }
        case vaDouble: v = std::bit_cast<double>(UInt(8)); break;
        case vaSingle: v = std::bit_cast<float>(std::uint32_t(UInt(4))); break;
        case vaCurrency: v = double(qint64(UInt(8))) / 10000.0; break;
        case vaInt8: v = qint8(UInt(1)); break;
        case vaInt16: v = qint16(UInt(2)); break;
        case vaInt32: v = qint32(UInt(4)); break;
        case vaInt64: v = double(qint64(UInt(8))); break;
        default: throw StreamError("number expected");
        }
        if (!std::isfinite(v))
            throw StreamError("number out of range");
        return v;
    }

    // Skips a value of a property this program does not know. Lists nest;
    // a damaged file could nest them deeper than the stack goes, while the
    // class library never writes more than a few levels.
    static constexpr int MaxNesting = 64;
    void SkipValue(int depth = 0)
    {
        if (depth > MaxNesting)
            throw StreamError("values nested too deep");
        const std::uint8_t t = Byte();
        switch (t) {
        case vaNull: case vaFalse: case vaTrue: case vaNil: return;
        case vaList:
            while (Peek() != vaNull)
                SkipValue(depth + 1);
            Byte();
            return;
        case vaInt8: Bytes(1); return;
        case vaInt16: Bytes(2); return;
        case vaInt32: case vaSingle: Bytes(4); return;
        case vaExtended: Bytes(10); return;
        case vaString: case vaIdent: ShortStr(); return;
        case vaBinary: case vaLString: case vaUTF8String: Bytes(qsizetype(UInt(4))); return;
        case vaWString: Bytes(qsizetype(UInt(4)) * 2); return;
        case vaSet:
            while (!ShortStr().isEmpty()) {
            }
            return;
        case vaCurrency: case vaDate: case vaInt64: case vaDouble: Bytes(8); return;
        case vaCollection:
            while (Peek() != vaNull) {
                if (Peek() >= vaInt8 && Peek() <= vaInt32)
                    SkipValue(depth + 1); // item index
                if (Byte() != vaList)
                    throw StreamError("collection item expected");
                while (Peek() != vaNull) {
                    ShortStr();
                    SkipValue(depth + 1);
                }
                Byte();
            }
            Byte();
            return;
        default: throw StreamError("unknown value type " + std::to_string(t));
        }
    }

    std::uint8_t Peek()
    {
        Need(1);
        return std::uint8_t(m_b[m_pos]);
    }

private:
    void Need(qsizetype n)
    {
        if (m_pos + n > m_b.size())
            throw StreamError("unexpected end of file");
    }
    const QByteArray &m_b;
    qsizetype m_pos;
};

TAlert ReadOneAlert(Reader &r)
{
    if (r.Bytes(4) != kSignature)
        throw StreamError("no record signature");
    if ((r.Peek() & 0xF0) == 0xF0) {
        const std::uint8_t flags = r.Byte() & 0x0F;
        if (flags & 0x02) // child position
            r.SkipValue();
    }
    const QByteArray className = r.ShortStr();
    if (className != kClassName)
        throw StreamError("record of class \"" + className.toStdString() + "\"");
    r.ShortStr(); // component name, empty
    TAlert alert;
    while (r.Peek() != vaNull) {
        const QByteArray prop = r.ShortStr();
        if (prop.compare("symbol", Qt::CaseInsensitive) == 0)
            alert.symbol = r.StringValue();
        else if (prop.compare("high", Qt::CaseInsensitive) == 0)
            alert.high = r.FloatValue();
        else if (prop.compare("low", Qt::CaseInsensitive) == 0)
            alert.low = r.FloatValue();
        else
            r.SkipValue();
    }
    r.Byte(); // end of properties
    if (r.Byte() != vaNull)
        throw StreamError("unexpected child components");
    return alert;
}

} // namespace

QByteArray WriteAlertComponent(const TAlert &alert)
{
    QByteArray out = kSignature;
    WriteShortStr(out, kClassName);
    WriteShortStr(out, QByteArray());
    if (!alert.symbol.isEmpty()) {
        WriteShortStr(out, "symbol");
        WriteStringValue(out, alert.symbol);
    }
    if (alert.high != 0) {
        WriteShortStr(out, "high");
        WriteExtendedValue(out, alert.high);
    }
    if (alert.low != 0) {
        WriteShortStr(out, "low");
        WriteExtendedValue(out, alert.low);
    }
    out += char(vaNull); // end of properties
    out += char(vaNull); // end of children
    return out;
}

TAlertFileContent ReadAlertStream(const QByteArray &bytes)
{
    TAlertFileContent c;
    c.exists = true;
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        Reader r(bytes, pos);
        try {
            c.alerts.push_back(ReadOneAlert(r));
            pos = r.pos();
        } catch (const StreamError &e) {
            c.complete = false;
            const qsizetype next = bytes.indexOf(kSignature, pos + 1);
            const qsizetype end = next < 0 ? bytes.size() : next;
            c.problems << QStringLiteral("bytes %1 to %2 skipped: %3").arg(pos).arg(end - 1).arg(QString::fromStdString(e.what()));
            pos = end;
        }
    }
    return c;
}

TAlertFileContent ReadAlertFile(const QString &fileName)
{
    QFile f(fileName);
    if (!f.exists())
        return {{}, false, true, {}};
    if (!f.open(QIODevice::ReadOnly)) {
        TAlertFileContent c;
        c.exists = true;
        c.complete = false;
        c.problems << QStringLiteral("cannot be read: %1").arg(f.errorString());
        return c;
    }
    return ReadAlertStream(f.readAll());
}

bool WriteAlertFile(const QString &fileName, const std::vector<const TAlert *> &alerts, bool previousReadComplete)
{
    if (!previousReadComplete && !platform::KeepDamagedCopy(fileName))
        return false;
    QSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    for (const TAlert *a : alerts)
        f.write(WriteAlertComponent(*a));
    return f.commit();
}
