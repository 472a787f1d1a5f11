#pragma once
// A test of its own layer.
#include "base/value.h"
#include "../value.h"
