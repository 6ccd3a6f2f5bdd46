// PNG encoding of a canvas (8-bit RGBA), byte for byte the same on every run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "canvas.h"

namespace dataset {

// Fills out with the PNG file; false with a reason in error when libpng refuses.
bool EncodePng(const cCanvas& canvas, std::vector<uint8_t>& out, std::string& error);

}  // namespace dataset
