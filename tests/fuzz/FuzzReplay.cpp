// The driver of a fuzz target in the normal build: feeds every file of the
// folders (or files) named on the command line to the target once, in name
// order. A fault shows up as a sanitizer report or a failed check, which ends
// the program with an error; libFuzzer itself is not needed. An input that
// takes more processor time than libFuzzer's own limit in scripts/fuzz
// (10 s, or ZORVAL_FUZZ_INPUT_SECONDS) fails too, so a mended hang stays
// mended; processor time, so that a busy machine does not fail it.
#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/time.h>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int *argc, char ***argv);

namespace fs = std::filesystem;

namespace {

// The input being replayed, for the message of the time limit.
char g_current[4096];

void TimeUp(int)
{
    static const char head[] = "replay: time limit exceeded by ";
    (void)!write(2, head, sizeof head - 1);
    (void)!write(2, g_current, std::strlen(g_current));
    (void)!write(2, "\n", 1);
    _exit(70);
}

// Processor time (user and system) the next input may take; 0: none.
void SetLimit(unsigned seconds)
{
    itimerval timer{};
    timer.it_value.tv_sec = seconds;
    setitimer(ITIMER_PROF, &timer, nullptr);
}

unsigned LimitSeconds()
{
    const char *text = std::getenv("ZORVAL_FUZZ_INPUT_SECONDS");
    const long value = text ? std::strtol(text, nullptr, 10) : 0;
    return value > 0 ? unsigned(value) : 10u;
}

} // namespace

int main(int argc, char **argv)
{
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const fs::path where(argv[i]);
        if (fs::is_directory(where)) {
            for (const auto &entry : fs::directory_iterator(where))
                if (entry.is_regular_file() && entry.path().filename().string().front() != '.')
                    inputs.push_back(entry.path());
        } else if (fs::is_regular_file(where)) {
            inputs.push_back(where);
        }
    }
    std::sort(inputs.begin(), inputs.end());
    std::signal(SIGPROF, TimeUp);
    const unsigned limit = LimitSeconds();
    for (const fs::path &input : inputs) {
        std::ifstream in(input, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::fprintf(stderr, "replaying %s (%zu bytes)\n", input.string().c_str(), bytes.size());
        std::snprintf(g_current, sizeof g_current, "%s", input.string().c_str());
        SetLimit(limit);
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size());
        SetLimit(0);
    }
    std::fprintf(stderr, "%zu inputs replayed\n", inputs.size());
    return 0;
}
