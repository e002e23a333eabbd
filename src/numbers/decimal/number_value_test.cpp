// The typed operations: for each operation and each number type, one case showing it reaches
// the right arithmetic (or the right error), so a change of the dispatch cannot silently send a
// type to another type's operation. Values are read and shown by the test-only reader of
// decimals and by the integer and rational text of their own modules.
#include "numbers/decimal/number_value.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "numbers/decimal/complex.h"
#include "numbers/decimal/test_numbers.h"
#include "numbers/integer/big_unsigned.h"
#include "numbers/integer/integer_text.h"
#include "numbers/integer/rational.h"
#include "numbers/integer/width.h"

namespace orv {
namespace {

using testing::num;
using testing::show;
using Value = std::vector<Limb>;

// Checks the typed operations by running tables of cases, each naming an operation, a number type,
// operand texts and the expected text, scalar and error code. A test sets the process-wide type
// first, because make and text as well as the operations read it to choose a layout. The run
// functions then map the operation name to a call, and the loops compare the result along with the
// precision and scratch use left behind. Formatting and unknown types have tests of their own. The
// fixture fixes the precision and integer width on which the expected digits and sizes rest.
constexpr NumberType R = NumberType::Real;
constexpr NumberType C = NumberType::Complex;
constexpr NumberType U = NumberType::UnsignedInteger;
constexpr NumberType Q = NumberType::Rational;

// Converts character by character, which is enough for the ASCII digits, signs and letters in the
// tables.
std::u16string wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }
std::string narrow(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) out += static_cast<char>(c);
  return out;
}

// A value of the current type from a test text; complex values are written "re,im".
Value make(const std::string& text) {
  // The size follows the current type, precision and width, so the type must be set before make is
  // called.
  Value v(valSize() / sizeof(Limb) + 1, 0);  // one spare word for the unknown type's zero size
  const std::u16string t = wide(text);
  switch (currentNumberType()) {
    case R: v = num(text); break;
    case C: {
      // Both parts have to be given. Without a comma find returns npos, npos + 1 wraps to 0, and
      // the whole text would be read for the imaginary part as well.
      const std::size_t comma = text.find(',');
      v = num(text.substr(0, comma));
      const Value im = num(text.substr(comma + 1));
      // Appending puts the imaginary part directly behind the real one, which is where cplxImag
      // looks for it.
      v.insert(v.end(), im.begin(), im.end());
      break;
    }
    // The parser's outcome is not checked here, so a mistyped operand shows up only as a wrong
    // result later.
    case U: parseUnsigned(v.data(), t.data(), static_cast<std::int64_t>(t.size()), 0); break;
    case Q: parseRational(v.data(), t.data(), static_cast<std::int64_t>(t.size()), 0); break;
  }
  return v;
}

std::string text(const Value& v) {
  switch (currentNumberType()) {
    case R: return show(v.data());
    // Finds the second part from the current precision, so a value must be shown under the
    // precision it was made with.
    case C: return show(v.data()) + "," + show(cplxImag(v.data()));
    case U: {
      char16_t buffer[100];
      // One place fewer than the array holds is offered, which leaves room for a terminating zero.
      TextBuffer out = makeTextBuffer(buffer, 99);
      formatUnsigned(out, v.data(), 0);
      return narrow(std::u16string(buffer, static_cast<std::size_t>(out.length)));
    }
    case Q: {
      char16_t buffer[100];
      const std::int64_t n = formatRational(buffer, 99, v.data(), 0);
      return narrow(std::u16string(buffer, static_cast<std::size_t>(n)));
    }
  }
  // Reached when the current type is none of the four; no number text looks like this, so it
  // cannot match an expected value by accident.
  return "?";
}

// Precision, integer width and number type are process-wide, so they are set up before each test
// and reset after it to keep tests independent of their order.
class NumberValueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetArithmeticContext();
    decSetPrecision(16);
    // 40 digits need 133 bits, hence three 64-bit limbs. The table rows count on this: 10^60 is
    // beyond 192 bits, and a rational takes 2 * 3 + 1 = 7 words.
    setIntegerWidthFromDigits(40);  // 3 limbs
  }
  void TearDown() override {
    resetArithmeticContext();
    resetIntegerWidth();
  }
};

