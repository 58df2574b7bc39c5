#include "platform/FaultSeam.h"

namespace platform {

namespace {

FaultResponder &Responder()
{
    static FaultResponder responder;
    return responder;
}

FaultResponder &Logger()
{
    static FaultResponder logger;
    return logger;
}

} // namespace

void ReportFault(const QString &text)
{
    if (Logger())
        Logger()(text);
    if (Responder())
        Responder()(text);
}

FaultResponder SetFaultResponder(FaultResponder responder)
{
    FaultResponder old = std::move(Responder());
    Responder() = std::move(responder);
    return old;
}

FaultResponder SetFaultLogger(FaultResponder logger)
{
    FaultResponder old = std::move(Logger());
    Logger() = std::move(logger);
    return old;
}

} // namespace platform
