/*
 * Resolves a host and times one echo to it, through the installed factory or the system's method,
 * turning failures into -1.
 */
#include "Source/Links/Tping.h"

#include "platform/IniFile.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex g_factoryLock;
Tping::EchoFactory g_factory;

std::unique_ptr<platform::EchoMethod> MakeEcho()
{
    Tping::EchoFactory factory;
    {
        QMutexLocker lock(&g_factoryLock);
        // Copied under the lock but called outside it, so a factory may itself call SetEchoFactory
        // without deadlock.
        factory = g_factory;
    }
    return factory ? factory() : platform::MakeSystemEcho(Tping::EchoData());
}

} // namespace

const QByteArray &Tping::EchoData()
{
    static const QByteArray data("NetWork Test");
    return data;
}

int Tping::TimeOutMs(const QString &text)
{
    int ms = 0;
    // "250" gives 250 and "0" stays 0; "abc" and "-1" give 5000.
    if (!platform::ParseDelphiInt(text, ms) || ms < 0)
        return 5000;
    return ms;
}

void Tping::SetEchoFactory(EchoFactory factory)
{
    QMutexLocker lock(&g_factoryLock);
    g_factory = std::move(factory);
}

int Tping::pinghost()
{
    try {
        std::uint32_t address = 0;
        if (!platform::ResolveIPv4(Host, &address))
            return -1;
        std::unique_ptr<platform::EchoMethod> echo = MakeEcho();
        if (!echo)
            return -1;
        // Checked before the cast, which would wrap 65616 to port 80.
        const std::uint16_t port = (Port > 0 && Port < 65536) ? std::uint16_t(Port) : 0;
        return echo->Echo(address, port, TimeOutMs(TimeOut));
    } catch (...) {
        return -1;
    }
}
