#include "tools/graph/graph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/ui_text.h"
#include "numbers/cancel.h"
#include "numbers/decimal/context.h"
#include "numbers/decimal/number_text.h"
#include "numbers/integer/scratch.h"

namespace orv {
namespace {

// Multiples of pi and sqrt 2 from mpmath (130 digits working), rounded to the digits shown.
constexpr const char* kPiTimes[] = {
    "3."
    "1415926535897932384626433832795028841971693993751058209749445923078164062862089986280348253421"
    "17068",
    "6."
    "2831853071795864769252867665590057683943387987502116419498891846156328125724179972560696506842"
    "34136",
    "9."
    "4247779607693797153879301498385086525915081981253174629248337769234492188586269958841044760263"
    "51204",
};
constexpr const char* kHalfPiOdd[] = {"1.570796326794896619231321691639751442099",
                                      "4.712388980384689857693965074919254326296",
                                      "7.853981633974483096156608458198757210493"};

std::string narrow(const std::u16string& s) {
  return std::string(s.begin(), s.end());
}

class GraphTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetArithmeticContext();
    resetNumberTextSettings();
    heapCreate();
  }
  void TearDown() override {
    heapDestroy();
    resetArithmeticContext();
  }
  const GraphView wide{-10, 10, -10, 10};
};

std::vector<GraphSample> sample(const char16_t* f, GraphView v = {-10, 10, -10, 10}) {
  return sampleCurve(f, {}, v, 1000, 600);
}

// Samples in (from, to).
int countIn(const std::vector<GraphSample>& s, double from, double to) {
  return static_cast<int>(std::count_if(
      s.begin(), s.end(), [&](const GraphSample& p) { return p.x > from && p.x < to; }));
}

TEST_F(GraphTest, SamplingFollowsCurvature) {
  const auto line = sample(u"x/2+1");
  EXPECT_LE(line.size(), 700u);  // the grid and one midpoint each, nothing more
  const auto s = sample(u"8*sin(4*x)");
  // Around a crest (x = pi/2) the curve bends most, around a zero crossing (x = 0) least.
  const int crest = countIn(s, 0.3927 - 0.1, 0.3927 + 0.1);
  const int crossing = countIn(s, -0.1, 0.1);
  EXPECT_GT(crest, crossing * 3 / 2);
  EXPECT_GT(s.size(), line.size());
  for (const GraphSample& p : s) EXPECT_TRUE(p.defined);
}

// Every drawn segment joins two points of the curve without crossing a gap: its midpoint's
// height lies between the ends' (within a pixel), and no segment crosses a point of excludes.
void expectNoFalseSegments(const char16_t* f, const GraphView& v,
                           const std::vector<double>& excluded) {
  const GraphDrawing d = buildDrawing({{f, true}}, {}, v, 1000, 600, false);
  ASSERT_FALSE(d.lines.empty()) << narrow(f);
  const double sx = 1000 / (v.xMax - v.xMin);
  for (const GraphPolyline& line : d.lines)
    for (std::size_t i = 1; i < line.points.size(); ++i) {
      const GraphPoint& a = line.points[i - 1];
      const GraphPoint& b = line.points[i];
      for (double x : excluded) {
        const double px = (x - v.xMin) * sx;
        EXPECT_FALSE(a.x < px && b.x > px) << narrow(f) << " crosses " << x;
      }
      EXPECT_LE(b.x - a.x, 4.0) << narrow(f);
      EXPECT_LE(std::fabs(b.y - a.y), 600.0);
      EXPECT_TRUE(a.x >= 0 && a.x <= 1000 && a.y >= 0 && a.y <= 600) << narrow(f);
    }
}

TEST_F(GraphTest, PolesJumpsAndHolesDrawNoFalseSegments) {
  const double pi = 3.141592653589793;
  expectNoFalseSegments(u"tan(x)", wide,
                        {-2.5 * pi, -1.5 * pi, -pi / 2, pi / 2, 1.5 * pi, 2.5 * pi});
  expectNoFalseSegments(u"1/x", wide, {0});
  expectNoFalseSegments(u"1/(x-0.3)", wide, {0.3});
  expectNoFalseSegments(u"trunc(x)", wide, {-3, -2, -1, 1, 2, 3, 7});
  expectNoFalseSegments(u"round(x)+frac(x/3)", wide, {-2.5, 0.5, 1.5, 3});
  expectNoFalseSegments(u"sqrt(x)", wide, {});
  expectNoFalseSegments(u"ln(x)", wide, {});
  expectNoFalseSegments(u"sqrt(4-x^2)+sqrt(x^2-1)", wide, {0, 3, -3});
}

