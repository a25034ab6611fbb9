/*
 * Carries out the editor's platform services with Qt: dialogs, clipboard, text masks, outside
 * tools, pointers, the single-instance lock and the standard folders. Each dialog blocks until the
 * user answers, shows the normal pointer meanwhile and turns Qt's result into the program's own
 * types. State kept between calls includes the cached clipboard answer, the inverting picture last
 * offered there, the busy flag and the lock's descriptor, which the destructor closes. The
 * dialogs, clipboard and pointer calls need the Qt application object to exist.
 */
#include "platform/qt/QtPlatform.h"
#include "platform/qt/NormalPointer.h"

#include <algorithm>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QGuiApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "core/StandardPalette.h"
#include "formats/InvertingPixels.h"
#include "formats/PictureFile.h"
#include "platform/qt/FileDialogSetup.h"
#include "platform/qt/QtImage.h"
#include "platform/qt/Windowing.h"

#ifndef TESSELINK_INSTALL_DATADIR
// The last place dataFolder names, when no data folder lies near the program. A build may define
// another path.
#define TESSELINK_INSTALL_DATADIR "/usr/local/share/tesselink"
#endif

namespace tl {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

std::optional<FileChoice> runFileDialog(QWidget* parent, const FileDialogRequest& r, bool save) {
    QFileDialog dialog(parent, q(r.title));
    const QStringList filters = setUpFileDialog(dialog, r, save);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    FileChoice choice;
    choice.path = dialog.selectedFiles().first().toStdString();
    // Filter indexes count from 1, so the second filter gives 2. A filter missing from the list
    // gives -1 + 1 = 0, which the next line raises to 1.
    choice.filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    if (choice.filterIndex < 1) choice.filterIndex = 1;
    return choice;
}

}  // namespace

QtPlatform::QtPlatform() = default;

QtPlatform::~QtPlatform() {
    // Only a process that took the lock has a descriptor here, so a start that was turned away
    // leaves the running editor's file alone. The name is removed while the lock is still held:
    // after a close, another start could lock the file and then lose its name to this unlink.
    if (lockFile_ >= 0) {
        // A normal end takes the file away too, as builds that wrote a
        // process number into it expect.
        ::unlink(lockPath_.c_str());
        ::close(lockFile_);
    }
    // The help window goes with its owner; one without an owner goes here.
    if (help_ && !help_->parent()) delete help_;
}

MsgAnswer QtPlatform::messageBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                 const std::string& title) {
    // Declared before the box and so destroyed after it: the busy pointer returns only when the
    // box is gone. The other dialogs rely on the same order.
    const NormalPointerWhileAsking asking;
    QMessageBox box(dialogOwner(parent_));
    box.setWindowTitle(q(title));
    // Windows line ends in the text become plain ones before Qt lays it out.
    box.setText(q(text).replace("\r\n", "\n"));
    switch (icon) {
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Error: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::None: break;
    }
    switch (buttons) {
    case MsgButtons::OK: box.setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::OKCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    }
    // Cancel, Escape and closing the window have no case of their own; the set of buttons then
    // decides the answer below.
    switch (box.exec()) {
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    case QMessageBox::Ok: return MsgAnswer::OK;
    default: break;
    }
    // Closing a box without a Cancel button answers with its only "safe" button.
    if (buttons == MsgButtons::OK) return MsgAnswer::OK;
    if (buttons == MsgButtons::YesNo) return MsgAnswer::No;
    return MsgAnswer::Cancel;
}

std::optional<FileChoice> QtPlatform::openFileDialog(const FileDialogRequest& request) {
    const NormalPointerWhileAsking asking;
    return runFileDialog(dialogOwner(parent_), request, false);
}

std::optional<FileChoice> QtPlatform::saveFileDialog(const FileDialogRequest& request) {
    const NormalPointerWhileAsking asking;
    return runFileDialog(dialogOwner(parent_), request, true);
}

