#include "platform/Extended80.h"

#include <bit>
#include <cstring>

namespace platform {

namespace {

constexpr int kExtBias = 16383;
constexpr int kDblBias = 1023;

Extended80 Pack(bool negative, unsigned exponent, std::uint64_t mantissa)
{
    Extended80 b{};
    for (int i = 0; i < 8; ++i)
        b[size_t(i)] = std::uint8_t(mantissa >> (8 * i));
    const unsigned se = (negative ? 0x8000u : 0u) | (exponent & 0x7FFFu);
    b[8] = std::uint8_t(se);
    b[9] = std::uint8_t(se >> 8);
    return b;
}

double FromBits(std::uint64_t bits) { return std::bit_cast<double>(bits); }

// value >> shift, rounded to nearest with ties to even (shift >= 1).
std::uint64_t ShiftRound(std::uint64_t value, int shift)
{
    if (shift > 64)
        return 0;
    const std::uint64_t kept = shift == 64 ? 0 : value >> shift;
    const std::uint64_t halfBit = std::uint64_t(1) << (shift - 1);
    const std::uint64_t rest = shift == 64 ? value : value & ((halfBit << 1) - 1);
    if (rest > halfBit || (rest == halfBit && (kept & 1)))
        return kept + 1;
    return kept;
}

} // namespace

Extended80 DoubleToExtended80(double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = bits >> 63;
    const unsigned exp = unsigned(bits >> 52) & 0x7FF;
    const std::uint64_t frac = bits & ((std::uint64_t(1) << 52) - 1);
    if (exp == 0x7FF) {
        if (frac == 0)
            return Pack(negative, 0x7FFF, std::uint64_t(1) << 63);
        return Pack(negative, 0x7FFF, (std::uint64_t(3) << 62) | (frac << 11));
    }
    if (exp == 0) {
        if (frac == 0)
            return Pack(negative, 0, 0);
        // A subnormal double is a normal extended.
        const int msb = 63 - std::countl_zero(frac);
        return Pack(negative, unsigned(msb - 1074 + kExtBias), frac << (63 - msb));
    }
    return Pack(negative, unsigned(int(exp) - kDblBias + kExtBias), (std::uint64_t(1) << 63) | (frac << 11));
}

double Extended80ToDouble(const Extended80 &b)
{
    std::uint64_t mantissa = 0;
    for (int i = 7; i >= 0; --i)
        mantissa = (mantissa << 8) | b[size_t(i)];
    const unsigned se = unsigned(b[8]) | (unsigned(b[9]) << 8);
    const bool negative = se & 0x8000u;
    const unsigned exponent = se & 0x7FFFu;
    const std::uint64_t sign = negative ? std::uint64_t(1) << 63 : 0;

    if (exponent == 0x7FFF) {
        if ((mantissa << 1) == 0)
            return FromBits(sign | (std::uint64_t(0x7FF) << 52));
        return FromBits(sign | (std::uint64_t(0x7FF) << 52) | (std::uint64_t(1) << 51) | ((mantissa << 1) >> 12));
    }
    if (mantissa == 0)
        return FromBits(sign);

    // Normalise so that bit 63 holds the leading one; e is its power of two.
    const int lz = std::countl_zero(mantissa);
    mantissa <<= lz;
    int e = (exponent == 0 ? 1 : int(exponent)) - kExtBias - lz;

    if (e > kDblBias)
        return FromBits(sign | (std::uint64_t(0x7FF) << 52));
    if (e >= 1 - kDblBias) {
        std::uint64_t m53 = ShiftRound(mantissa, 11);
        if (m53 >> 53) {
            m53 >>= 1;
            ++e;
            if (e > kDblBias)
                return FromBits(sign | (std::uint64_t(0x7FF) << 52));
        }
        return FromBits(sign | (std::uint64_t(e + kDblBias) << 52) | (m53 & ((std::uint64_t(1) << 52) - 1)));
    }
    // Subnormal: the leading one sits below 2^-1022. A carry into bit 52
    // yields the smallest normal, which is the right encoding as it stands.
    const int shift = 11 + (1 - kDblBias - e);
    return FromBits(sign | ShiftRound(mantissa, shift));
}

} // namespace platform
