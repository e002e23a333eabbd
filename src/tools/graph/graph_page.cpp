// The window "Graph": six formula fields with their colours and check boxes, the view in four
// fields with Fit, the picture (drawn with GDI+ into a back buffer from the portable drawing
// list; wheel, drag, Shift-drag, double-click and keys move the view), the marks list with
// Precision and Compute/Stop on the worker, Copy and Save. Other windows hand it a polynomial
// through the shell; the roots of a complex equation are shown in the complex plane instead.
#include <windows.h>
// clang-format off
// GDI+ wants min and max from windows.h, and the COM types that WIN32_LEAN_AND_MEAN leaves out.
#include <algorithm>
using std::max;
using std::min;
#include <commdlg.h>
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app_error.h"
#include "app/file_replace.h"
#include "app/page_win.h"
#include "app/runner.h"
#include "app/settings.h"
#include "app/shell_win.h"
#include "app/tool_links.h"
#include "app/ui_text.h"
#include "app/unicode.h"
#include "tools/graph/graph.h"
#include "ui/window/composite_controls.h"
#include "ui/window/window_library.h"

namespace orv {
namespace {

// The smallest size keeps every control whole and fits a screen 1280 pixels wide at 192 dpi;
// the window opens larger where the screen has room.
// (1280 x 1024: with its frame, 60 pixels wider and 40 taller still fits).
constexpr int kClientWidth = 590;
constexpr int kClientHeight = 450;
constexpr int kPreferredWidth = 900;
constexpr int kPreferredHeight = 560;
constexpr int kPanelWidth = 290;  // the controls left of the picture
constexpr int kPlotLeft = 300;
constexpr int kFormulaTop = 30;
constexpr int kFormulaStep = 25;
constexpr int kViewTop = kFormulaTop + kGraphMaxFormulas * kFormulaStep + 4;
constexpr int kViewStep = 26;
constexpr int kButtonTop = kViewTop + 2 * kViewStep + 3;
constexpr int kMarksTop = kButtonTop + 33;
constexpr int kMarksListTop = kMarksTop + 20;
constexpr UINT_PTR kRedrawTimer = 1;
constexpr UINT kRedrawDelay = 150;  // ms after the last keystroke in a field
constexpr UINT_PTR kWaitTimer = 2;  // looks whether another page's computation has ended
constexpr UINT kWaitDelay = 200;
constexpr wchar_t kPlotClass[] = L"orv_GraphPlot";
const GraphView kDefaultView{-10, 10, -10, 10};

struct RefineJob {
  std::vector<GraphFormula> formulas;
  std::vector<GraphVariable> variables;
  GraphMark mark;
  std::int64_t digits = 0;
  GraphView view;
};

// How a drawing sets its view first: as it stands, y fitted to the samples, or x around the
// marks of the view and then y fitted (a polynomial handed over by another window).
enum class Fit { kNone, kY, kMarks };

struct DrawJob {
  std::vector<GraphFormula> formulas;
  std::vector<GraphVariable> variables;
  GraphView view;
  double width = 0, height = 0, unit = 1;
  bool plane = false;
  std::vector<GraphPlanePoint> planePoints;
  Fit fit = Fit::kNone;
};

struct DrawResult {
  GraphView view;  // as drawn, fitted or not
  GraphDrawing drawing;
  std::vector<std::u16string> lines;  // of the marks list
};

enum class JobKind { kNone, kDrawing, kMark };

struct GraphWindow {
  HWND window = nullptr;
  HWND shown[kGraphMaxFormulas] = {};
  HWND formula[kGraphMaxFormulas] = {};
  HWND viewField[4] = {};
  HWND fit = nullptr, copy = nullptr, save = nullptr, close = nullptr;
  HWND marks = nullptr, precisionLabel = nullptr, precision = nullptr, compute = nullptr,
       result = nullptr;
  HWND plot = nullptr, status = nullptr;
  GraphView view = kDefaultView;  // the newest; the drawing's own may be older while one runs
  GraphDrawing drawing;           // the picture shown, in its back buffer
  bool settingFields = false;
  // The worker: what runs, and what waits for it to end.
  JobKind job = JobKind::kNone;
  std::shared_ptr<DrawResult> pendingDrawing;
  bool drawWanted = false;
  Fit fitWanted = Fit::kNone;
  std::optional<RefineJob> markWanted;
  std::optional<GraphRequest> request;
  bool fieldsTyped = false;  // the view fields were edited: read them once the worker is free
  bool fieldsStale = false;  // the view changed while a job ran: show it in the fields then
  bool userStopped = false;
  POINT pointer{};
  bool pointerKnown = false;
  // The back buffer, as large as the picture.
  HBITMAP buffer = nullptr;
  int bufferWidth = 0, bufferHeight = 0;
  // Mouse: a drag pans, a drag with Shift draws the rectangle to zoom into.
  bool dragging = false, rectangle = false;
  POINT dragFrom{}, dragTo{};
  GraphView dragView;
  std::shared_ptr<RefinedMark> pending;
  HWND marksLabel = nullptr;
  // The complex plane: the roots an equation handed over, instead of the curves.
  bool plane = false;
  std::vector<GraphPlanePoint> planePoints;
  std::vector<GraphRequest::Root> roots;
};

// The graph windows alive, the last made last: the other windows' requests go to it.
std::vector<HWND> gGraphWindows;

GraphWindow* recordOfPlot(HWND plot) {
  return pageRecord<GraphWindow>(GetParent(plot));
}

std::u16string fieldText(HWND field) {
  const int n = GetWindowTextLengthW(field);
  std::wstring text(static_cast<std::size_t>(n) + 1, L'\0');
  GetWindowTextW(field, text.data(), n + 1);
  text.resize(static_cast<std::size_t>(n));
  return std::u16string(text.begin(), text.end());
}

// "ans" and the calculator's variables as they stand, saved or not; the saved ones while no
// calculator serves them.
std::vector<GraphVariable> variables() {
  std::vector<GraphVariable> list;
  if (hasNamedValueSource()) {
    for (NamedValue& v : namedValues()) list.push_back({std::move(v.name), std::move(v.value)});
    return list;
  }
  for (const SettingsVariable& v : settings().variables) list.push_back({v.name, v.value});
  return list;
}

float pixelsPerUnit() {
  return static_cast<float>(uiDpi()) / 96.0f;
}

std::vector<GraphFormula> formulas(const GraphWindow& w) {
  std::vector<GraphFormula> list;
  for (int i = 0; i < kGraphMaxFormulas; ++i)
    list.push_back(
        {fieldText(w.formula[i]), SendMessageW(w.shown[i], BM_GETCHECK, 0, 0) == BST_CHECKED});
  return list;
}

Gdiplus::Color colourOf(std::uint32_t rgb, BYTE alpha = 255) {
  return Gdiplus::Color(alpha, (rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
}

// The drawing list onto the back buffer, anti-aliased.
void paintBuffer(GraphWindow& w) {
  HDC screen = GetDC(w.plot);
  HDC dc = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(dc, w.buffer);
  {
    Gdiplus::Graphics g(dc);
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    g.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
    g.Clear(Gdiplus::Color(255, 255, 255, 255));
    const float scale = pixelsPerUnit();
    const GraphDrawing& d = w.drawing;
    Gdiplus::Pen grid(Gdiplus::Color(255, 228, 228, 228), scale);
    for (const GraphTickLine& t : d.ticks) {
      const auto p = static_cast<float>(t.position);
      if (t.vertical)
        g.DrawLine(&grid, p, 0.0f, p, static_cast<float>(d.height));
      else
        g.DrawLine(&grid, 0.0f, p, static_cast<float>(d.width), p);
    }
    Gdiplus::Pen axis(Gdiplus::Color(255, 64, 64, 64), scale);
    if (d.xAxisShown)
      g.DrawLine(&axis, 0.0f, static_cast<float>(d.xAxisY), static_cast<float>(d.width),
                 static_cast<float>(d.xAxisY));
    if (d.yAxisShown)
      g.DrawLine(&axis, static_cast<float>(d.yAxisX), 0.0f, static_cast<float>(d.yAxisX),
                 static_cast<float>(d.height));
    // The dialog font: a family named here may be missing (Wine has few).
    Gdiplus::Font font(dc, uiDialogFont());
    Gdiplus::SolidBrush ink(Gdiplus::Color(255, 64, 64, 64));
    Gdiplus::StringFormat centre, right;
    centre.SetAlignment(Gdiplus::StringAlignmentCenter);
    right.SetAlignment(Gdiplus::StringAlignmentFar);
    right.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    for (const GraphTickLine& t : d.ticks) {
      const std::wstring label(t.label.begin(), t.label.end());
      const Gdiplus::PointF at(static_cast<float>(t.labelAt.x), static_cast<float>(t.labelAt.y));
      g.DrawString(label.c_str(), -1, &font, at, t.vertical ? &centre : &right, &ink);
    }
    for (const GraphPolyline& line : d.lines) {
      Gdiplus::Pen pen(colourOf(graphColour(line.curve)), 2.0f * scale);
      pen.SetLineJoin(Gdiplus::LineJoinRound);
      std::vector<Gdiplus::PointF> points;
      for (const GraphPoint& p : line.points)
        points.emplace_back(static_cast<float>(p.x), static_cast<float>(p.y));
      if (points.size() >= 2) g.DrawLines(&pen, points.data(), static_cast<INT>(points.size()));
    }
    Gdiplus::Pen circle(Gdiplus::Color(255, 128, 128, 128), scale);
    for (const GraphPolyline& line : d.circle) {
      std::vector<Gdiplus::PointF> points;
      for (const GraphPoint& p : line.points)
        points.emplace_back(static_cast<float>(p.x), static_cast<float>(p.y));
      if (points.size() >= 2) g.DrawLines(&circle, points.data(), static_cast<INT>(points.size()));
    }
    Gdiplus::SolidBrush root(colourOf(graphColour(0)));
    const float rootRadius = 5.0f * scale;
    for (const GraphPoint& p : d.points)
      g.FillEllipse(&root, static_cast<float>(p.x) - rootRadius,
                    static_cast<float>(p.y) - rootRadius, 2 * rootRadius, 2 * rootRadius);
    Gdiplus::SolidBrush dot(Gdiplus::Color(255, 0, 0, 0));
    const float r = 3.5f * scale;
    for (const GraphMarkDot& m : d.dots)
      g.FillEllipse(&dot, static_cast<float>(m.at.x) - r, static_cast<float>(m.at.y) - r, 2 * r,
                    2 * r);
  }
  SelectObject(dc, old);
  DeleteDC(dc);
  ReleaseDC(w.plot, screen);
}

void showViewFields(GraphWindow& w) {
  w.settingFields = true;
  const double values[4] = {w.view.xMin, w.view.xMax, w.view.yMin, w.view.yMax};
  for (int i = 0; i < 4; ++i)
    SetWindowTextW(w.viewField[i], asWide(graphNumberText(values[i], 6).c_str()));
  w.settingFields = false;
}

// "x1 = 0.5 + 0.8660254i", as the equations window writes its roots (to 8 digits).
std::u16string rootLine(std::size_t k, const GraphPlanePoint& p) {
  const std::string index = std::to_string(k + 1);
  std::u16string line =
      u"x" + std::u16string(index.begin(), index.end()) + u" = " + graphNumberText(p.re, 8);
  if (p.im != 0) line += (p.im < 0 ? u" - " : u" + ") + graphNumberText(std::fabs(p.im), 8) + u"i";
  return line;
}

// The lines of the marks list: the roots in the plane, else the marks (numbers are written
// with the arithmetic: on the worker with the drawing).
std::vector<std::u16string> markLines(const GraphDrawing& d, bool plane,
                                      const std::vector<GraphPlanePoint>& points) {
  std::vector<std::u16string> lines;
  if (plane) {
    for (std::size_t k = 0; k < points.size(); ++k) lines.push_back(rootLine(k, points[k]));
  } else {
    for (const GraphMark& m : d.marks)
      lines.push_back(graphMarkLine(m, graphNumberText(m.x, 8), graphNumberText(m.y, 8)));
  }
  return lines;
}

// The lines into the list, with a horizontal scroll bar as wide as the longest; not repainted
// line by line (a curve that bends everywhere has hundreds of marks).
void showMarks(GraphWindow& w, const std::vector<std::u16string>& lines) {
  SendMessageW(w.marks, WM_SETREDRAW, FALSE, 0);
  SendMessageW(w.marks, LB_RESETCONTENT, 0, 0);
  HDC dc = GetDC(w.marks);
  HGDIOBJ old = SelectObject(dc, uiDialogFont());
  LONG widest = 0;
  for (const std::u16string& line : lines) {
    SendMessageW(w.marks, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(asWide(line.c_str())));
    SIZE extent{};
    GetTextExtentPoint32W(dc, asWide(line.c_str()), static_cast<int>(line.size()), &extent);
    widest = std::max(widest, extent.cx);
  }
  SelectObject(dc, old);
  ReleaseDC(w.marks, dc);
  SendMessageW(w.marks, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + scaleToPixels(6)), 0);
  SendMessageW(w.marks, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(w.marks, nullptr, TRUE);
}

// The four fields as typed; a field that cannot be read leaves the view as it is.
void readViewFields(GraphWindow& w) {
  double values[4];
  const ThreadHeapScope heap;
  for (int i = 0; i < 4; ++i)
    if (!graphEvaluate(fieldText(w.viewField[i]), {}, 0, values[i])) return;
  const GraphView typed{values[0], values[1], values[2], values[3]};
  if (isValidView(typed)) w.view = typed;
}

// --- drawing on the worker ------------------------------------------------------------------
// Sampling a formula can take long (sin(10^x) over a wide range), so pictures are computed on
// the worker like marks: the window keeps its last picture meanwhile, a newer view asks the
// running drawing to end and is drawn once it has, and Stop ends it. The arithmetic context is
// the worker's while it runs, so everything here that formats or reads numbers (the view
// fields, the marks' lines, the pointer's coordinates) waits until no job runs.

DrawResult computeDrawing(const DrawJob& j) {
  DrawResult r{j.view, {}, {}};
  if (j.plane) {
    r.drawing = buildPlaneDrawing(j.planePoints, r.view, j.width, j.height, j.unit);
    r.lines = markLines(r.drawing, true, j.planePoints);
    return r;
  }
  if (j.fit == Fit::kMarks)
    r.view = marksView(
        r.view,
        buildDrawing(j.formulas, j.variables, r.view, j.width, j.height, true, j.unit).marks);
  if (j.fit != Fit::kNone) {
    std::vector<std::vector<GraphSample>> curves;
    for (const GraphFormula& f : j.formulas)
      if (f.shown && !f.text.empty())
        curves.push_back(sampleCurve(f.text, j.variables, r.view, j.width, j.height));
    r.view = fitView(r.view, curves);
  }
  r.drawing = buildDrawing(j.formulas, j.variables, r.view, j.width, j.height, true, j.unit);
  r.lines = markLines(r.drawing, false, {});
  return r;
}

SIZE plotSize(const GraphWindow& w) {
  RECT client{};
  GetClientRect(w.plot, &client);
  return {client.right, client.bottom};
}

void startJobRunning(GraphWindow& w, JobKind kind) {
  clearAppError();
  setRunning(w.window, true);
  w.job = kind;
  SetWindowTextW(w.compute, asWide(uiText(kSlotStop)));
}

void becomeIdle(GraphWindow& w) {
  w.job = JobKind::kNone;
  setRunning(w.window, false);
  SetWindowTextW(w.compute, asWide(uiText(kSlotGraphCompute)));
}

void startDrawing(GraphWindow& w) {
  const SIZE size = plotSize(w);
  w.drawWanted = false;
  if (size.cx < 2 || size.cy < 2) {
    w.fitWanted = Fit::kNone;
    return;
  }
  DrawJob job{formulas(w),
              variables(),
              w.view,
              static_cast<double>(size.cx),
              static_cast<double>(size.cy),
              pixelsPerUnit(),
              w.plane,
              w.planePoints,
              w.fitWanted};
  w.fitWanted = Fit::kNone;
  startJobRunning(w, JobKind::kDrawing);
  SetWindowTextW(w.status, asWide(uiText(kSlotGraphDrawing)));
  w.pendingDrawing =
      startJob<DrawResult>(windowWorkerPage(w.window), std::move(job), computeDrawing);
}

void startMark(GraphWindow& w, RefineJob job) {
  startJobRunning(w, JobKind::kMark);
  SetWindowTextW(w.result, L"");
  w.pending =
      startJob<RefinedMark>(windowWorkerPage(w.window), std::move(job), [](const RefineJob& j) {
        return refineMark(j.formulas, j.variables, j.mark, j.digits, j.view, 0);
      });
}

void applyRequest(GraphWindow& w, const GraphRequest& request);

BOOL CALLBACK findBox(HWND window, LPARAM found) {
  wchar_t name[16] = {};
  if (IsWindowVisible(window) && GetClassNameW(window, name, 16) > 0 &&
      std::wstring(name) == L"#32770")
    *reinterpret_cast<bool*>(found) = true;
  return TRUE;
}

// A message box or a file dialog of this thread is open: the window it disabled would be
// enabled again when it closes, in the midst of a job, so the job waits for it.
bool boxOpen() {
  bool found = false;
  EnumThreadWindows(GetCurrentThreadId(), findBox, reinterpret_cast<LPARAM>(&found));
  return found;
}

// With the worker free (another page that computes has it and the arithmetic until it ends): what waited for the arithmetic first, then the next job, if any.
void startNext(GraphWindow& w) {
  if (otherPageRunning(w.window) || (!isRunning(w.window) && boxOpen())) {
    SetTimer(w.window, kWaitTimer, kWaitDelay, nullptr);
    return;
  }
  if (w.request) {
    const GraphRequest request = std::move(*w.request);
    w.request.reset();
    applyRequest(w, request);
  }
  if (w.fieldsTyped) {
    w.fieldsTyped = false;
    readViewFields(w);
  }
  if (w.fieldsStale) {
    w.fieldsStale = false;
    showViewFields(w);
  }
  if (w.markWanted) {
    RefineJob job = std::move(*w.markWanted);
    w.markWanted.reset();
    return startMark(w, std::move(job));
  }
  if (w.drawWanted) startDrawing(w);
  if (w.job == JobKind::kNone) becomeIdle(w);
}

// The picture of the current view is wanted: started now, or once the running job has ended
// (a running drawing of an older view is asked to end first).
void redraw(GraphWindow& w, Fit fit = Fit::kNone) {
  if (w.plot == nullptr) return;
  w.drawWanted = true;
  if (fit != Fit::kNone) w.fitWanted = fit;
  if (w.job == JobKind::kDrawing) {
    requestStop();
  } else if (w.job == JobKind::kNone) {
    startNext(w);
  }
}

void setView(GraphWindow& w, const GraphView& view) {
  if (!isValidView(view)) return;
  w.view = view;
  w.fitWanted = Fit::kNone;
  if (w.job == JobKind::kNone && !otherPageRunning(w.window))
    showViewFields(w);
  else
    w.fieldsStale = true;
  InvalidateRect(w.plot, nullptr, FALSE);  // the old picture, moved to the new view
  redraw(w);
}

// The view that shows the plane's points whole, round circle and all.
void fitPlane(GraphWindow& w) {
  const SIZE size = plotSize(w);
  setView(w, planeView(w.planePoints, size.cx, size.cy));
}

void fitY(GraphWindow& w) {
  if (w.plane) return fitPlane(w);
  redraw(w, Fit::kY);
}

// The point of the view under a pixel of the picture.
void viewPoint(const GraphWindow& w, POINT p, double& x, double& y) {
  const GraphView& v = w.view;
  const SIZE size = plotSize(w);
  x = v.xMin + (v.xMax - v.xMin) * p.x / std::max<LONG>(1, size.cx);
  y = v.yMax - (v.yMax - v.yMin) * p.y / std::max<LONG>(1, size.cy);
}

void showPointer(GraphWindow& w, POINT p) {
  w.pointer = p;
  w.pointerKnown = true;
  // Its text is written with the arithmetic a running job computes with: not meanwhile.
  if (anyPageRunning()) return;
  double x = 0, y = 0;
  viewPoint(w, p, x, y);
  const ThreadHeapScope heap;
  const std::u16string text = u"x = " + graphNumberText(x, 7) + u"    y = " + graphNumberText(y, 7);
  SetWindowTextW(w.status, asWide(text.c_str()));
}

void zoomAt(GraphWindow& w, POINT p, double factor) {
  double x = 0, y = 0;
  viewPoint(w, p, x, y);
  setView(w, zoomView(w.view, factor, x, y));
}

void panPixels(GraphWindow& w, const GraphView& from, int dx, int dy) {
  const SIZE size = plotSize(w);
  const double sx = (from.xMax - from.xMin) / std::max<LONG>(1, size.cx);
  const double sy = (from.yMax - from.yMin) / std::max<LONG>(1, size.cy);
  setView(w, panView(from, -dx * sx, dy * sy));
}

// The back buffer shows the drawing's view; the window may show a newer one already (a pan or
// a zoom while it is drawn): the buffer goes where its view lies in the current one.
void paintPlot(const GraphWindow& w, HDC dc) {
  const SIZE size = plotSize(w);
  const RECT all{0, 0, size.cx, size.cy};
  if (w.buffer == nullptr) {
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    return;
  }
  const GraphView& d = w.drawing.view;
  const GraphView& v = w.view;
  const auto px = [&](double x) { return (x - v.xMin) / (v.xMax - v.xMin) * size.cx; };
  const auto py = [&](double y) { return (v.yMax - y) / (v.yMax - v.yMin) * size.cy; };
  const double left = px(d.xMin), right = px(d.xMax), top = py(d.yMax), bottom = py(d.yMin);
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, w.buffer);
  const bool same = std::lround(left) == 0 && std::lround(top) == 0 &&
                    std::lround(right) == w.bufferWidth && std::lround(bottom) == w.bufferHeight;
  const double limit = 8.0 * std::max(size.cx, size.cy);  // far zooms: nothing worth stretching
  if (same) {
    BitBlt(dc, 0, 0, w.bufferWidth, w.bufferHeight, memory, 0, 0, SRCCOPY);
  } else {
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    if (std::fabs(left) < limit && std::fabs(right) < limit && std::fabs(top) < limit &&
        std::fabs(bottom) < limit && right - left >= 1 && bottom - top >= 1) {
      SetStretchBltMode(dc, COLORONCOLOR);
      StretchBlt(dc, static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)),
                 static_cast<int>(std::lround(right - left)),
                 static_cast<int>(std::lround(bottom - top)), memory, 0, 0, w.bufferWidth,
                 w.bufferHeight, SRCCOPY);
    }
  }
  SelectObject(memory, old);
  DeleteDC(memory);
}

// --- the picture's own window ---------------------------------------------------------------
LRESULT CALLBACK plotProcedure(HWND plot, UINT message, WPARAM wParam, LPARAM lParam) {
  GraphWindow* w = recordOfPlot(plot);
  if (w == nullptr) return DefWindowProcW(plot, message, wParam, lParam);
  const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(plot, &ps);
      paintPlot(*w, dc);
      if (w->rectangle) {
        const RECT r{std::min(w->dragFrom.x, w->dragTo.x), std::min(w->dragFrom.y, w->dragTo.y),
                     std::max(w->dragFrom.x, w->dragTo.x), std::max(w->dragFrom.y, w->dragTo.y)};
        DrawFocusRect(dc, &r);
      }
      EndPaint(plot, &ps);
      return 0;
    }
    case WM_PRINTCLIENT:
      paintPlot(*w, reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_SIZE:
      redraw(*w);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN:
      SetFocus(plot);
      SetCapture(plot);
      w->dragging = true;
      w->rectangle = (wParam & MK_SHIFT) != 0;
      w->dragFrom = w->dragTo = at;
      w->dragView = w->view;
      return 0;
    case WM_MOUSEMOVE:
      showPointer(*w, at);
      if (!w->dragging) return 0;
      w->dragTo = at;
      if (w->rectangle)
        InvalidateRect(plot, nullptr, FALSE);
      else
        panPixels(*w, w->dragView, at.x - w->dragFrom.x, at.y - w->dragFrom.y);
      return 0;
    case WM_LBUTTONUP:
      if (!w->dragging) return 0;
      ReleaseCapture();
      w->dragging = false;
      if (w->rectangle) {
        w->rectangle = false;
        double x0, y0, x1, y1;
        viewPoint(*w, w->dragFrom, x0, y0);
        viewPoint(*w, at, x1, y1);
        if (std::abs(at.x - w->dragFrom.x) > 3 && std::abs(at.y - w->dragFrom.y) > 3)
          setView(*w, {std::min(x0, x1), std::max(x0, x1), std::min(y0, y1), std::max(y0, y1)});
        InvalidateRect(plot, nullptr, FALSE);
      }
      return 0;
    case WM_LBUTTONDBLCLK:
      if (w->plane)
        fitPlane(*w);
      else
        setView(*w, kDefaultView);
      return 0;
    case WM_MOUSEWHEEL: {
      POINT p = at;
      ScreenToClient(plot, &p);
      zoomAt(*w, p, GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? 0.8 : 1.25);
      return 0;
    }
    case WM_KEYDOWN: {
      const SIZE size = plotSize(*w);
      const POINT centre{size.cx / 2, size.cy / 2};
      const GraphView& v = w->view;
      const double stepX = (v.xMax - v.xMin) / 10, stepY = (v.yMax - v.yMin) / 10;
      switch (wParam) {
        case VK_LEFT:
          setView(*w, panView(v, -stepX, 0));
          return 0;
        case VK_RIGHT:
          setView(*w, panView(v, stepX, 0));
          return 0;
        case VK_UP:
          setView(*w, panView(v, 0, stepY));
          return 0;
        case VK_DOWN:
          setView(*w, panView(v, 0, -stepY));
          return 0;
        case VK_ADD:
        case VK_OEM_PLUS:
          zoomAt(*w, centre, 0.8);
          return 0;
        case VK_SUBTRACT:
        case VK_OEM_MINUS:
          zoomAt(*w, centre, 1.25);
          return 0;
        case VK_HOME:
          fitY(*w);
          return 0;
        default:
          break;
      }
      break;
    }
    default:
      break;
  }
  return DefWindowProcW(plot, message, wParam, lParam);
}

