#pragma once
// Optical elements as the scene document stores them under "optics": light
// sources, mirrors, thin lenses, glass, screens and detectors.
#include <optional>
#include <string>
#include <vector>

#include "core/json/reader.h"
#include "core/scene/model.h"

namespace lab {

enum class OpticsKind { beam, lamp, planeMirror, curvedMirror, lens, glass, screen, detector, ray };

// The gases whose line spectra a lamp can emit.
enum class Spectrum { hydrogen, helium, sodium, mercury, neon };

// Only the parameters of `kind` are meaningful (and written). Lengths are
// metres, angles radians, wavelengths nanometres.
struct OpticalElement {
  UniqueID id;
  std::string name;
  OpticsKind kind = OpticsKind::ray;
  double width = 0;        // beam: spread of the parallel rays across the axis
  int count = 1;           // beam, lamp: number of rays
  double spread = 0;       // lamp: fan angle around the axis
  double length = 0;       // mirrors, lens, screen, detector
  double radius = 0;       // curvedMirror: negative is concave
  double focalLength = 0;  // lens: negative diverges
  std::vector<Vector2> vertices;  // glass, element-local
  double index = 1.5;      // glass, at 589 nm
  Vector2 center;
  double angle = 0;  // direction of the element's axis
  bool white = false;
  double wavelength = 589;
  std::optional<Spectrum> spectrum;
  std::optional<double> dispersion;  // nm²; absent means crown glass
};

bool is_source(OpticsKind kind);

// A value the tracer cannot use: the member's path inside the element
// ("wavelength", "kind.lens.focalLength") and what is wrong with it.
struct ElementProblem {
  std::string member;
  std::string message;
};

// The first unusable value of `e`, if any: a wavelength or size that is not
// positive, a lens of focal length 0, more rays or vertices than the caps.
// Decoding refuses such elements; code that builds elements asks here.
std::optional<ElementProblem> element_problem(const OpticalElement& e);

template <>
struct EnumTexts<Spectrum> {
  static constexpr std::pair<Spectrum, std::string_view> cases[] = {
      {Spectrum::hydrogen, "Hydrogen"}, {Spectrum::helium, "Helium"}, {Spectrum::sodium, "Sodium"},
      {Spectrum::mercury, "Mercury"},   {Spectrum::neon, "Neon"}};
};

template <>
struct EnumTexts<OpticsKind> {
  static constexpr std::pair<OpticsKind, std::string_view> cases[] = {
      {OpticsKind::beam, "beam"},       {OpticsKind::lamp, "lamp"},
      {OpticsKind::planeMirror, "planeMirror"}, {OpticsKind::curvedMirror, "curvedMirror"},
      {OpticsKind::lens, "lens"},       {OpticsKind::glass, "glass"},
      {OpticsKind::screen, "screen"},   {OpticsKind::detector, "detector"},
      {OpticsKind::ray, "ray"}};
};

// Document form; in namespace lab so that the scene reader and writer find
// them by argument-dependent lookup.
void decode_value(Decoder& d, const Json& j, const std::string& path, OpticalElement& out);
// The whole list, refused past the element cap.
void decode_value(Decoder& d, const Json& j, const std::string& path, std::vector<OpticalElement>& out);
std::string encode_value(const OpticalElement& element);

// A JSON array of elements, as lab_trace_optics takes it.
Result<std::vector<OpticalElement>> decode_optical_elements(const Json& array);

}  // namespace lab
