/*
 * Holds the program's current web engine in a function-local static that SetInstance swaps,
 * returning the previous one, together with the reason to report when there is none.
 */
#include "Source/Views/Account/TWebEngine.h"

namespace {

TWebEngine *&Installed()
{
    static TWebEngine *engine = nullptr;
    return engine;
}

QString &Absent()
{
    static QString why;
    return why;
}

} // namespace

TWebPageView::~TWebPageView() = default;

TWebEngine::~TWebEngine()
{
    // A replaced engine that is destroyed later must not unset its successor.
    if (Installed() == this)
        Installed() = nullptr;
}

TWebEngine *TWebEngine::GetInstance()
{
    return Installed();
}

TWebEngine *TWebEngine::SetInstance(TWebEngine *engine)
{
    TWebEngine *old = Installed();
    Installed() = engine;
    return old;
}

void TWebEngine::SetAbsentReason(const QString &why)
{
    Absent() = why;
}

QString TWebEngine::AbsentReason()
{
    return Absent().isEmpty() ? QStringLiteral("no web engine") : Absent();
}
