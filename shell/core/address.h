#pragma once
// Absolute addresses as the shell needs them: scheme, host and the parts the
// check window reads. Only absolute addresses parse; the shell never resolves
// a relative one against a base.
#include <optional>
#include <string>
#include <string_view>

#include "core/support/result.h"

namespace tessary {

struct Address {
  std::string scheme;  // lower-case, without ':'
  bool hasAuthority = false;
  std::string host;  // lower-case; IPv6 keeps its brackets
  std::string port;
  std::string path;
  std::string query;  // without '?'
  std::string text;   // the address as given
};

lab::Result<Address> parse_address(std::string_view text);

// The first value of a query parameter, percent- and '+'-decoded.
std::optional<std::string> query_parameter(const Address& address, std::string_view name);

// Percent-encodes every byte outside A-Z, a-z and 0-9.
std::string percent_encode_alnum(std::string_view text);

}  // namespace tessary
