#include "Source/Orders/TSoundAlert.h"

#include "platform/SoundSeam.h"
#include "tolvlib/tolvLog.h"

namespace {

TSoundAlert *&Installed()
{
    static TSoundAlert *player = nullptr;
    return player;
}

} // namespace

TSoundAlert::~TSoundAlert()
{
    if (Installed() == this)
        Installed() = nullptr;
}

TSoundAlert *TSoundAlert::GetInstance()
{
    return Installed();
}

void TSoundAlert::SetInstance(TSoundAlert *player)
{
    Installed() = player;
}

void TSoundAlert::PlayAlert(const QString &fileName)
{
    tolvLogMsg(QStringLiteral("Play sound file:") + fileName, tolvLogInfo);
    platform::PlaySoundFile(fileName);
}
