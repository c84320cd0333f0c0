#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/autosave/autosave_session.h"
#include "core/convert/flicker_limit.h"
#include "core/convert/import_conversion.h"
#include "core/edit/pen.h"
#include "core/edit/tools/screen_rect.h"
#include "core/edit/tools/tool.h"
#include "core/editor_changes.h"
#include "core/document/workspace.h"
#include "core/editor_folders.h"
#include "core/render/palette.h"
#include "core/render/view_picture.h"
#include "core/render/view_render.h"
#include "core/screen/background_writer.h"
#include "core/screen/edit_mode.h"
#include "core/screen/file_io.h"
#include "core/screen/screen_image.h"
#include "core/screen/screen_planes.h"
#include "core/screen/undo_history.h"
#include "core/tools/pointer.h"
#include "core/tools/tool_session.h"

namespace qm {

struct OutputPlan;
struct PlotTarget;
struct ToolTarget;

// The one object that owns the editor's state and documents and offers every operation. It
// knows nothing of windows: the window calls an operation, then takes what changed
// (TakeChanges: the area of the view pictures, pens, palette, mode, mask, name and the messages
// for the user) and shows it. Positions are picture pixels; the window converts its own.
// The editor keeps files of its own (the autosave files, palette.dat) in the folders EditorFolders
// names; workDir is its Work folder.
class Editor {
public:
    explicit Editor(std::string workDir = ".");
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    // Where the editor keeps its own files; set before Start.
    void SetFolders(const EditorFolders& folders) { folders_ = folders; }
    const EditorFolders& Folders() const { return folders_; }

    // Start-up: reads palette.dat (default palette without one), holds the autosave files of
    // sessions that did not end normally (LeftOverAutosaves), unpacks every document and renders
    // both views.
    void Start();

    // ---- What the user works on, to read: the documents, the palette, the current mode ----
    const Workspace& Space() const { return space_; }
    qm::EditMode Mode() const { return space_.Mode; }
    const ModeDocument& Document(qm::EditMode mode) const { return space_.Document(mode); }
    const PaletteTable& Palette() const { return space_.Palette; }
    const Pen& PenOf(PenId id) const;
    bool GridShown() const { return space_.Grid; }
    // With the grid shown in a mode of cells thinner than 8 pixels: their height, for the window
    // to draw the cells' edges between the pixels; 0 otherwise.
    int CellLinesHeight() const {
        const ModeDocument& document = space_.Current();
        return space_.Grid && document.Drawn() && !document.GridDotsShown()
                   ? document.Traits().CellHeight
                   : 0;
    }
    bool AutosaveOn() const { return space_.Autosave; }

    // ---- The brush (defaults as at start-up) ----
    int BrushSize() const { return brushSize_; }
    int BrushShape() const { return brushShape_; }
    void SetBrushSize(int size) { brushSize_ = size; }
    void SetBrushShape(int shape) { brushShape_ = shape; }

    // ---- The two view pictures the window shows ----
    // 256 x 192 each: the edit view, shown enlarged, grid dots included; the preview, true size.
    const ViewPicture& EditView() const { return editView_; }
    const ViewPicture& PreviewView() const { return previewView_; }
    // What the status bar says of the pointer's place.
    const std::string& StatusCoordinates() const { return statusCoordinates_; }
    EditorChanges TakeChanges();

    // ---- Autosave ----
    void ToggleAutosave();
    // Autosaves are written on a thread of their own, so a stroke never waits on the disk; their
    // failures reach Messages at the next TakeChanges. FlushAutosave waits for every queued
    // autosave (the window calls it when it closes; destroying the editor waits too).
    void FlushAutosave();
    // An autosave failed since the last TakeChanges: the window polls this to show it.
    bool HasAutosaveMessages() const { return autosaveWriter_.HasMessages(); }
    // The autosave files that sessions left without ending normally, oldest first: the window
    // offers them at start. They are never written over; EndSession removes them.
    const std::vector<AutosaveFile>& LeftOverAutosaves() const {
        return autosaveSession_.LeftOver();
    }
    // Loads each into its mode's document as one undo step and shows the newest one's mode.
    void RecoverLeftOverAutosaves();
    // The normal end of the program: the last autosaves are written and the session ends, so that
    // the next start does not take its files for a crash's.
    void EndSession();

