// A symbol-conversion library for the entry-control tests: "ABC" becomes
// "5", a code with leading zeros loses them, anything else stays.
#include <cstring>

extern "C" void ConvertSymbol(const char *symbol, char **result)
{
    if (std::strcmp(symbol, "ABC") == 0) {
        std::strcpy(*result, "5");
        return;
    }
    while (symbol[0] == '0' && symbol[1] != '\0')
        ++symbol;
    std::strncpy(*result, symbol, 255);
    (*result)[255] = '\0';
}
