#pragma once
// The bodies the liquid meets: their pieces (circles, convex polygons and
// the segments of strips) in the body frame and placed in the world, their
// motion as the world last reported it, what the liquid has pushed them
// with since, and how deep they lie in it.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/scene/values.h"
#include "domains/liquid/geometry.h"

class b2Body;

namespace lab::liquid {

struct Piece {
  enum class Kind : std::uint8_t { circle, polygon, segment };
  Kind kind = Kind::circle;
  Vec center;  // circle, body frame
  double radius = 0;
  // Polygon (counter-clockwise) or segment: points [first, first + count)
  // of the obstacle's point lists, with the outward normal of each edge
  // (a polygon's edge k runs from point k to point k + 1).
  std::uint32_t first = 0, count = 0;
};

struct Obstacle {
  UniqueID id;  // the body's
  std::vector<Piece> pieces;
  std::vector<Vec> points, normals;            // body frame
  std::vector<Vec> worldPoints, worldNormals;  // placed at position and angle
  std::vector<Vec> worldCenters;               // per piece; circles only
  bool isMoving = false;       // the body is not static
  bool takesImpulses = false;  // the body is dynamic
  Vec position;
  double angle = 0;
  Vec linearVelocity;
  double angularVelocity = 0;
  Vec centerOfMass;  // world
  double mass = 0;
  double inertia = 0;  // about the centre of mass
  double area = 0;     // of the pieces
  // Accumulated for the body since the world last took them.
  Vec impulse;
  double angularImpulse = 0;
  // What the particles that touched it in this step gave it, and their
  // mass; added to `impulse` at the end of the step (see take_contacts).
  Vec contactImpulse;
  double contactAngularImpulse = 0;
  double contactMass = 0;
  // The drag rate the level model asks for (kg), applied against the
  // body's velocity when the world takes the impulses.
  double dragRate = 0;
  double submerged = 0;  // share of the area under the level beside the body
  std::optional<double> level;
  double levelDensity = 0;
  Box box;       // of the world pieces
  Box reachBox;  // box grown by the interaction radius
};

// The obstacle of a built body, pieces from its fixtures in the body frame.
Obstacle obstacle_of(const b2Body& body, const UniqueID& id);

// Reads position, angle, velocities, centre of mass, mass and inertia.
void read_motion(Obstacle& o, const b2Body& body);

// Places the pieces at the obstacle's position and angle and bounds them.
void place_pieces(Obstacle& o, double H);

// Signed distance from a point to the obstacle's surface (negative inside)
// and the outward normal there: the least over its world pieces.
struct Surface {
  double distance;
  Vec normal;
};
Surface surface_at(const Obstacle& o, Vec p);

// Velocity of the obstacle's material at a world point; 0 for a static body.
Vec velocity_at(const Obstacle& o, Vec p);

// A particle's push on the obstacle in this step.
void add_contact(Obstacle& o, Vec at, Vec impulse, double particleMass);

// Adds the step's particle pushes to the obstacle's impulses. Each particle
// pushes as if the body were far heavier than itself; a body lighter than
// the particles touching it takes that push scaled by its mass over theirs,
// as in a collision that leaves them moving together, instead of being
// flung many times faster than anything that hit it.
void take_contacts(Obstacle& o);

}  // namespace lab::liquid
