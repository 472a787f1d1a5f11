/*
 * Compares the Origin and Host values with fixed loopback names by equality, so a longer name that
 * merely contains one is refused.
 */
#include "mcp_rules.h"

#include <string>

#include "address.h"
#include "paths.h"

namespace tessary {

bool mcp_origin_allowed(std::string_view origin) {
  auto address = parse_address(origin);
  if (!address || !address->hasAuthority) return false;
  const std::string& host = address->host;
  return host == "localhost" || host == "127.0.0.1" || host == "::1" || host == "[::1]";
}

bool mcp_host_allowed(std::string_view host, std::uint16_t port) {
  std::string given = ascii_lower(host);
  std::string suffix = ":" + std::to_string(port);
  for (const char* name : {"127.0.0.1", "localhost", "[::1]"}) {
    // At port 8766 "LOCALHOST:8766" passes, but "localhost" alone does not.
    if (given == name + suffix) return true;
  }
  return false;
}

}  // namespace tessary
