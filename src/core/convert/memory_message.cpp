#include "core/convert/memory_message.h"

namespace qm {

std::string NotEnoughMemoryMessage(const std::string& name, int width, int height) {
    std::string message = "Not enough memory to read " + name;
    if (width > 0 && height > 0)
        message += " (" + std::to_string(width) + " \u00D7 " + std::to_string(height) + ")";
    return message;
}

}  // namespace qm