    // ---- File commands: a path of nullopt means the user cancelled the file dialog ----
    const char* LoadFilter() const;  // of the current mode, "desc|patterns|desc|patterns"
    const char* SaveFilter() const;
    const std::string& DocumentName() const;  // of the current mode
    // What Save screen offers: the document's name, or for one read from a tape or snapshot the
    // same name with the mode's own extension.
    std::string SavePreset() const;
    // part: which of the pictures a disk or 128K snapshot holds (see ScreenChoicesIn); empty for
    // a disk's first screen file or the page the machine shows. A disk's picture goes into the
    // document of its mode, and a snapshot's two pages into the GigaScreen one, that mode then
    // becoming the current one.
    bool LoadScreen(const std::optional<std::string>& path, const std::string& part = {});
    bool SaveScreen(const std::optional<std::string>& path);
    // The current mode's autosave file (AutosaveSession::ToRecover says which) as its document,
    // one undo step; nothing changes when there is none or it cannot be read.
    bool RecoverAutosave();
    // A file named at start: the mode its extension names becomes the current one and the file
    // is read as Load screen reads it. A name no mode reads is reported and nothing changes.
    bool OpenAtStart(const std::string& path, const std::string& part = {});
    // Per-half commands of the GigaScreen and IFLI panels: a two-screen mode, screen 1 or 2.
    static const char* HalfLoadFilter();
    static const char* HalfSaveFilter();
    // Every per-half Save offers the Normal mode's document name.
    std::string HalfSavePreset() const;
    bool LoadHalf(qm::EditMode mode, int screen, const std::optional<std::string>& path);
    bool SaveHalf(qm::EditMode mode, int screen, const std::optional<std::string>& path);
    void ClsHalf(qm::EditMode mode, int screen);
    void NewDocument(bool confirmed);
    // New empties the document of this mode only; elsewhere it does nothing.
    bool NewClearsDocument() const { return space_.Current().Drawn(); }
    void ClearScreen(bool confirmed);

    // ---- Unsaved work (editor_unsaved.cpp) ----
    // The mode's picture is not the one last read, saved or emptied by New. A stroke counts once
    // its button is released, a pasted block once it is put down.
    bool IsModified(qm::EditMode mode) const;
    // The document was read from or saved to a file; before that it has only its default name.
    bool HasFile(qm::EditMode mode) const;
    // A mode's document saved as Save screen saves the current one, without refreshing the views.
    bool SaveDocument(qm::EditMode mode, const std::string& path);
    // The bytes a save of the mode's document to path would cut off the end of the file: those
    // beyond the picture in the file it was read from, when path is that file; 0 otherwise.
    std::uint64_t BytesSaveWouldDrop(qm::EditMode mode, const std::string& path) const;

    // ---- Undo ----
    // The current mode's picture as it stands becomes one undo step.
    void TakeSnapshot();
    void Undo();
    void Redo();
    int UndoCount() const;  // of the current mode

    // ---- Palette ----
    bool LoadPalette();
    bool SavePalette();
    bool SaveSettings();  // "OK" of Settings: SavePalette, and a full refresh when it is written
    void SetDefaultPalette();                        // then ApplyPalette
    void SetPaletteEntry(int index, TColor colour);  // then ApplyPalette
    void SetPalette(const PaletteTable& palette);    // then ApplyPalette

