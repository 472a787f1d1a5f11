// The assistant's tool calls.
#include "lab/assistant_call.h"
#include "lab/exports/export.h"

// Runs the assistant call in the given text on the lab, returning its status.
LAB_EXPORT(lab_assistant) std::int32_t lab_assistant(lab_addr text, std::int32_t length) {
  return lab::run_assistant_call(lab::the_lab(), lab::text_argument(text, length));
}
