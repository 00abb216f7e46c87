#pragma once

// Whether this build runs under AddressSanitizer, whose shadow memory cannot
// live under a limit on the address space.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool sousAsan = true;
#elif defined(__has_feature)
inline constexpr bool sousAsan = __has_feature(address_sanitizer);
#else
inline constexpr bool sousAsan = false;
#endif