TEST_F(GraphTest, DomainsStartAndEndAtTheirEdges) {
  // sqrt reaches x = 0 within a pixel, ln leaves through the bottom, nothing left of 0.
  const auto sq = sample(u"sqrt(x)");
  const auto first = std::find_if(sq.begin(), sq.end(), [](auto& p) { return p.defined; });
  ASSERT_NE(first, sq.end());
  EXPECT_GE(first->x, 0);
  EXPECT_LT(first->x, 0.02);
  const GraphDrawing d = buildDrawing({{u"ln(x)", true}}, {}, wide, 1000, 600, false);
  ASSERT_FALSE(d.lines.empty());
  EXPECT_GE(d.lines.front().points.front().x, 500);
  EXPECT_NEAR(d.lines.front().points.front().y, 600, 0.5);  // enters at the bottom edge
}

TEST_F(GraphTest, CurvesAreWhereTheFormulaSays) {
  const GraphDrawing d = buildDrawing({{u"x^2/10", true}}, {}, wide, 1000, 600, false);
  for (const GraphPolyline& line : d.lines)
    for (const GraphPoint& p : line.points) {
      const double x = p.x / 50 - 10;
      EXPECT_NEAR(p.y, (10 - x * x / 10) * 30, 0.05);
    }
}

TEST_F(GraphTest, TicksAreRoundNumbersWithTheirLabels) {
  struct Case {
    double from, to;
    double step;
    const char* firstLabel;
  } cases[] = {{-10, 10, 5, "-10"},
               {0, 1, 0.2, "0"},
               {-0.003, 0.0071, 0.002, "-0.002"},
               {1234, 56789, 10000, "10,000"},
               {-1e7, 3e7, 1e7, "-10,000,000"}};
  setGroupSeparator(u",");
  for (const Case& c : cases) {
    const auto ticks = graphTicks(c.from, c.to, 500, 80);
    ASSERT_GE(ticks.size(), 2u);
    EXPECT_EQ(narrow(ticks.front().label), c.firstLabel);
    for (std::size_t i = 0; i < ticks.size(); ++i) {
      const double k = ticks[i].value / c.step;
      EXPECT_NEAR(k, std::round(k), 1e-9) << c.from;
      if (i) {
        EXPECT_NEAR(ticks[i].value - ticks[i - 1].value, c.step, c.step * 1e-9);
      }
    }
  }
  setDecimalSeparator(u",");
  setGroupSeparator(u".");
  EXPECT_EQ(narrow(graphTicks(0, 1, 500, 80)[1].label), "0,2");
  // A double just below a power of ten rounds up to it, with the carry into the exponent.
  setDecimalSeparator(u".");
  EXPECT_EQ(narrow(graphNumberText(-0.99999999999999989, 8)), "-1");
  EXPECT_EQ(narrow(graphNumberText(99.999999999999, 6)), "100");
  EXPECT_EQ(narrow(graphNumberText(0.00123456789, 4)), "0.001235");
}

TEST_F(GraphTest, MarksOfTheSineAreTheMultiplesOfPi) {
  const std::vector<GraphFormula> f{{u"sin(x)", true}};
  const GraphDrawing d = buildDrawing(f, {}, wide, 1000, 600);
  std::vector<std::string> roots, extrema;
  for (const GraphMark& m : d.marks) {
    const RefinedMark r = refineMark(f, {}, m, m.kind == GraphMarkKind::kRoot ? 100 : 40, wide, 0);
    ASSERT_TRUE(r.ok);
    if (m.kind == GraphMarkKind::kRoot) {
      roots.push_back(narrow(r.x));
      EXPECT_EQ(narrow(r.y), "0");
    } else {
      extrema.push_back(narrow(r.x));
      EXPECT_EQ(narrow(r.y), m.kind == GraphMarkKind::kMaximum ? "1" : "-1") << narrow(r.x);
    }
  }
  const std::vector<std::string> wantRoots{std::string("-") + kPiTimes[2],
                                           std::string("-") + kPiTimes[1],
                                           std::string("-") + kPiTimes[0],
                                           "0",
                                           kPiTimes[0],
                                           kPiTimes[1],
                                           kPiTimes[2]};
  EXPECT_EQ(roots, wantRoots);
  const std::vector<std::string> wantExtrema{std::string("-") + kHalfPiOdd[2],
                                             std::string("-") + kHalfPiOdd[1],
                                             std::string("-") + kHalfPiOdd[0],
                                             kHalfPiOdd[0],
                                             kHalfPiOdd[1],
                                             kHalfPiOdd[2]};
  EXPECT_EQ(extrema, wantExtrema);
}

