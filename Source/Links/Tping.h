#pragma once
// One echo to a host: round-trip milliseconds, or -1. An ICMP echo request
// where the system allows it, otherwise a timed connect to the host's
// service port (platform/NetworkEcho.h); callers see one answer either way.
// Runs on any thread; one object per echo.
#include "platform/NetworkEcho.h"

#include <QString>

#include <functional>
#include <memory>

class Tping
{
public:
    Tping() = default;

    // Name or address of the target.
    QString Host;
    // Milliseconds as text; 5000 when it is not an integer.
    QString TimeOut;
    // Service port for the timed connect (0: none).
    int Port = 0;

    // Round-trip milliseconds, or -1 for no answer, an unresolvable name or
    // any failure on the way.
    int pinghost();

    // The payload of every echo request.
    static const QByteArray &EchoData();
    // The per-echo time-out in milliseconds a TimeOut text stands for.
    static int TimeOutMs(const QString &text);

    // Where echoes go: the system's method unless a test installs another
    // (an empty factory restores it). Safe to call while pings run.
    using EchoFactory = std::function<std::unique_ptr<platform::EchoMethod>()>;
    static void SetEchoFactory(EchoFactory factory);
};
