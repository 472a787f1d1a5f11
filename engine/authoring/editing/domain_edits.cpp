// Objects of the other domains: optical elements, gas containers, circuit
// parts, wave objects and liquids added at a point, replaced by their
// edited JSON, removed; the liquid particle resolution.
#include "authoring/editing/edit_messages.h"
#include "authoring/editing/edit_steps.h"
#include "core/scene/circuit_part_codec.h"
#include "core/scene/document.h"
#include "core/scene/enum_texts.h"
#include "core/scene/new_liquid.h"
#include "core/scene/new_id.h"
#include "core/scene/record_codecs.h"
#include "core/scene/wave_object.h"
#include "core/support/translate.h"
#include "domains/circuit/parts.h"
#include "domains/optics/standard_kinds.h"

namespace lab {

namespace {

Vector2 vector_of(const PointArg& p) { return Vector2{float(p.x), float(p.y)}; }

// The lists of domain objects that hold the list's checks (caps, photocell
// values) read the whole document again: an edit that the document could
// not read back is refused with the reader's message.
Refusal check_readable(const SceneModel& scene) {
  // Runs after the change has been made in `scene`. It only reads, so a refusal here returns with
  // the change still in place.
  const Result<SceneModel> again = decode_scene_document(encode_scene(scene));
  if (!again) return refuse(again.error());
  return std::nullopt;
}

// Replaces the whole element instead of merging: fields missing from the JSON do not carry over
// from the old one. Decoding goes into a fresh T, so a failed read leaves the list untouched.
template <typename T>
Refusal replace_element(std::vector<T>& list, const ReplaceObjectEdit& e) {
  T* element = element_at(list, e.index);
  if (!element) return refuse(tr("No such object."));
  Decoder d;
  T replaced{};
  decode_value(d, e.object, "replaceObject.object", replaced);
  if (d.failed()) return refuse(d.error());
  *element = std::move(replaced);
  return std::nullopt;
}

template <typename T>
Refusal remove_element(std::vector<T>& list, int index) {
  // The test must come before the erase, which needs an iterator to an existing element.
  if (!element_at(list, index)) return refuse(tr("No such object."));
  list.erase(list.begin() + index);
  return std::nullopt;
}

// The domain list a kind word names: its singular or its document key.
template <typename Visit>
Refusal with_domain_list(SceneModel& scene, std::string_view kind, Visit&& visit) {
  // The lists have different element types, so `visit` is a generic callable compiled once for
  // each of them. A word that matches none is refused without calling it.
  if (kind == "optics") return visit(scene.optics);
  if (kind == "circuit") return visit(scene.circuit);
  if (kind == "gas" || kind == "gases") return visit(scene.gases);
  if (kind == "field" || kind == "fieldRegions") return visit(scene.fieldRegions);
  if (kind == "wave" || kind == "waves") return visit(scene.waves);
  if (kind == "liquid" || kind == "liquids") return visit(scene.liquids);
  return refuse(tr("No such object."));
}

}  // namespace

// The add edits share one order: refuse a malformed point, build the object with a new id, append
// it, then read the document back.
Refusal edit_add_optics(SceneModel& scene, const AddAtEdit& e) {
  if (!e.at.valid) return refuse(edit_message::kPointForm);
  // standard_element judges the kind word, and its error becomes the refusal before anything is
  // appended.
  Result<OpticalElement> element = standard_element(e.kind, vector_of(e.at), new_unique_id());
  if (!element) return refuse(element.error());
  scene.optics.push_back(std::move(*element));
  return check_readable(scene);
}

Refusal edit_add_gas(SceneModel& scene, const AddAtEdit& e) {
  if (!e.at.valid) return refuse(edit_message::kPointForm);
  scene.gases.push_back(new_gas_container(new_unique_id(), vector_of(e.at)));
  return check_readable(scene);
}

Refusal edit_add_wave(SceneModel& scene, const AddAtEdit& e) {
  if (!e.at.valid) return refuse(edit_message::kPointForm);
  // The word is turned into an enum value first, because new_wave_object takes the enum and has no
  // way to receive an unknown word.
  const std::optional<StandardWaveKind> kind = enum_from_text<StandardWaveKind>(e.kind);
  if (!kind) return refuse(tr("Unknown wave " + e.kind + "."));
  scene.waves.push_back(new_wave_object(*kind, new_unique_id(), vector_of(e.at)));
  return check_readable(scene);
}

Refusal edit_add_circuit(SceneModel& scene, const AddCircuitEdit& e) {
  // An end that is given but malformed is refused, while an end left out is allowed and becomes
  // Vector2{} below.
  if ((e.a && !e.a->valid) || (e.b && !e.b->valid)) return refuse(edit_message::kPointForm);
  Result<CircuitComponent> part = new_circuit_part(e.kind, new_unique_id(), e.a ? vector_of(*e.a) : Vector2{},
                                                   e.b ? vector_of(*e.b) : Vector2{});
  if (!part) return refuse(tr(part.error()));
  scene.circuit.push_back(std::move(*part));
  return check_readable(scene);
}

Refusal edit_add_liquid(SceneModel& scene, const AddLiquidEdit& e) {
  if (!e.at.valid || (e.to && !e.to->valid)) return refuse(edit_message::kPointForm);
  // Unlike the ends of a circuit part, a missing `to` is passed on as nullopt, so new_liquid can
  // tell it from a point at the origin.
  Result<LiquidModel> liquid = new_liquid(e.kind, new_unique_id(), vector_of(e.at),
                                   e.to ? std::optional<Vector2>(vector_of(*e.to)) : std::nullopt);
  if (!liquid) return refuse(liquid.error());
  scene.liquids.push_back(std::move(*liquid));
  return check_readable(scene);
}

// An unknown word leaves the present resolution as it is. Just one enum value changes here, so the
// document is not read back.
Refusal edit_liquid_resolution(SceneModel& scene, const std::string& resolution) {
  const std::optional<LiquidResolution> r = enum_from_text<LiquidResolution>(resolution);
  if (!r) return refuse(tr("Unknown resolution " + resolution + "."));
  scene.liquidResolution = *r;
  return std::nullopt;
}

Refusal edit_replace_object(SceneModel& scene, const ReplaceObjectEdit& e) {
  // A Refusal tests true when it holds a message, so the read-back is reached only after a
  // successful replacement.
  if (Refusal r = with_domain_list(scene, e.kind, [&](auto& list) { return replace_element(list, e); })) return r;
  return check_readable(scene);
}

// Later elements move down by one, so indices taken before a removal no longer fit the list. This
// edit does not read the document back.
Refusal edit_remove_object(SceneModel& scene, const RemoveObjectEdit& e) {
  return with_domain_list(scene, e.kind, [&](auto& list) { return remove_element(list, e.index); });
}

}  // namespace lab