std::optional<std::string> QtPlatform::folderDialog(const FileDialogRequest& request) {
    const NormalPointerWhileAsking asking;
    const QString chosen = QFileDialog::getExistingDirectory(dialogOwner(parent_), q(request.title),
                                                             q(request.initialDir));
    // An empty path is how Qt reports a cancelled folder dialog.
    if (chosen.isEmpty()) return std::nullopt;
    return chosen.toStdString();
}

std::optional<Colour> QtPlatform::colourDialog(Colour initial) {
    const NormalPointerWhileAsking asking;
    // Qt's own dialog, which always shows the custom colours beside the basic ones.
    const QColor chosen = QColorDialog::getColor(QColor::fromRgb(toQRgb(initial)), dialogOwner(parent_),
                                                 QString(), QColorDialog::DontUseNativeDialog);
    // An invalid colour means that the dialog was cancelled. It must be caught here, since its rgb
    // value would otherwise pass for a real choice.
    if (!chosen.isValid()) return std::nullopt;
    return fromQRgb(chosen.rgb());
}

namespace {

// The font dialog's "Effects" part also offers the text colour, from the
// 16-colour table (plus the starting colour when it is another one).
QComboBox* addColourChoice(QFontDialog& dialog, Colour initial) {
    // The part is recognised by its check boxes, not by its title, which changes with the
    // language. If several group boxes hold check boxes, the last one found is used.
    QGroupBox* effects = nullptr;
    for (QGroupBox* box : dialog.findChildren<QGroupBox*>())
        if (box->findChild<QCheckBox*>()) effects = box;
    auto* layout = effects ? qobject_cast<QBoxLayout*>(effects->layout()) : nullptr;
    // The dialog still works without the extra row: fontDialog takes the null pointer to mean that
    // the starting colour is kept.
    if (!layout) return nullptr;
    auto* combo = new QComboBox(effects);
    combo->setObjectName("fontColour");
    std::vector<Colour> colours(Standard16Colours.begin(), Standard16Colours.end());
    // With the starting colour surely in the list, one entry matches it and becomes current, so
    // accepting the dialog unchanged returns the same colour.
    if (std::find(colours.begin(), colours.end(), initial) == colours.end()) colours.push_back(initial);
    for (const Colour c : colours) {
        QPixmap swatch(24, 12);
        swatch.fill(QColor::fromRgb(toQRgb(c)));
        combo->addItem(QIcon(swatch), QString("RGB(%1, %2, %3)").arg(redOf(c)).arg(greenOf(c)).arg(blueOf(c)),
                       QVariant(c));
        if (c == initial) combo->setCurrentIndex(combo->count() - 1);
    }
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QObject::tr("Color:"), effects));
    row->addWidget(combo, 1);
    layout->addLayout(row);
    return combo;
}

}  // namespace

std::optional<FontSpec> QtPlatform::fontDialog(const FontSpec& initial) {
    const NormalPointerWhileAsking asking;
    QFont start(q(initial.name));
    start.setPointSizeF(initial.pointSize);
    start.setBold(initial.bold);
    start.setItalic(initial.italic);
    start.setUnderline(initial.underline);
    start.setStrikeOut(initial.strikethrough);
    QFontDialog dialog(start, dialogOwner(parent_));
    // The colour row is built into the dialog's own widgets, which a native dialog would not
    // offer, so this must come before addColourChoice.
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    QComboBox* colour = addColourChoice(dialog, initial.colour);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QFont font = dialog.selectedFont();
    FontSpec chosen;
    chosen.name = font.family().toStdString();
    chosen.pointSize = font.pointSizeF();
    chosen.bold = font.bold();
    chosen.italic = font.italic();
    chosen.underline = font.underline();
    chosen.strikethrough = font.strikeOut();
    // The list belongs to the dialog, which is still alive here; its item data holds the colour as
    // a number.
    chosen.colour = colour ? colour->currentData().toInt() : initial.colour;
    return chosen;
}

std::string QtPlatform::getSetting(const std::string& app, const std::string& section, const std::string& key,
                                   const std::string& fallback) {
    return settings_.get(app, section, key, fallback);
}

