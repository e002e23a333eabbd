#pragma once
// The equations window's "Graph": its polynomial as a formula of x for the graph window, and in
// the complex mode the roots of the last solution for the complex plane.
#include <string>
#include <vector>

#include "app/tool_links.h"
#include "tools/equations/equation_page_logic.h"

namespace orv {

// cells[0] holds a_n, cells[n] a_0, as the grid shows them.
GraphRequest equationGraphRequest(const std::vector<std::u16string>& cells);
// The same with the roots of a run whose roots were just taken over (before completeEquation,
// at the run's precision), each part written with all its digits.
GraphRequest equationPlaneRequest(const std::vector<std::u16string>& cells, const EquationRun& run);

}  // namespace orv
