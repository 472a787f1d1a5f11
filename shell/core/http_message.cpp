/*
 * Turns received bytes into a request head and a response into the text to send, without touching
 * a socket. A caller looks for the end of the head after each chunk, parses what precedes it, then
 * asks how long the body is. Malformed requests are not refused while parsing: missing words stay
 * empty and lines without a colon are skipped.
 */
#include "http_message.h"

#include "files.h"
#include "paths.h"

namespace tessary {
namespace {

std::string_view trimmed(std::string_view text) {
  const char* space = " \t\r\n";
  std::size_t start = text.find_first_not_of(space);
  if (start == std::string_view::npos) return {};
  std::size_t end = text.find_last_not_of(space);
  return text.substr(start, end - start + 1);
}

const char* reason(int code) {
  switch (code) {
    case 200:
      return "OK";
    case 202:
      return "Accepted";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    default:
      return "Error";
  }
}

}  // namespace

std::optional<std::string> HttpRequestHead::header(const std::string& name) const {
  auto found = headers.find(name);
  if (found == headers.end()) return std::nullopt;
  return found->second;
}

std::size_t head_end(std::string_view buffer, std::size_t from) {
  // The terminator may straddle the previous chunk's end.
  std::size_t start = from >= 3 ? from - 3 : 0;
  // With from = 10 the search starts at 7, so a CR LF CR at 7 to 9 completed by an LF at 10 is
  // found.
  return buffer.find("\r\n\r\n", start);
}

HttpRequestHead parse_request_head(std::string_view raw) {
  std::string text = lossy_utf8(raw);
  HttpRequestHead head;
  std::size_t line_end = text.find("\r\n");
  std::string_view request_line = std::string_view(text).substr(0, line_end);

  // The first two whitespace-separated words: method and path.
  std::string words[2];
  // Shared by both rounds, so the second word is sought where the first stopped.
  std::size_t i = 0;
  for (std::string& word : words) {
    while (i < request_line.size() && (request_line[i] == ' ' || request_line[i] == '\t')) ++i;
    while (i < request_line.size() && request_line[i] != ' ' && request_line[i] != '\t') word += request_line[i++];
  }
  head.method = words[0];
  head.path = words[1].substr(0, words[1].find('?'));

  // line_end moves on before a line is judged, so a skipped line cannot stall the loop; the last
  // line, with no CR LF after it, is still read.
  while (line_end != std::string::npos) {
    std::size_t start = line_end + 2;
    line_end = text.find("\r\n", start);
    std::string_view line = std::string_view(text).substr(start, line_end == std::string::npos ? std::string::npos : line_end - start);
    // Only the first colon splits, so "Host: localhost:8766" keeps its port in the value.
    std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    std::string name = ascii_lower(trimmed(line.substr(0, colon)));
    head.headers[name] = std::string(trimmed(line.substr(colon + 1)));
  }
  return head;
}

std::optional<std::size_t> request_body_length(const HttpRequestHead& head) {
  auto value = head.header("content-length");
  if (!value || value->empty()) return 0;
  std::size_t length = 0;
  for (char c : *value) {
    if (c < '0' || c > '9') return 0;
    length = length * 10 + static_cast<std::size_t>(c - '0');
    // Tested after each digit, so length is never large enough to overflow at the next
    // multiplication.
    if (length > kHttpLargestBody) return std::nullopt;
  }
  return length;
}

std::string response_text(const HttpResponse& response) {
  std::string out = "HTTP/1.1 " + std::to_string(response.code) + " " + reason(response.code) + "\r\n";
  // Counted in bytes, and sent as 0 for an empty body.
  out += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
  out += "Connection: close\r\n";
  if (!response.type.empty()) out += "Content-Type: " + response.type + "\r\n";
  if (!response.extraHeader.empty()) out += response.extraHeader + "\r\n";
  out += "\r\n";
  out += response.body;
  return out;
}

}  // namespace tessary