// --- copy, save, marks ----------------------------------------------------------------------
void copyPicture(GraphWindow& w) {
  if (w.buffer == nullptr || !OpenClipboard(w.window)) return;
  EmptyClipboard();
  HDC screen = GetDC(w.plot);
  HDC from = CreateCompatibleDC(screen), to = CreateCompatibleDC(screen);
  HBITMAP copy = CreateCompatibleBitmap(screen, w.bufferWidth, w.bufferHeight);
  HGDIOBJ oldFrom = SelectObject(from, w.buffer), oldTo = SelectObject(to, copy);
  BitBlt(to, 0, 0, w.bufferWidth, w.bufferHeight, from, 0, 0, SRCCOPY);
  SelectObject(from, oldFrom);
  SelectObject(to, oldTo);
  DeleteDC(from);
  DeleteDC(to);
  ReleaseDC(w.plot, screen);
  if (SetClipboardData(CF_BITMAP, copy) == nullptr) DeleteObject(copy);
  CloseClipboard();
}

bool pngEncoder(CLSID& clsid) {
  UINT count = 0, bytes = 0;
  Gdiplus::GetImageEncodersSize(&count, &bytes);
  if (bytes == 0) return false;
  std::vector<unsigned char> storage(bytes);
  auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(storage.data());
  Gdiplus::GetImageEncoders(count, bytes, codecs);
  for (UINT i = 0; i < count; ++i)
    if (std::wstring(codecs[i].MimeType) == L"image/png") {
      clsid = codecs[i].Clsid;
      return true;
    }
  return false;
}

