/*
 * Turns lit or dark observations of each detector into cut times, dark spells and a running count,
 * and these into reading rows. log_gate compares the new state with the gate's last one, so
 * log_photogates must be called in time order; a step back in time starts the gate afresh. A
 * detector without an entry in the log reads as a gate that has seen nothing.
 */
#include "domains/instruments/photogates.h"

#include <algorithm>
#include <cmath>

#include "core/json/writer.h"
#include "core/support/translate.h"
#include "domains/readings/row.h"

namespace lab {

namespace {

// A gate keeps at most this many cut times and dark spells: a body through
// a gate at every tick for ten minutes makes 72 000. Past it the older half
// is thinned evenly, the first and the last three (what the readings use) kept.
constexpr std::size_t kMostTimes = 4096;
constexpr std::size_t kKeptAtEnd = 3;
constexpr double kSameTime = 1e-12;
constexpr double kBackInTime = 1e-9;

// At 4096 entries, every second one of the older 4093 is kept (2047) and the last three are added,
// so 2051 remain after the push. Interruptions are counted apart from this list, so thinning does
// not change their number.
void append_bounded(std::vector<double>& times, double t) {
  if (times.size() >= kMostTimes) {
    std::vector<double> thinned;
    const std::size_t older = times.size() - kKeptAtEnd;
    for (std::size_t i = 0; i < older; i += 2) thinned.push_back(times[i]);
    thinned.insert(thinned.end(), times.end() - std::ptrdiff_t(kKeptAtEnd), times.end());
    times.swap(thinned);
  }
  times.push_back(t);
}

void log_gate(Photogate& g, double t, bool lit) {
  if (g.started && g.lastTime > t + kBackInTime) g = Photogate{};  // the run went back
  // The first observation at a given time wins; a repeat is dropped even if its state differs.
  if (g.started && std::fabs(t - g.lastTime) <= kSameTime) return;
  // The first observation just sets the state, so a gate first seen dark logs no cut and no dark
  // spell. Lit at 0, dark at 1.0 and lit at 1.2 logs a cut at 1.0 and a dark spell of 0.2.
  if (g.started) {
    if (g.lit && !lit) {
      append_bounded(g.cuts, t);
      ++g.interruptions;
    } else if (!g.lit && lit && !g.cuts.empty()) {
      append_bounded(g.darkSpells, t - g.cuts.back());
    }
  }
  g.lit = lit;
  g.started = true;
  g.lastTime = t;
}

// JSON has no infinity or NaN, so such a value is written as 0.
double shown(double v) { return std::isfinite(v) ? v : 0; }

}  // namespace

bool has_detector(const SceneModel& scene) {
  return std::any_of(scene.optics.begin(), scene.optics.end(),
                     [](const OpticalElement& e) { return e.kind == OpticsKind::detector; });
}

void log_photogates(PhotogateLog& log, const SceneModel& scene, double t, const std::set<UniqueID>& lit) {
  for (const OpticalElement& e : scene.optics) {
    if (e.kind == OpticsKind::detector) log_gate(log.gates[e.id], t, lit.count(e.id) > 0);
  }
}

std::string photogate_readings_json(const PhotogateLog& log, const SceneModel& scene, int index) {
  if (index < 0 || std::size_t(index) >= scene.optics.size() ||
      scene.optics[std::size_t(index)].kind != OpticsKind::detector) {
    return R"({"rows":[]})";
  }
  const auto it = log.gates.find(scene.optics[std::size_t(index)].id);
  const Photogate g = it == log.gates.end() ? Photogate{} : it->second;
  std::vector<ReadingRow> rows{{tr("Interruptions"), double(g.interruptions), "", 0}};
  const std::vector<double>& c = g.cuts;
  if (!g.darkSpells.empty()) rows.push_back({tr("Last Dark Time"), shown(g.darkSpells.back()), "s", 3});
  // Cuts at 1.0, 1.5 and 2.1 give 0.6 between interruptions and 1.1 per two.
  if (c.size() >= 2) rows.push_back({tr("Time Between Interruptions"), shown(c[c.size() - 1] - c[c.size() - 2]), "s", 3});
  if (c.size() >= 3) rows.push_back({tr("Time per Two Interruptions"), shown(c[c.size() - 1] - c[c.size() - 3]), "s", 3});
  return JsonObject().boolean("lit", g.lit).raw("rows", reading_rows_json(rows)).str();
}

}  // namespace lab
