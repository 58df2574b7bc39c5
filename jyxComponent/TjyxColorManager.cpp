#include "jyxComponent/TjyxColorManager.h"

TjyxColorManager *TjyxColorManager::GetInstance()
{
    // Deliberately never freed: widgets destroyed during static destruction
    // still remove their registrations from it.
    static TjyxColorManager *instance = new TjyxColorManager;
    return instance;
}

void TjyxColorManager::DispatchColorUpdated(void *sender)
{
    FireChannelizedEvent(ECID_COLOR_UPDATED, sender);
}

// The palette exists from the moment the package is loaded, as forms may read
// its fields before any control is created.
static TjyxColorManager *const s_palette = TjyxColorManager::GetInstance();
