#include "core/editor.h"

namespace qm {

// Drawing on the edit view: not built yet.
void Editor::Image2MouseDown(int, unsigned, int, int) {}
void Editor::Image2MouseMove(unsigned, int, int) {}
void Editor::Image2MouseUp(int, unsigned, int, int) {}
void Editor::StampBrush(int, int) {}
void Editor::PlotNormal(int, int) {}
void Editor::PlotGiga(int, int) {}
void Editor::PlotIfli(int, int) {}
void Editor::SetMaskLine(int) {}
void Editor::Button42Click() {}
void Editor::Button49Click() {}
void Editor::Button50Click() {}
void Editor::ApplyImport(const BwPicture&) {}
void Editor::TextOK(const ViewPicture&) {}
void Editor::UC1Click() {}
void Editor::Chunking4x41Click() {}

}  // namespace qm
