/*
 * Looks a path up in the registered GLib resources and copies the bytes by length, so embedded
 * NULs survive.
 */
#include "resources.h"

#include <gio/gio.h>

namespace tessary {

std::string resource_text(const char* path) {
  GBytes* bytes = g_resources_lookup_data(path, G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
  if (!bytes) return {};
  gsize size = 0;
  const char* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
  std::string text(data, size);
  g_bytes_unref(bytes);
  return text;
}

}  // namespace tessary
