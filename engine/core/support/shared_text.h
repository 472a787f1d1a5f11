#pragma once
// A text that copies share instead of duplicating. The snapshots name their
// bodies and joints with these: the recording copies a snapshot after every
// tick, and a copied identity is then a count, not a new text.
#include <memory>
#include <string>

namespace lab {

class SharedText {
 public:
  SharedText() = default;
  SharedText(const std::string& text) : text_(std::make_shared<const std::string>(text)) {}

  // Keeps the shared text when it already reads the same, as a snapshot
  // retaken in place does tick after tick.
  SharedText& operator=(const std::string& text) {
    if (!text_ || *text_ != text) text_ = std::make_shared<const std::string>(text);
    return *this;
  }

  const std::string& str() const { return text_ ? *text_ : none(); }
  operator const std::string&() const { return str(); }
  bool empty() const { return str().empty(); }

  friend bool operator==(const SharedText& a, const SharedText& b) { return a.text_ == b.text_ || a.str() == b.str(); }
  friend bool operator==(const SharedText& a, const std::string& b) { return a.str() == b; }
  friend bool operator==(const SharedText& a, const char* b) { return a.str() == b; }

 private:
  static const std::string& none() {
    static const std::string empty;
    return empty;
  }
  std::shared_ptr<const std::string> text_;
};

}  // namespace lab
