/*
 * Expands the shared text list a second time, into a static array of the constants, which the
 * returned span can point at after the call.
 */
#include "Source/Core/Text/Rv7ResourceLabel.h"

namespace Rv7ResourceLabel {

std::span<const TResourceText> All()
{
#define RV7_RV7RESOURCE_LABEL_TEXTS_ENTRY(name, text) name,
    static const TResourceText all[] = {RV7_RV7RESOURCE_LABEL_TEXTS(RV7_RV7RESOURCE_LABEL_TEXTS_ENTRY)};
#undef RV7_RV7RESOURCE_LABEL_TEXTS_ENTRY
    return all;
}

} // namespace Rv7ResourceLabel
