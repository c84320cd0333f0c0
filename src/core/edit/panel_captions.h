#pragma once
#include "core/edit/pen.h"

namespace qm {

// Captions the colour panels show for a pen's state.
inline const char* PenModeCaption(const Pen& pen) {
    switch (pen.Op()) {
        case PenOp::Set:
            return "SET";
        case PenOp::Del:
            return "DEL";
        case PenOp::Merge:
            return "Merge";
        case PenOp::Transp:
            return "Transp";
    }
    return "SET";
}

inline const char* BrightCaption(int bright) {
    return bright ? "Bright ON" : "Bright OFF";
}
inline const char* HideCaption(int hide) {
    return hide ? "Hide ON" : "Hide OFF";
}
inline const char* TranspCaption(int flag) {
    return flag ? "T" : " ";
}

}  // namespace qm
