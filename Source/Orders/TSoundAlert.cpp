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
    // No file set means no sound: an alert or an order event without one
    // plays nothing and leaves no line in the log (they come by the hundred).
    if (fileName.trimmed().isEmpty())
        return;
    tolvLogMsg(QStringLiteral("Play sound file:") + fileName, tolvLogInfo);
    platform::PlaySoundFile(fileName);
}
