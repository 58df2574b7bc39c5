// Every event bus hears the price clicks of the price-frames package: this
// layer is the lowest that links both, so loading it installs the hub.
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "tickpanes/TSelectAttr.h"

namespace {

const bool kInstalled = (TRv7EventMgr::SetPriceClickHub(TPriceClickHub{
                             [](TRv7EventMgr *bus) {
                                 defaultSelection().AddOnSelect(&TRv7EventMgr::HandleLibCopyPrice, bus);
                             },
                             [](TRv7EventMgr *bus) {
                                 defaultSelection().DeleteOnSelect(&TRv7EventMgr::HandleLibCopyPrice, bus);
                             }}),
                         true);

} // namespace
