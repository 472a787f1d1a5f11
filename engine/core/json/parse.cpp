/*
 * Parses JSON through nlohmann's SAX events, so that size, depth and syntax errors come back as a
 * Result with a message instead of an exception. Each event first updates a stack of open
 * containers and then goes on to the library's tree builder, which fills the root. A handler that
 * returns false stops the parse, and the message kept by the handler becomes the error.
 */
#include "core/json/parse.h"

#include <string>
#include <vector>

#include "core/support/limits.h"

namespace lab {
namespace {

// Forwards events to nlohmann's tree builder, counting depth on the way and
// keeping the parser's message instead of throwing it.
class CheckedSax {
 public:
  // The builder writes into root by reference, so root must outlive this object; false turns off
  // the builder's own exceptions.
  explicit CheckedSax(Json& root) : dom_(root, false) {}

  bool null() { return value() && dom_.null(); }
  bool boolean(bool v) { return value() && dom_.boolean(v); }
  bool number_integer(Json::number_integer_t v) { return value() && dom_.number_integer(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return value() && dom_.number_unsigned(v); }
  bool number_float(Json::number_float_t v, const std::string& s) { return value() && dom_.number_float(v, s); }
  bool string(std::string& v) { return value() && dom_.string(v); }
  bool binary(Json::binary_t& v) { return value() && dom_.binary(v); }
  bool key(std::string& v) {
    // A key comes only inside an open object, so there is a frame to store it in.
    frames_.back().key = v;
    return dom_.key(v);
  }
  // value() must run before enter(): it counts this container in its parent array, and after the
  // push it would see the new frame instead.
  bool start_object(std::size_t n) { return value() && enter(false) && dom_.start_object(n); }
  bool start_array(std::size_t n) { return value() && enter(true) && dom_.start_array(n); }
  bool end_object() {
    // The container was counted when it opened, so closing it only drops its frame.
    frames_.pop_back();
    return dom_.end_object();
  }
  bool end_array() {
    frames_.pop_back();
    return dom_.end_array();
  }

  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
    // nlohmann's text reads "[json.exception.parse_error.101] parse error at ...".
    std::string what = e.what();
    auto close = what.find("] ");
    if (close != std::string::npos) what = what.substr(close + 2);
    // The quoted token can end inside a multi-byte character; results must
    // stay valid UTF-8, so bytes outside ASCII are masked.
    for (char& c : what) {
      if (static_cast<unsigned char>(c) >= 0x80) c = '?';
    }
    std::string where = path();
    message_ = (where.empty() ? std::string() : where + ": ") + what + " (byte " + std::to_string(position) + ")";
    return false;
  }

  const std::string& message() const { return message_; }

 private:
  struct Frame {
    bool array;
    long index;
    std::string key;
  };

  // Called before every value, so array positions count up as they come.
  bool value() {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
    return true;
  }

  bool enter(bool array) {
    // Checked before the push, so at most kMaxJsonDepth frames are open and the path names the
    // container being refused.
    if (frames_.size() >= static_cast<std::size_t>(limits::kMaxJsonDepth)) {
      message_ = path() + ": nested more than " + std::to_string(limits::kMaxJsonDepth) + " levels deep";
      return false;
    }
    // Index -1 means no element yet; the first value raises it to 0, and path() leaves a negative
    // index out.
    frames_.push_back({array, -1, {}});
    return true;
  }

  // Joins the open frames from the outside in: key "bodies", index 2 and key "name" give
  // "bodies[2].name". An object keeps its last key until the next arrives, so an error between
  // members is placed at the earlier one.
  std::string path() const {
    std::string p;
    for (const auto& f : frames_) {
      if (f.array) {
        if (f.index >= 0) p += "[" + std::to_string(f.index) + "]";
      } else if (!f.key.empty()) {
        if (!p.empty()) p += ".";
        p += f.key;
      }
    }
    return p;
  }

  nlohmann::detail::json_sax_dom_parser<Json> dom_;
  std::vector<Frame> frames_;
  std::string message_;
};

}  // namespace

Result<Json> parse_json(std::string_view text) {
  // Tested before parsing, so an oversized text costs no tree building.
  if (text.size() > limits::kMaxDocumentBytes) {
    return Error{"the text is larger than the " + std::to_string(limits::kMaxDocumentBytes / (1024 * 1024)) +
                 " MiB limit"};
  }
  if (text.empty()) return Error{"the text is empty"};
  Json root;
  CheckedSax sax(root);
  bool ok = Json::sax_parse(text.begin(), text.end(), &sax);
  if (!ok) {
    return Error{sax.message().empty() ? std::string("not valid JSON") : sax.message()};
  }
  return root;
}

}  // namespace lab
