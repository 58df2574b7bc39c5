#include "Source/App/Rv7SessionClient.h"

#include "Source/Links/TRv7ConnectionManager.h"
#include "tolvlib/tolvServiceClient.h"

TRv7TestingSessionModel::ClientFactory Rv7SessionClientFactory()
{
    // The manager is looked up at each call: the start-up context replaces it
    // after the login, and a re-login must use the current one.
    return [](const QString &section, bool encrypt) {
        return TRv7ConnectionManager::GetInstance()->GetTolvServiceClient(section, encrypt);
    };
}

Rv7SessionClientScope::Rv7SessionClientScope()
{
    TRv7TestingSessionModel::SetClientFactory(Rv7SessionClientFactory());
}

Rv7SessionClientScope::~Rv7SessionClientScope()
{
    TRv7TestingSessionModel::SetClientFactory({});
}
