#include "csp.h"

#include "settings.h"

namespace tessary {

std::string content_security_policy() {
  // The bridge is a script message handler, so no IPC origin is listed
  // beside "ipc:".
  std::string service(kServiceOrigin);
  std::string turnstile(kTurnstileOrigin);
  return "default-src 'self'; "
         "script-src 'self' 'wasm-unsafe-eval'; "
         "style-src 'self' 'unsafe-inline'; "
         "img-src 'self' data: blob:; "
         "font-src 'self' data:; "
         "connect-src 'self' ipc: " +
         service +
         "; "
         "frame-src 'self' " +
         service + " " + turnstile +
         "; "
         "media-src 'self' blob:; "
         "worker-src 'self'; "
         "manifest-src 'self'; "
         "object-src 'none'; "
         "base-uri 'self'; "
         "form-action 'self'";
}

}  // namespace tessary
