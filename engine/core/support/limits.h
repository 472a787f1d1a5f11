#pragma once
// Caps on every count and size that outside input can drive. Each value says
// why it is what it is; a value past its cap is refused with a message.
#include <cstddef>
#include <cstdint>

namespace lab::limits {

// A scene document with pictures stays well under this; larger text is
// refused before it is parsed so that a hostile file cannot exhaust memory.
inline constexpr std::size_t kMaxDocumentBytes = 32u * 1024u * 1024u;

// Scene documents nest at most about eight levels; the parser refuses deeper
// nesting so that building and freeing the tree stays shallow.
inline constexpr int kMaxJsonDepth = 64;

// Vertices of one polygon outline as stored in a document; drawn outlines
// have a few dozen, and each is split into convex pieces when built.
inline constexpr std::size_t kMaxPolygonVertices = 1024;

// Gas containers: every step of the molecular model visits each molecule and
// its neighbours, and a world step may take up to 4000 gas steps, so the
// molecule count bounds the worst frame; classroom boxes hold a few hundred.
inline constexpr int kMaxGasMolecules = 2000;

// Width and heights of a gas box in nm. The collision grid has 0.25 nm cells
// over the box and the lid may rise to twice the start height, so 100 nm
// keeps the grid within 401 x 801 cells; the default box is 10 x 12 nm.
inline constexpr double kMaxGasBoxSize = 100;

// Temperatures of a gas (start and heat-bath wall) in K, and the lightest
// molecule in u: together they bound the thermal speeds, so that squared
// speeds and energies summed over every molecule stay finite.
inline constexpr double kMaxGasTemperature = 1e6;
inline constexpr double kMinGasMolecularMass = 1e-6;

// Picoseconds of gas time per second of world time. A world step simulates
// at most 4000 gas steps of up to 0.01 ps, so larger scales only skip time;
// the cap keeps the gas clock finite over any run.
inline constexpr double kMaxGasTimeScale = 1e6;

// Gas containers in one scene: each keeps a trace of up to 60 001 samples of
// nine numbers (about 4.3 MB), so 16 stay far inside the memory budget.
inline constexpr std::size_t kMaxGasContainers = 16;

// Parts of one circuit. Teaching circuits hold tens; the dense nodal matrix
// grows with the square of the count and a solve with its cube, and each
// part keeps up to 60 001 long-trace samples, so 128 parts keep a long run
// near 200 MB and a solve in milliseconds.
inline constexpr std::size_t kMaxCircuitParts = 128;

// Rays of one beam or lamp. A fan of 720 rays already resolves half a degree;
// each ray is traced once per colour line, up to 60 interactions each.
inline constexpr int kMaxSourceRays = 720;

// Optical elements of one scene; every ray is tested against each of them.
inline constexpr std::size_t kMaxOpticalElements = 512;

// (ray, colour line) pairs traced in one trace of the whole scene; those past
// the cap are not traced. A white lamp at the ray cap is 5040 pairs; at up to
// 60 segments each a trace is at most about 30 MB, and as much again as JSON.
inline constexpr std::size_t kMaxTracedRays = 8192;

// Relative light intensity of a photocell. The electrons in flight grow with
// it (about 96 per unit); cells made by the assistant use 0 to 1.
inline constexpr double kMaxPhotocellIntensity = 100;

// Formulas are a line or two; the cap keeps compiling a hostile text cheap.
// Counted in code points, after a byte check of four bytes per code point.
inline constexpr std::size_t kMaxFormulaCharacters = 2000;

// Nesting of brackets, calls, signs, "not" and powers in one formula. Parsing
// recurses once per level, so the cap bounds the stack the parser uses.
inline constexpr int kMaxFormulaDepth = 100;

// Values an evaluation keeps at once; held on the C stack so that evaluation
// never allocates. Each nesting level holds at most a handful, so the cap
// is past what the depth cap allows; a formula needing more is too deep.
inline constexpr int kMaxFormulaStack = 1024;

}  // namespace lab::limits