    // ---- Views ----
    TColor PreviewColour(int x, int y) const;
    TColor EditViewColour(int x, int y) const;
    void RefreshViews();
    // The current mode shown afresh, as when it is chosen: its views, panel, pens and name.
    void Redisplay();
    void ToggleGrid();
    // As the hardware shows two screens at one moment: 1 or 2 shows that screen alone where the
    // views would mix them, 0 the mix again. The window alternates them to show the flicker.
    void ShowScreenAlone(int screen);
    int ScreenShownAlone() const { return displayed_; }
    // The cells of the current two-screen picture that flicker more than the limit lets a pixel
    // (by their seen lightness), in the mode's cells row by row; empty for one screen.
    std::vector<bool> FlickeringCells(FlickerLimit limit) const;
    // The picture Export takes: the edit view's composition without grid dots, of the last
    // rendered mode (FlashColor renders nothing, so it keeps the previous mode's picture).
    ViewPicture ExportPicture() const;
    // The fullscreen preview's source: PreviewColour everywhere, black in FlashColor.
    ViewPicture FullscreenSource() const;

    // ---- The border of a border kind (editor_border.cpp). The views show it around the
    // picture unless the View menu's Border switch hides it; frame pixels as in
    // core/render/border_render.h, the picture at FramePictureLeft, FramePictureTop. ----
    bool BorderOn() const { return space_.Border; }
    bool BorderShown() const { return space_.Border && space_.Current().HasBorder(); }
    void ToggleBorder();
    // The border's colour (0-7) at frame pixel (x, y) outside the picture.
    int BorderColour(int x, int y) const { return space_.Current().BorderColour(x, y); }

    // ---- Drawing on the edit view (x, y in picture pixels, off the picture too) ----
    void PressOnView(int button, unsigned shift, int x, int y);
    void MoveOnView(unsigned shift, int x, int y);
    void ReleaseOnView(int button, unsigned shift, int x, int y);
    // The button of the last stroke (ButtonLeft, ButtonRight or ButtonMiddle), with which Plot
    // draws too; Drawing: 1 while a stroke's button is held.
    int StrokeButton() const { return session_.TheStroke().Button(); }
    int Drawing() const { return session_.TheStroke().Drawing() ? 1 : 0; }
    // One stamp of the brush at (x, y); a stroke's moves stamp all along the way from the last.
    void StampBrush(int x, int y);

    // ---- Tools (editor_tools.cpp). Shapes, Fill and Colour cells draw with the button that
    // started the drag, through the brush's rules; each finished operation is one undo step. ----
    qm::Tool CurrentTool() const { return currentTool_; }
    void SetTool(qm::Tool tool);  // cancels a shape being dragged
    // What the edit view shows over its picture: the shape being dragged, not yet on the
    // screens; and the selection (empty when there is none).
    const PixelSet& ToolOverlay() const { return session_.Overlay(); }
    ScreenRect Selection() const { return session_.Selection(); }
    bool BlockFloating() const { return session_.Floating().Active(); }
    // The rectangle the edit view outlines under the pointer: the part of the brush's square
    // that a press there would change, or with the border tool the border block it would paint.
    // Empty when the press would not stamp the brush or paint a block (another tool, a floating
    // block, which the press moves or draws, or a mode with no drawing) and when the square lies
    // wholly off the picture or the pointer is off the border.
    ScreenRect BrushOutline(int x, int y) const;
    ScreenRect FloatingRect() const;
    // The floating block as it will be written: FloatingView is the edit view with the block put
    // down, to be shown over FloatingShown (the block's place on the screen and every cell its
    // commit recolours; empty when nothing floats).
    const ViewPicture& FloatingView() const { return session_.Work().FloatEdit; }
    ScreenRect FloatingShown() const { return session_.Floating().Shown(); }
    bool EscapePressed();  // cancels a shape drag, drops a floating block or the selection
    void SelectAll();
    void CopySelection();  // into the clipboard's block; nothing when nothing is selected
    bool HasClipboard() const { return session_.HasClipboard(); }
    void CutSelection();
    void DeleteSelection();
    void FlipSelection(BlockTurn turn);
    // Floats the clipboard's block, or a picture from another program converted as the Import
    // dialog converts one (see BlockFromScreens and BlockFromBw: area is where the conversion
    // laid the picture), with its top-left corner at (x, y), a block with cells moved on to the
    // cell grid. Dragging moves it by whole cells (with Shift by pixels); CommitFloating draws it.
    void PasteClipboard(int x, int y);
    void PasteScreens(const ScreenImage& first, const ScreenImage* second, ScreenRect area, int x,
                      int y);
    void PasteBw(const BwPicture& picture, ScreenRect area, int x, int y);
    void CommitFloating();

