// Reading, checking and writing gas containers.
#include <cstdio>

#include "core/json/writer.h"
#include "core/scene/value_codec.h"
#include "core/support/limits.h"
#include "core/support/translate.h"
#include "core/scene/gas_container.h"

namespace lab {

// Only the id, name and centre are set; the rest keeps the struct's initialisers, such as 150
// molecules in a box 10 nm wide and 12 nm high. The name is translated at the time of the call and
// then stored as ordinary text.
GasContainer new_gas_container(UniqueID id, Vector2 center) {
  GasContainer c;
  c.id = std::move(id);
  c.name = tr("Gas");
  c.center = center;
  return c;
}

namespace {

// Formats a limit for a message without trailing zeros: 500 gives "500" and 0.5 gives "0.5". %g
// keeps six significant digits, so 1000000 would read "1e+06"; its output fits easily in 32
// characters.
std::string cap_text(double cap) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", cap);
  return text;
}

}  // namespace

// Stops at the first problem, so the order of the checks decides which member is reported when
// several are wrong.
GasContainerProblem gas_container_problem(const GasContainer& c) {
  if (c.count > limits::kMaxGasMolecules) {
    return {"count", "must be at most " + cap_text(limits::kMaxGasMolecules) + " molecules"};
  }
  // Written as a negated comparison so that NaN, for which every comparison is false, is refused
  // as well.
  if (!(c.molecularMass > 0)) return {"molecularMass", "must be greater than 0 u"};
  // Reached only by positive masses, which gives a tiny mass the actual minimum in its message,
  // while 0 or -3 gets the one above.
  if (c.molecularMass < limits::kMinGasMolecularMass) {
    return {"molecularMass", "must be at least " + cap_text(limits::kMinGasMolecularMass) + " u"};
  }
  if (!(c.pistonMass > 0)) return {"pistonMass", "must be greater than 0 u"};
  struct Range {
    const char* key;
    double value;
  };
  // Both heights are checked whatever the lid is, so a free piston still needs a valid held
  // height.
  for (const Range& s : {Range{"width", c.width}, Range{"startHeight", c.startHeight}, Range{"height", c.height}}) {
    if (!(s.value > 0)) return {s.key, "must be greater than 0 nm"};
    if (s.value > limits::kMaxGasBoxSize) return {s.key, "must be at most " + cap_text(limits::kMaxGasBoxSize) + " nm"};
  }
  // The wall temperature is checked for insulated walls too. Exactly 0 K is accepted, -5 is
  // refused.
  for (const Range& t : {Range{"startTemperature", c.startTemperature}, Range{"wallTemperature", c.wallTemperature}}) {
    if (t.value < 0) return {t.key, "must be at least 0 K"};
    if (t.value > limits::kMaxGasTemperature) {
      return {t.key, "must be at most " + cap_text(limits::kMaxGasTemperature) + " K"};
    }
  }
  if (c.timeScale > limits::kMaxGasTimeScale) {
    return {"timeScale", "must be at most " + cap_text(limits::kMaxGasTimeScale) + " ps per second"};
  }
  return {};
}

void decode_value(Decoder& d, const Json& j, const std::string& path, GasContainer& out) {
  ObjectReader r(d, j, path);
  r.required("id", out.id);
  r.required("name", out.name);
  r.required("center", out.center);
  r.required("drawScale", out.drawScale);
  r.required("count", out.count);
  r.required("molecularMass", out.molecularMass);
  r.required("startTemperature", out.startTemperature);
  r.required("width", out.width);
  r.required("startHeight", out.startHeight);
  r.required("lid", out.lid);
  r.required("height", out.height);
  r.required("outsidePressure", out.outsidePressure);
  r.required("pistonMass", out.pistonMass);
  r.required("walls", out.walls);
  r.required("wallTemperature", out.wallTemperature);
  r.required("timeScale", out.timeScale);
  // After a failed read some members may still hold their initial values, so a range check could
  // report a problem the document does not have.
  if (d.failed()) return;
  GasContainerProblem problem = gas_container_problem(out);
  // Joins the container's path and the member's key, so the error points at the member and not
  // just at the container.
  if (!problem.key.empty()) d.fail(member_path(path, problem.key), problem.message);
}

// Writes the same sixteen keys that decode_value requires. A member added to one must be added to
// the other, otherwise saved scenes could not be read back or would lose the value.
std::string encode_value(const GasContainer& c) {
  return JsonObject()
      .text("id", c.id)
      .text("name", c.name)
      .raw("center", encode_value(c.center))
      .f64("drawScale", c.drawScale)
      .integer("count", c.count)
      .f64("molecularMass", c.molecularMass)
      .f64("startTemperature", c.startTemperature)
      .f64("width", c.width)
      .f64("startHeight", c.startHeight)
      .text("lid", enum_text(c.lid))
      .f64("height", c.height)
      .f64("outsidePressure", c.outsidePressure)
      .f64("pistonMass", c.pistonMass)
      .text("walls", enum_text(c.walls))
      .f64("wallTemperature", c.wallTemperature)
      .f64("timeScale", c.timeScale)
      .str();
}

// Holding exactly the maximum is allowed. The failure is reported once, at the path of the list
// and not of a single container.
void check_gas_container_count(Decoder& d, const std::string& path, const std::vector<GasContainer>& gases) {
  if (gases.size() > limits::kMaxGasContainers) {
    d.fail(path, "more than " + cap_text(static_cast<double>(limits::kMaxGasContainers)) + " gas containers");
  }
}

}  // namespace lab