// Used only to label failure messages.
const char* typeName(NumberType t) {
  switch (t) {
    case R: return "Real";
    case C: return "Complex";
    case U: return "UnsignedInteger";
    case Q: return "Rational";
  }
  return "unknown";
}

// Operations that write a value. The destination starts as "7" so that an operation that must
// write nothing shows it.
struct ValueCase {
  // Must match one of the names in runValueOp; any other name fails the test.
  const char* op;
  NumberType type;
  // An empty operand text stands for zero, so that rows without operands still pass valid values.
  const char* a;
  const char* b;
  // Serves as integer, word, exponent, divisor or digit count, depending on the operation.
  std::int64_t n;
  const char* expected;
  std::uint32_t error;
};

// r may be the same array as a, which the in-place check relies on. Operands an operation does not
// use are ignored. FAIL returns from this function only, so the calling loop still goes on to
// compare r.
void runValueOp(const std::string& op, Limb* r, const Limb* a, const Limb* b, std::int64_t n) {
  if (op == "copy") valCopy(r, a);
  else if (op == "zero") valSetZero(r);
  else if (op == "setint") valSetInt(r, n);
  else if (op == "setword") valSetWord(r, static_cast<std::uint64_t>(n));
  else if (op == "pow10") valSetPowerOfTen(r, n);
  else if (op == "pi") valSetPi(r);
  else if (op == "abs") valAbs(r, a);
  else if (op == "negate") valNegate(r, a);
  else if (op == "divword") valDivideWord(r, a, static_cast<std::uint64_t>(n));
  else if (op == "sqrt") valSqrt(r, a);
  else if (op == "power") valPower(r, a, b);
  else if (op == "powint") valPowerInt(r, a, n);
  else if (op == "fact") valFactorial(r, a);
  else if (op == "gcd") valGcd(r, a, b);
  else if (op == "lcm") valLcm(r, a, b);
  else if (op == "round") valRoundDigits(r, a, n);
  else FAIL() << "unknown test operation " << op;
}

// The square root of 2 to 16 significant digits, the precision set by the fixture.
constexpr const char* kSqrt2 = "1.414213562373095e0";

