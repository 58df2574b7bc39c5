#include "tolvlib/TQuickHash.h"

int HashBKDR(const QString &key)
{
    std::uint32_t h = 0;
    for (QChar c : key)
        h = h * 31u + c.unicode();
    return int(h);
}

namespace {
std::uint32_t Fold(const QString &key)
{
    std::uint32_t h = 0;
    for (QChar c : key) {
        h = (h << 4) + c.unicode();
        const std::uint32_t g = h & 0xF0000000u;
        if (g != 0) {
            h ^= g >> 24;
            h &= ~g;
        }
    }
    return h;
}

bool IsPrime(int n)
{
    if (n < 2)
        return false;
    if (n % 2 == 0)
        return n == 2;
    for (int d = 3; d <= n / d; d += 2)
        if (n % d == 0)
            return false;
    return true;
}
} // namespace

int HashPJW(const QString &key) { return int(Fold(key)); }
int HashELF(const QString &key) { return int(Fold(key)); }

namespace quickhash_detail {

int RoundTableSize(int wanted)
{
    int n = wanted;
    if (n <= 16801801) {
        if (n <= 2)
            n = 2;
        else if (n % 2 == 0)
            ++n;
        while (!IsPrime(n))
            n += 2;
    }
    return n < 11 ? 11 : n;
}

} // namespace quickhash_detail
