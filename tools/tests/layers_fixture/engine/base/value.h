#pragma once
// The lowest layer: includes nothing of the engine.