const ValueCase kValueCases[] = {
    {"copy", R, "2.5", "", 0, "2.5e0", 0},
    {"copy", C, "1,2", "", 0, "1e0,2e0", 0},
    {"copy", U, "123", "", 0, "123", 0},
    {"copy", Q, "-3/4", "", 0, "-3/4", 0},
    {"zero", R, "", "", 0, "0", 0},
    {"zero", C, "", "", 0, "0,0", 0},
    {"zero", U, "", "", 0, "0", 0},
    {"zero", Q, "", "", 0, "0", 0},
    {"setint", R, "", "", -5, "-5e0", 0},
    {"setint", C, "", "", -5, "-5e0,0", 0},
    {"setint", U, "", "", -5, "0", kErrUndefined},
    {"setint", U, "", "", 5, "5", 0},
    {"setint", Q, "", "", -5, "-5", 0},
    {"setword", R, "", "", -1, "1.844674407370955e19", 0},  // 2^64 - 1, rounded
    {"setword", C, "", "", -1, "1.844674407370955e19,0", 0},
    {"setword", U, "", "", -1, "18446744073709551615", 0},
    {"setword", Q, "", "", -1, "18446744073709551615", 0},
    {"pow10", R, "", "", -3, "1e-3", 0},
    {"pow10", C, "", "", 25, "1e25,0", 0},
    {"pow10", U, "", "", 21, "1000000000000000000000", 0},
    {"pow10", U, "", "", -1, "0", kErrUndefined},
    {"pow10", Q, "", "", -3, "1/1000", 0},
    {"pi", R, "", "", 0, "3.141592653589793e0", 0},
    {"pi", C, "", "", 0, "3.141592653589793e0,0", 0},
    {"pi", U, "", "", 0, "7", kErrUnknownNumberType},
    {"pi", Q, "", "", 0, "7", kErrUnknownNumberType},
    {"abs", R, "-2.5", "", 0, "2.5e0", 0},
    {"abs", C, "3,-4", "", 0, "5e0,0", 0},
    {"abs", U, "9", "", 0, "9", 0},
    {"abs", Q, "-3/4", "", 0, "3/4", 0},
    {"negate", R, "2.5", "", 0, "-2.5e0", 0},
    {"negate", C, "1,-2", "", 0, "-1e0,2e0", 0},
    {"negate", U, "9", "", 0, "7", kErrUnknownNumberType},
    {"negate", Q, "3/4", "", 0, "-3/4", 0},
    {"divword", R, "1", "", 4, "2.5e-1", 0},
    {"divword", C, "1,2", "", 4, "2.5e-1,5e-1", 0},
    {"divword", C, "1,-0", "", 4, "2.5e-1,0", 0},
    {"divword", U, "8", "", 4, "7", kErrUnknownNumberType},
    {"divword", Q, "3/4", "", 4, "3/16", 0},
    {"sqrt", R, "2", "", 0, kSqrt2, 0},
    {"sqrt", C, "2,0", "", 0, "1.414213562373095e0,0", 0},
    {"sqrt", C, "-4,1", "", 0, "nan,0", kErrComplexValue},
    {"sqrt", U, "9", "", 0, "7", kErrUnknownNumberType},
    {"sqrt", Q, "9/4", "", 0, "3/2", 0},
    {"sqrt", Q, "2", "", 0, "0", kErrUndefined},
    {"sqrt", Q, "-9/4", "", 0, "0", kErrUndefined},
    {"sqrt", Q, "9/2", "", 0, "0", kErrUndefined},
    {"power", R, "2", "0.5", 0, kSqrt2, 0},
    {"power", C, "1,2", "2,0", 0, "-3e0,4e0", 0},
    {"power", C, "1,2", "0,1", 0, "nan,0", kErrComplexValue},
    {"power", U, "3", "4", 0, "81", 0},
    {"power", Q, "4/9", "1/2", 0, "2/3", 0},
    {"powint", R, "2", "", -2, "2.5e-1", 0},
    {"powint", C, "0,1", "", 2, "-1e0,0", 0},
    {"powint", U, "3", "", 4, "81", 0},
    {"powint", U, "3", "", -1, "0", kErrUndefined},
    {"powint", Q, "-2/3", "", 3, "-8/27", 0},
    {"powint", Q, "-2/3", "", -3, "-27/8", 0},
    {"powint", Q, "-2/3", "", 2, "4/9", 0},
    {"powint", Q, "0", "", -1, "0", kErrUndefined},          // reciprocal of zero
    {"powint", Q, "10", "", 60, "0", kErrUndefined},         // beyond the width
    {"fact", R, "5", "", 0, "1.2e2", 0},
    {"fact", C, "5,0", "", 0, "1.2e2,0", 0},
    {"fact", C, "5,1", "", 0, "nan,0", kErrComplexValue},
    {"fact", U, "5", "", 0, "120", 0},
    {"fact", Q, "5", "", 0, "120", 0},
    {"fact", Q, "5/2", "", 0, "0", kErrUndefined},
    {"fact", Q, "-5", "", 0, "0", kErrUndefined},
    {"gcd", R, "12", "18", 0, "6e0", 0},
    {"gcd", C, "12,0", "18,-0", 0, "6e0,0", 0},
    {"gcd", C, "12,1", "18,0", 0, "nan,0", kErrComplexValue},
    {"gcd", U, "12", "18", 0, "6", 0},
    {"gcd", Q, "12", "18", 0, "6", 0},
    {"gcd", Q, "-12", "18", 0, "0", kErrUndefined},
    {"gcd", Q, "1/2", "18", 0, "0", kErrUndefined},
    {"lcm", R, "4", "6", 0, "1.2e1", 0},
    {"lcm", C, "4,0", "6,0", 0, "1.2e1,0", 0},
    // 121932631137450083707261, rounded to 16 digits.
    {"lcm", R, "123456789013", "987654321097", 0, "1.219326311374501e23", 0},
    {"lcm", U, "4", "6", 0, "12", 0},
    {"lcm", Q, "4", "6", 0, "12", 0},
    {"lcm", Q, "4", "-6", 0, "0", kErrUndefined},
    {"round", R, "1.23456", "", 3, "1.23e0", 0},
    {"round", R, "1.23456", "", 0, "nan", kErrUndefined},
    {"round", R, "-inf", "", 3, "-inf", 0},
    {"round", C, "1.23456,-9.87654", "", 3, "1.23e0,-9.88e0", 0},
    {"round", U, "5", "", 3, "7", kErrUnknownNumberType},
    {"round", Q, "5", "", 3, "7", kErrUnknownNumberType},
};

