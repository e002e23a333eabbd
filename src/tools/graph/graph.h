#pragma once
// The graph tool without its window: up to six formulas y = f(x) sampled over a view rectangle,
// the axes' round-number ticks, the marks of roots, extrema and intersections, and one drawing
// list in pixel coordinates that the window and the SVG writer both draw, so what one shows the
// other shows. A mark found on the picture can be refined to any digit count the program has.
//
// Every function that evaluates needs the calling thread's NumberHeap; it computes in Real and
// puts the number type and the precision back when it returns.
#include <cstdint>
#include <string>
#include <vector>

namespace orv {

inline constexpr int kGraphMaxFormulas = 6;
inline constexpr std::int64_t kGraphMinDigits = 5;
inline constexpr std::int64_t kGraphMaxDigits = 10000;
// The precision the picture is sampled at: a few digits beyond what a pixel can show.
inline constexpr std::int64_t kGraphSampleDigits = 16;

struct GraphView {
  double xMin = -10, xMax = 10, yMin = -10, yMax = 10;
};

// A named value the formulas may read besides x ("ans" and the calculator's variables).
struct GraphVariable {
  std::u16string name;
  std::u16string value;  // formula text, evaluated on first use
};

struct GraphFormula {
  std::u16string text;
  bool shown = true;
};

// One evaluation point of a curve; undefined where the formula fails there.
struct GraphSample {
  double x = 0, y = 0;
  bool defined = false;
  bool breakBefore = false;  // a jump or a pole lies between this sample and the previous one
};

// --- evaluation -----------------------------------------------------------------------------
// f at x, at the sampling precision; false where the formula gives no finite real value.
bool graphEvaluate(const std::u16string& formula, const std::vector<GraphVariable>& variables,
                   double x, double& y);

// The message of a formula that cannot be read (its syntax, an unknown name), empty when it can
// (a formula undefined at some x is fine).
std::u16string graphFormulaProblem(const std::u16string& formula,
                                   const std::vector<GraphVariable>& variables);

// --- the view -------------------------------------------------------------------------------
// A view with both spans positive and finite (else false).
bool isValidView(const GraphView& view);
// The view zoomed by factor (< 1 zooms in) about the point (cx, cy), and moved by (dx, dy).
GraphView zoomView(const GraphView& view, double factor, double cx, double cy);
GraphView panView(const GraphView& view, double dx, double dy);
// y from..to of the defined samples inside x, robust to poles: the 2nd and 98th percentile
// widened by a tenth; the current y range when nothing is defined.
GraphView fitView(const GraphView& view, const std::vector<std::vector<GraphSample>>& curves);

// --- sampling -------------------------------------------------------------------------------
// Samples f over x from..to for a picture width pixels wide and height high: a grid of a few
// pixels, subdivided where the curve bends (its midpoint leaves the chord by a fraction of a
// pixel), where it leaves or enters its domain, and where it jumps; jumps and poles become
// breaks, so no segment crosses them. The refinement spends at most a fixed number of evaluations
// per first sample, so every curve costs a bounded time; a stop request (the cancel token) ends it
// early with the samples so far.
std::vector<GraphSample> sampleCurve(const std::u16string& formula,
                                     const std::vector<GraphVariable>& variables,
                                     const GraphView& view, double width, double height);

// --- ticks ----------------------------------------------------------------------------------
struct GraphTick {
  double value = 0;
  std::u16string label;  // in the program's number format
};
// Round numbers (1, 2 or 5 times a power of ten) over from..to, at least minSpacing pixels apart
// over a length of pixels.
std::vector<GraphTick> graphTicks(double from, double to, double pixels, double minSpacing);

// v to digits significant digits in the program's number format (for fields and the status line).
std::u16string graphNumberText(double v, int digits);

// --- marks ----------------------------------------------------------------------------------
enum class GraphMarkKind { kRoot, kMinimum, kMaximum, kIntersection };

struct GraphMark {
  GraphMarkKind kind = GraphMarkKind::kRoot;
  int curve = 0;          // index of the formula
  int other = -1;         // the second formula of an intersection
  double lo = 0, hi = 0;  // the bracket found on the samples
  double x = 0, y = 0;    // refined at the sampling precision
};

// Roots, extrema and intersections of the shown formulas inside the view, in order of x.
std::vector<GraphMark> findMarks(const std::vector<GraphFormula>& formulas,
                                 const std::vector<GraphVariable>& variables, const GraphView& view,
                                 const std::vector<std::vector<GraphSample>>& curves);

// The x range around the marks (half their span on each side, at least 1 wide), the y range
// of view; the view itself without marks.
GraphView marksView(const GraphView& view, const std::vector<GraphMark>& marks);

struct RefinedMark {
  bool ok = false;
  std::u16string x, y;  // digits significant digits, in the program's number format
};
// The mark computed to digits (5..10,000) significant digits within its bracket. Stops early
// (ok false) when the stop request is raised.
RefinedMark refineMark(const std::vector<GraphFormula>& formulas,
                       const std::vector<GraphVariable>& variables, const GraphMark& mark,
                       std::int64_t digits, const GraphView& view, std::uint32_t textFlags);

// "Root of f1", "Intersection of f1 and f2", ... (formulas counted from 1).
std::u16string graphMarkName(const GraphMark& mark);
// The line of a mark in the list and on the command line: its name, x and y.
std::u16string graphMarkLine(const GraphMark& mark, const std::u16string& x,
                             const std::u16string& y);

// --- the drawing list -----------------------------------------------------------------------
struct GraphPoint {
  double x = 0, y = 0;  // pixels, y downward
};
struct GraphPolyline {
  int curve = 0;
  std::vector<GraphPoint> points;
};
struct GraphMarkDot {
  int mark = 0;  // index into the marks
  GraphPoint at;
};
struct GraphTickLine {
  bool vertical = false;  // a tick of the x axis: a vertical grid line at position
  double position = 0;    // pixels
  std::u16string label;
  GraphPoint labelAt;  // the label's anchor: top centre (x axis) or right middle (y axis)
};
struct GraphDrawing {
  double width = 0, height = 0;
  double unit = 1;  // pixels per 1/96 inch: spacings, labels, pens and dots scale with it
  GraphView view;
  std::vector<GraphTickLine> ticks;
  bool xAxisShown = false, yAxisShown = false;
  double xAxisY = 0, yAxisX = 0;  // pixels of y = 0 and x = 0
  std::vector<GraphPolyline> lines;
  std::vector<GraphMark> marks;
  std::vector<GraphMarkDot> dots;
  // The complex plane: the unit circle (thin, grey) and a dot at each point.
  std::vector<GraphPolyline> circle;
  std::vector<GraphPoint> points;
};

// The picture of the shown formulas over the view, width by height pixels, unit pixels to the
// 1/96 inch (ticks at least 60 and 50 units apart). A stop request ends it early, incomplete:
// the caller checks the token and throws such a drawing away.
GraphDrawing buildDrawing(const std::vector<GraphFormula>& formulas,
                          const std::vector<GraphVariable>& variables, const GraphView& view,
                          double width, double height, bool withMarks = true, double unit = 1);

// --- the complex plane ----------------------------------------------------------------------
struct GraphPlanePoint {
  double re = 0, im = 0;
};
// The view that holds the finite points and the unit circle with a margin, with one scale on
// both axes for a picture width by height (so the circle is round).
GraphView planeView(const std::vector<GraphPlanePoint>& points, double width, double height);
// The points (re, im) over the view: the grid, ticks and axes of a curve's picture, the unit
// circle and a dot at each point inside the view.
GraphDrawing buildPlaneDrawing(const std::vector<GraphPlanePoint>& points, const GraphView& view,
                               double width, double height, double unit = 1);

// The colour of formula i, 0xRRGGBB (the same in window and SVG).
std::uint32_t graphColour(int curve);

// The drawing as an SVG document (UTF-8).
std::string drawingToSvg(const GraphDrawing& drawing);

}  // namespace orv
