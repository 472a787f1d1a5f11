#pragma once
// One time step of the molecular model: the lid moves, molecules fly and
// bounce off the walls and lid, disks collide, and the step's wall impulse
// goes into the pressure bins.
#include <vector>

#include "core/scene/gas_container.h"
#include "domains/gas/state.h"

namespace lab::gas {

// Cell lists of the collision search, kept between steps so that a step
// allocates nothing once the box has been seen at its largest.
struct CollisionGrid {
  std::vector<int> head;  // first molecule of each cell, -1 when empty
  std::vector<int> next;  // next molecule in the same cell
  std::vector<int> column, row;  // cell of each molecule
};

// Steps by the model's own step length, never past `timeLeft` ps.
void step_gas(GasState& s, const GasContainer& c, double timeLeft, CollisionGrid& grid);

// The lid's travel: not below max(1.5, 0.15·h) nor above max(2h, h + 8) for
// a start height h.
double lowest_lid(double startHeight);
double highest_lid(double startHeight);

}  // namespace lab::gas
