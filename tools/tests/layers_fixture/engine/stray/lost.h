#pragma once
#include "base/value.h"
