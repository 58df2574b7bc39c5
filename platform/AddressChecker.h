#pragma once
// Whether the build runs under the address checker (the sanitizer of the
// test builds). Memory kept for reuse goes straight back to the heap under
// it, so that a block used after it was freed is still caught.

namespace platform {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressChecked = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressChecked = true;
#else
inline constexpr bool kAddressChecked = false;
#endif
#else
inline constexpr bool kAddressChecked = false;
#endif

} // namespace platform
