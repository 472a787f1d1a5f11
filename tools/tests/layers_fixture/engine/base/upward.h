#pragma once
#include "base/value.h"
#include "top/thing.h"
