// The test password-rule library: a password beginning "rule" and a number
// is refused with that number as its rule code; every other one passes.
#include <cstdint>

extern "C" int ValidatePassword(const char16_t *password)
{
    const char16_t prefix[] = u"rule";
    for (int i = 0; i < 4; ++i)
        if (password[i] != prefix[i])
            return 0;
    int code = 0;
    for (const char16_t *p = password + 4; *p >= u'0' && *p <= u'9'; ++p)
        code = code * 10 + int(*p - u'0');
    return code;
}
