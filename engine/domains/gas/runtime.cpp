/*
 * Keeps a state and a sample trace for each container id and answers queries about them. advance
 * brings the states to world time, records samples and drops entries of vanished containers. The
 * frame, series and reading queries only read what the last advance left, and take the container
 * list to turn scene positions into ids. The containers share one collision grid, handed to
 * step_gas in turn.
 */
#include "domains/gas/runtime.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "core/readouts/time_lookup.h"
#include "domains/gas/setup.h"

namespace lab::gas {

void advance_gas(std::optional<GasState>& state, const GasContainer& c, double worldTime, CollisionGrid& grid) {
  // timeScale converts world seconds into gas picoseconds: at 10, world time 2 aims at 20 ps.
  const double target = std::max(worldTime, 0.0) * c.timeScale;
  // The loop below only goes forward, so a state ahead of the target is rebuilt at time 0 and run
  // up again. The margin stops rounding from causing a rebuild.
  if (!state || state->setupKey != setup_key(c) || state->time > target + 1e-6 || target + 1e-6 < 0) {
    state = build_gas_state(c);
  }
  for (int steps = 0; state->time < target - 1e-9; ++steps) {
    if (steps == kMaxStepsPerAdvance) {
      // Only the clock moves here; molecules and lid stay where the last step left them.
      state->time = target;
      break;
    }
    step_gas(*state, c, target - state->time, grid);
  }
}

void GasRuntime::advance(const std::vector<GasContainer>& containers, double worldTime) {
  std::set<UniqueID> present;
  for (const GasContainer& c : containers) {
    present.insert(c.id);
    Entry& e = entries_[c.id];
    if (!gas_container_problem(c).key.empty()) {
      // The emptied entry stays in the map, so state gives null and trace an empty list until the
      // container can be simulated again.
      e.state.reset();
      e.trace.clear();
      continue;
    }
    advance_gas(e.state, c, worldTime, grid_);
    // World time has gone back, and appending after later samples would break the oldest-first
    // order.
    if (!e.trace.empty() && e.trace.back().time > worldTime + 1e-9) e.trace.clear();
    if (e.trace.empty() || e.trace.back().time + 1e-9 < worldTime) {
      e.trace.push_back({worldTime, gas_quantity_values(*e.state)});
      // Dropping 10001 samples at once makes the costly shift of the vector rare. The remaining
      // samples get new indices, which matters to callers of series that remember a position.
      if (e.trace.size() >= kTraceLimit) e.trace.erase(e.trace.begin(), e.trace.end() - kTraceKeep);
    }
  }
  for (auto it = entries_.begin(); it != entries_.end();) {
    it = present.count(it->first) ? std::next(it) : entries_.erase(it);
  }
}

const GasRuntime::Entry* GasRuntime::entry(const UniqueID& id) const {
  auto it = entries_.find(id);
  return it == entries_.end() ? nullptr : &it->second;
}

const GasState* GasRuntime::state(const UniqueID& id) const {
  const Entry* e = entry(id);
  return e && e->state ? &*e->state : nullptr;
}

const std::vector<GasSample>& GasRuntime::trace(const UniqueID& id) const {
  static const std::vector<GasSample> kNone;
  const Entry* e = entry(id);
  return e ? e->trace : kNone;
}

std::vector<GasFrame> GasRuntime::frames(const std::vector<GasContainer>& containers) const {
  std::vector<GasFrame> out;
  out.reserve(containers.size());
  for (const GasContainer& c : containers) {
    const GasState* s = state(c.id);
    out.push_back(s ? gas_frame(*s) : gas_frame_without_state(c));
  }
  return out;
}

std::vector<GasFrame> GasRuntime::frames_at(const std::vector<GasContainer>& containers, double t) const {
  // Containers with no sample at or before t keep these present values.
  std::vector<GasFrame> out = frames(containers);
  for (std::size_t i = 0; i < containers.size(); ++i) {
    const GasContainer& c = containers[i];
    const GasSample* sample = last_at_or_before(trace(c.id), t, [](const GasSample& s) { return s.time; });
    if (!sample) continue;
    const auto value = [sample](GasQuantity q) {
      const double v = sample->values[static_cast<std::size_t>(q)];
      return std::isfinite(v) ? v : 0.0;
    };
    GasFrame& f = out[i];
    f.temperature = value(GasQuantity::temperature);
    f.pressure = value(GasQuantity::pressure);
    f.volume = value(GasQuantity::volume);
    const GasState* s = state(c.id);
    const double width = s ? s->width : c.width;
    // Volume is width times lid height, so 50 nm³ over a width of 10 nm puts the lid at 5 nm.
    if (width > 0) f.lid = f.volume / width;
  }
  return out;
}

namespace {

double sample_value(const GasSample& s, int quantity) {
  return quantity >= 0 && quantity < kGasQuantityCount ? s.values[quantity] : s.time;
}

}  // namespace

std::vector<double> GasRuntime::series(const std::vector<GasContainer>& containers, int index, int xQuantity,
                                       int yQuantity, int from) const {
  if (index < 0 || static_cast<std::size_t>(index) >= containers.size()) return {0};
  const std::vector<GasSample>& samples = trace(containers[index].id);
  const std::size_t count = samples.size();
  // With 10 samples and from = 7, the result is 10 followed by three pairs; from at 10 or beyond
  // gives the count alone.
  const std::size_t first = from <= 0 ? 0 : std::min(static_cast<std::size_t>(from), count);
  std::vector<double> out;
  out.reserve(1 + 2 * (count - first));
  out.push_back(static_cast<double>(count));
  for (std::size_t i = first; i < count; ++i) {
    out.push_back(sample_value(samples[i], xQuantity));
    out.push_back(sample_value(samples[i], yQuantity));
  }
  return out;
}

std::optional<GasReadings> GasRuntime::readings(const std::vector<GasContainer>& containers, int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= containers.size()) return std::nullopt;
  const GasState* s = state(containers[index].id);
  if (!s) return std::nullopt;
  return gas_readings(*s);
}

}  // namespace lab::gas