TEST_F(GraphTest, IntersectionsAndNoRootsAcrossPoles) {
  const std::vector<GraphFormula> f{{u"x", true}, {u"2-x", true}, {u"tan(x)", false}};
  const GraphDrawing d = buildDrawing(f, {}, wide, 1000, 600);
  ASSERT_EQ(d.marks.size(), 3u);  // the two roots and the crossing at x = 1
  EXPECT_EQ(d.marks[1].kind, GraphMarkKind::kIntersection);
  EXPECT_EQ(narrow(refineMark(f, {}, d.marks[1], 20, wide, 0).x), "1");
  // tan changes sign at its poles too; only the multiples of pi are roots.
  const std::vector<GraphFormula> tan{{u"tan(x)", true}};
  int roots = 0;
  for (const GraphMark& m : buildDrawing(tan, {}, {-5, 5, -5, 5}, 1000, 600).marks)
    if (m.kind == GraphMarkKind::kRoot) {
      ++roots;
      EXPECT_NEAR(std::remainder(m.x, 3.141592653589793), 0, 1e-9);
    }
  EXPECT_EQ(roots, 3);
}

// A curve that bends everywhere costs a bounded number of evaluations (unbounded, sin(10^x) over
// [-100, 100] took 43,000 samples at 1,000 pixels), and still covers the whole range; a stop
// request ends sampling and drawing at once.
TEST_F(GraphTest, SamplingIsBoundedAndEndsOnAStopRequest) {
  const GraphView v{-100, 100, -2, 2};
  const std::vector<GraphSample> s = sample(u"sin(10^x)", v);
  EXPECT_LT(s.size(), 25000u);
  EXPECT_EQ(s.back().x, 100);
  EXPECT_GT(countIn(s, 50, 100), 100);
  computationCancel().request();
  EXPECT_LE(sample(u"sin(10^x)", v).size(), 1u);
  const GraphDrawing d = buildDrawing({{u"x", true}, {u"sin(x)", true}}, {}, wide, 1000, 600);
  EXPECT_TRUE(d.lines.empty());
  EXPECT_TRUE(d.marks.empty());
  computationCancel().reset();
  EXPECT_EQ(buildDrawing({{u"x", true}}, {}, wide, 1000, 600).marks.size(), 1u);
}

TEST_F(GraphTest, VariablesAreReadAndBadFormulasDrawNothing) {
  const std::vector<GraphVariable> vars{{u"ans", u"3"}, {u"k", u"6"}};
  double y = 0;
  ASSERT_TRUE(graphEvaluate(u"k*x+ans", vars, 2, y));
  EXPECT_DOUBLE_EQ(y, 15);
  EXPECT_FALSE(graphEvaluate(u"k*x", {}, 2, y));
  EXPECT_TRUE(buildDrawing({{u"sin(", true}, {u"", true}}, {}, wide, 400, 300).lines.empty());
  EXPECT_TRUE(sampleCurve(u"x", {}, {1, 1, 0, 1}, 400, 300).empty());
}

TEST_F(GraphTest, RootToFiftyDigitsAndViewOperations) {
  const std::vector<GraphFormula> f{{u"x^2-2", true}};
  const GraphView v{0, 4, -3, 15};
  const GraphDrawing d = buildDrawing(f, {}, v, 800, 600);
  ASSERT_EQ(d.marks.size(), 1u);
  EXPECT_EQ(narrow(refineMark(f, {}, d.marks[0], 50, v, 0).x),
            "1.4142135623730950488016887242096980785696718753769");
  const GraphView z = zoomView(wide, 0.5, 2, 0);
  EXPECT_DOUBLE_EQ(z.xMin, -4);
  EXPECT_DOUBLE_EQ(z.xMax, 6);
  const GraphView p = panView(wide, 1, -2);
  EXPECT_DOUBLE_EQ(p.xMin, -9);
  EXPECT_DOUBLE_EQ(p.yMax, 8);
  // Around the marks: x^2 - x - 2 has its roots at -1 and 2, its minimum at 1/2.
  const std::vector<GraphMark> marks = buildDrawing({{u"x^2-x-2", true}}, {}, wide, 800, 600).marks;
  ASSERT_EQ(marks.size(), 3u);
  const GraphView around = marksView(wide, marks);
  EXPECT_NEAR(around.xMin, -2.5, 1e-9);
  EXPECT_NEAR(around.xMax, 3.5, 1e-9);
  EXPECT_DOUBLE_EQ(around.yMax, 10);
  const GraphView one = marksView(wide, {marks[0]});
  EXPECT_NEAR(one.xMax - one.xMin, 1, 1e-9);
  EXPECT_DOUBLE_EQ(marksView(wide, {}).xMin, -10);
  // Fit ignores the pole's huge values.
  const GraphView fit = fitView(wide, {sample(u"tan(x)")});
  EXPECT_LT(fit.yMax, 200);
  EXPECT_GT(fit.yMax, 5);
}

