#pragma once
#include <string>

namespace qm {

// What a picture too large for the memory left is refused with: "Not enough memory to read NAME
// (W × H)", NAME as the user gave it, W × H its size in pixels (left out when not known).
std::string NotEnoughMemoryMessage(const std::string& name, int width, int height);

}  // namespace qm
