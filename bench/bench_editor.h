#pragma once
#include <memory>

#include "core/document/mode_document.h"
#include "core/editor.h"

namespace bench {

// Varied bytes, so that every cell has colours of its own.
template <typename Picture>
Picture VariedPicture() {
    Picture picture;
    auto* bytes = reinterpret_cast<unsigned char*>(&picture);
    for (std::size_t i = 0; i < sizeof picture; ++i)
        bytes[i] = static_cast<unsigned char>(i * 37 + 11);
    return picture;
}

// An editor without autosaving, so that no file work is measured.
inline std::unique_ptr<qm::Editor> QuietEditor() {
    auto e = std::make_unique<qm::Editor>("/nonexistent-dir");
    if (e->AutosaveOn()) e->ToggleAutosave();
    e->SetPalette(qm::DefaultPalette());
    return e;
}

// A GigaScreen picture with varied colours on both screens, the current mode.
inline std::unique_ptr<qm::Editor> GigaEditor() {
    auto e = QuietEditor();
    e->ApplyGigaImport(VariedPicture<qm::GigaImage>());
    return e;
}

// The same picture as a document alone.
inline std::unique_ptr<qm::ModeDocument> GigaDocument() {
    auto d = std::make_unique<qm::ModeDocument>(qm::EditMode::Giga);
    const auto picture = VariedPicture<qm::GigaImage>();
    d->Screen(1) = picture.Screen1;
    d->Screen(2) = picture.Screen2;
    d->Unpack(qm::DefaultPalette());
    return d;
}

}  // namespace bench
