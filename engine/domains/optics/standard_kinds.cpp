/*
 * Turns a creation-list title into a ready optical element. The common fields are filled first,
 * then one branch per title, or per concave and convex pair, sets the kind and the sizes that kind
 * uses; other fields keep their defaults. An unmatched title returns an error before the name is
 * translated.
 */
#include "domains/optics/standard_kinds.h"

#include <cmath>

#include "core/support/translate.h"

namespace lab {

Result<OpticalElement> standard_element(std::string_view title, Vector2 at, UniqueID id) {
  OpticalElement e;
  e.id = std::move(id);
  e.center = at;
  e.name = std::string(title);
  e.wavelength = 589;
  auto flat = [&e](OpticsKind kind, double length) {
    e.kind = kind;
    e.length = length;
  };
  if (title == "Laser") {
    e.kind = OpticsKind::ray;
    e.wavelength = 650;
  } else if (title == "Beam") {
    e.kind = OpticsKind::beam;
    e.width = 1.2;
    e.count = 7;
    e.white = true;
  } else if (title == "Lamp") {
    e.kind = OpticsKind::lamp;
    e.count = 13;
    e.spread = 0.6;
    e.white = true;
  } else if (title == "Mirror") {
    flat(OpticsKind::planeMirror, 2);
  } else if (title == "Concave Mirror" || title == "Convex Mirror") {
    flat(OpticsKind::curvedMirror, 2);
    e.radius = title == "Concave Mirror" ? -4 : 4;
  } else if (title == "Converging Lens" || title == "Diverging Lens") {
    flat(OpticsKind::lens, 2);
    e.focalLength = title == "Converging Lens" ? 2 : -2;
  } else if (title == "Glass Block") {
    e.kind = OpticsKind::glass;
    e.vertices = {{-0.5f, -1}, {0.5f, -1}, {0.5f, 1}, {-0.5f, 1}};
  } else if (title == "Prism") {
    e.kind = OpticsKind::glass;
    double s = 1.6, h = s * std::sqrt(3.0) / 2;
    // Taking h/3 below and 2h/3 above puts the centroid on the local origin: h ≈ 1.386, so the
    // base lies at y ≈ −0.462 and the apex at y ≈ 0.924.
    e.vertices = {{float(-s / 2), float(-h / 3)}, {float(s / 2), float(-h / 3)}, {0, float(2 * h / 3)}};
  } else if (title == "Screen") {
    flat(OpticsKind::screen, 3);
  } else if (title == "Light Detector") {
    flat(OpticsKind::detector, 0.3);
    // Replaces the title copied in above, so the translation at the end looks up the shorter name.
    e.name = "Detector";
  } else {
    return Error{tr("Unknown optics piece " + std::string(title) + ".")};
  }
  e.name = tr(e.name);
  return e;
}

}  // namespace lab
