#include "main_thread.h"

#include <glib.h>

#include <thread>

namespace tessary {
namespace {

gboolean run_posted(gpointer data) {
  (*static_cast<std::function<void()>*>(data))();
  return G_SOURCE_REMOVE;
}

void drop_posted(gpointer data) { delete static_cast<std::function<void()>*>(data); }

// Static initialisation runs on the main thread, before any other starts.
const std::thread::id main_thread = std::this_thread::get_id();

}  // namespace

// Not g_main_context_invoke: until the event loop runs, no thread owns the
// main context, and it would run the work at once on the calling thread,
// beside the main thread still building the windows.
void post_to_main(std::function<void()> work) {
  if (std::this_thread::get_id() == main_thread) return work();
  g_idle_add_full(G_PRIORITY_DEFAULT, run_posted, new std::function<void()>(std::move(work)), drop_posted);
}

}  // namespace tessary