// The back buffer as PNG bytes.
bool pngBytes(const GraphWindow& w, std::string& bytes) {
  CLSID clsid;
  if (!pngEncoder(clsid)) return false;
  Gdiplus::Bitmap bitmap(w.buffer, nullptr);
  IStream* stream = nullptr;
  if (CreateStreamOnHGlobal(nullptr, TRUE, &stream) != S_OK) return false;
  bool ok = bitmap.Save(stream, &clsid, nullptr) == Gdiplus::Ok;
  HGLOBAL memory = nullptr;
  if (ok && GetHGlobalFromStream(stream, &memory) == S_OK) {
    STATSTG stat{};
    stream->Stat(&stat, STATFLAG_NONAME);
    const void* data = GlobalLock(memory);
    bytes.assign(static_cast<const char*>(data), static_cast<std::size_t>(stat.cbSize.QuadPart));
    GlobalUnlock(memory);
  } else {
    ok = false;
  }
  stream->Release();
  return ok;
}

void savePicture(GraphWindow& w) {
  std::wstring filter;
  for (const auto& [slot, pattern] :
       {std::pair{kSlotGraphPngFiles, L"*.png"}, std::pair{kSlotGraphSvgFiles, L"*.svg"}}) {
    filter += asWide(uiText(slot));
    filter += std::wstring(L" (") + pattern + L")";
    filter.push_back(L'\0');
    filter += pattern;
    filter.push_back(L'\0');
  }
  filter.push_back(L'\0');
  wchar_t name[MAX_PATH] = L"graph.png";
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = w.window;
  dialog.lpstrFilter = filter.c_str();
  dialog.lpstrFile = name;
  dialog.nMaxFile = MAX_PATH;
  dialog.lpstrDefExt = L"png";
  dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
  if (!GetSaveFileNameW(&dialog)) return;
  const std::wstring path = name;
  const bool svg = path.size() >= 4 && _wcsicmp(path.c_str() + path.size() - 4, L".svg") == 0;
  std::string bytes;
  const std::u16string target(path.begin(), path.end());
  clearAppError();
  if (svg)
    bytes = drawingToSvg(w.drawing);
  else if (!pngBytes(w, bytes))
    bytes.clear();
  if (bytes.empty() || !replaceFileContents(target, bytes)) {
    raiseAppError(kAppErrFileAccess, target.c_str());
    reportPendingError();
  }
}

