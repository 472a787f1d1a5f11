// The fixture build's outside origins: the stand-in web service the test
// starts on a free loopback port, named in TESSARY_FIXTURE_SERVICE.
#include <cstdlib>
#include <string>

#include "settings.h"

namespace tessary {
namespace {

std::string fixture_service() {
  const char* origin = std::getenv("TESSARY_FIXTURE_SERVICE");
  return origin ? origin : "http://127.0.0.1:9";
}

const std::string kFixtureService = fixture_service();

}  // namespace

const std::string_view kServiceOrigin = kFixtureService;
const std::string_view kTurnstileOrigin = kFixtureService;

}  // namespace tessary
