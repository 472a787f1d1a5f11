#pragma once
// The reply of lab_instruments: every meter with its reading and latched
// value, every control with its present value, the scene forces' arrows
// and the live labels, at one moment.
#include <string>

#include "domains/instruments/instrument_moment.h"
#include "domains/instruments/meter_latches.h"

namespace lab {

// `document` holds the instruments as the page edits them (SI); `at` is the
// moment read, in the world built from that document.
std::string instruments_json(const SceneModel& document, const InstrumentMoment& at, const MeterLatches& latches);

}  // namespace lab