// Compute (Stop while a job runs) and a double-click in the list: a mark waits for a running
// drawing to end; Stop ends whatever runs and forgets what waited.
void computeMark(GraphWindow& w, bool stopsDrawing) {
  if (w.job == JobKind::kMark || (w.job == JobKind::kDrawing && stopsDrawing)) {
    w.userStopped = true;
    requestStop();
    return;
  }
  const LRESULT index = SendMessageW(w.marks, LB_GETCURSEL, 0, 0);
  if (w.plane) {
    // The roots came with all the digits the equation was solved to.
    if (index < 0 || index >= static_cast<LRESULT>(w.roots.size())) return;
    const GraphRequest::Root& root = w.roots[static_cast<std::size_t>(index)];
    const std::u16string text = u"re = " + root.re + u"\r\nim = " + root.im;
    SetWindowTextW(w.result, asWide(text.c_str()));
    return;
  }
  if (index < 0 || index >= static_cast<LRESULT>(w.drawing.marks.size())) return;
  RefineJob job{formulas(w), variables(), w.drawing.marks[static_cast<std::size_t>(index)],
                upDownValue(w.precision), w.view};
  w.markWanted = std::move(job);
  if (w.job == JobKind::kNone) startNext(w);
}

void drawingEnded(GraphWindow& w, bool stopped, const std::shared_ptr<DrawResult>& r) {
  if (stopped || !r) {
    if (w.userStopped) SetWindowTextW(w.status, asWide(uiText(kSlotStoppedNote)));
    return;
  }
  // A fitted view is taken unless a newer one was asked for meanwhile.
  if (!w.drawWanted && (r->view.xMin != w.view.xMin || r->view.xMax != w.view.xMax ||
                        r->view.yMin != w.view.yMin || r->view.yMax != w.view.yMax)) {
    w.view = r->view;
    w.fieldsStale = true;
  }
  w.drawing = std::move(r->drawing);
  const int width = static_cast<int>(w.drawing.width), height = static_cast<int>(w.drawing.height);
  if (w.buffer == nullptr || w.bufferWidth != width || w.bufferHeight != height) {
    if (w.buffer != nullptr) DeleteObject(w.buffer);
    HDC screen = GetDC(w.plot);
    w.buffer = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(w.plot, screen);
    w.bufferWidth = width;
    w.bufferHeight = height;
  }
  paintBuffer(w);
  showMarks(w, r->lines);

  InvalidateRect(w.plot, nullptr, FALSE);
  SetWindowTextW(w.status, L"");
}

