/*
 * Keeps two global function pointers, one that supplies named values and one that receives graph
 * requests, so asker and server meet only here. Installing replaces the earlier pointer, and null
 * uninstalls it. Separately, coefficient texts are joined into one formula without being
 * evaluated: each is trimmed, judged by its characters and given a sign, parentheses and power.
 */
#include "app/tool_links.h"

#include <string>
#include <string_view>

namespace orv {
namespace {

NamedValueSource gNamedValues = nullptr;
GraphRequestHandler gGraphHandler = nullptr;

// The view points into text, so that string must outlive it.
std::u16string_view trimmed(const std::u16string& text) {
  std::u16string_view t = text;
  while (!t.empty() && (t.front() == u' ' || t.front() == u'\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == u' ' || t.back() == u'\t')) t.remove_suffix(1);
  return t;
}

// A number or a quotient of numbers (digits, separators, an exponent, "/") stands in a product
// as it is; anything else is put in parentheses.
bool plainNumber(std::u16string_view t) {
  if (t.empty()) return false;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const char16_t c = t[i];
    const bool exponentSign =
        (c == u'+' || c == u'-') && i > 0 && (t[i - 1] == u'e' || t[i - 1] == u'E');
    // A quotient of numbers too: 1/2*x is (1/2)*x.
    const bool digitLike = (c >= u'0' && c <= u'9') || c == u'.' || c == u',' || c == u'\'' ||
                           c == u'/' ||
                           c == u'\u00a0' || c == u'\u2009';
    // An e needs a digit before it and some character after it: 2.5e-3 passes, 2e does not.
    const bool exponent = (c == u'e' || c == u'E') && i > 0 && i + 1 < t.size() && t[i - 1] >= u'0' && t[i - 1] <= u'9';
    if (!digitLike && !exponentSign && !exponent) return false;
  }
  return t.front() >= u'0' && t.front() <= u'9' && t.back() != u'/';
}

}  // namespace

void setNamedValueSource(NamedValueSource source) {
  gNamedValues = source;
}

bool hasNamedValueSource() {
  return gNamedValues != nullptr;
}

std::vector<NamedValue> namedValues() {
  return gNamedValues != nullptr ? gNamedValues() : std::vector<NamedValue>{};
}

void setGraphRequestHandler(GraphRequestHandler handler) {
  gGraphHandler = handler;
}

bool requestGraph(const GraphRequest& request) {
  if (gGraphHandler == nullptr) return false;
  gGraphHandler(request);
  return true;
}

std::u16string polynomialFormula(const std::vector<std::u16string>& coefficients) {
  std::u16string formula;
  // Testing before decrementing lets the unsigned index stop after 0 and skips an empty list.
  for (std::size_t k = coefficients.size(); k-- > 0;) {
    std::u16string_view c = trimmed(coefficients[k]);
    if (c.empty() || c == u"0") continue;
    bool negative = false;
    // The sign moves into the joiner only before a plain number. -2+3 stays whole as (-2+3),
    // because - (2+3) would change its value.
    if (c.front() == u'-' && plainNumber(c.substr(1))) {
      negative = true;
      c.remove_prefix(1);
    }
    std::u16string term;
    // A factor of 1 is dropped except in the constant term; with the sign already removed, -1
    // gives -x.
    if (k == 0 || c != u"1")
      term = plainNumber(c) ? std::u16string(c) : u"(" + std::u16string(c) + u")";
    if (k > 0) {
      if (!term.empty()) term += u'*';
      term += u'x';
      if (k > 1) {
        std::string digits = std::to_string(k);
        term += u'^';
        term.append(digits.begin(), digits.end());
      }
    }
    if (formula.empty())
      formula = (negative ? u"-" : u"") + term;
    else
      formula += (negative ? u" - " : u" + ") + term;
  }
  return formula.empty() ? u"0" : formula;
}

}  // namespace orv
