#include "platform/FaultSeam.h"

namespace platform {

namespace {

FaultResponder &Responder()
{
    static FaultResponder responder;
    return responder;
}

} // namespace

void ReportFault(const QString &text)
{
    if (Responder())
        Responder()(text);
}

FaultResponder SetFaultResponder(FaultResponder responder)
{
    FaultResponder old = std::move(Responder());
    Responder() = std::move(responder);
    return old;
}

} // namespace platform
