// A conversion library for the tests: "5" -> "HK.5"; "OWN" answers with text
// of its own; "NONE" writes nothing.
#include <cstring>

extern "C" void ConvertSymbol(const char *symbol, char **result)
{
    static char own[] = "OWNTEXT";
    if (std::strcmp(symbol, "OWN") == 0) {
        *result = own;
        return;
    }
    if (std::strcmp(symbol, "NONE") == 0)
        return;
    std::strcpy(*result, "HK.");
    std::strncat(*result, symbol, 200);
}
