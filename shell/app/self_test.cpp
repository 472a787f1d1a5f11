#include "self_test.h"

#include <string>

#include "resources.h"

namespace tessary {
namespace {

constexpr guint kDelaySeconds = 3;

}  // namespace

void start_self_test(Windows& windows) {
  // A timer on the main loop: start-up and the page's loading go on meanwhile.
  g_timeout_add_seconds(
      kDelaySeconds,
      [](gpointer data) -> gboolean {
        static_cast<Windows*>(data)->evaluate("main", resource_text("/tessary/shell/self_test.js"));
        return G_SOURCE_REMOVE;
      },
      &windows);
}

}  // namespace tessary