namespace lab::limits {

// A spiral strip drawn without points is sampled at 48 points per turn; at
// this many turns it has as many points as a stored strip may have.
inline constexpr int kMaxSpiralTurns = 20;

// Solver iterations per sub-step, from the world settings: the solver loops
// this many times for every contact each sub-step, so a hostile value would
// stall the page. The defaults are 16 and 8.
inline constexpr int kMaxSolverIterations = 1000;

// Positions and sizes of bodies (shapes, parts, strips) and joints (anchors,
// lengths, wheels), in scene units.
// Box2D's collision code (distance, time of impact) multiplies coordinates
// together in floats and fails near 1e17; the cap keeps well inside that
// and still takes orbits in metres without a unit scale (1.5e11 m) and
// metre-sized bodies under an atomic length unit (1e10).
inline constexpr double kMaxSceneCoordinate = 1e12;

// Coefficients of friction. Box2D mixes two fixtures' frictions as
// √(μ1·μ2) in floats, so a product past the float range gives an infinite
// friction and, on a contact without push, NaN impulses; far below that any
// coefficient above a few already holds like glue.
inline constexpr float kMaxFriction = 1e6f;

// Gravity in scene units per scene time squared. Each step adds h·g to every
// velocity before Box2D cuts speeds, and its solver multiplies that by
// masses and lengths in floats; gravity near the float range turned the
// world into NaN. Earth's gravity in micrometres is about 1e7.
inline constexpr double kMaxSceneGravity = 1e12;

// Ticks of one off-screen run (motion bounds, checks, sweeps, expected
// values): ten minutes of scene time at 120 ticks per time unit, so a run
// always ends and its recording stays bounded. Motion bounds and checks
// clamp to it; expected values and sweeps refuse a longer duration.
inline constexpr int kMaxOffscreenTicks = 120 * 600;

// Points of one curve fit: a recorded trace holds at most 800,000 samples,
// and a fit thins curve data to about 400 points, so only the polynomial
// sums and R² walk them all.
inline constexpr std::size_t kMaxFitPoints = 1'000'000;

// Checks of one scene that a run evaluates: every check's formula is read
// on every frame of a run of up to 72,000 frames; scenes carry a handful.
inline constexpr std::size_t kMaxRunChecks = 200;

// Runs kept to compare on the graphs. A sweep of the assistant keeps up to
// 40 runs; each kept run holds at most kMaxKeptRunSamples body samples
// (about 270 bytes each), its traces thinned evenly when the run recorded
// more, so that all kept runs together stay near 65 MB. Keeping one more
// run than kMaxKeptRuns is refused with a message; clearing them makes room.
inline constexpr std::size_t kMaxKeptRuns = 40;
inline constexpr std::size_t kMaxKeptRunSamples = 6000;
// Labels are a value and its unit, or a short name.
inline constexpr std::size_t kMaxKeptLabelBytes = 256;

// Recorded snapshots kept for review. Besides the count of 40,000, the
// snapshots together hold at most this many body and joint entries (about
// 270 bytes each in the wasm build, contacts included; their identity texts
// are shared by all snapshots; so some 80 MB); a crowded scene keeps fewer
// snapshots. Past either bound the
// history is thinned evenly, the first snapshot kept, so review reaches the
// start of any run.
inline constexpr std::size_t kMaxHistorySnapshots = 40000;
inline constexpr std::size_t kMaxHistoryEntries = 300000;

// Recorded body and point samples over all traces (88 bytes each, so some
// 70 MB, and as many scene samples per trace of 40 bytes). Each trace gets
// an equal share, at least kMinTraceSamples; a full trace is thinned evenly,
// the first sample kept. One body keeps well over an hour at 120 samples per
// second before thinning; with the history a ten-minute run of 200 moving
// bodies stays well inside 256 MiB of linear memory (bench/long_run_memory.mjs).
inline constexpr std::size_t kMaxTraceSamples = 800000;
inline constexpr std::size_t kMinTraceSamples = 256;

// Sub-steps an applied force from the page may last: about 12 days of
// simulated time at 1/960 s. A huge or infinite duration is held here
// rather than cast into a count that overflows.
inline constexpr std::int64_t kMaxForceSubSteps = 1'000'000'000;

// Links of one chain: each link is a body and a pin, and moving a body it
// hangs on lays every link again; a chain of more links should have longer ones.
inline constexpr std::size_t kMaxChainLinks = 200;

// Corners of a regular polygon and points of a track that the builders
// make: a polygon of more sides is a circle, and a track of 400 points
// already follows any drawn curve (its strip stays under the vertex cap).
inline constexpr int kMinPolygonSides = 3;
inline constexpr int kMaxPolygonSides = 12;
inline constexpr std::size_t kMaxTrackPoints = 400;

// Bodies one call of the builders adds: a classroom scene has tens, the
// stepping benchmark 200; each new body is placed and named against the
// others, so the cap keeps one call within milliseconds.
inline constexpr std::size_t kMaxBodiesPerCall = 1000;

// Starting speeds the builders give bodies, in m/s and rad/s: faster than
// light is no classroom scene, and the solver cuts far smaller per-step
// motions anyway.
inline constexpr double kMaxStartSpeed = 1e9;

}  // namespace lab::limits

