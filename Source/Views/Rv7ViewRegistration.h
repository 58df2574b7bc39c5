#pragma once
// The views of this library register their prototypes and menu functions
// with the view registry here, in a fixed order, once the application
// object exists (prototypes are widgets) and before the main window builds
// its menus from the registry. The program's start calls it once.
void Rv7RegisterViews();

// Makes the account edit's browse open the member explorer and the custom
// account groups (the explorer of accounts is its own default).
void Rv7InstallAccountPickers();

// Frees what the registry holds and the pick dialogs (prototypes and dialogs
// are widgets: they go before the application object does).
class TRv7ViewRegistrations
{
public:
    TRv7ViewRegistrations();
    ~TRv7ViewRegistrations();
    TRv7ViewRegistrations(const TRv7ViewRegistrations &) = delete;
    TRv7ViewRegistrations &operator=(const TRv7ViewRegistrations &) = delete;
};
