/*
 * Converts parsed JSON values into typed C++ values, accepting a value by its JSON type and range
 * and not by loose conversion. The decoders share one Decoder, whose error text doubles as the
 * failed flag. Float and int lean on number() for the numeric cases, and dates go through the
 * string decoder first. ObjectReader looks members up by key, and the overloads here then decode
 * what it finds.
 */
#include "core/json/reader.h"

#include <cfloat>
#include <cmath>

namespace lab {

void Decoder::fail(const std::string& path, std::string_view what) {
  // An empty error text means no failure, so with an empty path the message must not be empty.
  if (failed()) return;
  error_ = path.empty() ? std::string(what) : path + ": " + std::string(what);
}

// Parent "a" and key "b" give "a.b"; at the root the key stands alone.
std::string member_path(const std::string& parent, std::string_view key) {
  if (parent.empty()) return std::string(key);
  std::string p = parent;
  p.push_back('.');
  p.append(key);
  return p;
}

std::string index_path(const std::string& parent, std::size_t index) {
  return parent + "[" + std::to_string(index) + "]";
}

namespace {

bool number(Decoder& d, const Json& j, const std::string& path, double& out) {
  if (d.failed()) return false;
  if (!j.is_number()) {
    d.fail(path, "expected a number");
    return false;
  }
  // get_ptr yields null when the stored type differs, but the signed pointer also matches unsigned
  // values. Unsigned must therefore be tried first, or 18446744073709551615 would read as -1.
  if (const double* f = j.get_ptr<const double*>()) {
    out = *f;
  } else if (const std::uint64_t* u = j.get_ptr<const std::uint64_t*>()) {
    out = static_cast<double>(*u);
  } else {
    out = static_cast<double>(*j.get_ptr<const std::int64_t*>());
  }
  if (!std::isfinite(out)) {
    d.fail(path, "expected a finite number");
    return false;
  }
  return true;
}

}  // namespace

void decode_value(Decoder& d, const Json& j, const std::string& path, double& out) { number(d, j, path, out); }

void decode_value(Decoder& d, const Json& j, const std::string& path, float& out) {
  double v;
  if (!number(d, j, path, v)) return;
  // Checked before narrowing, because converting a double outside the float range is undefined.
  // 1e39 is refused here.
  if (std::fabs(v) > static_cast<double>(FLT_MAX)) return d.fail(path, "out of range for a 32-bit number");
  out = static_cast<float>(v);
}

void decode_value(Decoder& d, const Json& j, const std::string& path, int& out) {
  if (d.failed()) return;
  if (j.is_number_integer()) {
    // is_number_integer covers both signed and unsigned storage. Comparing in the stored type
    // keeps 3000000000 from wrapping to a negative int.
    if (j.is_number_unsigned()) {
      std::uint64_t u = *j.get_ptr<const std::uint64_t*>();
      if (u > static_cast<std::uint64_t>(INT32_MAX)) return d.fail(path, "out of range for a 32-bit integer");
      out = static_cast<int>(u);
      return;
    }
    std::int64_t v = *j.get_ptr<const std::int64_t*>();
    if (v < INT32_MIN || v > INT32_MAX) return d.fail(path, "out of range for a 32-bit integer");
    out = static_cast<int>(v);
    return;
  }
  double v;
  if (!number(d, j, path, v)) return;
  // Floating-point text is accepted when it has no fraction: 3.0 and 1e3 pass, 2.5 fails.
  if (std::trunc(v) != v) return d.fail(path, "expected an integer");
  if (v < INT32_MIN || v > INT32_MAX) return d.fail(path, "out of range for a 32-bit integer");
  out = static_cast<int>(v);
}

void decode_value(Decoder& d, const Json& j, const std::string& path, bool& out) {
  if (d.failed()) return;
  const bool* b = j.get_ptr<const bool*>();
  if (!b) return d.fail(path, "expected true or false");
  out = *b;
}

void decode_value(Decoder& d, const Json& j, const std::string& path, std::string& out) {
  if (d.failed()) return;
  const std::string* s = j.get_ptr<const std::string*>();
  if (!s) return d.fail(path, "expected a text");
  out = *s;
}

void decode_value(Decoder& d, const Json& j, const std::string& path, Date& out) {
  std::string text;
  decode_value(d, j, path, text);
  if (d.failed()) return;
  auto date = parse_date(text);
  if (!date) return d.fail(path, "expected an ISO 8601 date such as \"2026-12-15T08:46:03Z\"");
  out = *date;
}

void fail_unknown_case(Decoder& d, const std::string& path, std::string_view text,
                       const std::vector<std::string_view>& expected) {
  // Cases "a" and "b" with text "x" give: unknown value "x"; expected one of "a", "b".
  std::string what = "unknown value \"" + std::string(text) + "\"; expected one of";
  for (std::size_t i = 0; i < expected.size(); ++i) {
    what += i ? ", \"" : " \"";
    what.append(expected[i]);
    what += "\"";
  }
  d.fail(path, what);
}

// Keeps a reference to d and a pointer to j, so both must outlive the reader.
ObjectReader::ObjectReader(Decoder& d, const Json& j, std::string path)
    : d_(d), j_(&j), path_(std::move(path)) {
  if (!j.is_object()) d_.fail(path_, "expected an object");
}

// A member holding JSON null still counts as present and is passed on to its decoder.
const Json* ObjectReader::find(std::string_view key) const {
  if (!j_->is_object()) return nullptr;
  auto it = j_->find(key);
  return it == j_->end() ? nullptr : &*it;
}

bool read_one_key(Decoder& d, const Json& j, const std::string& path, std::string& key, const Json*& value) {
  if (d.failed()) return false;
  if (!j.is_object()) {
    d.fail(path, "expected an object");
    return false;
  }
  if (j.size() != 1) {
    d.fail(path, "Invalid number of keys found, expected one.");
    return false;
  }
  // value points into j and lives no longer than j does. On failure key and value are left
  // untouched.
  key = j.begin().key();
  value = &j.begin().value();
  return true;
}

}  // namespace lab
