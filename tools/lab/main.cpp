// The command-line runner: opens scene documents with the engine, without
// the page, so that a scene can be checked from a terminal.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "lab/apply_scene.h"
#include "core/readouts/quantities.h"
#include "lab/readouts/series.h"
#include "core/scene/document.h"
#include "lab/lab_clock.h"

namespace {

// Printed to the error stream, so that output piped elsewhere holds results alone.
int usage() {
  std::fprintf(stderr,
               "usage: lab open FILE   print the status code and the result text\n"
               "       lab json FILE   print the scene as the engine writes it\n"
               "       lab run FILE --seconds S [--every T]\n"
               "                       run the scene for S seconds and print, every T seconds\n"
               "                       (default: every tick), the time and each body's\n"
               "                       position, angle and velocity as CSV\n"
               "       lab series FILE --body NAME --x QUANTITY --y QUANTITY --seconds S\n"
               "                       run the scene for S seconds and print the body's\n"
               "                       recorded series of two graph quantities (\"Time\",\n"
               "                       \"Vel Y\", ...) as CSV\n");
  return 64;
}

// Returns false, with text untouched, if the file cannot be opened. An empty file is no failure:
// it gives empty text and true.
bool read_file(const char* path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

// A view into the lab's own buffer, valid until that buffer changes. It need not end in a NUL, so
// callers print it with its length.
std::string_view result_text(const lab::Lab& lab) {
  return {reinterpret_cast<const char*>(lab.result.data()), lab.result.size()};
}

// Accepts the text only if strtod uses all of it: "5s" stops at the s, and an empty text leaves
// end at the start. errno catches overflow, and isfinite catches "inf" and "nan", which strtod
// reads without error. out is overwritten even when the answer is false.
bool positive_number(const char* text, double& out) {
  char* end = nullptr;
  errno = 0;
  out = std::strtod(text, &end);
  return errno == 0 && end != text && *end == '\0' && std::isfinite(out) && out > 0;
}

// Quotes a field only when it holds a comma, quote or line break, and doubles the quotes inside:
// a"b becomes "a""b".
std::string csv_field(const std::string& text) {
  if (text.find_first_of(",\"\n\r") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  return out + "\"";
}

void print_row(lab::Lab& lab) {
  const std::vector<double>& s = lab::fill_state(lab);
  std::printf("%.9g", s[0]);
  for (std::size_t i = 0; i < lab.scene.bodies.size(); ++i) {
    // The state holds six numbers before the first body and six for each body, so body 1 starts at
    // index 12. The first five of a body are printed, in the order of the header that run writes.
    const double* b = &s[6 + 6 * i];
    for (int k = 0; k < 5; ++k) std::printf(",%.9g", b[k]);
  }
  std::printf("\n");
}

// A world error that stopped the run goes to the error stream: status 1.
int reported_run_error(const lab::Lab& lab) {
  const auto& error = lab::run_error(lab);
  if (!error) return 0;
  std::fprintf(stderr, "%s\n", error->c_str());
  return 1;
}

// Times are in the scene's time unit (seconds unless the scene sets a unit scale).
int run(lab::Lab& lab, double seconds, double every) {
  // The columns must keep the order of print_row: bodies in scene order, five values each.
  std::string header = "time";
  for (const lab::BodyModel& b : lab.scene.bodies) {
    for (const char* q : {"x", "y", "angle", "vx", "vy"}) header += "," + csv_field(b.name + " " + q);
  }
  std::printf("%s\n", header.c_str());
  // Times built up from ticks can land just below a round value; without this margin a row would
  // come one tick late, or the run would take one tick too many.
  constexpr double kTolerance = 1e-9;
  // Starting at 0 prints the state before the first step.
  double next = 0;
  // Until there is a snapshot, the time counts as 0.
  auto now = [&] { return lab.snapshot ? lab.snapshot->physicsTime : 0.0; };
  // Prints when a row is due, then moves next beyond the current time, so a tick gives at most one
  // row. With ticks of 1/120 and every at 0.01, the tick at 0.00833 prints nothing, the one at
  // 0.01667 prints, and next becomes 0.02.
  auto maybe_print = [&] {
    if (now() + kTolerance < next) return;
    print_row(lab);
    while (next <= now() + kTolerance) next += every;
  };
  maybe_print();
  while (now() + kTolerance < seconds) {
    const bool stopped = lab::step(lab, 1);
    // Comes before the break, so that the step that stopped the run still gets its row if one is
    // due.
    maybe_print();
    if (stopped) break;
  }
  return reported_run_error(lab);
}

// Steps like run, with the same margin and early stop, but prints nothing, since the series is
// read afterwards.
void run_for(lab::Lab& lab, double seconds) {
  constexpr double kTolerance = 1e-9;
  while ((lab.snapshot ? lab.snapshot->physicsTime : 0.0) + kTolerance < seconds) {
    if (lab::step(lab, 1)) break;
  }
}

struct SeriesRequest {
  std::string body, x, y;
  // 0 means not given, as positive_number accepts no zero.
  double seconds = 0;
};

// Options come in pairs after the program, the command and the file, hence the start at 3 and the
// step of 2. An option without a value fails, and a repeated one overwrites the earlier value.
bool read_series_options(int argc, char** argv, SeriesRequest& r) {
  for (int i = 3; i < argc; i += 2) {
    if (i + 1 >= argc) return false;
    const std::string option = argv[i];
    if (option == "--body") {
      r.body = argv[i + 1];
    } else if (option == "--x") {
      r.x = argv[i + 1];
    } else if (option == "--y") {
      r.y = argv[i + 1];
    } else if (option != "--seconds" || !positive_number(argv[i + 1], r.seconds)) {
      // Reached for an unknown option or an unusable number; a good --seconds value has already
      // been stored by the condition itself.
      return false;
    }
  }
  return !r.body.empty() && !r.x.empty() && !r.y.empty() && r.seconds > 0;
}

// The first body of that name, in scene order.
int body_named(const lab::Lab& lab, const std::string& name) {
  for (std::size_t i = 0; i < lab.scene.bodies.size(); ++i) {
    if (lab.scene.bodies[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// Looks up the body and both quantities before running, so a mistyped name is reported at once and
// not after a long simulation.
int print_series(lab::Lab& lab, const SeriesRequest& r) {
  const int body = body_named(lab, r.body);
  if (body < 0) {
    std::fprintf(stderr, "lab: no body named %s\n", r.body.c_str());
    return 1;
  }
  const auto x = lab::quantity_number(r.x), y = lab::quantity_number(r.y);
  // Goes through pointers, so that comparing the address tells which of the two names to report.
  for (const auto* q : {&x, &y}) {
    if (!*q) {
      std::fprintf(stderr, "lab: no graph quantity named %s\n", (q == &x ? r.x : r.y).c_str());
      return 1;
    }
  }
  run_for(lab, r.seconds);
  const std::vector<double> values = lab::body_series(lab, body, *x, *y, 0);
  std::printf("%s,%s\n", csv_field(r.x).c_str(), csv_field(r.y).c_str());
  // The values are flat x, y pairs that start at index 1. Five values give the pairs (1, 2) and
  // (3, 4), and the bound also covers an empty vector and an odd one left at the end.
  for (std::size_t i = 1; i + 1 < values.size(); i += 2) std::printf("%.9g,%.9g\n", values[i], values[i + 1]);
  // The rows recorded before a world error are still printed; the status tells that the run was
  // cut short.
  return reported_run_error(lab);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return usage();
  std::string command = argv[1];
  if (command != "open" && command != "json" && command != "run" && command != "series") return usage();
  if ((command == "open" || command == "json") && argc != 3) return usage();
  SeriesRequest request;
  // Options are checked before the file is read, so a wrong command line is reported first.
  if (command == "series" && !read_series_options(argc, argv, request)) return usage();
  // For every, 0 means not given and selects one row per tick further down.
  double seconds = 0, every = 0;
  if (command == "run") {
    for (int i = 3; i < argc; i += 2) {
      std::string option = argv[i];
      if (i + 1 >= argc) return usage();
      // Picks the variable to fill; an unknown option leaves a null pointer, which the next line
      // tests before using it.
      double* target = option == "--seconds" ? &seconds : option == "--every" ? &every : nullptr;
      if (!target || !positive_number(argv[i + 1], *target)) return usage();
    }
    if (seconds <= 0) return usage();
  }
  std::string text;
  if (!read_file(argv[2], text)) {
    std::fprintf(stderr, "lab: cannot read %s\n", argv[2]);
    return 66;
  }
  lab::Lab& lab = lab::the_lab();
  lab::Status status = lab::open_scene(lab, text);
  // Prints the status and text whatever the outcome, and the exit status tells whether the scene
  // was applied.
  if (command == "open") {
    std::printf("%d\n%.*s\n", int(status), int(result_text(lab).size()), result_text(lab).data());
    return status == lab::kApplied ? 0 : 1;
  }
  const bool runs = command == "run" || command == "series";
  // A run needs a scene that was fully applied. json is less strict: it stops only at a document
  // that could not be decoded and otherwise writes out the scene the lab holds.
  if (status == lab::kUndecodable || (runs && status != lab::kApplied)) {
    std::fprintf(stderr, "%.*s\n", int(result_text(lab).size()), result_text(lab).data());
    return 1;
  }
  if (command == "series") return print_series(lab, request);
  if (command == "run") {
    // One tick is 1/120 of the time unit: printing more often repeats rows.
    return run(lab, seconds, every > 0 ? every : 1.0 / 120.0);
  }
  std::string json = lab::encode_scene(lab.scene);
  std::printf("%s\n", json.c_str());
  return 0;
}
