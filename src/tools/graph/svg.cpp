// The drawing list written as an SVG document.
#include <cstdio>
#include <string>

#include "app/unicode.h"
#include "tools/graph/graph.h"

namespace orv {
namespace {

// Writes a finished GraphDrawing as the text of one SVG document. drawingToSvg appends the groups
// in painting order, since SVG paints later elements over earlier ones: background, grid, axes,
// labels, circle, curves, marks and points. Coordinates and sizes pass through number(), which
// fixes two decimals, so 3.14159 becomes "3.14". Label text goes through escaped() before it
// enters the markup.
std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

std::string colour(std::uint32_t rgb) {
  char text[8];
  // The mask limits the value to six hex digits, so "#", the digits and the terminator exactly
  // fill the 8 bytes.
  std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(rgb & 0xffffff));
  return text;
}

std::string escaped(const std::u16string& text) {
  std::string out;
  // Working byte by byte is enough: in UTF-8 these three characters never occur inside a longer
  // sequence. Quotes pass unchanged, so the result suits element text, not attribute values.
  for (char c : utf16ToUtf8(text)) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else
      out += c;
  }
  return out;
}

// Points (1, 2) and (3, 4.5) give "1.00,2.00 3.00,4.50"; an empty line gives an empty string.
std::string points(const GraphPolyline& line) {
  std::string s;
  for (std::size_t i = 0; i < line.points.size(); ++i)
    s += (i ? " " : "") + number(line.points[i].x) + "," + number(line.points[i].y);
  return s;
}

}  // namespace

std::string drawingToSvg(const GraphDrawing& d) {
  std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  s += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + number(d.width) + "\" height=\"" +
       number(d.height) + "\" viewBox=\"0 0 " + number(d.width) + " " + number(d.height) + "\">\n";
  s += "<rect class=\"background\" x=\"0\" y=\"0\" width=\"" + number(d.width) + "\" height=\"" +
       number(d.height) + "\" fill=\"#ffffff\"/>\n<g class=\"grid\" stroke=\"#e4e4e4\">\n";
  for (const GraphTickLine& t : d.ticks) {
    if (t.vertical)
      s += "<line x1=\"" + number(t.position) + "\" y1=\"0\" x2=\"" + number(t.position) +
           "\" y2=\"" + number(d.height) + "\"/>\n";
    else
      s += "<line x1=\"0\" y1=\"" + number(t.position) + "\" x2=\"" + number(d.width) + "\" y2=\"" +
           number(t.position) + "\"/>\n";
  }
  s += "</g>\n<g class=\"axes\" stroke=\"#404040\">\n";
  if (d.xAxisShown)
    s += "<line x1=\"0\" y1=\"" + number(d.xAxisY) + "\" x2=\"" + number(d.width) + "\" y2=\"" +
         number(d.xAxisY) + "\"/>\n";
  if (d.yAxisShown)
    s += "<line x1=\"" + number(d.yAxisX) + "\" y1=\"0\" x2=\"" + number(d.yAxisX) + "\" y2=\"" +
         number(d.height) + "\"/>\n";
  // Scales font size, stroke widths and radii but not positions: at u = 2 labels have size 24 and
  // curves are 3 wide.
  const double u = d.unit;
  s += "</g>\n<g class=\"labels\" font-family=\"sans-serif\" font-size=\"" + number(12 * u) +
       "\" fill=\"#404040\">\n";
  for (const GraphTickLine& t : d.ticks) {
    if (t.label.empty()) continue;
    // The y of SVG text is its baseline. Labels of vertical lines move down a full font size to
    // hang below labelAt; the others move a third of it, which roughly centres them on their line.
    if (t.vertical)
      s += "<text x=\"" + number(t.labelAt.x) + "\" y=\"" + number(t.labelAt.y + 12 * u) +
           "\" text-anchor=\"middle\">" + escaped(t.label) + "</text>\n";
    else
      s += "<text x=\"" + number(t.labelAt.x) + "\" y=\"" + number(t.labelAt.y + 4 * u) +
           "\" text-anchor=\"end\">" + escaped(t.label) + "</text>\n";
  }
  s += "</g>\n<g class=\"circle\" fill=\"none\" stroke=\"#808080\" stroke-width=\"" + number(u) +
       "\">\n";
  for (const GraphPolyline& line : d.circle) s += "<polyline points=\"" + points(line) + "\"/>\n";
  s += "</g>\n<g class=\"curves\" fill=\"none\" stroke-width=\"" + number(1.5 * u) +
       "\" stroke-linejoin=\"round\">\n";
  // The colour follows the curve index, so several polylines of one curve look alike.
  for (const GraphPolyline& line : d.lines)
    s += "<polyline data-curve=\"" + std::to_string(line.curve) + "\" stroke=\"" +
         colour(graphColour(line.curve)) + "\" points=\"" + points(line) + "\"/>\n";
  s += "</g>\n<g class=\"marks\" fill=\"#000000\">\n";
  for (const GraphMarkDot& dot : d.dots)
    s += "<circle data-mark=\"" + std::to_string(dot.mark) + "\" cx=\"" + number(dot.at.x) +
         "\" cy=\"" + number(dot.at.y) + "\" r=\"" + number(3 * u) + "\"/>\n";
  s += "</g>\n<g class=\"points\" fill=\"" + colour(graphColour(0)) + "\">\n";
  for (const GraphPoint& p : d.points)
    s += "<circle cx=\"" + number(p.x) + "\" cy=\"" + number(p.y) + "\" r=\"" + number(5 * u) +
         "\"/>\n";
  s += "</g>\n</svg>\n";
  return s;
}

}  // namespace orv
