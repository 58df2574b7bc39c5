#include "platform/Extended80.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>

using platform::DoubleToExtended80;
using platform::Extended80;
using platform::Extended80ToDouble;

namespace {

Extended80 Make(std::uint64_t mantissa, unsigned signExp)
{
    Extended80 e{};
    for (int i = 0; i < 8; ++i)
        e[size_t(i)] = std::uint8_t(mantissa >> (8 * i));
    e[8] = std::uint8_t(signExp);
    e[9] = std::uint8_t(signExp >> 8);
    return e;
}

} // namespace

TEST(Extended80, KnownEncodings)
{
    struct Case {
        double value;
        std::uint64_t mantissa;
        unsigned signExp;
    };
    const Case cases[] = {
        {1.0, 0x8000000000000000ull, 0x3FFF},
        {10.0, 0xA000000000000000ull, 0x4002},
        {-2.5, 0xA000000000000000ull, 0xC000},
        {0.1, 0xCCCCCCCCCCCCD000ull, 0x3FFB},
        {0.0, 0, 0},
        {-0.0, 0, 0x8000},
        {std::numeric_limits<double>::infinity(), 0x8000000000000000ull, 0x7FFF},
        {-std::numeric_limits<double>::infinity(), 0x8000000000000000ull, 0xFFFF},
        {std::numeric_limits<double>::denorm_min(), 0x8000000000000000ull, 16383 - 1074},
        {DBL_MAX, 0xFFFFFFFFFFFFF800ull, 0x43FE},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(DoubleToExtended80(c.value), Make(c.mantissa, c.signExp));
        const double back = Extended80ToDouble(Make(c.mantissa, c.signExp));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(c.value));
    }
}

TEST(Extended80, NaNStaysNaN)
{
    EXPECT_TRUE(std::isnan(Extended80ToDouble(DoubleToExtended80(std::nan("")))));
    EXPECT_TRUE(std::isnan(Extended80ToDouble(Make(0xC000000000000001ull, 0x7FFF))));
}

TEST(Extended80, RoundsToNearestEven)
{
    // 1 + 2^-53 is halfway between 1 and the next double: ties to even (1).
    EXPECT_EQ(Extended80ToDouble(Make(0x8000000000000400ull, 0x3FFF)), 1.0);
    // 1 + 3 * 2^-53 is halfway too, rounding up to the even neighbour.
    EXPECT_EQ(Extended80ToDouble(Make(0x8000000000000C00ull, 0x3FFF)), 1.0 + 4 * std::ldexp(1.0, -53));
    // Just above halfway rounds up.
    EXPECT_EQ(Extended80ToDouble(Make(0x8000000000000401ull, 0x3FFF)), 1.0 + std::ldexp(1.0, -52));
    // All ones rounds up into the next power of two.
    EXPECT_EQ(Extended80ToDouble(Make(0xFFFFFFFFFFFFFFFFull, 0x3FFF)), 2.0);
}

TEST(Extended80, OutOfDoubleRange)
{
    EXPECT_EQ(Extended80ToDouble(Make(0x8000000000000000ull, 0x7FFE)), std::numeric_limits<double>::infinity());
    EXPECT_EQ(Extended80ToDouble(Make(0x8000000000000000ull, 0xFFFE)), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(Extended80ToDouble(Make(0x8000000000000000ull, 1)), 0.0);
    // 2^-1075 * 1.5 rounds to the smallest subnormal.
    EXPECT_EQ(Extended80ToDouble(Make(0xC000000000000000ull, 16383 - 1075)), std::numeric_limits<double>::denorm_min());
    // An unnormal (no integer bit) reads as the value it spells.
    EXPECT_EQ(Extended80ToDouble(Make(0x4000000000000000ull, 0x3FFF)), 0.5);
}

TEST(Extended80, RoundTripsEveryDouble)
{
    std::mt19937_64 rng(7);
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t bits = rng();
        const double d = std::bit_cast<double>(bits);
        if (std::isnan(d))
            continue;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(Extended80ToDouble(DoubleToExtended80(d))), bits);
    }
}

#if defined(__x86_64__) && LDBL_MANT_DIG == 64
TEST(Extended80, AgreesWithTheX87Type)
{
    std::mt19937_64 rng(11);
    for (int i = 0; i < 100000; ++i) {
        Extended80 e = Make(rng() | 0x8000000000000000ull, unsigned(rng() % 0x7FFF) | (rng() & 1 ? 0x8000 : 0));
        long double x;
        std::memcpy(&x, e.data(), 10);
        const double expected = double(x);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(Extended80ToDouble(e)), std::bit_cast<std::uint64_t>(expected));
        long double y = static_cast<long double>(expected);
        Extended80 f;
        std::memcpy(f.data(), &y, 10);
        if (std::isfinite(expected)) {
            ASSERT_EQ(DoubleToExtended80(expected), f);
        }
    }
}
#endif
