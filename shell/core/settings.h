#pragma once
// Build-time settings of the application.
#include <string_view>

namespace tessary {

inline constexpr std::string_view kProductName = "Tessary";
inline constexpr std::string_view kApplicationId = "org.tessary.Lab";
inline constexpr std::string_view kDisplayTitle = "Tessary";
inline constexpr std::string_view kCheckWindowTitle = "Έλεγχος ασφαλείας · Security check";

// The page files are served under this scheme and host; the page's origin is
// "tessary://app". No HTTP host serves them, so no loopback server can pose
// as the page.
inline constexpr std::string_view kAppScheme = "tessary";
inline constexpr std::string_view kAppHost = "app";
inline constexpr std::string_view kAppOrigin = "tessary://app";

// The web service (shared scenes, assignments, the Turnstile page) and the
// outside host that serves the Turnstile widget: origins without a path.
// Each executable defines them (build_settings.cpp.in), so that a test build
// can point them at a local server.
extern const std::string_view kServiceOrigin;
extern const std::string_view kTurnstileOrigin;

}  // namespace tessary