    // ---- IFLI line mask ----
    // The mask of the pointer's row y, and of every row between it and the row of the drag's
    // last event.
    void SetMaskLine(int y, int value);
    // "All interlaced", "mask1" (even rows Screen1, odd rows Screen2) and "mask2" (four rows of
    // Screen1, then four of Screen2, down the picture).
    void SetMaskPreset(MaskPreset preset);

    // ---- Colour panels and modes ----
    void SetEditMode(qm::EditMode mode);  // the Mode menu: then RefreshViews
    // Mode › Convert from: the source mode's picture becomes the current mode's, one undo step.
    static bool CanConvert(qm::EditMode mode);
    void ConvertFrom(qm::EditMode source);
    // The order the current document's file keeps its bitmap and attributes in (12288-byte
    // multicolour files, whose layout is guessed): choosing another reads the same bytes anew in
    // it, and Save writes that one.
    bool HasLayoutChoice() const;
    MulticolourLayout Layout() const { return space_.Current().Layout(); }
    void SetLayout(MulticolourLayout layout);
    void SetInk(PenId id, int colour);
    void SetPaper(PenId id, int colour);
    void TogglePen(PenId id, PenSwitch part);  // Hide then refreshes the views
    void SwapInkPaper(PenId id);
    void StepPenMode(PenId id);

    // ---- The ULAplus picture's palette, kept in its document's bytes (editor_ulaplus.cpp) ----
    // Four tables of 16 GRB332 entries: 0-7 the inks, 8-15 the papers of a table.
    std::array<std::uint8_t, 64> UlaPlusPalette() const;
    // One entry changed is one undo step; every view shows it at once.
    void SetUlaPlusEntry(int index, std::uint8_t grb);
    // The ULAplus picture as the plain 6912-byte screen it begins with, into a screen file or a
    // tape or snapshot: the palette is left behind, so the document keeps its name and stays
    // as saved or unsaved as it was.
    bool SaveWithoutPalette(const std::string& path);

    // ---- Conversions ----
    void ApplyImport(const BwPicture& result);
    // The colour imports' results, each as one undo step of its document, and the mode of that
    // document is switched to so that the result is shown: GigaScreen for the GigaScreen one,
    // Normal for the other.
    void ApplyColourImport(const ScreenImage& screen);
    void ApplyGigaImport(const GigaImage& screens);
    void ApplyKindImport(const SpectrumPicture& picture);  // "Colour" in a multicolour mode
    // Merges a 256 x 192 black-on-white rendering: every exactly black pixel is plotted with
    // the Normal pen, then one undo snapshot.
    void TextOK(const ViewPicture& rendering);
    void ChunkNormal2x2();  // "Chunking 2x2"
    void ChunkNormal4x4();  // "Chunking 4x4"

private:
    friend struct EditorTestAccess;  // the tests set up pictures byte by byte

