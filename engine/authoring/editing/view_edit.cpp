/*
 * Turns the text of a view request into a ViewEdit and applies it to the scene's view settings and
 * title. Decoding either yields a whole edit or nothing; applying has no way to refuse, so a value
 * it cannot use is either ignored or clears the setting, depending on the field. Several settings
 * are optional in the model and are stored by absence when they have their default meaning.
 */
#include "authoring/editing/view_edit.h"

#include <algorithm>
#include <cmath>

#include "authoring/editing/edit_fields.h"
#include "core/scene/enum_texts.h"

namespace lab {

namespace {

constexpr int kMaxDigits = 10;
constexpr int kDefaultDigits = 3;

// The setting ends up as true or absent: a given false removes it instead of storing false.
void set_or_remove(std::optional<bool>& setting, const std::optional<bool>& given) {
  if (!given) return;
  if (*given) {
    setting = true;
  } else {
    setting.reset();
  }
}

// A single number serves both axes, so 0.5 gives steps of 0.5 by 0.5. A step that is zero,
// negative or not finite on either axis clears both.
void set_grid_steps(ViewSettings& v, const PairOrNumber& steps) {
  const double x = steps.number ? *steps.number : steps.pair.x;
  const double y = steps.number ? *steps.number : steps.pair.y;
  const bool usable = (steps.number || steps.pair.valid) && std::isfinite(x) && std::isfinite(y) && x > 0 && y > 0;
  if (usable) {
    v.gridSteps = Vector2{float(x), float(y)};
  } else {
    v.gridSteps.reset();
  }
}

void set_number_format(ViewSettings& v, const ViewEdit& e) {
  if (e.numberFormat) {
    const std::optional<NumberStyle> style = enum_from_text<NumberStyle>(*e.numberFormat);
    if (!style) return;  // another word changes nothing
    // Resetting the format drops its digits too, so a style chosen later without digits starts
    // again from kDefaultDigits.
    if (*style == NumberStyle::automatic) {
      v.numberFormat.reset();
      return;
    }
    // Digits come from the request first, then from the format already stored, then from the
    // default. The clamp turns a request for 15 into 10 and -1 into 0.
    const int digits = e.digits ? *e.digits : v.numberFormat ? v.numberFormat->digits : kDefaultDigits;
    v.numberFormat = NumberFormat{*style, std::clamp(digits, 0, kMaxDigits)};
    return;
  }
  // Digits without a style adjust a stored format only; with none stored they have no effect.
  if (e.digits && v.numberFormat) v.numberFormat->digits = std::clamp(*e.digits, 0, kMaxDigits);
}

std::string trimmed(const std::string& s) {
  const std::size_t first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

std::optional<ViewEdit> decode_view_edit(std::string_view text) {
  Result<Json> j = parse_json(text);
  if (!j) return std::nullopt;
  Result<ViewEdit> edit = decode_edit_record<ViewEdit>(*j);
  if (!edit) return std::nullopt;
  return *edit;
}

void apply_view_edit(SceneModel& scene, const ViewEdit& e) {
  ViewSettings& v = scene.viewSettings;
  if (e.strobeInterval) {
    // Zero or a negative interval removes the setting.
    if (*e.strobeInterval > 0) {
      v.strobeInterval = *e.strobeInterval;
    } else {
      v.strobeInterval.reset();
    }
  }
  if (e.showGrid) v.showGrid = *e.showGrid;
  if (e.showAxes) v.showAxes = *e.showAxes;
  set_or_remove(v.snapToGrid, e.snapToGrid);
  if (e.gridSteps) set_grid_steps(v, *e.gridSteps);
  set_or_remove(v.gridLabels, e.gridLabels);
  // "both" is stored as no value, and a word other than these three leaves the setting alone.
  if (e.gridSnap) {
    if (*e.gridSnap == "both") {
      v.gridSnap.reset();
    } else if (*e.gridSnap == "centre") {
      v.gridSnap = GridSnap::centre;
    } else if (*e.gridSnap == "edges") {
      v.gridSnap = GridSnap::edges;
    }
  }
  if (e.fadeTrajectory) v.fadeTrajectory = *e.fadeTrajectory;
  if (e.showVectorComponents) v.showVectorComponents = *e.showVectorComponents;
  if (e.showVectorValues) v.showVectorValues = *e.showVectorValues;
  // Scales outside their range are skipped, not clamped, so the previous scale stays.
  if (e.forceVectorScale && *e.forceVectorScale > 0) v.forceVectorScale = *e.forceVectorScale;
  if (e.velocityVectorScale && *e.velocityVectorScale > 0) v.velocityVectorScale = *e.velocityVectorScale;
  if (e.bodyMagnification && *e.bodyMagnification >= 1) v.bodyMagnification = *e.bodyMagnification;
  set_number_format(v, e);
  if (e.showBodyPaths) v.showBodyPaths = *e.showBodyPaths;
  if (e.showVelocityVectors) v.showVelocityVectors = *e.showVelocityVectors;
  if (e.showAccelerationVectors) v.showAccelerationVectors = *e.showAccelerationVectors;
  if (e.showForceVectors) v.showForceVectors = *e.showForceVectors;
  if (e.showEnergyLabels) v.showEnergyLabels = *e.showEnergyLabels;
  if (e.showStrobe) v.showStrobe = *e.showStrobe;
  if (e.showEnergyBars) v.showEnergyBars = *e.showEnergyBars;
  if (e.showFieldLines) v.showFieldLines = *e.showFieldLines;
  if (e.showEquipotentials) v.showEquipotentials = *e.showEquipotentials;
  if (e.showOrbits) v.showOrbits = *e.showOrbits;
  if (e.showCenterOfMass) v.showCenterOfMass = *e.showCenterOfMass;
  if (e.showSystemCenterOfMass) v.showSystemCenterOfMass = *e.showSystemCenterOfMass;
  if (e.referenceBody) {
    // The index is turned into the body's id, so the setting does not depend on the body's later
    // place in the list. An index outside the list, such as -1, clears the reference.
    const int i = *e.referenceBody;
    if (i >= 0 && std::size_t(i) < scene.bodies.size()) {
      v.referenceBodyID = scene.bodies[std::size_t(i)].id;
    } else {
      v.referenceBodyID.reset();
    }
  }
  if (e.graphsFromReference) {
    // Here true is the absent state and false is stored, the reverse of set_or_remove.
    if (*e.graphsFromReference) {
      v.graphsFromReference.reset();
    } else {
      v.graphsFromReference = false;
    }
  }
  if (e.title) {
    // A title of white space alone keeps the current one.
    const std::string title = trimmed(*e.title);
    if (!title.empty()) scene.metadata.title = title;
  }
}

}  // namespace lab