void QtPlatform::saveSetting(const std::string& app, const std::string& section, const std::string& key,
                             const std::string& value) {
    settings_.save(app, section, key, value);
}

bool QtPlatform::clipboardHasImage() {
    // The answer is kept until the clipboard changes: the window asks for it
    // after every command to keep Paste's state current.
    if (!clipboardWatch_) {
        // This object is the connection's context. When it is destroyed the connection ends too,
        // so the lambda cannot run on a platform object that is gone.
        clipboardWatch_ = std::make_unique<QObject>();
        QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, clipboardWatch_.get(),
                         [this] { clipboardKnown_ = false; });
    }
    // Asked again only after a change signal, or after this class has itself set or cleared the
    // clipboard.
    if (!clipboardKnown_) {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        clipboardHasImage_ = data && data->hasImage();
        clipboardKnown_ = true;
    }
    return clipboardHasImage_;
}

// Tries three sources in turn: the picture kept by setClipboardImage, encoded bytes in a known
// format, and last the image as Qt decodes it.
std::optional<Image> QtPlatform::clipboardImage() {
    // A picture with inverting pixels this program put there comes back with
    // them while the clipboard is still its own.
    if (offeredWithInverse_ && QGuiApplication::clipboard()->ownsClipboard()) return offeredWithInverse_;
    // Pictures other programs offer as files' bytes go through the program's
    // own readers, so a pasted picture has the pixels an opened one has.
    if (const QMimeData* data = QGuiApplication::clipboard()->mimeData()) {
        for (const char* type : {"image/png", "image/bmp", "image/x-bmp", "image/jpeg", "image/gif"}) {
            if (!data->hasFormat(type)) continue;
            const QByteArray bytes = data->data(type);
            PictureResult read = readPictureBytes(std::vector<uint8_t>(bytes.begin(), bytes.end()), LargestPicture);
            // A type that is offered but cannot be read does not end the search; the next type is
            // tried, then Qt's own decoding.
            if (read) return std::move(read.value);
        }
    }
    const QImage image = QGuiApplication::clipboard()->image();
    if (image.isNull()) return std::nullopt;
    return fromQImage(image);
}

void QtPlatform::setClipboardImage(const Image& image) {
    clipboardKnown_ = false;
    // Dropped before the new picture is offered. The clipboard stays this program's own after a
    // plain copy, so a picture left here would be pasted instead of the newer one.
    offeredWithInverse_.reset();
    if (!holdsInverting(image)) {
        QGuiApplication::clipboard()->setImage(toQImage(image));
        return;
    }
    // Other programs cannot invert: they get the pixels black with a white
    // edge, this program the picture as it is.
    const Image shown = invertingDrawnVisible(image, NoColour);
    QGuiApplication::clipboard()->setImage(toQImage(image.hasAlpha() ? shown : alphaCut(shown, NoColour)));
    offeredWithInverse_ = image;
}

void QtPlatform::clearClipboard() {
    clipboardKnown_ = false;
    offeredWithInverse_.reset();
    QGuiApplication::clipboard()->clear();
}

