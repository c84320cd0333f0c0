#pragma once
#include <QImage>
#include <QString>
#include <QStringList>

class QScreen;

namespace qm::platform {

// Runs the desktop's own programs. Tests put a recorder in its place, so that they check what
// would be run without changing the real desktop.
class ToolRunner {
public:
    virtual ~ToolRunner() = default;
    // The full path of the program, or empty when it is not installed.
    virtual QString find(const QString& program) = 0;
    // Runs the program with these arguments, never through a shell. False with the reason in
    // *error when it could not start or ended in failure; *output gets what it printed.
    virtual bool run(const QString& program, const QStringList& arguments, QString* output,
                     QString* error) = 0;
};

// The runner that starts real processes.
ToolRunner& SystemToolRunner();

// Desktops whose wallpaper the editor knows how to set.
enum class Desktop { Unknown, Gnome, Xfce, Kde, Cinnamon, Mate };

// The desktop named by an XDG_CURRENT_DESKTOP value ("ubuntu:GNOME", "XFCE", "KDE", ...).
Desktop DesktopOf(const QString& xdgCurrentDesktop);
Desktop CurrentDesktop();

// Where the wallpaper picture is saved: the setting "Wallpaper/Path", by default screen.bmp in
// the user's pictures folder.
QString WallpaperPath();
void SetWallpaperPath(const QString& path);

// Everything visible on the screen, at the screen's size.
QImage CaptureScreen(QScreen* screen);

struct WallpaperOutcome {
    bool Saved = false;        // the picture is on disk
    bool Set = false;          // and the desktop shows it
    bool ToolMissing = false;  // saved, but this desktop has no tool the editor knows
    QString Message;           // for the user; empty when the wallpaper was set
};

// Saves the picture as a BMP file at path (complete or not at all; the folder is made when
// missing), then points the desktop's wallpaper at it with the desktop's own tool. When the file
// cannot be saved, the desktop's setting is left alone.
WallpaperOutcome MakeWallpaper(const QImage& picture, const QString& path, Desktop desktop,
                               ToolRunner& runner);

}  // namespace qm::platform
