#include "domains/liquid/buoyancy.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "domains/liquid/particle_liquid.h"

namespace lab::liquid {

namespace {

constexpr double kReach = 1;  // m beside a body where columns are read
constexpr int kCircleSides = 32;

double column_width(const ParticleLiquid& L) { return 2 * L.res.S; }

std::int64_t column_of(const ParticleLiquid& L, double x) {
  return std::int64_t(std::floor((x - L.cullBox.minX) / column_width(L)));
}

// Liquid particles binned into columns 2·S wide: each column's lowest
// height and the top of the run of heights that climbs from it without a
// gap of 2.5·S (drops above a gap do not count); its density is that of
// the particle binned last.
// Entries ordered by column, then height, then particle: counted into their
// columns (keeping particle order), then each column sorted by height,
// which particles placed row by row from the bottom mostly already are.
// A spread too wide to count falls back on a plain sort.
void sort_entries(LevelColumns& c) {
  auto before = [](const LevelColumns::Entry& a, const LevelColumns::Entry& b) {
    if (a.column != b.column) return a.column < b.column;
    if (a.height != b.height) return a.height < b.height;
    return a.particle < b.particle;
  };
  if (c.entries.empty()) return;
  std::int64_t low = c.entries[0].column, high = low;
  for (const LevelColumns::Entry& e : c.entries) low = std::min(low, e.column), high = std::max(high, e.column);
  if (high - low >= (std::int64_t(1) << 16)) {
    std::sort(c.entries.begin(), c.entries.end(), before);
    return;
  }
  c.counts.assign(std::size_t(high - low + 2), 0);
  for (const LevelColumns::Entry& e : c.entries) ++c.counts[std::size_t(e.column - low) + 1];
  for (std::size_t k = 1; k < c.counts.size(); ++k) c.counts[k] += c.counts[k - 1];
  c.byColumn.resize(c.entries.size());
  for (const LevelColumns::Entry& e : c.entries) c.byColumn[std::size_t(c.counts[std::size_t(e.column - low)]++)] = e;
  // Insertion sort keeps equal heights in particle order.
  for (std::size_t k = 1; k < c.byColumn.size(); ++k) {
    const LevelColumns::Entry e = c.byColumn[k];
    std::size_t at = k;
    for (; at > 0 && before(e, c.byColumn[at - 1]); --at) c.byColumn[at] = c.byColumn[at - 1];
    c.byColumn[at] = e;
  }
  c.entries.swap(c.byColumn);
}

void bin_columns(ParticleLiquid& L, LevelColumns& c) {
  c.entries.clear();
  c.columns.clear();
  for (std::int32_t i = 0; i < L.n; ++i) {
    if (!kMaterials[L.mat[std::size_t(i)]].liquid) continue;
    c.entries.push_back({column_of(L, L.x[std::size_t(i)]), L.y[std::size_t(i)], i});
  }
  sort_entries(c);
  const double gap = 2.5 * L.res.S;
  for (std::size_t k = 0; k < c.entries.size();) {
    const std::int64_t index = c.entries[k].column;
    LevelColumns::Column column{index, c.entries[k].height, c.entries[k].height, 0};
    std::int32_t last = -1;
    bool climbing = true;
    for (; k < c.entries.size() && c.entries[k].column == index; ++k) {
      const LevelColumns::Entry& e = c.entries[k];
      if (climbing && e.height - column.top < gap) {
        column.top = e.height;
      } else {
        climbing = false;
      }
      if (e.particle > last) {
        last = e.particle;
        column.density = kMaterials[L.mat[std::size_t(e.particle)]].density;
      }
    }
    c.columns.push_back(column);
  }
}

const LevelColumns::Column* find_column(const LevelColumns& c, std::int64_t index) {
  auto it = std::lower_bound(c.columns.begin(), c.columns.end(), index,
                             [](const LevelColumns::Column& col, std::int64_t i) { return col.index < i; });
  return it != c.columns.end() && it->index == index ? &*it : nullptr;
}

// Whether a static body stands in the column at x between two heights,
// sampled one spacing apart.
bool blocked(const ParticleLiquid& L, double x, double low, double high) {
  for (const Obstacle& s : L.obstacles) {
    if (s.isMoving || !(x > s.box.minX && x < s.box.maxX) || s.box.minY > std::max(low, high) || s.box.maxY < low) {
      continue;
    }
    for (double y = low;; y += L.res.S) {
      if (s.box.strictly_contains(x, y) && surface_at(s, {x, y}).distance < 0) return true;
      if (!(y + L.res.S <= high)) break;
    }
  }
  return false;
}

// Whether another moving body's box covers the column at x beside `o`.
bool covered(const ParticleLiquid& L, const Obstacle& o, double x) {
  for (const Obstacle& other : L.obstacles) {
    if (&other == &o || !other.isMoving) continue;
    if (x >= other.box.minX && x <= other.box.maxX && other.box.minY < o.box.maxY &&
        other.box.maxY > o.box.minY - L.res.H) {
      return true;
    }
  }
  return false;
}

void measure_level(ParticleLiquid& L, LevelColumns& c, Obstacle& o) {
  const double S = L.res.S, H = L.res.H;
  const double bottom = o.box.minY, top = o.box.maxY;
  c.heights.clear();
  int added = 0;
  double densitySum = 0;
  for (const int direction : {-1, 1}) {
    const double side = direction < 0 ? o.box.minX : o.box.maxX;
    for (std::int64_t k = column_of(L, side + direction * S);; k += direction) {
      const double centre = L.cullBox.minX + (double(k) + 0.5) * column_width(L);
      if (!(std::fabs(centre - side) <= kReach)) break;
      const LevelColumns::Column* column = find_column(c, k);
      if (blocked(L, centre, bottom + S, std::min(top, column ? column->top : top))) break;
      if (covered(L, o, centre)) continue;
      if (!column || column->bottom > bottom + 2 * S || column->top < bottom - H) {
        c.heights.push_back(-std::numeric_limits<double>::infinity());
        continue;
      }
      c.heights.push_back(column->top);
      densitySum += column->density;
      ++added;
    }
  }
  if (c.heights.empty()) return;  // walled in on both sides: the level holds
  if (added == 0) {
    // No liquid reaches the body on any side: it is out of the liquid (a
    // drained vessel must not hold it up at the old level).
    o.level.reset();
    o.levelDensity = 0;
    return;
  }
  std::sort(c.heights.begin(), c.heights.end());
  const double h = c.heights[c.heights.size() / 2];
  if (!std::isfinite(h)) return;
  const double measured = h + S / 2;
  o.levelDensity = densitySum / added;
  o.level = o.level ? *o.level + (measured - *o.level) * std::min(2 * L.res.dt, 1.0) : measured;
}

// The outline of one piece in the world; circles as 32-gons.
void piece_outline(const Obstacle& o, std::size_t k, std::vector<Vec>& out) {
  out.clear();
  const Piece& piece = o.pieces[k];
  if (piece.kind == Piece::Kind::circle) {
    for (int s = 0; s < kCircleSides; ++s) {
      const double a = 2 * kPi * s / kCircleSides;
      out.push_back({o.worldCenters[k].x + piece.radius * std::cos(a), o.worldCenters[k].y + piece.radius * std::sin(a)});
    }
  } else if (piece.kind == Piece::Kind::polygon) {
    out.assign(o.worldPoints.begin() + piece.first, o.worldPoints.begin() + piece.first + piece.count);
  }
}

// The part of `in` below the height `level`.
void clip_below(const std::vector<Vec>& in, double level, std::vector<Vec>& out) {
  out.clear();
  for (std::size_t k = 0; k < in.size(); ++k) {
    const Vec a = in[k], b = in[(k + 1) % in.size()];
    const bool aIn = a.y <= level, bIn = b.y <= level;
    if (aIn) out.push_back(a);
    if (aIn != bIn) {
      const double t = (level - a.y) / (b.y - a.y);
      out.push_back({a.x + t * (b.x - a.x), level});
    }
  }
}

void submerge(ParticleLiquid& L, LevelColumns& c, Obstacle& o) {
  o.submerged = 0;
  if (!o.level || !(o.box.minY < *o.level)) return;
  double area = 0, mx = 0;
  for (std::size_t k = 0; k < o.pieces.size(); ++k) {
    piece_outline(o, k, c.outline);
    clip_below(c.outline, *o.level, c.below);
    double twice = 0, sx = 0;
    for (std::size_t v = 0; v < c.below.size(); ++v) {
      const Vec a = c.below[v], b = c.below[(v + 1) % c.below.size()];
      const double w = cross(a, b);
      twice += w;
      sx += (a.x + b.x) * w;
    }
    area += std::fabs(twice) / 2;
    mx += (twice < 0 ? -sx : sx) / 6;  // the piece's area times its centroid's x
  }
  if (!(area > 0)) return;
  o.submerged = o.area > 0 ? std::min(area / o.area, 1.0) : 0;
  const double cx = mx / area;
  const double dt = L.res.dt;
  const double lift = o.levelDensity * -L.gravity.y * area * dt;
  o.impulse.y += lift;
  o.angularImpulse += lift * (cx - o.centerOfMass.x);
  o.dragRate += 8 * o.levelDensity * area * dt;
}

}  // namespace

void float_bodies(ParticleLiquid& L) {
  const bool floats = L.gravity.y < 0 &&
                      std::any_of(L.obstacles.begin(), L.obstacles.end(), [](const Obstacle& o) { return o.takesImpulses; });
  if (!floats) {
    for (Obstacle& o : L.obstacles) {
      o.submerged = 0;
      o.level.reset();
      o.levelDensity = 0;
    }
    return;
  }
  LevelColumns& c = L.levels;
  bin_columns(L, c);
  for (Obstacle& o : L.obstacles) {
    if (!o.takesImpulses) continue;
    measure_level(L, c, o);
    submerge(L, c, o);
  }
}

}  // namespace lab::liquid
