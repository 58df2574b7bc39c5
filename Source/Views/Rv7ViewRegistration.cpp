#include "Source/Views/Rv7ViewRegistration.h"

#include "Source/Views/TRv7MainControl.h"

void Rv7RegisterViews()
{
    // Each view of the library adds its registration here, in the order of
    // its unit: where two register one name, the first one wins.
    TRv7MainControl::GetInstance();
}

TRv7ViewRegistrations::TRv7ViewRegistrations()
{
    Rv7RegisterViews();
}

TRv7ViewRegistrations::~TRv7ViewRegistrations()
{
    TRv7MainControl::GetInstance()->FreeFunctions();
}
