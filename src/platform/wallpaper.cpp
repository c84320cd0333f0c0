#include "platform/wallpaper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

#include "core/convert/bmp_writer.h"

namespace qm::platform {

namespace {

class ProcessRunner : public ToolRunner {
public:
    QString find(const QString& program) override {
        return QStandardPaths::findExecutable(program);
    }

    bool run(const QString& program, const QStringList& arguments, QString* output,
             QString* error) override {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForStarted(5000) || !process.waitForFinished(30000)) {
            *error = process.errorString();
            process.kill();
            process.waitForFinished(1000);
            return false;
        }
        *output = QString::fromLocal8Bit(process.readAllStandardOutput());
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
            const QString said = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
            *error = said.isEmpty()
                         ? QStringLiteral("it ended with code %1").arg(process.exitCode())
                         : said;
            return false;
        }
        return true;
    }
};

QSettings Settings() {
    return QSettings(QStringLiteral("Quillmark"), QStringLiteral("Quillmark"));
}

const QString pathKey = QStringLiteral("Wallpaper/Path");

QString DefaultPath() {
#ifdef Q_OS_WIN
    return QStringLiteral("C:/screen.bmp");
#else
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (folder.isEmpty()) folder = QDir::homePath();
    return QDir(folder).filePath(QStringLiteral("screen.bmp"));
#endif
}

// Through the editor's own BMP writer, at 24 bits, replacing the file whole or not at all.
QString SavePicture(const QImage& picture, const QString& path) {
    if (picture.isNull()) return QStringLiteral("the screen could not be captured");
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        return QStringLiteral("the folder %1 could not be made").arg(info.absolutePath());
    // 32-bit rows are 0xFFRRGGBB without padding: the layout the writer takes.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const qm::BmpSource source{reinterpret_cast<const qm::ViewPixel*>(rgb.constBits()), rgb.width(),
                               rgb.height()};
    const qm::IoStatus status = qm::WriteBmp(QFile::encodeName(path).toStdString(), source, 24);
    return status ? QString() : QString::fromLocal8Bit(status.reason.c_str());
}

struct Step {
    QString program;
    QStringList arguments;
};

// Xfce keeps one wallpaper per monitor and workspace, under names that depend on the monitors.
QList<Step> XfceSteps(const QString& xfconf, const QString& path, ToolRunner& runner,
                      QString* error) {
    const QStringList channel{QStringLiteral("-c"), QStringLiteral("xfce4-desktop")};
    QString output;
    if (!runner.run(xfconf, channel + QStringList{QStringLiteral("-l")}, &output, error)) return {};
    QList<Step> steps;
    for (const QString& line : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString property = line.trimmed();
        if (property.endsWith(QLatin1String("/last-image")))
            steps.append({xfconf, channel + QStringList{QStringLiteral("-p"), property,
                                                        QStringLiteral("-s"), path}});
    }
    if (steps.isEmpty())
        steps.append(
            {xfconf, channel + QStringList{QStringLiteral("-p"),
                                           QStringLiteral("/backdrop/screen0/monitor0/"
                                                          "workspace0/last-image"),
                                           QStringLiteral("-n"), QStringLiteral("-t"),
                                           QStringLiteral("string"), QStringLiteral("-s"), path}});
    return steps;
}

const char* ToolOf(Desktop desktop) {
    switch (desktop) {
        case Desktop::Gnome:
        case Desktop::Cinnamon:
        case Desktop::Mate:
            return "gsettings";
        case Desktop::Xfce:
            return "xfconf-query";
        case Desktop::Kde:
            return "plasma-apply-wallpaperimage";
        case Desktop::Unknown:
            break;
    }
    return nullptr;
}

QList<Step> stepsFor(Desktop desktop, const QString& tool, const QString& path, ToolRunner& runner,
                     QString* error) {
    switch (desktop) {
        case Desktop::Gnome: {
            const QString uri = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
            const QString schema = QStringLiteral("org.gnome.desktop.background");
            return {
                {tool, {QStringLiteral("set"), schema, QStringLiteral("picture-uri"), uri}},
                {tool, {QStringLiteral("set"), schema, QStringLiteral("picture-uri-dark"), uri}}};
        }
        case Desktop::Cinnamon:
            return {{tool,
                     {QStringLiteral("set"), QStringLiteral("org.cinnamon.desktop.background"),
                      QStringLiteral("picture-uri"),
                      QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)}}};
        case Desktop::Mate:
            return {{tool,
                     {QStringLiteral("set"), QStringLiteral("org.mate.background"),
                      QStringLiteral("picture-filename"), path}}};
        case Desktop::Xfce:
            return XfceSteps(tool, path, runner, error);
        case Desktop::Kde:
            return {{tool, {path}}};
        case Desktop::Unknown:
            break;
    }
    return {};
}

}  // namespace

ToolRunner& SystemToolRunner() {
    static ProcessRunner runner;
    return runner;
}

Desktop DesktopOf(const QString& xdgCurrentDesktop) {
    for (const QString& name : xdgCurrentDesktop.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const QString n = name.trimmed().toLower();
        if (n == QLatin1String("gnome") || n == QLatin1String("unity")) return Desktop::Gnome;
        if (n == QLatin1String("xfce")) return Desktop::Xfce;
        if (n == QLatin1String("kde")) return Desktop::Kde;
        if (n == QLatin1String("x-cinnamon") || n == QLatin1String("cinnamon"))
            return Desktop::Cinnamon;
        if (n == QLatin1String("mate")) return Desktop::Mate;
    }
    return Desktop::Unknown;
}

Desktop CurrentDesktop() {
    return DesktopOf(qEnvironmentVariable("XDG_CURRENT_DESKTOP"));
}

QString WallpaperPath() {
    const QString path = Settings().value(pathKey).toString();
    return path.isEmpty() ? DefaultPath() : path;
}

void SetWallpaperPath(const QString& path) {
    Settings().setValue(pathKey, path);
}

QImage CaptureScreen(QScreen* screen) {
    if (!screen) return {};
    return screen->grabWindow(0).toImage();
}

WallpaperOutcome MakeWallpaper(const QImage& picture, const QString& path, Desktop desktop,
                               ToolRunner& runner) {
    WallpaperOutcome outcome;
    const QString saveError = SavePicture(picture, path);
    if (!saveError.isEmpty()) {
        outcome.Message = QStringLiteral("%1: %2").arg(path, saveError);
        return outcome;
    }
    outcome.Saved = true;
    const QString savedTo = QStringLiteral("The wallpaper picture was saved to %1").arg(path);

    const char* toolName = ToolOf(desktop);
    const QString tool = toolName ? runner.find(QLatin1String(toolName)) : QString();
    if (tool.isEmpty()) {
        outcome.ToolMissing = true;
        outcome.Message = savedTo + QStringLiteral(
                                        ". This desktop offers no tool to set it: choose it in the "
                                        "desktop's own settings.");
        return outcome;
    }
    QString error;
    QList<Step> steps = stepsFor(desktop, tool, path, runner, &error);
    for (const Step& step : steps) {
        QString output;
        if (!runner.run(step.program, step.arguments, &output, &error)) break;
        error.clear();
    }
    if (steps.isEmpty() || !error.isEmpty()) {
        outcome.Message =
            savedTo +
            QStringLiteral(", but %1 could not set it: %2").arg(QLatin1String(toolName), error);
        return outcome;
    }
    outcome.Set = true;
    return outcome;
}

}  // namespace qm::platform
