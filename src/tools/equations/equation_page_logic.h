#pragma once
// What the algebraic-equations page does apart from its window: the prompt and row headers for
// a degree, the precision limits, Start (reading the coefficient cells as formulas), the worker
// body, and the result lines. The window and the command-line tool both drive these.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "numbers/integer/scratch.h"
#include "tools/equations/equations.h"

namespace orv {

inline constexpr int kPromptCapacity = 199;
inline constexpr int kPolynomialTextCapacity = 71;
inline constexpr int kRowHeaderCapacity = 15;
inline constexpr std::int64_t kCoefficientTextLimit = 1030;
inline constexpr std::int64_t kMinEquationDigits = 5;

// "Enter the coefficients of the equation a2*x^2 + a1*x + a0 = 0." (no-break space before 0)
// into storage of kPromptCapacity + 1 characters; a longer text is cut with "…" (9002).
void equationPrompt(int degree, char16_t* storage);
// "a" and k into storage of kRowHeaderCapacity + 1 characters.
void coefficientName(int k, char16_t* storage);
// The highest "Precision" the page offers for a degree.
std::int64_t precisionUpperLimit(int degree);

// The degree up-down rebuilds the grid from the top: rows of higher coefficients come and go
// there, so the cells of the lower ones keep their texts. One step is either deleting the top
// row or inserting a row titled coefficientName(k) at the top.
struct CoefficientRowStep {
  bool insert = false;
  int k = 0;  // the coefficient of the row inserted or deleted
  bool operator==(const CoefficientRowStep&) const = default;
};
// The steps from a grid built for gridDegree (-1: no rows yet) to one for degree; none when the
// two are equal.
std::vector<CoefficientRowStep> coefficientRowSteps(int gridDegree, int degree);

// Positions in layout units.
struct LayoutBox {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const LayoutBox&) const = default;
};

// Where the resizable controls go for a client area of width x height units.
struct EquationLayout {
  LayoutBox prompt;
  LayoutBox grid;
  LayoutBox results;
  int buttonTop = 0;  // "Solve", "Clear" and "Close"
  int closeLeft = 0;
  bool operator==(const EquationLayout&) const = default;
};
EquationLayout equationLayout(int width, int height);

struct EquationSettings {
  bool exact = false;        // "Exact value" rather than "Approximation"
  bool complexMode = false;  // "complex" rather than "real"
  int degree = 2;
  std::int64_t digits = 10;  // R
  bool multiplicity = true;
  bool groupDigits = false;  // thousands separators, as the options choose for equations
};

// One run from Start to completion. Lives on the page (or the caller's stack); the worker gets
// a copy.
struct EquationRun {
  EquationSettings settings;
  std::uint32_t flags = 0;
  Limb* coefficients = nullptr;  // a_0 .. a_n on the starting thread's NumberHeap
  RootList roots;
  unsigned char* heapMark = nullptr;
};

// Start without the window: clears the errors, sets precision, integer width and number type,
// reserves the roots and evaluates the cells (cells[0] holds a_n, cells[degree] a_0). Returns
// true when the worker may start; otherwise an application error is pending and the heap is
// back where it was.
bool startEquation(EquationRun& run, const EquationSettings& settings,
                   const std::u16string_view* cells);
// The worker's computation on its copy of the run: the roots, whose values go into the storage
// Start reserved. The page takes them over into its run once the worker has ended.
RootList runEquationWorker(const EquationRun& run);
// Completion: the result lines (when no error is pending) appended to out, the arithmetic error
// translated (1001) and the heap given back. The caller reports the pending error.
void completeEquation(EquationRun& run, std::u16string& out);
// The lines of the results box for the roots of a run without error.
void appendEquationResults(const EquationRun& run, std::u16string& out);

}  // namespace orv