TEST_F(NumberValueTest, ValueOperationsPerType) {
  for (const ValueCase& c : kValueCases) {
    // The type comes first because make builds its operands for the current type.
    setNumberType(c.type);
    // Cleared so that an error from the previous row cannot be taken for one of this row.
    clearArithmeticError();
    // Tests the first character, so an empty text is replaced by a zero in the form the type
    // needs; complex zeros must have both parts.
    const Value a = make(*c.a != 0 ? c.a : (c.type == C ? "0,0" : "0"));
    const Value b = make(*c.b != 0 ? c.b : (c.type == C ? "0,0" : "0"));
    Value r = make(c.type == C ? "7,0" : "7");
    // Taken after the operands are built, so a later difference can only come from the operation
    // itself.
    const std::size_t before = scratchLimbsInUse();
    runValueOp(c.op, r.data(), a.data(), b.data(), c.n);
    const std::string where = std::string(c.op) + " " + typeName(c.type) + " (" + c.a + ", " +
                              c.b + ", " + std::to_string(c.n) + ")";
    EXPECT_EQ(arithmeticError(), c.error) << where;
    // Functions may work with extra guard digits; the precision seen by the caller has to be 16
    // again afterwards, on error paths too.
    EXPECT_EQ(gDecimal.precisionDigits, 16) << where;
    // Scratch space must be handed back on every path, including those that end early with NaN or
    // an error.
    EXPECT_EQ(scratchLimbsInUse(), before) << where;
    // "7" for Real is shown as 7e0, and a complex "7,0" likewise.
    std::string want = c.expected;
    if (want == "7" && (c.type == R || c.type == C)) want = c.type == R ? "7e0" : "7e0,0";
    EXPECT_EQ(text(r), want) << where;
    // In place: the destination is the first operand.
    if (std::string(c.op) != "zero" && std::string(c.op).rfind("set", 0) != 0 &&
        std::string(c.op) != "pow10" && std::string(c.op) != "pi" && c.error == 0) {
      // Repeats the operation with one array as both source and destination. This catches code
      // that writes dst before it has finished reading its operand. Operations that take no
      // operand are left out, the rfind test covering the names that start with "set", and so are
      // rows that expect an error.
      Value inPlace = a;
      runValueOp(c.op, inPlace.data(), inPlace.data(), b.data(), c.n);
      EXPECT_EQ(text(inPlace), want) << where << " in place";
    }
  }
}

// The complex lcm is the real one on the real parts: the same value to the last digit, also
// where the lcm has more digits than the precision and is rounded.
TEST_F(NumberValueTest, RealAndComplexLcmAgree) {
  const char* pairs[][2] = {{"4", "6"},
                            {"123456789013", "987654321097"},
                            {"246913578026", "2962962963291"},
                            {"99999999999999999999", "3"},
                            {"4", "-6"},
                            {"2.5", "6"}};
  for (const auto& pair : pairs) {
    setNumberType(R);
    clearArithmeticError();
    Value real = make("7");
    valLcm(real.data(), make(pair[0]).data(), make(pair[1]).data());
    const std::string realText = text(real);
    const std::uint32_t realError = arithmeticError();
    setNumberType(C);
    clearArithmeticError();
    Value complex = make("7,0");
    valLcm(complex.data(), make(std::string(pair[0]) + ",0").data(),
           make(std::string(pair[1]) + ",-0").data());
    EXPECT_EQ(text(complex), realText + ",0") << pair[0] << ", " << pair[1];
    EXPECT_EQ(arithmeticError(), realError) << pair[0] << ", " << pair[1];
  }
}

