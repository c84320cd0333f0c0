#pragma once

namespace qm {

// Mouse buttons of a press or release.
constexpr int ButtonLeft = 0;
constexpr int ButtonRight = 1;
constexpr int ButtonMiddle = 2;

// Keys and buttons held during a mouse event.
enum ShiftFlag : unsigned {
    ssShift = 1,
    ssAlt = 2,
    ssCtrl = 4,
    ssLeft = 8,
    ssRight = 16,
    ssMiddle = 32,
};

}  // namespace qm
