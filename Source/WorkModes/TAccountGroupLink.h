#pragma once
// What the work-mode models need of the account-group model, which lives in
// the account views above them: its announcements of newly known accounts
// ("CID_NEWACCOUNT", with the TAccount as data) and the subscription of a
// user's account groups. The account-group model installs itself here.
#include "Source/Core/Events/TChangeNotifier.h"

#include <QString>

class TAccountGroupLink
{
public:
    static inline const QString NewAccountChannel = QStringLiteral("CID_NEWACCOUNT");

    virtual ~TAccountGroupLink() = default;
    // The notifier that fires NewAccountChannel.
    virtual TChangeNotifier &Notifier() = 0;
    // Subscribes the account groups of the user (and so their accounts).
    virtual void SubscribeGroups(const QString &user) = 0;

    // The installed model (borrowed), or null before one is installed.
    static TAccountGroupLink *GetInstance();
    static void SetInstance(TAccountGroupLink *link);
};