// Operations that return a machine value.
struct ScalarCase {
  const char* op;
  NumberType type;
  const char* a;
  const char* b;
  // The integer operand of compareint. For compare any nonzero value asks for a comparison of
  // magnitudes, and the other operations ignore it.
  std::int64_t n;
  // Stays true in rows for other operations, because runScalarOp sets it so before it looks at the
  // name.
  bool ok;             // for the conversions
  std::int64_t value;  // converted value, comparison result, size or zero test
  std::uint32_t error;
};

// Folds each kind of result into one signed 64-bit number, so that a single table can hold sizes,
// truth values, comparisons and converted integers.
std::int64_t runScalarOp(const std::string& op, const Limb* a, const Limb* b, std::int64_t n,
                         bool* ok) {
  *ok = true;
  if (op == "size") return static_cast<std::int64_t>(valSize());
  if (op == "toword") {
    // Starts at 99 so that a failed conversion which forgot to store 0 would be noticed.
    std::uint64_t w = 99;
    *ok = valToWord(&w, a);
    // Words from 2^63 up come out negative: 2^64 - 1 is expected as -1 in the table.
    return static_cast<std::int64_t>(w);
  }
  if (op == "toint") {
    std::int64_t w = 99;
    *ok = valToInt(&w, a);
    return w;
  }
  // Turns the row's number into the magnitudes flag: -3 against 2 gives 1 with it, since 3 is
  // greater than 2.
  if (op == "compare") return valCompare(a, b, n != 0);
  if (op == "compareint") return valCompareInt(a, n);
  if (op == "iszero") return valIsZero(a) ? 1 : 0;
  // ADD_FAILURE is used since FAIL contains a plain return and cannot stand in a function that
  // returns a value.
  ADD_FAILURE() << "unknown test operation " << op;
  return 0;
}

constexpr std::int64_t kMin64 = INT64_MIN;

// Many rows sit on a limit. 9223372036854775808 is 2^63, accepted by toint only with a minus sign.
// 18446744073709551616 is 2^64, the first value toword must refuse. 18446744073709551621 shares
// its low limb with 5, so comparing that limb alone would wrongly report equality. Rows for
// inexact or complex operands expect false with error 0, because a failed conversion is an answer
// and not an arithmetic error.
const ScalarCase kScalarCases[] = {
    {"size", R, "0", "0", 0, true, 16, 0},  // 16 digits: 1 limb and the header
    {"size", C, "0,0", "0,0", 0, true, 32, 0},
    {"size", U, "0", "0", 0, true, 24, 0},  // 3 limbs
    {"size", Q, "0", "0", 0, true, 56, 0},
    {"toword", R, "-3", "0", 0, true, 3, 0},  // the magnitude
    {"toword", R, "2.5", "0", 0, false, 0, 0},
    {"toword", C, "-3,0", "0,0", 0, true, 3, 0},
    {"toword", C, "3,1", "0,0", 0, false, 0, 0},
    {"toword", U, "18446744073709551615", "0", 0, true, -1, 0},
    {"toword", U, "18446744073709551616", "0", 0, false, 0, 0},
    {"toword", Q, "-7", "0", 0, true, 7, 0},
    {"toword", Q, "7/2", "0", 0, false, 0, 0},
    {"toint", R, "-3", "0", 0, true, -3, 0},
    {"toint", R, "2.5", "0", 0, false, 0, 0},
    {"toint", C, "-3,0", "0,0", 0, true, -3, 0},
    {"toint", C, "-3,1", "0,0", 0, false, 0, 0},
    {"toint", U, "9223372036854775807", "0", 0, true, INT64_MAX, 0},
    {"toint", U, "9223372036854775808", "0", 0, false, 0, 0},
    {"toint", Q, "-9223372036854775808", "0", 0, true, kMin64, 0},
    {"toint", Q, "9223372036854775808", "0", 0, false, 0, 0},
    {"toint", Q, "-1/2", "0", 0, false, 0, 0},
    {"compare", R, "1", "2", 0, true, -1, 0},
    {"compare", R, "-3", "2", 1, true, 1, 0},
    {"compare", C, "1,1", "1,1", 0, true, 0, 0},
    {"compare", C, "1,1", "1,1", 1, true, 1, kErrComplexValue},
    {"compare", U, "5", "3", 0, true, 1, 0},
    {"compare", U, "18446744073709551616", "18446744073709551617", 0, true, -1, 0},
    {"compare", Q, "1/3", "1/2", 0, true, -1, 0},
    {"compare", Q, "-1/2", "1/3", 1, true, 1, 0},
    {"compareint", R, "2.5", "0", 2, true, 1, 0},
    {"compareint", R, "-7", "0", -7, true, 0, 0},
    {"compareint", C, "1,1", "0,0", 1, true, 1, 0},
    {"compareint", C, "1,0", "0,0", 1, true, 0, 0},
    {"compareint", U, "5", "0", -1, true, 1, 0},
    {"compareint", U, "5", "0", 5, true, 0, 0},
    {"compareint", U, "3", "0", 5, true, -1, 0},
    {"compareint", U, "18446744073709551621", "0", 5, true, 1, 0},  // 2^64 + 5
    {"compareint", Q, "-5", "0", -5, true, 0, 0},
    {"compareint", Q, "1/2", "0", 1, true, -1, 0},
    {"compareint", Q, "-1/2", "0", -1, true, 1, 0},
    {"iszero", R, "-0", "0", 0, true, 1, 0},
    {"iszero", R, "1e-300", "0", 0, true, 0, 0},
    {"iszero", C, "0,1", "0,0", 0, true, 0, 0},
    {"iszero", C, "-0,0", "0,0", 0, true, 1, 0},
    {"iszero", U, "0", "0", 0, true, 1, 0},
    {"iszero", U, "18446744073709551616", "0", 0, true, 0, 0},
    {"iszero", Q, "0", "0", 0, true, 1, 0},
    {"iszero", Q, "1/3", "0", 0, true, 0, 0},
};

