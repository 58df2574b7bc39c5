/*
 * Expands the header's list of labels into one array, so that callers can walk every constant.
 */
#include "Source/Core/Text/ResourceLabel.h"

namespace ResourceLabel {

std::span<const TResourceText> All()
{
#define RV7_RESOURCE_LABEL_TEXTS_ENTRY(name, text) name,
    static const TResourceText all[] = {RV7_RESOURCE_LABEL_TEXTS(RV7_RESOURCE_LABEL_TEXTS_ENTRY)};
#undef RV7_RESOURCE_LABEL_TEXTS_ENTRY
    return all;
}

} // namespace ResourceLabel
