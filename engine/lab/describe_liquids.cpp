/*
 * Adds the liquid members to the "lab" object that the caller passes in, and nothing at all when
 * the scene has no liquids. The liquids go out through their own encoder, while the material list
 * joins the drawing table kept here with the densities of the liquid domain.
 */
#include "lab/describe_liquids.h"

#include "core/scene/enum_texts.h"
#include "core/support/translate.h"
#include "domains/liquid/materials.h"

namespace lab {

namespace {

struct MaterialLook {
  const char* name;
  const char* title;
  const char* color;
  const char* spray;  // of fast particles
};

// In material order.
constexpr MaterialLook kLooks[liquid::kMaterialCount] = {
    {"water", "Water", "#1f6fd1", "#8cc4ff"},
    {"honey", "Honey", "#d8961c", "#f3c766"},
    {"jelly", "Jelly", "#e0457b", "#ff9dbf"},
    {"sand", "Sand", "#c4a064", "#e2c999"},
};

constexpr const char* kWetSandColor = "#8f6d3c";

}  // namespace

void add_liquid_description(const SceneModel& scene, JsonObject& lab) {
  if (scene.liquids.empty()) return;
  const liquid::Resolution res = liquid::resolution_of(scene.liquidResolution);
  lab.raw("liquids", json_array(scene.liquids, [](const LiquidModel& l) { return encode_value(l); }));
  lab.f64("liquidSpacing", res.S);
  lab.text("liquidResolution", enum_text(res.kind));
  std::string materials = "[";
  for (int m = 0; m < liquid::kMaterialCount; ++m) {
    // Look and density are read with the same material number, so a row moved in one table alone
    // would pair a material with another's density. A row left out of kLooks still compiles and
    // leaves null pointers here.
    const MaterialLook& look = kLooks[m];
    if (m) materials += ',';
    materials += JsonObject()
                     .text("name", look.name)
                     .text("title", tr(look.title))
                     .text("color", look.color)
                     .text("spray", look.spray)
                     .f64("density", liquid::kMaterials[m].density)
                     .str();
  }
  lab.raw("liquidMaterials", materials + "]");
  lab.text("wetSandColor", kWetSandColor);
}

}  // namespace lab
