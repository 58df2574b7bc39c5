#include "knobed/KnobStoredValue.h"

#include <QIODevice>
#include <QList>
#include <QMetaType>
#include <QtEndian>

namespace knobstore {

namespace {

bool Refuse(QDataStream &in)
{
    in.setStatus(QDataStream::ReadCorruptData);
    return false;
}

} // namespace

bool ReadStoredValue(QDataStream &in, QVariant &value)
{
    // Registers the list type by its name before anything looks it up: in a
    // fresh process neither this check nor Qt's own reading would know the
    // name "QList<int>" otherwise.
    const int listOfInt = QMetaType::fromType<QList<int>>().id();
    QIODevice *device = in.device();
    if (!device || in.status() != QDataStream::Ok || in.byteOrder() != QDataStream::BigEndian)
        return Refuse(in);
    // The head of a stored value: type id, null flag, for a type outside
    // Qt's own its name, and for a list the item count.
    constexpr qsizetype MaxTypeName = 64;
    const QByteArray head = device->peek(4 + 4 + MaxTypeName + 1 + 4);
    qsizetype at = 0;
    auto take32 = [&](quint32 &v) {
        if (at + 4 > head.size())
            return false;
        v = qFromBigEndian<quint32>(head.constData() + at);
        at += 4;
        return true;
    };
    quint32 type = 0;
    if (!take32(type))
        return Refuse(in);
    ++at; // null flag
    if (type == QMetaType::User) {
        quint32 length = 0;
        if (!take32(length) || length == 0 || length > MaxTypeName || at + length > head.size())
            return Refuse(in);
        QByteArray name = head.mid(at, length);
        at += length;
        if (name.endsWith('\0'))
            name.chop(1);
        type = quint32(QMetaType::fromName(name).id());
    }
    switch (type) {
    case QMetaType::UnknownType:
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::QChar:
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QColor:
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
        break;
    default: {
        if (type != quint32(listOfInt) && type != QMetaType::QStringList)
            return Refuse(in);
        // Each item takes at least four bytes (an int, a text's length).
        quint32 count = 0;
        if (!take32(count))
            return Refuse(in);
        if (qint64(count) * 4 > device->bytesAvailable() - at)
            return Refuse(in);
        break;
    }
    }
    in >> value;
    return in.status() == QDataStream::Ok;
}

} // namespace knobstore