namespace lab::limits {

// Particle liquids. The particle store itself holds round(3500·(0.05/S)²)
// particles for the spacing S of the scene's resolution (14,000 at the
// finest); blocks stop filling and taps close when it is full.
// Liquids of one scene: every tap is visited each liquid step and every
// block is placed when the world is built; scenes hold a few.
inline constexpr std::size_t kMaxLiquids = 256;
// Width and height of a block, m. A block's rectangle widens the cull box and
// its lattice is walked until the store is full; 100 m is far past what the
// store can fill (a square of about 3 m at the finest spacing).
inline constexpr double kMaxLiquidBlockSize = 100;
// Outflow speed of a tap, m/s. A tap pours speed·dt/S rows per liquid step,
// and at 20 m/s a new particle moves less than the interaction radius per
// step at every resolution.
inline constexpr double kMaxLiquidTapSpeed = 20;
// Opening of a tap, m: round(width/S) particles a row, at most 200.
inline constexpr double kMaxLiquidTapWidth = 5;
// What a tap delivers before it closes, m²: round(maxVolume/S²) particles,
// so that the count stays an exact integer; 1e6 m² never runs out in practice.
inline constexpr double kMaxLiquidTapVolume = 1e6;
// Coordinates of a liquid's centre, m. Frames carry particle positions as
// 32-bit floats, whose step at 1e5 m (8 mm) is still below a particle radius.
inline constexpr double kMaxLiquidCoordinate = 1e5;
// Cells of the neighbour grid (4 MB of offsets). The grid spans the
// particles; a wider spread (particles strewn over a long slope) folds onto
// this many cells, and the distance test sorts out the far ones.
inline constexpr std::size_t kMaxLiquidGridCells = std::size_t(1) << 20;
// Neighbour list entries per particle of the store. Lists start at 24 per
// particle and double when full; particles a step pushes apart have about 17
// each, so only a crushed heap reaches the cap, where further neighbours of
// that step are left out.
inline constexpr std::size_t kMaxLiquidNeighboursPerParticle = 192;
// Kept liquid frames for review: every fourth recorded tick, at most 1500
// frames (50 s) and 64 MiB of particles (about 530 frames of a full store at
// the finest spacing); when either is reached the oldest quarter goes.
inline constexpr std::size_t kMaxLiquidHistoryFrames = 1500;
inline constexpr std::size_t kMaxLiquidHistoryBytes = std::size_t(64) << 20;

// Wave objects of one scene; each is advanced after every world step and
// drawn every frame. Classroom scenes hold one to four.
inline constexpr std::size_t kMaxWaveObjects = 64;

// Ripple tanks of one scene: each keeps four arrays of 200 x rows cells and
// every world step may take up to kMaxTankStepsPerAdvance steps of each.
inline constexpr std::size_t kMaxRippleTanks = 8;

// Rows of one tank's grid (200 columns): a tank at most 5 times as tall as it
// is wide. 200 000 cells are about 3 MB of arrays and a step in a few ms.
inline constexpr int kMaxTankRows = 1000;

// Steps of one tank per advance to the world clock; past it the tank's clock
// jumps to the world's.
inline constexpr int kMaxTankStepsPerAdvance = 400;

// Steps of one string per advance (301 points each). A string's time step is
// its length / (300 · speed), so a short fast string would otherwise take
// millions of steps per frame; past the cap its clock jumps like a tank's.
inline constexpr int kMaxStringStepsPerAdvance = 20000;

// Work of bringing the review copy of the waves to a reviewed time, which
// replays from rest whenever the review goes back: steps of one string, and
// cell updates of one tank (the default tank's 25 000 cells replay 800 s,
// more than a ten-minute run, in a few seconds). Past them the clock jumps.
inline constexpr int kMaxReviewStringSteps = 100000;
inline constexpr std::int64_t kMaxReviewTankCellSteps = 1'000'000'000;

// Source frequencies of strings, tanks and Doppler set-ups, Hz. The Doppler
// set-up emits one front per period; classroom sources are a few Hz.
inline constexpr double kMaxWaveFrequency = 1e4;

// Amplitudes of string and tank sources (and a string's right-end pulse):
// tank cells are 32-bit floats and interference adds amplitudes, so the cap
// keeps every cell far inside the float range.
inline constexpr double kMaxWaveAmplitude = 1e6;

// Fronts of a Doppler set-up that the frame lists and a listener's heard
// frequency looks at: the most recent ones.
inline constexpr std::int64_t kMaxDopplerFronts = 2001;

// Entries of one probe trace. A probe records once per wave step and keeps
// the last 8 s; past the cap the trace is thinned evenly, the first kept.
inline constexpr std::size_t kMaxProbeTraceEntries = 20000;

// Clicks waiting for lab_sounds, which hands out at most the 8 most recent.
inline constexpr std::size_t kMaxQueuedClicks = 8;

}  // namespace lab::limits
