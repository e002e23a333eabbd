/*
 * Turns the cell texts of a page into polynomials, applies the chosen operation and writes the
 * answer back as output text and result texts. runPolynomialOperation drives it: prepare clears
 * the old state and sets the arithmetic, compute reads the rows as formulas and calculates, and
 * writeOutput runs only if no application error is pending. Errors travel through that pending
 * code rather than through return values alone. The remaining functions build names and forms,
 * edit rows and place the window's parts.
 */
#include "tools/polynomials/polynomials.h"

#include <algorithm>
#include <vector>

#include "app/app_error.h"
#include "app/ui_text.h"
#include "formula/formula.h"
#include "formula/formula_error.h"

namespace orv {
namespace {

// Enough for the longest form, that of degree 20 with 37 characters, because forms from degree 5
// on are shortened.
constexpr int kGeneralFormCapacity = 60;
constexpr int kHeaderExtra = 200;  // header characters beside one value's worth
constexpr int kLineExtra = 20;     // "b20 = " and the line break beside the value

// The term of degree k: "a5*x^5", "a1*x", "a0".
void appendTerm(TextBuffer& out, char16_t letter, int k) {
  appendChar(out, letter);
  appendInteger(out, k);
  if (k >= 1) appendText(out, u"*x");
  if (k >= 2) {
    appendChar(out, u'^');
    appendInteger(out, k);
  }
}

bool isBlank(const std::u16string& text) {
  // True for an empty text as well, so an untouched cell counts as zero.
  return std::all_of(text.begin(), text.end(), [](char16_t c) { return c == u' ' || c == u'\t'; });
}

// The degree shown for a result: its degree, 0 for the zero polynomial.
int shownDegree(const Polynomial& p) {
  return std::max(polynomialDegree(p), 0);
}

void appendBuffer(std::u16string& out, TextBuffer& buffer) {
  finish(buffer);
  out.append(buffer.text, static_cast<std::size_t>(buffer.length));
}

// The header line: "P0(x) + P1(x) = b2*x^2 + b1*x + b0", then the remainder's form for a
// division, then a blank line.
void writeHeader(PolynomialPage& page, PolynomialOperation operation, const Polynomial& b,
                 const Polynomial* remainder, int exponent) {
  const auto capacity = valFormat(nullptr, 0, b.c[0], 0) + kHeaderExtra;
  std::vector<char16_t> storage(static_cast<std::size_t>(capacity) + 1);
  TextBuffer header = makeTextBuffer(storage.data(), capacity);
  for (int i = 0; i < page.count; ++i) {
    if (i > 0) {
      appendChar(header, u' ');
      // The value of the enumerator is the operator character itself, so it must remain a
      // printable sign.
      appendChar(header, static_cast<char16_t>(operation));
      appendChar(header, u' ');
    }
    // A power shows its second operand as the evaluated number, as in "P0(x) ^ 3".
    if (operation == PolynomialOperation::Power && i == 1)
      appendInteger(header, exponent);
    else
      appendText(header, polynomialName(i));
  }
  appendText(header, u" = ");
  appendGeneralForm(header, u'b', shownDegree(b));
  if (remainder != nullptr) {
    appendText(header, u"    ");
    appendText(header, uiText(kSlotRemainder));
    appendText(header, u"    ");
    appendGeneralForm(header, u'r', shownDegree(*remainder));
  }
  appendText(header, u"\r\n\r\n");
  appendBuffer(page.output, header);
}

// The lines "b2 = value" from the degree down; the values of b become the result texts.
void writeCoefficients(PolynomialPage& page, char16_t letter, const Polynomial& p,
                       bool storeResults) {
  const TextFlags flags = page.groupDigits ? TextFlag::GroupDigits : 0;
  // Asked once with the same flags as the real calls, since digit grouping takes extra characters.
  const auto valueCapacity = valFormat(nullptr, 0, p.c[0], flags);
  std::vector<char16_t> value(static_cast<std::size_t>(valueCapacity) + 1);
  std::vector<char16_t> storage(static_cast<std::size_t>(valueCapacity + kLineExtra) + 1);
  for (int k = shownDegree(p); k >= 0; --k) {
    const auto length = valFormat(value.data(), valueCapacity, p.c[k], flags);
    TextBuffer line = makeTextBuffer(storage.data(), valueCapacity + kLineExtra);
    appendFormat(line, u"%c%d = ", letter, k);
    appendText(line, std::u16string_view(value.data(), static_cast<std::size_t>(length)));
    appendText(line, u"\r\n");
    appendBuffer(page.output, line);
    // Entries above the degree stay empty from prepare, which copyResultToRow relies on. The
    // remainder is not stored, as it would overwrite the quotient.
    if (storeResults) page.resultTexts[k].assign(value.data(), static_cast<std::size_t>(length));
  }
}

void writeOutput(PolynomialPage& page, PolynomialOperation operation, const Polynomial& b,
                 const Polynomial* remainder, int exponent) {
  writeHeader(page, operation, b, remainder, exponent);
  writeCoefficients(page, u'b', b, true);
  if (remainder != nullptr) {
    page.output += u"\r\n";
    writeCoefficients(page, u'r', *remainder, false);
  }
}

// Clears every error level, sets the arithmetic context and empties the outputs.
bool prepare(PolynomialPage& page) {
  clearAppError();
  const bool ready = setPolynomialArithmetic(page.type, page.digits);
  // Emptied even if the arithmetic could not be set, so no earlier result remains beside the new
  // error.
  page.output.clear();
  for (std::u16string& text : page.resultTexts) text.clear();
  page.resultReady = false;
  if (!ready) takeArithmeticError(kAppErrCalculation);
  return ready;
}

bool pending() {
  return appErrorCode() != kAppErrNone;
}

void compute(PolynomialPage& page, PolynomialOperation operation) {
  // These polynomials are released by the HeapMark of runPolynomialOperation, so everything to be
  // kept must go into the page as text before compute returns.
  Polynomial acc = allocatePolynomial();
  Polynomial next = allocatePolynomial();
  if (!readPolynomialRow(page, 0, acc)) return;
  switch (operation) {
    case PolynomialOperation::Sum:
    case PolynomialOperation::Difference:
      // Works from the left, P0 - P1 - P2, and reads no further row once an error is pending. acc
      // may be operand and result of a sum.
      for (int i = 1; i < page.count && !pending(); ++i) {
        if (!readPolynomialRow(page, i, next)) return;
        addPolynomials(acc, acc, next, operation == PolynomialOperation::Difference);
      }
      break;
    case PolynomialOperation::Product: {
      Polynomial previous = allocatePolynomial();
      for (int i = 1; i < page.count && !pending(); ++i) {
        // A product must not write into its own factor, so the value so far is moved aside first.
        copyPolynomial(previous, acc);
        if (!readPolynomialRow(page, i, next)) return;
        multiplyPolynomials(acc, previous, next);
      }
      break;
    }
    case PolynomialOperation::Division: {
      Polynomial quotient = allocatePolynomial();
      if (!readPolynomialRow(page, 1, next)) return;
      // acc goes in as the dividend and comes out as the remainder, which dividePolynomials
      // permits.
      dividePolynomials(quotient, acc, acc, next);
      if (!pending()) writeOutput(page, operation, quotient, &acc, 0);
      return;
    }
    case PolynomialOperation::Power: {
      Polynomial power = allocatePolynomial();
      if (!readPolynomialRow(page, 1, next)) return;
      const int k = exponentFromPolynomial(next);
      // On an error k is -1, which powerPolynomial would answer with an internal error of its own.
      if (pending()) return;
      powerPolynomial(power, acc, k);
      if (!pending()) writeOutput(page, operation, power, nullptr, k);
      return;
    }
  }
  if (!pending()) writeOutput(page, operation, acc, nullptr, 0);
}

// Raises the maximum degree to degree; true when it grew.
bool widenTo(PolynomialPage& page, int degree) {
  // The degree is only ever raised here, never lowered, so cells in use in other rows stay within
  // it.
  if (degree <= page.maxDegree) return false;
  page.maxDegree = degree;
  return true;
}

}  // namespace

std::u16string coefficientName(int k) {
  char16_t name[8];
  formatInto(name, 7, u"a%d", k);
  return name;
}

std::u16string polynomialName(int row) {
  char16_t name[12];
  formatInto(name, 11, u"P%d(x)", row);
  return name;
}

void appendGeneralForm(TextBuffer& out, char16_t letter, int degree) {
  for (int k = degree; k >= 0; --k) {
    // Degree 7 becomes "a7*x^7 + a6*x^6 + ... + a1*x + a0": the dots stand for k = 5 down to 2. At
    // degree 4 they would replace a single term, so it is written in full.
    if (degree >= 5 && k == degree - 2) {
      appendText(out, u"... + ");
      k = 2;  // the loop goes on with the x term
      continue;
    }
    appendTerm(out, letter, k);
    if (k > 0) appendText(out, u" + ");
  }
}

void polynomialInstructions(char16_t* storage, int degree) {
  char16_t form[kGeneralFormCapacity + 1];
  TextBuffer buffer = makeTextBuffer(form, kGeneralFormCapacity);
  appendGeneralForm(buffer, u'a', degree);
  finish(buffer);
  // The interface text serves as the format and takes the form as its argument.
  formatInto(storage, kInstructionsCapacity, uiText(kSlotPolynomialInstructions), form);
}

bool readPolynomialRow(const PolynomialPage& page, int row, Polynomial& p) {
  // Places above the page's degree are set to zero without looking at their cells. p is reused
  // from row to row, so old values must go.
  for (int k = kMaxPolynomialDegree; k > page.maxDegree; --k) valSetZero(p.c[k]);
  for (int k = page.maxDegree; k >= 0; --k) {
    const std::u16string& text = page.cells[row][coefficientColumn(k)];
    // Tested before the blank check, so an overlong text of spaces is an error too.
    if (text.size() > kMaxCoefficientTextLength) {
      raiseAppError(kAppErrPolynomialCoefficientTooLong, coefficientName(k).c_str(),
                    polynomialName(row).c_str());
      return false;
    }
    if (isBlank(text)) {
      valSetZero(p.c[k]);
      continue;
    }
    // A new context for each cell. The value goes straight into the coefficient, so a cell may
    // hold an expression such as 2^3.
    FormulaContext context;
    context.text = text.c_str();
    context.flags = TextFlag::GroupDigits;
    context.result = p.c[k];
    evaluateFormula(context);
    // The first bad cell, searched from the highest degree down, ends the reading. p is then only
    // partly filled and the callers give up.
    if (context.error != kFormulaOk) {
      char16_t message[kFormulaErrorTextCapacity + 1];
      formulaErrorText(context.error, context.errorPosition, message);
      raiseAppError(kAppErrPolynomialCoefficient, coefficientName(k).c_str(),
                    polynomialName(row).c_str(), message);
      return false;
    }
  }
  return true;
}

void runPolynomialOperation(PolynomialPage& page, PolynomialOperation operation) {
  {
    HeapMark mark;
    if (prepare(page)) compute(page, operation);
  }
  // Also catches an arithmetic error left by reading or formatting. This can happen after output
  // was written, so resultReady asks for both: no error and some text.
  takeArithmeticError(kAppErrCalculation);
  page.resultReady = !pending() && !page.output.empty();
}

bool setPolynomialRow(PolynomialPage& page, int row, const std::u16string* fromHighest, int count) {
  // Cells above the new count would otherwise keep their old texts and add terms to the row.
  clearPolynomialRow(page, row);
  for (int i = 0; i < count; ++i)
    page.cells[row][coefficientColumn(count - 1 - i)] = fromHighest[i];
  // The first of count texts belongs to x^(count - 1): three texts fill x^2, x and the constant.
  return widenTo(page, count - 1);
}

bool copyResultToRow(PolynomialPage& page, int row) {
  int highest = -1;
  for (int k = 0; k < kPolynomialCoefficients; ++k) {
    // Empty result texts are copied too, which clears what the row held above the result's degree.
    page.cells[row][coefficientColumn(k)] = page.resultTexts[k];
    if (!page.resultTexts[k].empty()) highest = k;
  }
  return widenTo(page, highest);
}

PolynomialLayout polynomialLayout(int width, int height) {
  // The grid takes 36 % of the height between it and the buttons, the output the rest.
  const int h = height - kPolynomialGridTop - 70;
  PolynomialLayout l;
  // Multiplied before dividing, to keep whole-number precision. For h = 400 the grid gets 144 - 5
  // = 139, the output starts 144 below the grid's top and gets 256 - 5 = 251; the 5 leaves a gap
  // after each.
  l.gridHeight = 36 * h / 100 - 5;
  l.outputTop = kPolynomialGridTop + 36 * h / 100;
  l.outputHeight = 64 * h / 100 - 5;
  l.width = width - 20;
  // The button rows hang on the lower edge, 30 apart, and move with the height.
  l.firstRowTop = height - 63;
  l.secondRowTop = height - 33;
  l.closeLeft = width - 85;
  return l;
}

void clearPolynomialRow(PolynomialPage& page, int row) {
  for (std::u16string& cell : page.cells[row]) cell.clear();
}

void clearPolynomialRows(PolynomialPage& page) {
  // Clears every row there is, not only the first page.count, and leaves the degree as it was.
  for (int row = 0; row < kMaxPolynomialCount; ++row) clearPolynomialRow(page, row);
}

}  // namespace orv