// The window is closed or destroyed: the running job is stopped and waited for, so that no
// window opened meanwhile meets the worker still taken. Its end, posted meanwhile, then finds
// nothing to do.
void endJobNow(GraphWindow& w) {
  if (w.job == JobKind::kNone) return;
  requestStop();
  if (!endWorker(std::chrono::seconds(10), nullptr)) {
    w.userStopped = true;  // its end comes later, as after Stop
    return;
  }
  takeStopRequest();
  if (w.job == JobKind::kMark) SetWindowTextW(w.result, asWide(uiText(kSlotStoppedNote)));
  w.pending.reset();
  w.pendingDrawing.reset();
  w.drawWanted = false;
  w.fitWanted = Fit::kNone;
  w.markWanted.reset();
  becomeIdle(w);
}

void completion(GraphWindow& w) {
  if (w.job == JobKind::kNone) return;  // ended by endJobNow
  const bool stopped = takeStopRequest();
  const JobKind ended = w.job;
  w.job = JobKind::kNone;
  if (ended == JobKind::kMark) {
    const std::shared_ptr<RefinedMark> r = std::move(w.pending);
    if (stopped || !r || !r->ok) {
      SetWindowTextW(w.result, asWide(uiText(kSlotStoppedNote)));
    } else {
      const std::u16string text = u"x = " + r->x + u"\r\ny = " + r->y;
      SetWindowTextW(w.result, asWide(text.c_str()));
    }
  } else if (ended == JobKind::kDrawing) {
    const std::shared_ptr<DrawResult> r = std::move(w.pendingDrawing);
    drawingEnded(w, stopped, r);
  }
  if (w.userStopped) {
    w.userStopped = false;
    w.drawWanted = false;
    w.fitWanted = Fit::kNone;
    w.markWanted.reset();
  }
  startNext(w);
  if (w.job == JobKind::kNone && w.pointerKnown && !w.userStopped) {
    const ThreadHeapScope heap;
    RECT r;
    GetClientRect(w.plot, &r);
    if (PtInRect(&r, w.pointer) && GetWindowTextLengthW(w.status) == 0) showPointer(w, w.pointer);
  }
}

