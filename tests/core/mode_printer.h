#pragma once
#include <ostream>

#include "core/screen/edit_mode.h"

namespace qm {

// Test messages name the mode.
inline std::ostream& operator<<(std::ostream& out, EditMode mode) {
    return out << ModeName(mode);
}

}  // namespace qm
