#pragma once
// Who may talk to the MCP endpoint. A browser page on another site may post
// to a loopback port, so its Origin is checked; a page that reaches the port
// through a rebound DNS name sends that name as Host (and no Origin on some
// clients), so Host must name the loopback interface at the endpoint's port.
#include <cstdint>
#include <string_view>

namespace tessary {

// An Origin header whose host is localhost, 127.0.0.1 or ::1 (any scheme,
// any port). "null" and values that do not parse are refused.
bool mcp_origin_allowed(std::string_view origin);

// A Host header of 127.0.0.1, localhost or [::1] with the endpoint's port.
bool mcp_host_allowed(std::string_view host, std::uint16_t port);

}  // namespace tessary
