#pragma once

namespace qm {
class Editor;
}

namespace qm::app {

class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
class TForm7;

// The program's seven windows, created once at start-up in this order and kept for the run.
struct AppForms {
    TForm1* Form1 = nullptr;  // main window
    TForm2* Form2 = nullptr;  // "Settings"
    TForm3* Form3 = nullptr;  // "About..."
    TForm4* Form4 = nullptr;  // fullscreen preview
    TForm5* Form5 = nullptr;  // "Export screen"
    TForm6* Form6 = nullptr;  // "Import screen"
    TForm7* Form7 = nullptr;  // "Text"
};

// Creates the windows (all hidden) over the editor; the caller shows Form1 and owns Form1, which
// owns the dialogs.
AppForms CreateForms(qm::Editor& editor);

}  // namespace qm::app