// Draws the text in black on white without smoothing, then reads the canvas back into a mask with
// 1 for ink and 0 for background, stored row by row.
TextMask QtPlatform::rasteriseText(const std::string& text, const FontSpec& wanted) {
    QFont font(q(wanted.name));
    // Qt accepts only point sizes above zero, so zero or less becomes 8.
    font.setPointSizeF(wanted.pointSize > 0 ? wanted.pointSize : 8.0);
    font.setBold(wanted.bold);
    font.setItalic(wanted.italic);
    font.setUnderline(wanted.underline);
    font.setStrikeOut(wanted.strikethrough);
    font.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics metrics(font);
    const QString str = q(text);
    // The widest character's width is added for glyphs that reach past their advance, as slanted
    // ones do: an advance of 40 and a maximum of 12 give 52 columns. The minimum of 1 keeps the
    // canvas valid.
    const int width = std::max(1, metrics.horizontalAdvance(str) + metrics.maxWidth());
    const int height = std::max(1, metrics.height());
    QImage canvas(width, height, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setFont(font);
        painter.setPen(Qt::black);
        // The y given to drawText is the baseline, so the ascent puts the top of the line at row
        // 0.
        painter.drawText(0, metrics.ascent(), str);
    }
    TextMask mask;
    mask.width = width;
    mask.height = height;
    // Both factors are widened before multiplying, so the product is not limited to the range of
    // int. In a mask 52 wide, column 3 of row 2 is entry 2 * 52 + 3 = 107.
    mask.bits.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            mask.bits[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                qGray(canvas.pixel(x, y)) < 128 ? 1 : 0;
    return mask;
}

std::optional<Image> QtPlatform::themeIcon(const std::string& name, int size) { return theme_.themeIcon(name, size); }

std::optional<Image> QtPlatform::fileTypeIcon(const std::string& path, int size) {
    return theme_.fileTypeIcon(path, size);
}

// Language and country in Qt's form, such as de_DE.
std::string QtPlatform::localeName() { return QLocale::system().name().toStdString(); }

void QtPlatform::setToolkitLanguage(const std::string& code) {
    // The previous translator goes first, so no text of the old language remains when the new one
    // cannot be loaded. English stops after this step, as Qt's built-in texts are English.
    if (toolkitTexts_) {
        QCoreApplication::removeTranslator(toolkitTexts_.get());
        toolkitTexts_.reset();
    }
    if (code.empty() || code == "en") return;
    // Qt's own translations (Debian's qt6-translations-l10n): "qtbase_de" and friends.
    auto translator = std::make_unique<QTranslator>();
    // Qt keeps only a pointer to an installed translator, so toolkitTexts_ must own it for as long
    // as it is in use. Moving the unique_ptr does not move the translator itself. If either step
    // fails, the built-in texts stay.
    if (translator->load(QLocale(q(code)), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator.get()))
        toolkitTexts_ = std::move(translator);
}

bool QtPlatform::openWithShell(const std::string& path) {
    // fromLocalFile keeps characters such as # and % as part of the file name, where a plain URL
    // string would give them a meaning of their own.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(q(path)));
}

bool QtPlatform::showHelp(const std::string& path) {
    // Created at the first request and then reused, so asking for help again brings back the same
    // window.
    if (!help_) help_ = new HelpWindow(parent_);
    return help_->showDocument(q(path));
}

namespace {

// Runs `program` from the search path with `arguments` and waits for it;
// false when it is missing, fails or hangs. Its output goes to `output`
// when given, else nowhere.
bool runProgram(const std::string& program, const std::vector<std::string>& arguments, QByteArray* output) {
    const QString found = QStandardPaths::findExecutable(q(program));
    if (found.isEmpty()) return false;
    QStringList list;
    // The arguments go to the program as a list, with no shell between, so spaces and quotes in a
    // path arrive unchanged.
    for (const std::string& a : arguments) list << q(a);
    QProcess process;
    process.setProgram(found);
    process.setArguments(list);
    if (!output) process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start();
    // The desktop's small tools finish at once; one that hangs is not waited on for long.
    constexpr int LongestWaitMs = 30000;
    // This blocks the calling thread, so the window handles no events meanwhile. The result is
    // also false when the program could not be started; the kill then has nothing to do.
    if (!process.waitForFinished(LongestWaitMs)) {
        process.kill();
        // Waits for the killed process to end before the QProcess is destroyed.
        process.waitForFinished();
        return false;
    }
    // QProcess has gathered the output while waiting. It is filled in whatever the exit code;
    // toolOutput discards it on failure.
    if (output) *output = process.readAllStandardOutput();
    // The exit code means something only after a normal exit, so a crash counts as failure first.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

}  // namespace

bool QtPlatform::runTool(const std::string& program, const std::vector<std::string>& arguments) {
    return runProgram(program, arguments, nullptr);
}

std::optional<std::string> QtPlatform::toolOutput(const std::string& program, const std::vector<std::string>& arguments) {
    QByteArray output;
    if (!runProgram(program, arguments, &output)) return std::nullopt;
    return output.toStdString();
}

void QtPlatform::setPointer(Pointer pointer) {
    const bool busy = pointer == Pointer::Busy;
    // Qt stacks override cursors, so each set needs exactly one restore. Repeated requests stop
    // here: Busy, Busy and then another pointer make one set and one restore.
    if (busy == busy_) return;
    busy_ = busy;
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

void QtPlatform::startPointerShow(const AnimatedCursor& cursor, const std::string& hint,
                                  std::function<void()> clicked) {
    // The show object is made on first use and kept, so a later start reuses it. Renewing or
    // ending before that does nothing.
    if (!pointerShow_) pointerShow_ = std::make_unique<QtPointerShow>();
    pointerShow_->start(cursor, hint, std::move(clicked));
}

void QtPlatform::renewPointerShow() {
    if (pointerShow_) pointerShow_->renew();
}

void QtPlatform::endPointerShow() {
    if (pointerShow_) pointerShow_->end();
}

// Handles what is pending and returns without waiting. Event handlers run inside this call, so the
// caller's own state may have changed when it returns.
void QtPlatform::yieldOnce() { QCoreApplication::processEvents(); }

// Unlike yieldOnce, sleeps until an event arrives when none is pending, so a loop around it does
// not keep the processor busy.
void QtPlatform::waitForEvents() { QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents); }

int QtPlatform::screenWidth() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Qt counts in device-independent pixels: a screen 3840 pixels wide at a scale of 2 reports
    // 1920. Without a screen the answer is 0.
    return screen ? screen->size().width() : 0;
}

int QtPlatform::screenHeight() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size().height() : 0;
}

