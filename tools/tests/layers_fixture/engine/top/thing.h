#pragma once
#include <vector>

#include "base/value.h"
#include "not/in/the/tree.h"
