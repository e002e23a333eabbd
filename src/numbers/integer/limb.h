#pragma once
// The word of the integer arithmetic and its double-width forms, for code that needs the types
// without the working memory of scratch.h.
#include <cstdint>

namespace orv {

using Limb = std::uint64_t;
// Products and dividends of two limbs (a compiler extension on every target we build for).
__extension__ typedef unsigned __int128 DoubleLimb;
__extension__ typedef __int128 SignedDoubleLimb;

}  // namespace orv
