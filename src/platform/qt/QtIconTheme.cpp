/*
 * Finds icons by theme name, by absolute path or by a file's MIME type, and turns them into square
 * images of the wanted size. Both lookups first make sure that Qt has search folders and a theme,
 * then pass the QIcon to one shared rendering step. An empty optional means that no icon was found
 * or it could not be drawn.
 */
#include "platform/qt/QtIconTheme.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>
#include <QPainter>
#include <QPixmap>

#include "platform/qt/QtImage.h"

namespace tl {

namespace {

// Without a desktop session Qt knows neither an icon theme nor where themes
// live; the freedesktop folders are searched and Adwaita, installed with the
// program's packages, is used.
void ensureIconTheme() {
    // Runs before every lookup, so only folders not yet listed are appended: Qt's own order is
    // kept, and a repeated call leaves the paths as they are.
    QStringList paths = QIcon::themeSearchPaths();
    QStringList wanted = {QDir::homePath() + "/.local/share/icons", QDir::homePath() + "/.icons"};
    QString dataDirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dataDirs.isEmpty()) dataDirs = "/usr/local/share:/usr/share";
    for (const QString& dir : dataDirs.split(':', Qt::SkipEmptyParts)) wanted << dir + "/icons";
    bool changed = false;
    for (const QString& path : wanted)
        if (!paths.contains(path)) {
            paths << path;
            changed = true;
        }
    if (changed) QIcon::setThemeSearchPaths(paths);
    const QString theme = QIcon::themeName();
    if (theme.isEmpty() || theme == "hicolor") QIcon::setThemeName("Adwaita");
    if (QIcon::fallbackThemeName().isEmpty()) QIcon::setFallbackThemeName("hicolor");
}

std::optional<Image> renderIcon(const QIcon& icon, int size) {
    if (icon.isNull()) return std::nullopt;
    const QPixmap pixmap = icon.pixmap(QSize(size, size), 1.0);
    if (pixmap.isNull()) return std::nullopt;
    // Smaller renderings sit at the top left of a transparent square.
    QImage square(size, size, QImage::Format_ARGB32);
    square.fill(Qt::transparent);
    QPainter painter(&square);
    // Scaling keeps the proportions: a 48 by 24 pixmap at size 64 becomes 64 by 32 and leaves the
    // lower half transparent.
    painter.drawImage(QPoint(0, 0), pixmap.toImage().scaled(size, size, Qt::KeepAspectRatio).convertToFormat(
                                        QImage::Format_ARGB32));
    painter.end();
    Image out = fromQImage(square);
    if (!out.hasAlpha()) out.alpha.assign(out.pixels.size(), 255);
    return out;
}

}  // namespace

std::optional<Image> QtIconTheme::themeIcon(const std::string& name, int size) {
    if (name.empty()) return std::nullopt;
    ensureIconTheme();
    const QString n = QString::fromStdString(name);
    // A name starting with a slash is an icon file and bypasses the theme.
    if (n.startsWith('/')) return QFileInfo(n).isFile() ? renderIcon(QIcon(n), size) : std::nullopt;
    return renderIcon(QIcon::fromTheme(n), size);
}

std::optional<Image> QtIconTheme::fileTypeIcon(const std::string& path, int size) {
    ensureIconTheme();
    const QMimeType type = QMimeDatabase().mimeTypeForFile(QString::fromStdString(path));
    // Candidates run from the exact type to the most general. One that the theme has but that
    // renders to nothing gives way to the next.
    for (const QString& name : {type.iconName(), type.genericIconName(), QString("text-x-generic"),
                                QString("application-x-generic"), QString("unknown")}) {
        if (!name.isEmpty() && QIcon::hasThemeIcon(name)) {
            if (auto image = renderIcon(QIcon::fromTheme(name), size)) return image;
        }
    }
    return std::nullopt;
}


}  // namespace tl
