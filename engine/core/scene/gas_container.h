#pragma once
// A gas container as the scene document stores it (member "gases"): a box of
// hard-disk molecules on the nanometre scale, drawn at `center` in the world.
// Every member is required in the document; the initialisers are the values
// of a newly added container.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/json/reader.h"
#include "core/scene/values.h"

namespace lab {

struct GasContainer {
  enum class Lid { held, freePiston };
  enum class Walls { insulated, heatBath };

  UniqueID id;
  std::string name = "Gas";
  Vector2 center;
  double drawScale = 0.35;         // world metres per nm
  int count = 150;                 // molecules; a negative count means none
  double molecularMass = 28;       // u
  double startTemperature = 300;   // K
  double width = 10;               // nm
  double startHeight = 12;         // nm, the lid's height when set up
  Lid lid = Lid::held;
  double height = 12;              // nm, where a held lid is driven to
  double outsidePressure = 5000;   // kPa on a free piston
  double pistonMass = 3000;        // u
  Walls walls = Walls::insulated;
  double wallTemperature = 300;    // K of a heat-bath wall
  double timeScale = 20;           // ps of gas time per second of world time
};

template <>
struct EnumTexts<GasContainer::Lid> {
  static constexpr std::pair<GasContainer::Lid, std::string_view> cases[] = {
      {GasContainer::Lid::held, "Held"}, {GasContainer::Lid::freePiston, "Free Piston"}};
};

template <>
struct EnumTexts<GasContainer::Walls> {
  static constexpr std::pair<GasContainer::Walls, std::string_view> cases[] = {
      {GasContainer::Walls::insulated, "Insulated"}, {GasContainer::Walls::heatBath, "Heat Bath"}};
};

// The container a user adds at `center`, named in the page's language.
GasContainer new_gas_container(UniqueID id, Vector2 center);

// The first member that makes the container impossible to simulate, with
// the reason: a mass or size of 0 or less, a temperature below absolute
// zero, a count or size past its cap. Empty `key` when there is none.
struct GasContainerProblem {
  std::string key;
  std::string message;
};
GasContainerProblem gas_container_problem(const GasContainer& c);

void decode_value(Decoder& d, const Json& j, const std::string& path, GasContainer& out);
std::string encode_value(const GasContainer& c);

// Refuses a scene with more containers than the runtime keeps.
void check_gas_container_count(Decoder& d, const std::string& path, const std::vector<GasContainer>& gases);

}  // namespace lab