    ModeDocument& Doc(qm::EditMode mode) { return space_.Document(mode); }
    ModeDocument& Current() { return space_.Current(); }
    const ModeDocument& Current() const { return space_.Current(); }
    Pen& EditPen(PenId id) { return const_cast<Pen&>(std::as_const(*this).PenOf(id)); }
    // The packed picture into the planes, and back (a commit also autosaves).
    void UnpackMode(qm::EditMode mode);
    void CommitMode(qm::EditMode mode);
    // One pixel of a stroke on a mode's screens, whatever the current mode.
    void Plot(qm::EditMode mode, int x, int y);
    void Report(const std::string& message);
    bool ReadMode(qm::EditMode mode, const std::string& path);
    // Reads the path as Load screen does, into the mode it is read into (mode when the file does
    // not decide it).
    bool ReadPicture(const std::string& path, const std::string& part, qm::EditMode& mode);
    bool ReadDisk(const std::string& path, const std::string& part, qm::EditMode& mode);
    bool ReadPage(const std::string& path, const std::string& part, qm::EditMode& mode);
    void TakeName(qm::EditMode mode, const std::string& path, const std::string& part);
    bool WriteDisk(const std::string& path, const std::string& part, const ModeDocument& d);
    bool WriteMode(qm::EditMode mode, const std::string& path);
    // WriteMode, then the document's picture is the saved one.
    bool SaveMode(qm::EditMode mode, const std::string& path);
    void NoteRead(qm::EditMode mode, const std::string& path, std::uint64_t unread);
    void NoteModifiedFlags();  // into changes_ when a document's flag differs from the one shown
    bool WriteOut(const std::string& path, const void* data, std::size_t size,
                  const OutputPlan& plan);
    // page: as WriteScreenToContainer takes it.
    bool WriteContainer(const std::string& path, const ScreenImage& screen, int page);
    void WriteAutosave(qm::EditMode mode);
    IoStatus WriteOwnFile(const std::string& folder, const std::string& path, const void* data,
                          std::size_t size);
    std::string PalettePath() const;
    const std::string* AutosavePath(qm::EditMode mode);
    bool LoadAutosave(const AutosaveFile& file);
    void RenderViews();  // both views of the current mode in one pass
    void MarkAll();
    void StepHistory(bool back);
    void Mark(int left, int top, int right, int bottom);
    void UpdateStatusCoordinates(int x, int y);
    void FinishPlot(const PlotTarget& target, int x, int y, bool shown);
    ModeDocument& MaskDocument();
    void ApplyPalette();  // recolours the current mode's planes and views
    void SetMaskRow(int r, int value);
    void SnapshotOf(qm::EditMode mode);
    // The mode's screens replaced as one undo step, and the mode shown.
    void ReplacePicture(qm::EditMode mode, const ScreenImage& first, const ScreenImage* second);
    void PutUndoScreen();
    void ClearDocument(qm::EditMode mode);
    bool PaintBorder(PixelPoint at, int colour);
    void StoreBorderStep();

    ToolTarget CurrentToolTarget();
    void MarkRect(const ScreenRect& r);
    void NoteSelection();  // the selection as it stands goes with the current picture
    void FinishTool(const ScreenRect& changed);
    // The document as the drawing tools see it (editor_tool_canvas.cpp).
    std::unique_ptr<ToolCanvas> MakeToolCanvas();
    friend class EditorToolCanvas;

    // The documents and views come first: what works on them (the tools, the autosave writer) is
    // made after them and goes before them.
    Workspace space_;
    qm::Tool currentTool_ = qm::Tool::Brush;
    EditorFolders folders_;
    int brushSize_ = 1;
    int brushShape_ = 0;
    ViewPicture editView_{};
    ViewPicture previewView_{};
    std::string statusCoordinates_ = "Coordinates:";
    std::unique_ptr<ToolCanvas> toolCanvas_ = MakeToolCanvas();
    ToolSession session_{*toolCanvas_};
    // Undo and Redo bring the session's selection back with each picture.
    ScreenRect& selection_ = session_.SelectionSlot();
    EditorChanges changes_;
    qm::EditMode lastRenderedMode_ = qm::EditMode::Normal;
    int displayed_ = 0;  // ShowScreenAlone
    AutosaveSession autosaveSession_;  // outlives the writer: no write lands after its lock goes
    BackgroundWriter autosaveWriter_{"Autosave failed: "};
    std::string autosaveFolderReady_;  // the folder found able to hold the autosave files
    bool autosaveLockReported_ = false;
};

}  // namespace qm
