#include "tickpanes/TDragSource.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QHash>
#include <QMimeData>
#include <QPointer>

namespace {

struct Registry {
    qint64 next = 1;
    QHash<qint64, QPointer<QObject>> sources;
    QHash<const QObject *, qint64> serials;
};

Registry &Sources()
{
    // Never destroyed: a marked widget may outlive it at exit and still
    // reports its end here.
    static Registry &registry = *new Registry;
    return registry;
}

// "<process id>:<serial>": another instance of the program names its own.
QByteArray Prefix()
{
    return QByteArray::number(QCoreApplication::applicationPid()) + ':';
}

} // namespace

const char *TDragSource::MimeType()
{
    return "application/x-zorval-drag-source";
}

void TDragSource::Mark(QMimeData &data, QObject *source)
{
    if (!source)
        return;
    Registry &r = Sources();
    qint64 serial = r.serials.value(source, 0);
    if (serial == 0) {
        serial = r.next++;
        r.serials.insert(source, serial);
        r.sources.insert(serial, source);
        QObject::connect(source, &QObject::destroyed, [serial](QObject *gone) {
            Registry &reg = Sources();
            reg.sources.remove(serial);
            reg.serials.remove(gone);
        });
    }
    data.setData(QLatin1String(MimeType()), Prefix() + QByteArray::number(serial));
}

qint64 TDragSource::ParseMark(const QByteArray &text)
{
    const QByteArray prefix = Prefix();
    if (!text.startsWith(prefix))
        return -1;
    const QByteArray digits = text.mid(prefix.size());
    // Written without leading zeros: any other spelling is not a mark.
    if (digits.isEmpty() || digits.size() > 18 || digits.front() == '0')
        return -1;
    for (char c : digits)
        if (c < '0' || c > '9')
            return -1;
    bool number = false;
    const qint64 serial = digits.toLongLong(&number);
    return number ? serial : -1;
}

QObject *TDragSource::Of(const QMimeData *data)
{
    if (!data || !data->hasFormat(QLatin1String(MimeType())))
        return nullptr;
    const qint64 serial = ParseMark(data->data(QLatin1String(MimeType())));
    return serial > 0 ? Sources().sources.value(serial).data() : nullptr;
}

QObject *TDragSource::Of(const QDropEvent &event)
{
    if (QObject *source = event.source())
        return source;
    return Of(event.mimeData());
}
