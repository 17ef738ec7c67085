// Defines AMBRELLE_ADDRESS_SANITIZER when the build runs under the address sanitizer. GCC names the
// sanitizer with a macro, clang as a feature; code that must step aside for it asks this one name.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define AMBRELLE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define AMBRELLE_ADDRESS_SANITIZER 1
#endif
#endif
