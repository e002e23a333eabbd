#pragma once
// What one tool window offers another through the shell, so that no tool includes another: the
// calculator's named values ("ans" and its variables, edited or not yet saved) for the formulas
// of the graph window, and a polynomial (with its roots) that the polynomial and equations
// windows hand to the graph window. The window that serves installs its function; until then the
// askers get nothing.
#include <string>
#include <vector>

namespace orv {

// --- named values -----------------------------------------------------------------------------
struct NamedValue {
  std::u16string name;
  std::u16string value;  // formula text with the current separators, evaluated when used
};
using NamedValueSource = std::vector<NamedValue> (*)();
void setNamedValueSource(NamedValueSource source);
bool hasNamedValueSource();
// The source's list, "ans" first when it has one; empty without a source.
std::vector<NamedValue> namedValues();

// --- a polynomial for the graph window ---------------------------------------------------------
struct GraphRequest {
  std::u16string formula;  // a formula of x
  // Show the roots in the complex plane with the unit circle rather than the curve.
  bool complexPlane = false;
  struct Root {
    std::u16string re, im;  // number texts with the current separators
  };
  std::vector<Root> roots;
};
using GraphRequestHandler = void (*)(const GraphRequest& request);
void setGraphRequestHandler(GraphRequestHandler handler);
// Hands the request to the graph window, which shows it; false when there is none.
bool requestGraph(const GraphRequest& request);

// The formula of the polynomial with the coefficient texts a_0, a_1, ... (each a formula; empty
// or "0" leaves its term out): "x^2 - 2*x + 1", "(1/3)*x - (2+3)". "0" when every term is left out.
std::u16string polynomialFormula(const std::vector<std::u16string>& coefficients);

}  // namespace orv
