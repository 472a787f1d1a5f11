#pragma once
// The application scheme: page files from the compiled-in bundle, each with
// the content security policy.
#include <webkit2/webkit2.h>

namespace tessary {

void register_page_scheme(WebKitWebContext* context);

}  // namespace tessary
