// A body's colour, picture, own vectors, mass properties and drawing order.
#include <array>
#include <string_view>

#include "authoring/builders/body_colors.h"
#include "authoring/editing/edit_messages.h"
#include "authoring/editing/edit_steps.h"
#include "core/json/reader.h"

namespace lab {

namespace {

// Returns -1 for anything outside the alphabet, '=' included, which is how padding in the middle
// of a text gets refused.
int base64_value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Whether the text is base64 (padding at the end only) of bytes that start
// with the PNG signature.
bool is_base64_png(std::string_view text) {
  static constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // Eight signature bytes need 11 digits, and padding to a multiple of four makes 12, so a shorter
  // text cannot hold them.
  if (text.size() < 12 || text.size() % 4 != 0) return false;
  // For a text of nothing but '=', find_last_not_of returns npos and npos + 1 wraps to 0. The
  // padding then equals the whole length and is refused below.
  const std::size_t padding = text.size() - (text.find_last_not_of('=') + 1);
  if (padding > 2) return false;
  std::array<unsigned char, 9> head{};
  std::size_t bytes = 0;
  unsigned bits = 0;
  int held = 0;
  for (std::size_t i = 0; i + padding < text.size(); ++i) {
    const int v = base64_value(text[i]);
    if (v < 0) return false;
    bits = (bits << 6) | unsigned(v);
    held += 6;
    // A byte is taken as soon as eight bits are waiting. For "iV" the values 34 and 21 make 2197
    // with 12 bits held; shifting right by 4 gives 137, the signature's 0x89. Older bits that
    // shift out of `bits` are already used.
    if (held >= 8) {
      held -= 8;
      // Only the first bytes are kept, but the loop runs to the end so that every character is
      // checked.
      if (bytes < head.size()) head[bytes] = static_cast<unsigned char>((bits >> held) & 0xFF);
      ++bytes;
    }
  }
  // Still needed after the length test: 12 characters with two of padding carry 10 digits, which
  // is only 7 bytes.
  if (bytes < kSignature.size()) return false;
  for (std::size_t i = 0; i < kSignature.size(); ++i) {
    if (head[i] != kSignature[i]) return false;
  }
  return true;
}

// The pointer leads into `v`, so the caller sets the switch through it; an unknown name gives
// null.
std::optional<bool>* vector_switch(BodyVectors& v, std::string_view name) {
  if (name == "velocity") return &v.velocity;
  if (name == "acceleration") return &v.acceleration;
  if (name == "forces") return &v.forces;
  if (name == "netForce") return &v.netForce;
  if (name == "path") return &v.path;
  if (name == "strobe") return &v.strobe;
  if (name == "freeBody") return &v.freeBody;
  return nullptr;
}

}  // namespace

Refusal edit_body_color(SceneModel& scene, const BodyColorEdit& e) {
  BodyModel* body = element_at(scene.bodies, e.body);
  if (!body) return refuse(edit_message::kNoSuchBody);
  // Parsed before the style is touched. The outline colour is derived from the fill, so an edit
  // replaces both together.
  const std::optional<Color> color = hex_color_value(e.color);
  if (!color) return refuse(edit_message::kColorForm);
  body->style.fillColor = *color;
  body->style.strokeColor = stroke_for(*color);
  return std::nullopt;
}

Refusal edit_body_image(SceneModel& scene, const BodyImageEdit& e) {
  BodyModel* body = element_at(scene.bodies, e.body);
  if (!body) return refuse(edit_message::kNoSuchBody);
  if (!e.png) {
    body->style.imageData.reset();
    body->style.imageName.reset();
    return std::nullopt;
  }
  if (!is_base64_png(*e.png)) return refuse(edit_message::kImageUnreadable);
  body->style.imageData = *e.png;
  return std::nullopt;
}

Refusal edit_body_vectors(SceneModel& scene, const BodyVectorsEdit& e) {
  BodyModel* body = element_at(scene.bodies, e.body);
  if (!body) return refuse(edit_message::kNoSuchBody);
  // Starts from a fresh set, so the list replaces the body's earlier choice instead of adding to
  // it. An empty list removes the body's own set altogether.
  BodyVectors vectors;
  for (std::size_t i = 0; i < e.vectors.size(); ++i) {
    std::optional<bool>* on = vector_switch(vectors, e.vectors[i]);
    if (!on) {
      return unknown_word(index_path("bodyVectors.vectors", i), e.vectors[i],
                          {"velocity", "acceleration", "forces", "netForce", "path", "strobe", "freeBody"});
    }
    *on = true;
  }
  if (e.vectors.empty()) {
    body->vectors.reset();
  } else {
    body->vectors = vectors;
  }
  return std::nullopt;
}

Refusal edit_mass_properties(SceneModel& scene, const MassPropertiesEdit& e) {
  BodyModel* body = element_at(scene.bodies, e.body);
  if (!body) return refuse(edit_message::kNoSuchBody);
  // Clearing wins: an inertia or centre sent in the same edit is not read.
  if (e.clear.value_or(false)) {
    body->customInertia.reset();
    body->customCenterOfMass.reset();
    return std::nullopt;
  }
  // Both values are checked before either is stored. The negated comparison also refuses a NaN.
  if (e.inertia && !(*e.inertia > 0)) return refuse(edit_message::kPositiveInertia);
  if (e.center && !e.center->valid) return refuse(edit_message::kPointForm);
  if (e.inertia) body->customInertia = *e.inertia;
  if (e.center) body->customCenterOfMass = Vector2{float(e.center->x), float(e.center->y)};
  return std::nullopt;
}

// Drawing order is the order of the list, with the front at its end, which is also the default.
// Bringing index 0 of A, B, C to the front gives B, C, A, so body indices taken before this edit
// may name other bodies after it.
Refusal edit_order(SceneModel& scene, const OrderEdit& e) {
  if (!element_at(scene.bodies, e.body)) return refuse(edit_message::kNoSuchBody);
  BodyModel body = std::move(scene.bodies[std::size_t(e.body)]);
  scene.bodies.erase(scene.bodies.begin() + e.body);
  if (e.front.value_or(true)) {
    scene.bodies.push_back(std::move(body));
  } else {
    scene.bodies.insert(scene.bodies.begin(), std::move(body));
  }
  return std::nullopt;
}

}  // namespace lab
