#pragma once
// The drawing and snapping exports, declared for native callers (tests and
// benchmarks that call them as the page does). Defined in
// drawing_exports.cpp, snapping_exports.cpp and connection_exports.cpp.
#include <cstdint>

#include "lab/exports/export.h"

extern "C" {
void lab_shape_options(std::int32_t sides, float turns);
void lab_drawn_shape(std::int32_t tool, float x0, float y0, float x1, float y1);
std::int32_t lab_wedge_corner(std::int32_t body, std::int32_t corner, float x, float y);
std::int32_t lab_snapped_velocity(float speed, float angle);
std::int32_t lab_made();
std::int32_t lab_drawing_snap(float x, float y, float radius);
std::int32_t lab_grid_snap(std::int32_t body, float x, float y, float angle, float stepX, float stepY);
std::int32_t lab_snap_body(std::int32_t body, float x, float y, float angle, float tolerance);
std::int32_t lab_snapped_anchor(std::int32_t body, float x, float y, float tolerance);
std::int32_t lab_end_target(std::int32_t connection, std::int32_t end, float x, float y, float tolerance);
std::int32_t lab_loose_ends(float x0, float y0, float x1, float y1, float tolerance);
std::int32_t lab_carried_links(std::int32_t body, float x, float y, float angle);
}