void layout(GraphWindow& w, int widthPixels, int heightPixels) {
  const int width = scaleToUnits(widthPixels), height = scaleToUnits(heightPixels);
  const int plotWidth = std::max(100, width - kPlotLeft - 10);
  const int plotHeight = std::max(100, height - 55);
  placeControl(w.plot, kPlotLeft, 10, plotWidth, plotHeight);
  // Two lines where the window is too narrow for the pointer's x and y on one.
  placeControl(w.status, kPlotLeft, height - 41, plotWidth - 85, 36);
  placeControl(w.close, width - 85, height - 31, 75, 25);
  // The result box gets a third of the room below the marks' label, at least three lines.
  const int resultHeight = std::max(56, (height - kMarksListTop) / 3);
  const int resultTop = std::max(kMarksListTop + 96, height - 10 - resultHeight);
  placeControl(w.marks, 10, kMarksListTop, kPanelWidth - 10, resultTop - kMarksListTop - 35);
  placeControl(w.precisionLabel, 10, resultTop - 27, 90, 20);
  placeControl(w.precision, 100, resultTop - 30, 70, 22);
  placeControl(w.compute, 180, resultTop - 31, 90, 25);
  placeControl(w.result, 10, resultTop, kPanelWidth - 10, height - resultTop - 10);
  InvalidateRect(w.window, nullptr, TRUE);
}

