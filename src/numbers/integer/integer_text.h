#pragma once
// BigUnsigned values as UTF-16 text in bases 2, 8, 10 and 16, with the number text flags and
// separators of the decimal text (text_flags.h, number_text.h).
//
// Readers open an error scope: a caller's earlier error survives them, and any failure leaves
// the result zero. They never look at a character at or past the length given (-1: the text ends
// at a zero character).
#include <cstdint>

#include "app/text_buffer.h"
#include "numbers/decimal/text_flags.h"
#include "numbers/integer/scratch.h"

namespace orv {

// Reads an unsigned integer: optional spaces, an optional "+", digits of the base (grouping
// characters between them with GroupDigits), optional spaces. Base 10 also takes a decimal
// separator and an exponent, provided the value is whole. A base other than 0, 2, 8, 10, 16:
// error 100; malformed text or a fraction: 301; a value beyond the width: 200.
void parseUnsigned(Limb* r, const char16_t* text, std::int64_t length, TextFlags flags);

// r = the decimal digits of text[0..length) (one decimal separator and grouping characters
// allowed) times 10^e, which must be whole (else 301); beyond the width: 200. Unlike
// parseUnsigned it records its errors directly, without a scope of its own.
void parseScaledDecimal(Limb* r, const char16_t* text, std::int64_t length, std::int64_t e,
                        bool invariantSeparators);

// Appends x: "+" with ForceSign, then the digits (grouped with GroupDigits, lower-case hex with
// LowerCaseHex) or, in base 10 with ScientificNotation, d.ddd e+k. A base other than 0, 2, 8,
// 10, 16, or scientific notation outside base 10: "[P]" and error 100. Stores a terminating zero
// after what fitted unless NoTerminator is set (the storage holds capacity + 1 characters).
void formatUnsigned(TextBuffer& out, const Limb* x, TextFlags flags);

// An upper bound of the characters formatUnsigned writes for any value of the current width.
std::int64_t textLengthEstimate(TextFlags flags);

// Appends x into the space left in out; a text that does not fit becomes "[$]" (when three
// characters are left) with error 300. A buffer without storage grows by textLengthEstimate; one
// that has already overflowed is left alone.
void appendBigUnsigned(TextBuffer& out, const Limb* x, TextFlags flags);

// --- Test oracles ------------------------------------------------------------------------------
// The same texts and values by the literal methods: one digit at a time over the whole width
// when reading, and dividing the whole width by 10^19 (or shifting it by one digit) per step when
// writing. In integer_text_literal.cpp: linked by tests and benchmarks only.
void parseUnsignedLiteral(Limb* r, const char16_t* text, std::int64_t length, TextFlags flags);
void formatUnsignedLiteral(TextBuffer& out, const Limb* x, TextFlags flags);

}  // namespace orv