TEST_F(NumberValueTest, ScalarOperationsPerType) {
  for (const ScalarCase& c : kScalarCases) {
    setNumberType(c.type);
    clearArithmeticError();
    // Both operands are built even for operations that read only one, so the tables give a second
    // text in each row.
    const Value a = make(c.a), b = make(c.b);
    bool ok = false;
    // Measured after make, so that only the operation under test is counted.
    const std::size_t before = scratchLimbsInUse();
    const std::int64_t got = runScalarOp(c.op, a.data(), b.data(), c.n, &ok);
    const std::string where = std::string(c.op) + " " + typeName(c.type) + " (" + c.a + ", " +
                              c.b + ", " + std::to_string(c.n) + ")";
    EXPECT_EQ(scratchLimbsInUse(), before) << where;
    EXPECT_EQ(gDecimal.precisionDigits, 16) << where;
    EXPECT_EQ(ok, c.ok) << where;
    EXPECT_EQ(got, c.value) << where;
    // Among these rows only the comparison of complex magnitudes expects an error, and it still
    // has to return its 1.
    EXPECT_EQ(arithmeticError(), c.error) << where;
  }
}

// Covers texts that fit, texts that fit exactly and texts that are too long, the last in two
// forms: "[$]" from three places up and an empty text below that.
TEST_F(NumberValueTest, FormatPerType) {
  struct Case {
    NumberType type;
    const char* value;
    // Counts characters without the terminating zero, so the buffer is made one place larger.
    std::int64_t capacity;
    const char* expected;
    std::uint32_t error;
  };
  const Case cases[] = {
      {R, "2.5", 20, "2.5", 0},
      {R, "2.5", 3, "2.5", 0},  // fits exactly, though all 16 digits are laid out first
      {C, "1,2", 4, "1+2i", 0},
      {R, "1.234567890123456", 5, "[$]", kErrBufferTooSmall},
      {R, "1.234567890123456", 2, "", kErrBufferTooSmall},
      {C, "1,2", 20, "1+2i", 0},
      {C, "1.234567890123456,1", 2, "", kErrBufferTooSmall},
      {U, "123", 20, "123", 0},
      {U, "1234567890123", 5, "[$]", kErrBufferTooSmall},
      {Q, "-3/4", 20, "-3/4", 0},
      {Q, "1234567890123/7", 2, "", kErrBufferTooSmall},
  };
  for (const Case& c : cases) {
    setNumberType(c.type);
    clearArithmeticError();
    const Value x = make(c.value);
    // The filler character makes a missing terminator visible, since a fresh string of zeros would
    // hide it.
    std::u16string buffer(static_cast<std::size_t>(c.capacity) + 1, u'#');
    const std::int64_t n = valFormat(buffer.data(), c.capacity, x.data(), 0);
    const std::string where = std::string(typeName(c.type)) + " " + c.value;
    EXPECT_EQ(narrow(buffer.substr(0, static_cast<std::size_t>(n))), c.expected) << where;
    // Holds for the replaced and the empty text too: with capacity 2 and a long number, n is 0 and
    // the zero stands at the first place.
    EXPECT_EQ(buffer[static_cast<std::size_t>(n)], u'\0') << where << ": terminated";
    EXPECT_EQ(arithmeticError(), c.error) << where;
    // Without characters: the capacity that any value needs, and the value fits in it.
    const std::int64_t need = valFormat(nullptr, 0, x.data(), 0);
    // Only a lower bound is checked, because the size is meant to cover other values of the type
    // as well.
    EXPECT_GE(need, static_cast<std::int64_t>(std::string(c.expected).size())) << where;
    std::u16string roomy(static_cast<std::size_t>(need) + 1, u'#');
    // The first call may have recorded kErrBufferTooSmall on purpose, which would otherwise be
    // seen again below.
    clearArithmeticError();
    // Runs with the same value that may have been too long above; given the capacity that
    // valFormat itself named, it has to fit.
    valFormat(roomy.data(), need, x.data(), TextFlag::NoTerminator);
    EXPECT_EQ(arithmeticError(), 0u) << where << " in the capacity it asked for";
  }
  // No terminator: the character after the text is left alone.
  setNumberType(R);
  std::u16string buffer(10, u'#');
  // The temporary from num lives until the end of the full expression, so its pointer stays valid
  // during the call.
  EXPECT_EQ(valFormat(buffer.data(), 9, num("2.5").data(), TextFlag::NoTerminator), 3);
  // The fourth character is still the filler, which shows that nothing was written after the three
  // of the text.
  EXPECT_EQ(narrow(buffer.substr(0, 4)), "2.5#");
}