// Back from the complex plane to the curves, when a formula is edited or ticked.
void leavePlane(GraphWindow& w) {
  if (!w.plane) return;
  w.plane = false;
  w.planePoints.clear();
  w.roots.clear();
  SetWindowTextW(w.marksLabel, asWide(uiText(kSlotGraphMarks)));
  w.settingFields = true;
  SetWindowTextW(w.result, L"");
  w.settingFields = false;
  setView(w, kDefaultView);
}

// A polynomial from another window: it becomes f1, shown; the roots of a complex equation are
// shown in the complex plane, a real polynomial's curve around the marks of the first view.
// It waits while a mark is computed, and ends a running drawing.
void takeRequest(const GraphRequest& request) {
  GraphWindow* found =
      gGraphWindows.empty() ? nullptr : pageRecord<GraphWindow>(gGraphWindows.back());
  if (found == nullptr || found->job == JobKind::kMark) return;
  GraphWindow& w = *found;
  w.request = request;
  showToolWindow(w.window);
  if (w.job == JobKind::kDrawing)
    requestStop();
  else
    startNext(w);
}

// With the worker free (the roots are read with the arithmetic).
void applyRequest(GraphWindow& w, const GraphRequest& request) {
  w.settingFields = true;
  SetWindowTextW(w.formula[0], asWide(request.formula.c_str()));
  SendMessageW(w.shown[0], BM_SETCHECK, BST_CHECKED, 0);
  SetWindowTextW(w.result, L"");
  w.settingFields = false;
  KillTimer(w.window, kRedrawTimer);
  w.fieldsTyped = false;
  w.plane = request.complexPlane;
  w.planePoints.clear();
  w.roots.clear();
  if (w.plane) {
    const ThreadHeapScope heap;
    for (const GraphRequest::Root& root : request.roots) {
      GraphPlanePoint p;
      if (graphEvaluate(root.re, {}, 0, p.re) && graphEvaluate(root.im, {}, 0, p.im)) {
        w.planePoints.push_back(p);
        w.roots.push_back(root);
      }
    }
  }
  SetWindowTextW(w.marksLabel, asWide(uiText(w.plane ? kSlotGraphPlaneRoots : kSlotGraphMarks)));
  const SIZE size = plotSize(w);
  w.view = w.plane ? planeView(w.planePoints, size.cx, size.cy) : kDefaultView;
  w.fitWanted = w.plane ? Fit::kNone : Fit::kMarks;
  w.drawWanted = true;
  w.fieldsStale = true;
}

void paintSwatches(HDC dc) {
  for (int i = 0; i < kGraphMaxFormulas; ++i) {
    const int top = scaleToPixels(kFormulaTop + i * kFormulaStep + 4);
    const RECT r{scaleToPixels(46), top, scaleToPixels(58), top + scaleToPixels(12)};
    const std::uint32_t c = graphColour(i);
    HBRUSH brush = CreateSolidBrush(RGB((c >> 16) & 0xff, (c >> 8) & 0xff, c & 0xff));
    FillRect(dc, &r, brush);
    DeleteObject(brush);
  }
}

LRESULT pageHandler(GraphWindow& w, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                    bool* callDefault) {
  switch (message) {
    case WM_SIZE:
      if (wParam != SIZE_MINIMIZED && w.close != nullptr) layout(w, LOWORD(lParam), HIWORD(lParam));
      break;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window, &ps);
      paintSwatches(dc);
      EndPaint(window, &ps);
      *callDefault = false;
      return 0;
    }
    case WM_CLOSE:
      endJobNow(w);
      hideToolWindow(window, mainWindow());
      *callDefault = false;
      return 0;
    case WM_TIMER:
      if (wParam == kWaitTimer && !otherPageRunning(w.window) && !boxOpen()) {
        KillTimer(window, kWaitTimer);
        if (w.job == JobKind::kNone) startNext(w);
      }
      if (wParam == kRedrawTimer) {
        KillTimer(window, kRedrawTimer);
        w.fieldsTyped = true;
        redraw(w);
      }
      break;
    case WM_COMMAND: {
      const auto control = reinterpret_cast<HWND>(lParam);
      if (HIWORD(wParam) == EN_CHANGE && !w.settingFields) {
        for (HWND field : w.formula)
          if (control == field) leavePlane(w);
        SetTimer(window, kRedrawTimer, kRedrawDelay, nullptr);
        break;
      }
      if (HIWORD(wParam) == LBN_DBLCLK && control == w.marks) {
        computeMark(w, false);
        break;
      }
      if (HIWORD(wParam) != BN_CLICKED) break;
      for (HWND box : w.shown)
        if (control == box) {
          leavePlane(w);
          redraw(w);
        }
      if (control == w.fit) fitY(w);
      if (control == w.copy) copyPicture(w);
      if (control == w.save) savePicture(w);
      if (control == w.compute) computeMark(w, true);
      if (control == w.close) PostMessageW(window, WM_CLOSE, 0, 0);
      break;
    }
    case kWorkerMessage:
      if (wParam == kWorkerEnded) completion(w);
      break;
    case WM_DESTROY:
      endJobNow(w);  // its end would be posted to no window
      if (w.buffer != nullptr) DeleteObject(w.buffer);
      w.buffer = nullptr;
      std::erase(gGraphWindows, window);
      if (gGraphWindows.empty()) setGraphRequestHandler(nullptr);
      break;
    default:
      break;
  }
  return 0;
}

