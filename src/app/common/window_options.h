#pragma once

namespace qm::app {

// What the main window shows besides the pictures, chosen in its menus. None of it decides a
// picture, so it lives with the windows and not in the editor.
struct WindowOptions {
    bool FullscreenEdit = false;
    bool PreviewFiltering = true;   // the fullscreen preview smooths its enlargement
    bool PreviewFullscreen = true;  // the fullscreen preview stretches to the screen
};

}  // namespace qm::app
