#pragma once
// Bytes from the operating system's cryptographic random source (initialisation
// vectors, salts). Never seeded by us and never replaced by a test double: a
// predictable vector would make two saves of one state encrypt alike.
#include <cstddef>

#include "platform/crypto/bytes.h"

namespace platform::crypto {

Bytes RandomBytes(std::size_t count);

}  // namespace platform::crypto