int QtPlatform::colourDepth() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->depth() : 0;
}

bool QtPlatform::acquireSingleInstanceLock() {
    // An advisory lock on a file of the runtime folder. The system lets go of
    // it when the process ends, however it ends, so there is no stale lock to
    // detect and nothing to write or sync at start. Asking again while it is
    // held answers yes (the program asks before its start-up does).
    if (lockFile_ >= 0) return true;
    const std::string path = runtimeFolder() + "/tesselink.lock";
    // O_CLOEXEC keeps the descriptor out of the tools this class starts. An inherited copy would
    // share the lock and hold it after the editor had ended.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // LOCK_NB makes a second start fail at once instead of waiting for the first to end. False can
    // also mean that the file could not be opened.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    lockFile_ = fd;
    lockPath_ = path;
    return true;
}

std::string QtPlatform::dataFolder() {
    // Looks beside the program first, then in the share folder of its install prefix, so a program
    // in /usr/bin finds /usr/share/tesselink. The built-in path comes last and is returned without
    // a check that it exists.
    const QString beside = QCoreApplication::applicationDirPath() + "/data";
    if (QFileInfo(beside).isDir()) return beside.toStdString();
    const QString relative = QCoreApplication::applicationDirPath() + "/../share/tesselink";
    if (QFileInfo(relative).isDir()) return QDir(relative).canonicalPath().toStdString();
    return TESSELINK_INSTALL_DATADIR;
}

std::string QtPlatform::runtimeFolder() {
    // Without a runtime folder from the system, the temporary folder serves as the base.
    QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty()) base = QDir::tempPath();
    const QString folder = base + "/tesselink";
    QDir().mkpath(folder);
    // mkpath leaves the mode to the umask, where 022 gives 0755. This asks for 0700, the mode
    // isPrivateFolder requires, and does so on each call, so it also applies to a folder that
    // already existed.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return folder.toStdString();
}

std::string QtPlatform::programFolder() { return QCoreApplication::applicationDirPath().toStdString(); }

std::string QtPlatform::userDataFolder() {
    // The generic location carries no program name, typically .local/share in the home folder;
    // callers add their own subfolder.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString();
}

std::string QtPlatform::homeFolder() { return QDir::homePath().toStdString(); }

std::string QtPlatform::userConfigFolder() {
    // Likewise the shared base for settings, typically .config in the home folder.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString();
}

}  // namespace tl
