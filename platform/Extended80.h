#pragma once
// The x87 80-bit extended floating-point type that stored price files hold
// (its TPrice): ten bytes, little-endian, a 64-bit mantissa with an explicit
// integer bit, then the sign and a 15-bit exponent biased by 16383.
// Converted by hand so that reading and writing do not depend on what the
// compiler's long double is.
#include <array>
#include <cstdint>

namespace platform {

using Extended80 = std::array<std::uint8_t, 10>;

// Exact (every double is an extended).
Extended80 DoubleToExtended80(double value);
// Rounded to nearest, ties to even; too large gives an infinity, too small
// a subnormal or zero. Unnormal encodings read as the value they spell;
// invalid ones with the maximum exponent read as NaN.
double Extended80ToDouble(const Extended80 &bytes);

} // namespace platform
