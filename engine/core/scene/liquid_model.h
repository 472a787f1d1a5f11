#pragma once
// A liquid of the scene document (member "liquids"): a block of particles
// placed at the start, or a tap that pours them. Every member is required
// except "maxVolume"; the particle physics is in domains/liquid.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/json/reader.h"
#include "core/scene/values.h"

namespace lab {

struct LiquidModel {
  enum class Material { water, honey, jelly, sand };
  enum class Form { block, tap };

  UniqueID id;
  std::string name;
  Material material = Material::water;
  Form form = Form::block;
  Vector2 center;  // block centre or the tap's mouth, m
  float width = 1;   // block width, or the tap's opening, m
  float height = 1;  // block height; a tap ignores it
  float angle = 0;   // tap: pouring direction, rad from +x; a block ignores it
  float speed = 1;   // tap: outflow speed, m/s
  bool isOn = true;  // tap: open when the world is built
  std::optional<float> maxVolume;  // tap: m² it delivers before it closes; none: unlimited
};

template <>
struct EnumTexts<LiquidModel::Material> {
  static constexpr std::pair<LiquidModel::Material, std::string_view> cases[] = {
      {LiquidModel::Material::water, "water"},
      {LiquidModel::Material::honey, "honey"},
      {LiquidModel::Material::jelly, "jelly"},
      {LiquidModel::Material::sand, "sand"}};
};

template <>
struct EnumTexts<LiquidModel::Form> {
  static constexpr std::pair<LiquidModel::Form, std::string_view> cases[] = {{LiquidModel::Form::block, "block"},
                                                                             {LiquidModel::Form::tap, "tap"}};
};

// Both directions of the codec walk one list of the members (in the codec).
void decode_value(Decoder& d, const Json& j, const std::string& path, LiquidModel& out);
std::string encode_value(const LiquidModel& l);

// Refuses a scene with more liquids than the runtime keeps.
void check_liquid_count(Decoder& d, const std::string& path, const std::vector<LiquidModel>& liquids);

}  // namespace lab
