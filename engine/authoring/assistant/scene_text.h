#pragma once
// describe_scene: the scene in words, paragraph by paragraph.
#include <string>
#include <vector>

#include "authoring/assistant/assistant.h"

namespace lab::assistant {

// The physics-model paragraph (also below set_world's answer).
std::vector<std::string> physics_model_lines(const SceneModel& scene);

// "Touching at the start …" entries: the pairs of bodies in contact in the
// initial state with the friction and restitution the engine uses.
std::vector<std::string> touching_lines(const SceneModel& scene, const Box2DAdapter* adapter);

// The sections of the other object kinds (fields, checks, points, circuit,
// optics, waves, gases, liquids, rulers, protractors, variables, meters,
// controls), each written only when it has entries.
std::vector<std::string> object_sections(const SceneModel& scene);

// "UnitScale(length: <l>, time: <t>, mass: <m>)", each in its shortest form.
std::string unit_scale_text(const UnitScale& units);

// The whole description, lines joined with "\n".
std::string describe_scene_text(const LabView& lab);

// Appends a section: its title and ":" on a line, then "- " and each entry.
void add_section(std::vector<std::string>& lines, const std::string& title, const std::vector<std::string>& entries);

std::string joined(const std::vector<std::string>& items, const std::string& separator);

}  // namespace lab::assistant
