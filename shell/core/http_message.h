#pragma once
// The small HTTP/1.1 of the MCP endpoint: the request head as the endpoint
// reads it, and its responses. One request per connection, closed after the
// response, so there is no keep-alive, chunking or pipelining to handle.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tessary {

inline constexpr std::size_t kHttpChunk = 16 * 1024;
inline constexpr std::size_t kHttpLargestHead = 8 * 1024 * 1024;
inline constexpr std::size_t kHttpLargestBody = 8 * 1024 * 1024;

struct HttpRequestHead {
  std::string method;
  std::string path;  // without the query
  // Names trimmed and lower-cased, values trimmed; a later header replaces
  // an earlier one of the same name.
  std::map<std::string, std::string> headers;

  std::optional<std::string> header(const std::string& name) const;
};

// Where the head ends (the index of its CR LF CR LF), searching `buffer` from
// `from`; npos when it has not ended yet.
std::size_t head_end(std::string_view buffer, std::size_t from);

// The text before the blank line, decoded as UTF-8 with invalid sequences
// replaced.
HttpRequestHead parse_request_head(std::string_view head);

// The body's length from "content-length": a missing or unreadable value is
// 0; none when it is above kHttpLargestBody (the connection is then closed).
std::optional<std::size_t> request_body_length(const HttpRequestHead& head);

struct HttpResponse {
  int code = 200;
  std::string type;         // Content-Type; empty: none
  std::string extraHeader;  // a whole header line without CR LF; empty: none
  std::string body;
};

std::string response_text(const HttpResponse& response);

}  // namespace tessary
