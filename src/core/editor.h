#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/convert/import_conversion.h"
#include "core/edit/pen.h"
#include "core/render/palette.h"
#include "core/render/view_picture.h"
#include "core/screen/screen_image.h"
#include "core/screen/screen_planes.h"
#include "core/screen/undo_history.h"

namespace qm {

struct PlotTarget;

// EditMode values.
constexpr int ModeNormal = 0;
constexpr int ModeGiga = 1;
constexpr int ModeFlash = 2;
constexpr int ModeIfli = 3;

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

// The one object that owns the editor's state and documents and offers every operation. It
// knows nothing of windows: the window calls an operation, then takes the changed area of the
// view pictures (TakeChanges) and the messages for the user (TakeMessages) and shows them.
// Files the editor keeps for itself (palette.dat, the autosave files) live in WorkDir.
class Editor {
public:
    explicit Editor(std::string workDir = ".");

    // Start-up: reads palette.dat (default palette without one), unpacks every document and
    // renders both views.
    void FormCreate();

    // ---- Global view and tool state (defaults as at start-up) ----
    int EditMode = ModeNormal;
    int Zoom = 8;
    int FullscreenEdit = 0;
    int GridOn = 0;
    int PreviewFiltering = 1;
    int PreviewFullscreen = 1;
    int BrushSize = 1;
    int BrushShape = 0;
    int StrokeButton = ButtonLeft;
    int Drawing = 0;
    int MouseX = 0;
    int MouseY = 0;
    int Autosave = 1;
    std::string WorkDir;

    // ---- Pens: one for Normal, one per screen of GigaScreen and IFLI ----
    Pen NormalPen = Pen::NormalDefault();
    Pen GigaPen1 = Pen::TwoScreenDefault();
    Pen GigaPen2 = Pen::TwoScreenDefault();
    Pen IfliPen1 = Pen::TwoScreenDefault();
    Pen IfliPen2 = Pen::TwoScreenDefault();
    Pen& PenOf(PenId id);
    const Pen& PenOf(PenId id) const;

    // ---- Documents ----
    PaletteTable Palette;
    ScreenImage NormalScreen{};
    ScreenPlanes NormalPlanes{};
    GigaImage GigaScreens{};
    ScreenPlanes GigaPlanes1{};
    ScreenPlanes GigaPlanes2{};
    ScreenImage FlashScreen{};
    IfliImage IfliScreens{};
    ScreenPlanes IfliPlanes1{};
    ScreenPlanes IfliPlanes2{};
    LineMaskArray LineMask{};
    UndoHistory<ScreenImage> NormalUndo;
    UndoHistory<GigaImage> GigaUndo;
    UndoHistory<IfliImage> IfliUndo;
    std::string NormalFileName = "ZX Spectrum screen file";
    std::string GigaFileName = "ZX Spectrum GigaScreen file";
    std::string FlashFileName = "ZX Spectrum FlashColor screen file";
    std::string IfliFileName = "ZX Spectrum IFLI screen file";

    // ---- The two view pictures the window shows ----
    ViewPicture EditPicture{};     // 256 x 192, shown enlarged Zoom times, grid dots included
    ViewPicture PreviewPicture{};  // 256 x 192, true size
    std::string StatusCoordinates = "Coordinates:";
    ChangedArea TakeChanges();
    std::vector<std::string> TakeMessages();

    // ---- Unpack and commit (commit also autosaves) ----
    void UnpackNormal();
    void UnpackGiga();
    void UnpackIfli();
    void UnpackMode(int mode);
    void CommitNormal();
    void CommitGiga();
    void CommitIfli();
    void CommitMode(int mode);
    void Autosave1Click();

    // ---- Screen files; each returns false after reporting the failure ----
    bool ReadNormal(const std::string& path);
    bool ReadGiga(const std::string& path);
    bool ReadFlash(const std::string& path);
    bool ReadIfli(const std::string& path);
    bool WriteNormal(const std::string& path);
    bool WriteGiga(const std::string& path);
    bool WriteFlash(const std::string& path);
    bool WriteIfli(const std::string& path);