TEST_F(GraphTest, TickSpacingAndLabelsScaleWithTheUnit) {
  for (double unit : {1.0, 1.5, 2.0}) {
    const GraphDrawing d = buildDrawing({}, {}, wide, 1000 * unit, 600 * unit, false, unit);
    std::vector<double> xs, ys;
    for (const GraphTickLine& t : d.ticks) (t.vertical ? xs : ys).push_back(t.position);
    ASSERT_GE(xs.size(), 2u);
    ASSERT_GE(ys.size(), 2u);
    // The same picture at any dpi: a step of 2 on both axes, 100 and 60 units apart.
    EXPECT_NEAR(xs[1] - xs[0], 100 * unit, 1e-6) << unit;
    EXPECT_NEAR(ys[0] - ys[1], 60 * unit, 1e-6) << unit;  // y upward, pixels downward
  }
}

// Pixel (x, y) of the point (re, im) in a plane drawing.
GraphPoint pixelIn(const GraphDrawing& d, double re, double im) {
  const GraphView& v = d.view;
  return {(re - v.xMin) / (v.xMax - v.xMin) * d.width, (v.yMax - im) / (v.yMax - v.yMin) * d.height};
}

TEST_F(GraphTest, TheComplexPlaneShowsThePointsAndTheUnitCircle) {
  // The cube roots of unity and a root outside the circle.
  const std::vector<GraphPlanePoint> points{{1, 0}, {-0.5, 0.8660254037844386},
                                            {-0.5, -0.8660254037844386}, {2.5, -1}};
  const GraphView v = planeView(points, 600, 400);
  // Every point and the circle inside, one scale on both axes.
  EXPECT_LT(v.xMin, -1);
  EXPECT_GT(v.xMax, 2.5);
  EXPECT_LT(v.yMin, -1);
  EXPECT_GT(v.yMax, 1);
  EXPECT_NEAR((v.xMax - v.xMin) / 600, (v.yMax - v.yMin) / 400, 1e-12);
  const GraphDrawing d = buildPlaneDrawing(points, v, 600, 400);
  ASSERT_EQ(d.points.size(), 4u);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const GraphPoint want = pixelIn(d, points[i].re, points[i].im);
    EXPECT_NEAR(d.points[i].x, want.x, 1e-9) << i;
    EXPECT_NEAR(d.points[i].y, want.y, 1e-9) << i;
  }
  // The circle: every vertex one radius from the origin's pixel, and through (±1, 0), (0, ±1).
  ASSERT_FALSE(d.circle.empty());
  const GraphPoint origin = pixelIn(d, 0, 0);
  const double radius = 600 / (v.xMax - v.xMin);
  for (const GraphPolyline& line : d.circle)
    for (const GraphPoint& p : line.points)
      EXPECT_NEAR(std::hypot(p.x - origin.x, p.y - origin.y), radius, 1e-6);
  for (auto [re, im] : {std::pair{1.0, 0.0}, {-1.0, 0.0}, {0.0, 1.0}, {0.0, -1.0}}) {
    const GraphPoint want = pixelIn(d, re, im);
    double nearest = 1e9;
    for (const GraphPolyline& line : d.circle)
      for (const GraphPoint& p : line.points)
        nearest = std::min(nearest, std::hypot(p.x - want.x, p.y - want.y));
    EXPECT_LT(nearest, 0.01) << re << "," << im;
  }
  EXPECT_TRUE(d.xAxisShown && d.yAxisShown);
  EXPECT_FALSE(d.ticks.empty());
  // Zoomed into the first quadrant: the circle is cut at the edges, points outside are left out.
  const GraphDrawing q = buildPlaneDrawing(points, {0.2, 1.2, 0.2, 1.2}, 500, 500);
  EXPECT_TRUE(q.points.empty());
  ASSERT_EQ(q.circle.size(), 1u);
  for (const GraphPoint& p : q.circle[0].points) {
    EXPECT_GE(p.x, -1e-9);
    EXPECT_LE(p.y, 500 + 1e-9);
  }
  const std::string svg = drawingToSvg(d);
  EXPECT_NE(svg.find("class=\"circle\""), std::string::npos);
  std::size_t dots = 0;
  for (std::size_t at = 0; (at = svg.find("<circle cx", at)) != std::string::npos; ++at) ++dots;
  EXPECT_EQ(dots, 4u);
}

}  // namespace
}  // namespace orv
