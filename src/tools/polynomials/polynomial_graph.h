#pragma once
// The polynomial window's "Graph": its result as a formula of x for the graph window.
#include "app/tool_links.h"
#include "tools/polynomials/polynomials.h"

namespace orv {

// The result polynomial b (the quotient of a division) from its result texts; "0" without one.
GraphRequest polynomialGraphRequest(const PolynomialPage& page);

}  // namespace orv
