// The test region language library: display names for a few upper-case
// names, English or Chinese by the last locale it was told; "" for others.
#include <cstring>
#include <string>

namespace {
int g_locale = 0;
int g_switches = 0;

const char *Lookup(const std::string &key)
{
    const bool chinese = g_locale == 3076 || g_locale == 2052;
    if (key == "HK")
        return chinese ? "\xE9\xA6\x99\xE6\xB8\xAF" : "Hong Kong";
    if (key == "HK1")
        return chinese ? "\xE9\xA6\x99\xE6\xB8\xAF\xE4\xB8\x80" : "Hong Kong One";
    if (key == "HK2")
        return "Hong Kong Two";
    return "";
}
} // namespace

extern "C" {
void ChangeLanguage(int locale)
{
    g_locale = locale;
    ++g_switches;
}
int GetString(char *output, int size, const char *key)
{
    const char *text = Lookup(key);
    const int length = int(std::strlen(text));
    if (size <= 0)
        return 0;
    const int n = length < size - 1 ? length : size - 1;
    std::memcpy(output, text, size_t(n));
    output[n] = '\0';
    return n;
}
int test_zonedex_locale() { return g_locale; }
}
