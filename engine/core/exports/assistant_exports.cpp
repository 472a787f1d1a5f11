// The assistant's tool calls.
#include "core/exports/export.h"
#include "core/lab/assistant_call.h"

// Wraps the raw address and length with text_argument and returns the call's result unchanged.
LAB_EXPORT(lab_assistant) std::int32_t lab_assistant(lab_addr text, std::int32_t length) {
  return lab::run_assistant_call(lab::the_lab(), lab::text_argument(text, length));
}
