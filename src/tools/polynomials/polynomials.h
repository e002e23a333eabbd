#pragma once
// The polynomial page without its window: the grid of coefficient texts, the five operations
// over its rows, the output box text and the result texts that "Result → P0" and "Result → P1"
// copy back into the grid. The Windows page and `orvandel poly` both drive this record.
#include <cstdint>
#include <string>

#include "app/text_buffer.h"
#include "numbers/decimal/number_value.h"
#include "tools/polynomials/polynomial.h"

namespace orv {

inline constexpr int kMinPolynomialCount = 2;
inline constexpr int kMaxPolynomialCount = 12;
inline constexpr int kMinPolynomialDegree = 1;  // of the grid; results go up to 20
inline constexpr std::size_t kMaxCoefficientTextLength = 1030;
inline constexpr std::int64_t kMinPolynomialDigits = 5;
inline constexpr std::int64_t kMaxPolynomialDigits = 1000;

// "a3*x^3 + a2*x^2 + a1*x + a0" for letter 'a' and degree 3; from degree 5 on the terms
// between the second and the x term become "... + ". For degrees up to 100.
void appendGeneralForm(TextBuffer& out, char16_t letter, int degree);

// The instructions above the grid for this maximum degree, into storage of 201 characters
// (the general form itself limited to 60); a cut text ends in "…" and raises 9002.
inline constexpr int kInstructionsCapacity = 200;
void polynomialInstructions(char16_t* storage, int degree);

// Titles of the grid: "a20" .. "a0" for the coefficient of x^k, "P0(x)" .. "P11(x)" for rows;
// the error messages name cells by them.
std::u16string coefficientName(int k);
std::u16string polynomialName(int row);

// The grid's column of the coefficient of x^k: a20 is column 0, a0 column 20; one more column
// after a0 is hidden.
inline constexpr int coefficientColumn(int k) {
  return kMaxPolynomialDegree - k;
}
inline constexpr int kPolynomialGridColumns = kPolynomialCoefficients + 1;

// The operator buttons; the value is the character of the output's header line.
enum class PolynomialOperation : char16_t {
  Sum = u'+',
  Difference = u'-',
  Product = u'*',
  Division = u'/',
  Power = u'^',
};

// "/" and "^" take exactly P0 and P1.
inline bool divisionAndPowerEnabled(int count) {
  return count < 3;
}
// The digit count means something for the decimal types only.
inline bool digitsEnabled(NumberType type) {
  return type == NumberType::Real || type == NumberType::Complex;
}

struct PolynomialPage {
  // Settings of the controls.
  int count = 2;      // polynomials P0(x) .. P(count - 1)(x), 2..12
  int maxDegree = 2;  // visible columns a(maxDegree) .. a0, 1..20
  NumberType type = NumberType::Real;
  std::int64_t digits = 10;  // Real and Complex only, 5..1000
  bool groupDigits = false;  // thousands separators ticked for equations and polynomials
  // The grid: row r, column c holds the coefficient text of x^(20 - c).
  std::u16string cells[kMaxPolynomialCount][kPolynomialCoefficients];
  // What the last operation produced.
  std::u16string output;                                // the output box
  std::u16string resultTexts[kPolynomialCoefficients];  // coefficient of x^k, k = 0..20
  bool resultReady = false;                             // the two result buttons are enabled
};

// Reads row r of the grid (columns of degree maxDegree..0, the rest zero) into p. A text
// longer than 1030 characters raises 3301, a formula that fails 3300; false then.
bool readPolynomialRow(const PolynomialPage& page, int row, Polynomial& p);

// An operator button: prepares the context, reads the rows, computes and writes the output and
// the result texts. The first application error stops it and stays pending for the caller to
// report; the output keeps what was appended before it.
void runPolynomialOperation(PolynomialPage& page, PolynomialOperation operation);

// Row r of the grid from coefficient texts given from the highest degree down (count of them,
// at most 21); the other cells of the row become empty. Returns true when the maximum degree
// had to grow to show them all.
bool setPolynomialRow(PolynomialPage& page, int row, const std::u16string* fromHighest, int count);

// "Result → P0/P1": the result texts into row r. Returns true when the maximum degree had to
// grow to show them (the window then runs its degree change).
bool copyResultToRow(PolynomialPage& page, int row);
void clearPolynomialRow(PolynomialPage& page, int row);
void clearPolynomialRows(PolynomialPage& page);

// Where the resizable controls go for a client area of width x height units.
struct PolynomialLayout {
  int gridHeight = 0;  // the grid's top and left are fixed
  int outputTop = 0;
  int outputHeight = 0;
  int width = 0;  // of the instructions, the grid and the output box
  int firstRowTop = 0;
  int secondRowTop = 0;
  int closeLeft = 0;
  bool operator==(const PolynomialLayout&) const = default;
};
inline constexpr int kPolynomialGridTop = 105;
PolynomialLayout polynomialLayout(int width, int height);

}  // namespace orv
