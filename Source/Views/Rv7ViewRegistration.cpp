#include "Source/Views/Rv7ViewRegistration.h"

#include "Source/Views/Account/TRv7AccountListViewFrm.h"
#include "Source/Views/System/TRv7UserPreferenceFrm.h"
#include "Source/Views/TRv7MainControl.h"

#include <memory>

void Rv7RegisterViews()
{
    // Each view of the library adds its registration here, in the order of
    // its unit: where two register one name, the first one wins.
    TRv7MainControl *registry = TRv7MainControl::GetInstance();
    auto accountList = std::make_unique<TRv7AccountListViewFrm>();
    const std::uint8_t category = accountList->GetFrameCategory();
    registry->RegisterFrame(category, std::move(accountList));
    auto preference = std::make_unique<TRv7UserPreferenceFrm>();
    const std::uint8_t tools = preference->GetFrameCategory();
    registry->RegisterFrame(tools, std::move(preference));
}

TRv7ViewRegistrations::TRv7ViewRegistrations()
{
    Rv7RegisterViews();
}

TRv7ViewRegistrations::~TRv7ViewRegistrations()
{
    TRv7MainControl::GetInstance()->FreeFunctions();
}
