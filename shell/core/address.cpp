/*
 * Splits an absolute address into its parts, reads query parameters and percent-encodes text.
 * Parsing cuts at the first colon for the scheme, then takes off the fragment and the query, then
 * separates authority from path. The parts stay percent-encoded; decoding happens only in
 * query_parameter. Malformed input gives an error, not a partly filled Address.
 */
#include "address.h"

#include <cctype>

namespace tessary {
namespace {

bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Gives -1 for a character that is no hex digit, which decode_component uses to spot a broken
// escape.
int hex_value(char c) {
  if (is_digit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Broken or cut-off escapes stay as they are: "a%20b+c" becomes "a b c", while "100%" and "%zz"
// come out unchanged.
std::string decode_component(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 &&
               hex_value(text[i + 2]) >= 0) {
      out += static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2]));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

lab::Result<Address> parse_address(std::string_view text) {
  for (char c : text) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed and would be
    // refused as control characters.
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) {
      return lab::Error{"invalid character in address"};
    }
  }
  size_t colon = text.find(':');
  bool scheme_ok = colon != std::string_view::npos && colon > 0 && is_alpha(text[0]);
  for (size_t i = 1; scheme_ok && i < colon; ++i) {
    char c = text[i];
    scheme_ok = is_alpha(c) || is_digit(c) || c == '+' || c == '-' || c == '.';
  }
  if (!scheme_ok) return lab::Error{"relative URL without a base"};

  Address address;
  address.text = std::string(text);
  address.scheme = lower(text.substr(0, colon));
  std::string_view rest = text.substr(colon + 1);

  // The fragment goes first, since a '?' after '#' belongs to it: "x:p#a?b" has path "p" and no
  // query.
  size_t hash = rest.find('#');
  if (hash != std::string_view::npos) rest = rest.substr(0, hash);
  size_t question = rest.find('?');
  if (question != std::string_view::npos) {
    address.query = std::string(rest.substr(question + 1));
    rest = rest.substr(0, question);
  }

  if (rest.substr(0, 2) == "//") {
    address.hasAuthority = true;
    rest = rest.substr(2);
    size_t slash = rest.find('/');
    std::string_view authority = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    // Drops user information up to the last '@', so the host is what follows it.
    size_t at = authority.rfind('@');
    if (at != std::string_view::npos) authority = authority.substr(at + 1);
    std::string_view host = authority;
    std::string_view port;
    // Colons inside brackets are part of the host: "[::1]:80" gives host "[::1]" and port "80".
    if (!authority.empty() && authority[0] == '[') {
      size_t close = authority.find(']');
      if (close == std::string_view::npos) return lab::Error{"invalid IPv6 address"};
      host = authority.substr(0, close + 1);
      std::string_view after = authority.substr(close + 1);
      if (!after.empty()) {
        if (after[0] != ':') return lab::Error{"invalid IPv6 address"};
        port = after.substr(1);
      }
    } else {
      size_t port_colon = authority.rfind(':');
      if (port_colon != std::string_view::npos) {
        host = authority.substr(0, port_colon);
        port = authority.substr(port_colon + 1);
      }
    }
    for (char c : port) {
      if (!is_digit(c)) return lab::Error{"invalid port number"};
    }
    address.host = lower(host);
    // Kept as text with no default filled in, so ":443" and an absent port differ when origins are
    // compared.
    address.port = std::string(port);
    bool special = address.scheme == "http" || address.scheme == "https";
    if (special && address.host.empty()) return lab::Error{"empty host"};
  }
  address.path = std::string(rest);
  return address;
}

std::optional<std::string> query_parameter(const Address& address, std::string_view name) {
  std::string_view query = address.query;
  while (!query.empty()) {
    size_t amp = query.find('&');
    std::string_view pair = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    size_t eq = pair.find('=');
    std::string key = decode_component(pair.substr(0, eq));
    if (key == name) {
      // A name without '=' yields an empty string; nullopt means the name does not occur.
      return eq == std::string_view::npos ? std::string() : decode_component(pair.substr(eq + 1));
    }
  }
  return std::nullopt;
}

std::string percent_encode_alnum(std::string_view text) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (char c : text) {
    if (is_alpha(c) || is_digit(c)) {
      out += c;
    } else {
      // Unsigned, so that the shift gives an index from 0 to 15 for bytes above 0x7F too. '/' is
      // 0x2F, giving digits 2 and 15: "%2F".
      unsigned char byte = static_cast<unsigned char>(c);
      out += '%';
      out += digits[byte >> 4];
      out += digits[byte & 15];
    }
  }
  return out;
}

}  // namespace tessary
