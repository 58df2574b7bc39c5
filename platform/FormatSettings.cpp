#include "platform/FormatSettings.h"

namespace platform {

const FormatSettings &DefaultFormatSettings()
{
    static const FormatSettings defaults;
    return defaults;
}

FormatSettings &GlobalFormatSettings()
{
    static FormatSettings global;
    return global;
}

void SetGlobalFormatSettings(const FormatSettings &settings) { GlobalFormatSettings() = settings; }

ScopedFormatSettings::ScopedFormatSettings(const FormatSettings &settings) : m_saved(GlobalFormatSettings())
{
    GlobalFormatSettings() = settings;
}

ScopedFormatSettings::~ScopedFormatSettings() { GlobalFormatSettings() = m_saved; }

} // namespace platform
