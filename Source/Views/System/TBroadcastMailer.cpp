/*
 * Holds the one mailer pointer, null until SetInstance; nothing here frees it.
 */
#include "Source/Views/System/TBroadcastMailer.h"

namespace {
TBroadcastMailer *g_mailer = nullptr;
}

TBroadcastMailer *TBroadcastMailer::GetInstance()
{
    return g_mailer;
}

void TBroadcastMailer::SetInstance(TBroadcastMailer *mailer)
{
    g_mailer = mailer;
}
