#pragma once
// The size thresholds of the number kernels, in one place: the kernels read them, and so do the
// tests of their boundaries, which check the sizes on either side of each. A threshold only
// chooses which exact path forms a result, never the result. Internal to src/numbers.
#include <cstddef>
#include <cstdint>

namespace orv {

// --- the short product (short_product.cpp) on the scalar kernels -----------------------------

// Squares split by Karatsuba's method from this size on; their halves end as leaves of
// kKaratsubaFrom / 2 to kKaratsubaFrom - 1 limbs, which have kernels with fixed loop bounds
// (a loop over columns of a dozen products spends as much on its own control as on them).
inline constexpr std::ptrdiff_t kKaratsubaFrom = 26;

// The triangle of products of the whole short product (its size is n + 1) splits from this size
// on. Below, one reduction per column is as cheap as the three-word columns, and its small loop
// stays in the instruction cache, where the kernels of the many sizes a series at 1,000 digits
// runs through in turn do not.
inline constexpr std::ptrdiff_t kTriangleByColumnsBelow = 88;

// A part of a split triangle splits in turn from this size on; smaller parts have unrolled
// kernels of their own (up to 32 limbs: about as fast as up to 43, with a third of the code).
inline constexpr std::ptrdiff_t kTriangleSplitFrom = 33;

// The whole triangle always splits, so its first square covers the columns it stores.
static_assert(kTriangleByColumnsBelow >= kTriangleSplitFrom);

// A run of zero limbs behind the first limb of an operand (Newton's correction factors
// 1.000...0ddd, operands of a few digits) is skipped from this many limbs on.
inline constexpr std::ptrdiff_t kZeroRunWorth = 4;

// --- the short product on the vector kernel (vector_columns.h) --------------------------------

// Squares are formed whole up to this size and split from it: the kernel runs eight columns at
// once at a cost per product that falls as the size grows, while a split's combination costs as
// much as on the scalar path.
inline constexpr std::ptrdiff_t kVectorKaratsubaFrom = 128;

// Short products from kVectorShortFrom limbs up to kVectorShortBelow are formed whole (below,
// the column loop is as fast), and so are the parts of a triangle below kVectorTriangleBelow.
inline constexpr std::ptrdiff_t kVectorShortFrom = 16;
inline constexpr std::ptrdiff_t kVectorShortBelow = 256;
inline constexpr std::ptrdiff_t kVectorTriangleBelow = 128;

static_assert(kVectorShortFrom >= 2);
// The whole triangle splits at least once, so that its first square stores the columns.
static_assert(kVectorTriangleBelow <= kVectorShortBelow + 1);

// --- products and divisions by short operands (multiply.cpp, divide.cpp) ---------------------

// decMultiply forms the product by an operand whose limbs past the second are zero (Newton's
// seed) as a two-limb product from this many limbs on.
inline constexpr std::ptrdiff_t kTwoLimbsFrom = 3;

// decDivideWord divides by words below kSmallWordBelow with one multiplication on the chain
// from limb to limb; its set-up takes two hardware divisions, more than the general divisor's:
// worth it from kSmallWordFromLimbs limbs on.
inline constexpr std::uint64_t kSmallWordBelow = std::uint64_t{1} << 31;
inline constexpr std::ptrdiff_t kSmallWordFromLimbs = 6;

// --- binary limbs and integer text (limbs.cpp, integer_text.cpp) ------------------------------

// Products and squares of binary limb strings split by Karatsuba's method from this many limbs
// of the shorter operand on; below, the column products are faster.
inline constexpr std::size_t kLimbsSplitFrom = 40;

// The decimal writer splits a value of more than this many limbs by a power of 10^19 of about
// half its length; shorter ones are divided by 10^19 limb by limb, which is faster there.
inline constexpr std::size_t kTextSplitAboveLimbs = 24;

}  // namespace orv
