#pragma once
// The self-test run: three seconds after start-up the shell evaluates its
// test script in the main window, which reports with self_test_report.
#include "windows.h"

namespace tessary {

void start_self_test(Windows& windows);

}  // namespace tessary
