#include "jyxComponent/TjyxColorManager.h"

TjyxColorManager *TjyxColorManager::GetInstance()
{
    // Deliberately never freed: widgets destroyed during static destruction
    // still remove their registrations from it.
    static TjyxColorManager *instance = new TjyxColorManager;
    return instance;
}

const platform::NotifyChannel<TjyxColorUpdate> &TjyxColorManager::ColorUpdated()
{
    static const platform::NotifyChannel<TjyxColorUpdate> channel(ECID_COLOR_UPDATED);
    return channel;
}

void TjyxColorManager::DispatchColorUpdated(void *sender)
{
    Fire(ColorUpdated(), TjyxColorUpdate{this, sender}, sender);
}

// The palette exists from the moment the package is loaded, as forms may read
// its fields before any control is created.
static TjyxColorManager *const s_palette = TjyxColorManager::GetInstance();
