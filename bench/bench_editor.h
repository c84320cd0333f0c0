#pragma once
#include <memory>

#include "core/editor.h"

namespace bench {

// A GigaScreen picture with varied colours on both screens, Autosave off so that no file work
// is measured.
inline std::unique_ptr<qm::Editor> GigaEditor() {
    auto e = std::make_unique<qm::Editor>("/nonexistent-dir");
    e->Autosave = 0;
    e->Palette = qm::DefaultPalette();
    auto* bytes = reinterpret_cast<unsigned char*>(&e->GigaScreens);
    for (std::size_t i = 0; i < sizeof e->GigaScreens; ++i)
        bytes[i] = static_cast<unsigned char>(i * 37 + 11);
    e->EditMode = qm::EditMode::Giga;
    e->UnpackGiga();
    return e;
}

}  // namespace bench
