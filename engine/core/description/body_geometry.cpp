/*
 * Sums the area and first moments of a body's main shape, its parts and its strip in double
 * precision, then divides the moments by the area to get the centroid. body_area owns one
 * Accumulator that add_shape feeds shape by shape, while the strip is measured along the line
 * strip_centre_line returns. Areas simply add up, so a region where two pieces overlap counts in
 * both.
 */
#include "core/description/body_geometry.h"

#include <cmath>

#include "core/world/strip_path.h"

namespace lab {

namespace {

// mx and my hold area times centroid. Area 2 at x = 0 plus area 1 at x = 3 gives mx = 3 and area =
// 3, so the joint centre is x = 1.
struct Accumulator {
  double area = 0, mx = 0, my = 0;
  void add(double a, double cx, double cy) {
    area += a;
    mx += a * cx;
    my += a * cy;
  }
};

// The shape placed at (ox, oy) turned by `angle`.
void add_shape(Accumulator& acc, const Shape& s, double ox, double oy, double angle) {
  const double c = std::cos(angle), sn = std::sin(angle);
  auto place = [&](double x, double y, double& px, double& py) {
    px = ox + c * x - sn * y;
    py = oy + sn * x + c * y;
  };
  switch (s.type) {
    case ShapeType::circle: acc.add(M_PI * double(s.radius) * s.radius, ox, oy); return;
    case ShapeType::rectangle: acc.add(std::fabs(double(s.width) * s.height), ox, oy); return;
    case ShapeType::polygon: {
      // Shoelace sum over the placed corners. The sign of twice follows the winding and cancels in
      // the centroid; a unit square from the origin gives twice = 2 and mx = 3, so x = 3 / 6 =
      // 0.5.
      double twice = 0, mx = 0, my = 0;
      const std::size_t n = s.vertices.size();
      for (std::size_t i = 0; i < n; ++i) {
        double x0, y0, x1, y1;
        place(s.vertices[i].x, s.vertices[i].y, x0, y0);
        place(s.vertices[(i + 1) % n].x, s.vertices[(i + 1) % n].y, x1, y1);
        const double cross = x0 * y1 - x1 * y0;
        twice += cross;
        mx += (x0 + x1) * cross;
        my += (y0 + y1) * cross;
      }
      // An empty or collapsed polygon adds nothing, which also keeps the divisions below away from
      // zero.
      if (std::fabs(twice) < 1e-300) return;
      acc.add(std::fabs(twice) / 2, mx / (3 * twice), my / (3 * twice));
      return;
    }
  }
}

}  // namespace

double strip_length(const Strip& strip) {
  const Outline line = strip_centre_line(strip);
  double length = 0;
  for (std::size_t i = 1; i < line.size(); ++i) {
    length += std::hypot(double(line[i].x) - line[i - 1].x, double(line[i].y) - line[i - 1].y);
  }
  return length;
}

AreaAndCentroid body_area(const BodyModel& body) {
  Accumulator acc;
  add_shape(acc, body.shape, 0, 0, 0);
  if (body.parts) {
    for (const BodyPart& p : *body.parts) add_shape(acc, p.shape, p.offset.x, p.offset.y, p.angle);
  }
  if (body.strip) {
    const Outline line = strip_centre_line(*body.strip);
    double length = 0, mx = 0, my = 0;
    for (std::size_t i = 1; i < line.size(); ++i) {
      const double d = std::hypot(double(line[i].x) - line[i - 1].x, double(line[i].y) - line[i - 1].y);
      length += d;
      mx += d * (double(line[i].x) + line[i - 1].x) / 2;
      my += d * (double(line[i].y) + line[i - 1].y) / 2;
    }
    // The moments above weight each segment's midpoint by its length, so dividing by the total
    // length gives the strip's centre.
    const double area = length * std::fabs(double(body.strip->thickness));
    if (length > 0) acc.add(area, mx / length, my / length);
  }
  AreaAndCentroid out;
  out.area = acc.area;
  // Without area the centroid stays at the body origin instead of becoming 0 / 0.
  if (acc.area > 0) {
    out.cx = acc.mx / acc.area;
    out.cy = acc.my / acc.area;
  }
  return out;
}

}  // namespace lab