    // ---- File commands: a path of nullopt means the user cancelled the file dialog ----
    const char* LoadFilter() const;  // of the current mode, "desc|patterns|desc|patterns"
    const char* SaveFilter() const;
    const std::string& DocumentName() const;  // of the current mode; also the Save preset
    bool Loadscreen1Click(const std::optional<std::string>& path);
    bool Savescreen1Click(const std::optional<std::string>& path);
    // Per-half commands of the GigaScreen and IFLI panels: mode ModeGiga or ModeIfli, screen 1
    // or 2.
    static const char* HalfLoadFilter();
    static const char* HalfSaveFilter();
    // Every per-half Save offers the Normal mode's document name.
    const std::string& HalfSavePreset() const { return NormalFileName; }
    bool LoadHalf(int mode, int screen, const std::optional<std::string>& path);
    bool SaveHalf(int mode, int screen, const std::optional<std::string>& path);
    void ClsHalf(int mode, int screen);
    void New1Click(bool confirmed);
    void Clearscreen1Click(bool confirmed);

    // ---- Undo ----
    void TakeSnapshot();
    void PutUndoScreen();
    void Undo1Click();
    void Redo1Click();
    int UndoCount() const;  // of the current mode

    // ---- Palette ----
    bool LoadPalette();
    bool SavePalette();
    void SetDefaultPalette();
    void SetPaletteEntry(int index, TColor colour);
    void ApplyPalette();

    // ---- Views ----
    TColor PreviewColour(int x, int y) const;
    TColor EditViewColour(int x, int y) const;
    void RefreshViews();
    void RenderPreview();
    void RenderEditView();
    void Grid1Click();
    // The picture Export takes: the edit view's composition without grid dots, of the last
    // rendered mode (FlashColor renders nothing, so it keeps the previous mode's picture).
    ViewPicture ExportPicture() const;
    // The fullscreen preview's source: PreviewColour everywhere, black in FlashColor.
    ViewPicture FullscreenSource() const;

    // ---- Drawing on the edit view (X, Y in view pixels of Image2) ----
    void Image2MouseDown(int button, unsigned shift, int X, int Y);
    void Image2MouseMove(unsigned shift, int X, int Y);
    void Image2MouseUp(int button, unsigned shift, int X, int Y);
    void StampBrush(int X, int Y);
    void PlotNormal(int x, int y);
    void PlotGiga(int x, int y);
    void PlotIfli(int x, int y);

    // ---- IFLI line mask ----
    void SetMaskLine(int value);
    void Button42Click();  // "All interlaced"
    void Button49Click();  // "mask1"
    void Button50Click();  // "mask2"

    // ---- Colour panels and modes ----
    void SetEditMode(int mode);  // the Mode menu: then RefreshViews
    void SetInk(PenId id, int colour);
    void SetPaper(PenId id, int colour);
    void SetInkFromStrip(PenId id, int X);  // a press at X on a two-screen ink strip
    void SetPaperFromStrip(PenId id, int X);
    void ToggleBright(PenId id);
    void ToggleInkTransp(PenId id);
    void TogglePaperTransp(PenId id);
    void ToggleBrightTransp(PenId id);
    void ToggleHide(PenId id);  // then RefreshViews
    void SwapInkPaper(PenId id);
    void StepPenMode(PenId id);

    // ---- Conversions ----
    ImportConversion Import;
    void ApplyImport(const BwPicture& result);
    // Merges a 256 x 192 black-on-white rendering: every exactly black pixel is plotted with
    // the Normal pen, then one undo snapshot.
    void TextOK(const ViewPicture& rendering);
    void UC1Click();           // "Chunking 2x2"
    void Chunking4x41Click();  // "Chunking 4x4"

private:
    void Report(const std::string& message);
    void WriteAutosave(int mode, const void* data, std::size_t size);
    const std::string& AutosavePath(int mode);
    void RenderViews();  // RenderPreview and RenderEditView in one pass
    void DrawGrid();
    void MarkAll();
    void StepHistory(bool back);
    void Mark(int left, int top, int right, int bottom);
    int ViewZoom() const;
    void UpdateStatusCoordinates(int X, int Y);
    void FinishPlot(const PlotTarget& target, int x, int y, bool shown);
    void SetMaskRows(int first, int step, int count, int value);
    template <typename Image>
    void SnapshotOf(UndoHistory<Image>& history, Image& image, int mode);

    ChangedArea changes_;
    std::vector<std::string> messages_;
    bool autosaveFailureShown_ = false;
    std::array<std::string, 4> autosaveDir_, autosavePath_;  // by EditMode
    int lastRenderedMode_ = ModeNormal;
};

}  // namespace qm
