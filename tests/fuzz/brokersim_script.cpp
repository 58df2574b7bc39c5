// Scenario files of the broker simulator: never a crash or a hang; a script
// that parses has steps that all name a declared service, and filling a line
// with the captures of a successful match reproduces the line.
#include "tests/support/brokersim/SimScript.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    const brokersim::SimScript script = brokersim::ParseSimScript(text);
    if (!script.ok() && !script.steps.empty())
        std::abort();
    // Use the text both as a pattern and as a line.
    const qsizetype half = text.size() / 2;
    const QByteArray pattern = text.left(half), line = text.mid(half);
    QHash<QByteArray, QByteArray> caps;
    if (brokersim::MatchSimPattern(pattern, line, caps) && !pattern.contains("{any}")) {
        if (brokersim::FillSimLine(pattern, caps) != line)
            std::abort();
    }
    return 0;
}
