/*
 * Each answer is read from its source at the moment of the call and nothing is kept here, so a
 * changed setting or login shows at the next call.
 */
#include "Source/App/TMainContext.h"

#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "platform/Locations.h"

#include <QDir>

int TMainContext::Language()
{
    return TUserConfigMgr::GetInstance()->GetIntValue(QStringLiteral("Preference"), QStringLiteral("Language"));
}

QString TMainContext::LoginId()
{
    TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    return session ? session->GetLoginID() : QString();
}

QString TMainContext::DocumentsFolder()
{
    QString folder = TUserConfigMgr::GetInstance()->GetUserDocumentPath();
    if (folder.isEmpty())
        folder = platform::DocumentsFolder();
    // mkpath makes missing parent folders too and succeeds on a folder that already exists, so
    // repeating it is harmless.
    QDir().mkpath(folder);
    return folder;
}

bool TMainContext::IsIMode()
{
    return TRv7ApplicationProfile::GetInstance()->ConnectionMode == TRv7ApplicationProfile::IMode;
}
