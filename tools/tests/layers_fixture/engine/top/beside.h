#pragma once
#include "thing.h"
