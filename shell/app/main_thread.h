#pragma once
// Work handed to the main thread, where GTK and the webviews live, from any
// other thread.
#include <functional>

namespace tessary {

// Runs `work` on the main thread's event loop (at once when called there).
void post_to_main(std::function<void()> work);

}  // namespace tessary
