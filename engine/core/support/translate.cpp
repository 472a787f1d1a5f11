/*
 * Keeps one process-wide table, which set_translations replaces as a whole and tr reads.
 */
#include "core/support/translate.h"

#include <optional>
#include <unordered_map>

#include "core/json/parse.h"

namespace lab {
namespace {

// Lookup only, never iterated, so the hash order is never observable.
std::optional<std::unordered_map<std::string, std::string>>& table() {
  static std::optional<std::unordered_map<std::string, std::string>> t;
  return t;
}

}  // namespace

void set_translations(std::string_view json_text) {
  // The old table goes first, so each early return below leaves no translations instead of stale
  // ones.
  table().reset();
  auto parsed = parse_json(json_text);
  if (!parsed.ok() || !parsed->is_object()) return;
  std::unordered_map<std::string, std::string> next;
  for (auto it = parsed->begin(); it != parsed->end(); ++it) {
    const std::string* text = it.value().get_ptr<const std::string*>();
    // One value that is not a string rejects the whole object; the entries gathered so far are
    // dropped with next.
    if (!text) return;
    next.emplace(it.key(), *text);
  }
  table() = std::move(next);
}

std::string tr(std::string_view source) {
  const auto& t = table();
  if (!t || t->empty()) return std::string(source);
  auto it = t->find(std::string(source));
  return it == t->end() ? std::string(source) : it->second;
}

}  // namespace lab