// Larger than the smallest size where the work area has room, centred in it.
void openAtPreferredSize(HWND window) {
  RECT area{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  RECT frame{0, 0, scaleToPixels(kPreferredWidth), scaleToPixels(kPreferredHeight)};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
  RECT now;
  GetWindowRect(window, &now);
  // A little of the screen is left around it.
  const int width =
      std::max<int>(now.right - now.left,
                    std::min<int>(frame.right - frame.left, (area.right - area.left) * 19 / 20));
  const int height =
      std::max<int>(now.bottom - now.top,
                    std::min<int>(frame.bottom - frame.top, (area.bottom - area.top) * 19 / 20));
  SetWindowPos(window, nullptr, area.left + (area.right - area.left - width) / 2,
               area.top + (area.bottom - area.top - height) / 2, width, height,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void startGdiPlus() {
  static ULONG_PTR token = 0;
  if (token != 0) return;
  Gdiplus::GdiplusStartupInput input;
  Gdiplus::GdiplusStartup(&token, &input, nullptr);
}

}  // namespace

HWND createGraphWindow(HWND owner) {
  startGdiPlus();
  static bool registered = false;
  registerWindowClass(&registered, kPlotClass, plotProcedure, CS_DBLCLKS, 0, nullptr);
  constexpr DWORD kStyle = kToolWindowStyle | WS_CLIPCHILDREN;
  GraphWindow* created = createPageWindow<GraphWindow, pageHandler>(
      owner, kClientWidth, kClientHeight, asWide(uiText(kSlotGraphTitle)), kStyle, 0);
  if (created == nullptr) return nullptr;
  GraphWindow& w = *created;
  HWND window = w.window;
  createSlotLabel(window, 10, 8, kPanelWidth - 10, 20, kSlotGraphFormulas);
  static const wchar_t* const kNames[kGraphMaxFormulas] = {L"f1", L"f2", L"f3",
                                                           L"f4", L"f5", L"f6"};
  for (int i = 0; i < kGraphMaxFormulas; ++i) {
    const int y = kFormulaTop + i * kFormulaStep;
    w.shown[i] = createCheckBox(window, 10, y, 34, 21, kNames[i]);
    SendMessageW(w.shown[i], BM_SETCHECK, BST_CHECKED, 0);
    w.formula[i] =
        createEdit(window, 62, y, kPanelWidth - 62, 21, L"", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE);
  }
  SetWindowTextW(w.formula[0], L"sin(x)");
  const int labels[4] = {kSlotGraphXFrom, kSlotGraphXTo, kSlotGraphYFrom, kSlotGraphYTo};
  for (int i = 0; i < 4; ++i) {
    const int x = 10 + (i % 2) * 145, y = kViewTop + (i / 2) * kViewStep;
    createSlotLabel(window, x, y + 3, 50, 20, labels[i]);
    w.viewField[i] = createEdit(window, x + 52, y, 88, 21, L"", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE);
  }
  const int buttonTop = kButtonTop;
  w.fit = createButton(window, 10, buttonTop, 85, 25, asWide(uiText(kSlotGraphFit)), BS_PUSHBUTTON);
  w.copy =
      createButton(window, 100, buttonTop, 85, 25, asWide(uiText(kSlotGraphCopy)), BS_PUSHBUTTON);
  w.save =
      createButton(window, 190, buttonTop, 100, 25, asWide(uiText(kSlotGraphSave)), BS_PUSHBUTTON);
  w.marksLabel = createSlotLabel(window, 10, kMarksTop, kPanelWidth - 10, 20, kSlotGraphMarks);
  w.marks = CreateWindowExW(WS_EX_CLIENTEDGE, L"LISTBOX", L"",
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL |
                                LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                            0, 0, 10, 10, window, nullptr, uiInstance(), nullptr);
  SendMessageW(w.marks, WM_SETFONT, reinterpret_cast<WPARAM>(uiDialogFont()), FALSE);
  w.precisionLabel = createSlotLabel(window, 10, 433, 68, 20, kSlotPrecision);
  w.precision = createNumericUpDown(window, 80, 430, 70, 22);
  setUpDownRange(w.precision, static_cast<int>(kGraphMinDigits), static_cast<int>(kGraphMaxDigits));
  setUpDownValue(w.precision, 50);
  refreshUpDown(w.precision, true, false);
  w.compute =
      createButton(window, 160, 429, 75, 25, asWide(uiText(kSlotGraphCompute)), BS_PUSHBUTTON);
  w.result = createEdit(window, 10, 460, kPanelWidth - 10, 90, L"",
                        ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL, WS_EX_CLIENTEDGE);
  w.plot = CreateWindowExW(WS_EX_CLIENTEDGE, kPlotClass, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0,
                           0, 10, 10, window, nullptr, uiInstance(), nullptr);
  w.status = createLabel(window, kPlotLeft, 400, 200, 36, L"", SS_LEFT);
  w.close = createButton(window, kClientWidth - 85, kClientHeight - 31, 75, 25,
                         asWide(uiText(kSlotClose)), BS_PUSHBUTTON);
  showViewFields(w);
  openAtPreferredSize(window);
  RECT client;
  GetClientRect(window, &client);
  layout(w, client.right, client.bottom);
  redraw(w);
  gGraphWindows.push_back(window);
  setGraphRequestHandler(takeRequest);
  return window;
}

}  // namespace orv
