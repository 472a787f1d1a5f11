#pragma once
// The lab's meters, controls and live labels: reading them at a moment,
// latching meters and logging photogates at every recording, turning
// controls (into the running world when a run is under way), moving and
// editing instruments.
#include <string>
#include <string_view>

#include "lab/lab.h"
#include "domains/instruments/instrument_moment.h"

namespace lab {

// The instruments' view of a snapshot of the lab's world at reading time t.
InstrumentMoment instrument_moment(const Lab& lab, const PhysicsSnapshot* snapshot, double t);

// Latches meters and logs photogates at the latest snapshot (after every recording).
void record_instruments(Lab& lab);

// lab_instruments: at recorded time t ≥ 0 (without touching the review), or
// at the moment shown for a negative time.
std::string instruments_reply(const Lab& lab, double time);

// lab_set_control: 1 when the scene was applied again (the result holds its
// description), else 0.
int set_control(Lab& lab, int index, double value, bool rebuild);

// lab_move_instrument: kind 0 a meter, 1 a control, to a place in the view (0…1).
void move_instrument(Lab& lab, int kind, int index, double x, double y);

// lab_instrument_edit: 0 when the scene changed (the result holds the
// instruments' reply), 1 with the message in the result.
int instrument_edit(Lab& lab, std::string_view request);

void meters_as_recorded(Lab& lab, bool asRecorded);

}  // namespace lab
