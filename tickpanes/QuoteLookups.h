#pragma once
// Binds the quote formatter's item lookups (the underlying of a derivative,
// the static item of a symbol) to the subscription manager made last.
//
// Every window of this package that formats quotes or names symbols calls
// InstallQuoteLookups() when it is created; calling it again does nothing,
// and a lookup the host installed itself (SetUnderlyingLookup,
// SetStaticItemLookup) is left in place.
// The lookups ask for TsubMgr::last() on every use, so they follow the
// manager the main window creates (or re-creates) and find nothing while
// there is none.
void InstallQuoteLookups();