TEST_F(NumberValueTest, UnknownTypeWritesNothing) {
  // 0 is the state before a type is chosen, 3 falls in the gap between Complex (2) and
  // UnsignedInteger (10), and 12 lies just past Rational (11).
  for (std::uint32_t type : {0u, 3u, 12u}) {
    // Written to the field directly, as the enum has no names for these numbers.
    gDecimal.numberType = type;
    // Plain words are enough here and make is not used: with no known type a value has no layout.
    // The three fills differ, so a stray copy of an operand into r would show.
    Value r(8, 7), a(8, 1), b(8, 2);
    const Value untouched = r;
    for (const char* op : {"copy", "zero", "setint", "setword", "pow10", "pi", "abs", "negate",
                           "divword", "sqrt", "power", "powint", "fact", "gcd", "lcm", "round"}) {
      clearArithmeticError();
      runValueOp(op, r.data(), a.data(), b.data(), 3);
      EXPECT_EQ(arithmeticError(), kErrUnknownNumberType) << op << " with type " << type;
      // Compares all eight words, so a write to any of them is noticed.
      EXPECT_EQ(r, untouched) << op << " with type " << type;
    }
    for (const char* op : {"size", "toword", "toint", "compare", "compareint", "iszero"}) {
      clearArithmeticError();
      bool ok = true;
      // For the conversions this also shows that the 99 placed in the target was replaced by 0,
      // even though the type is unknown.
      EXPECT_EQ(runScalarOp(op, a.data(), b.data(), 3, &ok), 0) << op;
      EXPECT_EQ(arithmeticError(), kErrUnknownNumberType) << op << " with type " << type;
    }
    clearArithmeticError();
    char16_t chars[4] = {u'#', u'#', u'#', u'#'};
    EXPECT_EQ(valFormat(chars, 3, a.data(), 0), 0);
    // The text buffer is the exception to writing nothing: it still gets its terminator, so a
    // caller that goes on to read it finds an empty text.
    EXPECT_EQ(chars[0], u'\0');
    EXPECT_EQ(arithmeticError(), kErrUnknownNumberType);
  }
}

}  // namespace
}  // namespace orv
