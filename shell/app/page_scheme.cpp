/*
 * Serves the application scheme out of the compiled-in GLib resources. Registration makes WebKit
 * call serve for each request; serve checks the address, looks for a matching resource and passes
 * the bytes to finish, which adds the headers and completes the request. An address that does not
 * parse, is not an own page or has no resource gets a 404 with the same security headers.
 */
#include "page_scheme.h"

#include <libsoup/soup.h>

#include <string>

#include "address.h"
#include "addresses.h"
#include "csp.h"
#include "page_files.h"
#include "settings.h"

namespace tessary {
namespace {

constexpr const char* kBundlePrefix = "/tessary/page/";

// Leaves the caller's reference to bytes alone: the stream takes its own, so serve still has to
// unref after the call.
void finish(WebKitURISchemeRequest* request, GBytes* bytes, int status, const char* reason,
            std::string_view type) {
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* response =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
  webkit_uri_scheme_response_set_status(response, static_cast<guint>(status), reason);
  webkit_uri_scheme_response_set_content_type(response, std::string(type).c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  // WebKit takes the type from these headers once they are set.
  soup_message_headers_append(headers, "Content-Type", std::string(type).c_str());
  soup_message_headers_append(headers, "Content-Security-Policy",
                              content_security_policy().c_str());
  soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
  soup_message_headers_append(headers, "Cache-Control", "no-cache");
  webkit_uri_scheme_response_set_http_headers(response, headers);  // takes the headers
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
}

void serve(WebKitURISchemeRequest* request, gpointer) {
  auto address = parse_address(webkit_uri_scheme_request_get_uri(request));
  if (address && is_own_page(*address)) {
    // Candidates are tried in order and the first one present wins; its name, not the requested
    // path, decides the content type.
    for (const std::string& candidate : page_file_candidates(address->path)) {
      std::string key = kBundlePrefix + candidate;
      GBytes* bytes = g_resources_lookup_data(key.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
      if (!bytes) continue;
      finish(request, bytes, 200, "OK", content_type_for(candidate));
      g_bytes_unref(bytes);
      return;
    }
  }
  static const char kNotFound[] = "Not found";
  // The bytes are not copied, hence the static array; the size leaves out the closing NUL, 10 - 1
  // = 9.
  GBytes* bytes = g_bytes_new_static(kNotFound, sizeof kNotFound - 1);
  finish(request, bytes, 404, "Not Found", "text/plain; charset=utf-8");
  g_bytes_unref(bytes);
}

}  // namespace

void register_page_scheme(WebKitWebContext* context) {
  std::string scheme(kAppScheme);
  webkit_web_context_register_uri_scheme(context, scheme.c_str(), serve, nullptr, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
}

}  // namespace tessary
