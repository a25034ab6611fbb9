#include "windows/main/MainWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "core/StandardPalette.h"
#include "editor/CommandSurface.h"
#include "editor/Editor.h"
#include "files/IconImages.h"
#include "platform/qt/Windowing.h"
#include "windows/main/ImageStrip.h"
#include "windows/main/MainWindowLink.h"
#include "shell/DocumentTitle.h"
#include "shell/ToolState.h"
#include "windows/main/CanvasWidget.h"
#include "windows/common/WidgetPlacement.h"
#include "windows/main/ReadoutFit.h"
#include "shell/CanvasRaster.h"
#include "shell/DocumentPicture.h"
#include "shell/Readouts.h"

namespace tl {

namespace {

constexpr int WindowWidthTwips = 8760;
constexpr int WindowHeightTwips = 7425;
constexpr Colour WindowBackColour = rgb(194, 205, 149);
// One frame of a 60 Hz screen, in milliseconds.
constexpr int FrameMilliseconds = 16;
// Around the actual-size preview of a zoomed picture, in its own column.
constexpr int PreviewColumnMargin = 8;

QLineEdit* readOut(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFrame(false);
    box->setTextMargins(0, 0, 0, 0);
    box->setContentsMargins(0, 0, 0, 0);
    box->setStyleSheet("QLineEdit { padding: 0px; background: transparent; }");
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

QLabel* label(QWidget* parent, const char* name, const char* text) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setObjectName(name);
    l->setWordWrap(true);
    return l;
}

// A control drawn in the toolkit's own colours rather than in the window's
// background colour, which its parent hands down.
void keepToolkitColours(QWidget* control) {
    // Set explicitly, the two colours the window changes are no longer inherited.
    QPalette own = QApplication::palette(control);
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base})
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            own.setColor(group, role, own.color(group, role));
    control->setPalette(own);
}

QWidget* swatch(QWidget* parent, const char* name, Colour colour) {
    auto* w = new QFrame(parent);
    w->setObjectName(name);
    w->setFrameShape(QFrame::Box);
    setBackColour(w, colour);
    return w;
}

}  // namespace

MainWindow::MainWindow(Editor& editor) : editor_(editor) {
    setObjectName("Form1");
    // The layout is laid out for a small 8-point dialog font.
    QFont small = font();
    small.setFamilies({"Liberation Sans", "DejaVu Sans Condensed", "DejaVu Sans"});
    small.setPointSize(8);
    setFont(small);
    // A new line edit first lays out its empty text in the program's font;
    // while the window is built that font is the window's, so no other font
    // is looked up and loaded for nothing.
    const QFont programFont = QApplication::font();
    QApplication::setFont(small);
    setWindowTitle(QString::fromStdString(editor.title.caption));
    auto* client = new QWidget(this);
    client->setObjectName("Form1Client");
    client->setMouseTracking(true);
    setBackColour(client, WindowBackColour);
    setCentralWidget(client);
    buildMenus();
    buildControls(client);
    buildPalette(client);
    buildTools(client);
    QApplication::setFont(programFont);
    wireLanguageList();
    connectFileMenu();
    wireColourPanel();
    wireEffects(client);
    wireEditMenu();
    wireCommands();
    // Paste follows what other programs put on the clipboard.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { refreshWindow(); });
    client_ = client;
    client->setFixedSize(WindowWidthTwips / TwipsPerPixel, WindowHeightTwips / TwipsPerPixel);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setMouseTracking(true);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    mouseReadoutFrame_ = new QTimer(this);
    mouseReadoutFrame_->setSingleShot(true);
    mouseReadoutFrame_->setInterval(FrameMilliseconds);
    connect(mouseReadoutFrame_, &QTimer::timeout, this, [this] {
        if (!mouseReadoutsWaiting_) return;
        showMouseReadouts();
        mouseReadoutFrame_->start();
    });
    linkMainWindow(*this, editor_);
    // The window follows the document's announcements; a canvas move's
    // read-outs follow within a frame.
    documentChanges_ = editor_.picture.subscribe(
        [this](DocumentChanges changes) { refreshParts(!changes.has(DocumentChange::PointerMoved)); });
    refreshWindow();
}

void MainWindow::buildControls(QWidget* client) {
    txtTitle_ = readOut(client, "txtTitle");
    placeTwips(txtTitle_, 0, 30, 8445, 225);

    auto* toolBar = new QFrame(client);
    toolBar->setObjectName("picToolBar");
    toolBar->setFrameShape(QFrame::StyledPanel);
    placeTwips(toolBar, 60, 270, 5490, 570);

    auto* toolBox = new QFrame(client);
    toolBox->setObjectName("picToolBox");
    toolBox->setFrameShape(QFrame::StyledPanel);
    placeTwips(toolBox, 105, 1560, 1185, 5865);

    auto* frameBW = new QGroupBox(client);
    frameBW->setObjectName("frameBW");
    placeTwips(frameBW, 1995, 1755, 1635, 555);
    frameBW_ = frameBW;
    auto* label1 = label(frameBW, "Label1", "Brush Width");
    label1->setWordWrap(false);
    placeTwips(label1, 60, 120, 900, 360);
    cmbBW_ = new QComboBox(frameBW);
    cmbBW_->setObjectName("cmbBW");
    cmbBW_->addItems({"1", "2", "3", "4", "5"});
    placeTwips(cmbBW_, 960, 105, 615, 390);

    lblD_ = readOut(client, "lblD");
    placeTwips(lblD_, 1980, 1530, 1875, 255);

    shape3_ = new QFrame(client);
    shape3_->setObjectName("Shape3");
    setBackColour(shape3_, rgb(255, 0, 0));
    preview_ = new PreviewWidget(editor_.picture, client);

    lblMsePos_ = readOut(client, "lblMsePos");
    // Wider than the 1395 twips of the classic layout, up to the colour
    // column, so "Position (X,Y) is 64,64" fits.
    placeTwips(lblMsePos_, 5295, 1560, 1710, 255);

    auto* shape2 = new QFrame(client);
    shape2->setObjectName("Shape2");
    shape2->setFrameShape(QFrame::Box);
    placeTwips(shape2, 1890 - 30, 2415 - 30, 4815 + 60, 4815 + 60);
    canvasView_ = new QScrollArea(client);
    canvasView_->setObjectName("canvasView");
    canvasView_->setFrameShape(QFrame::NoFrame);
    canvasView_->setAlignment(Qt::AlignCenter);
    placeTwips(canvasView_, 1890, 2415, 4815, 4815);
    canvas_ = new CanvasWidget(editor_.canvas, canvasView_);
    canvasView_->setWidget(canvas_);
    connect(canvas_, &CanvasWidget::zoomAsked, this, [this](int steps, QPointF at) {
        // The cell under the pointer stays under it.
        zoomAnchor_ = at;
        editor_.commands.run(steps > 0 ? "ZoomIn" : "ZoomOut");
        zoomAnchor_.reset();
    });
    largeImageNotice_ = new QLabel(client);
    largeImageNotice_->setWordWrap(true);
    largeImageNotice_->setAlignment(Qt::AlignCenter);
    largeImageNotice_->setMargin(24);
    largeImageNotice_->setAutoFillBackground(true);
    placeTwips(largeImageNotice_, 1890, 2415, 4815, 4815);
    largeImageNotice_->hide();
    strip_ = new ImageStrip(editor_.images, client);
    strip_->setGeometry(WindowWidthTwips / TwipsPerPixel, 1335 / TwipsPerPixel, ImageStrip::Width - 6,
                        (7230 - 1335) / TwipsPerPixel);
    strip_->hide();
    connect(strip_, &QListWidget::currentRowChanged, this, [this] { refreshWindow(); });

    // The colour column starts under the title strip, beside the tool bar:
    // the transparent colour, the inverse choice, the paint colours and
    // their opacities, then the palette.
    transparentColourLabel_ = label(client, "Label5", "Transparent Color -  RGB (197, 197, 197)");
    placeTwips(transparentColourLabel_, 7020, 810, 1560, 600);
    picTransparent_ = swatch(client, "picTransparent", editor_.picture.TransparentColor);
    picTransparent_->setGeometry(7080 / 15, 1440 / 15, 33, 24);
    auto* change = new QPushButton("Change", client);
    change->setObjectName("cmdChangeTC");
    change->setToolTip("Change Transparent Color");
    change->setGeometry(7620 / 15, 1440 / 15, 52, 24);
    keepToolkitColours(change);
    picInverse_ = swatch(client, "picInverse", InverseColour);
    picInverse_->setGeometry(7080 / 15, 1875 / 15, 33, 24);
    auto* inverseLabel = label(client, "lblInverse", "Inverse");
    inverseLabel->setGeometry(7620 / 15, 1875 / 15, 60, 24);

    auto* label6 = label(client, "Label6", "Current      Paint           Colors");
    placeTwips(label6, 7020, 2400, 700, 700);
    picMseColorR_ = swatch(client, "PicMseColorR", rgb(255, 255, 0));
    picMseColorR_->setGeometry(7950 / 15, 2550 / 15, 32, 32);
    picMseColor_ = swatch(client, "PicMseColor", rgb(255, 0, 0));
    picMseColor_->setGeometry(7740 / 15, 2460 / 15, 32, 32);
    buildOpacityBoxes(client);

    auto* label4 = label(client, "Label4_2", "Click to select a paint color");
    placeTwips(label4, 7080, 3750, 1400, 450);

    auto* more = new QPushButton("More Colors", client);
    more->setObjectName("cmdMore");
    placeTwips(more, 7095, 5355, 1305, 360);
    keepToolkitColours(more);

    lblRGB_ = new QPlainTextEdit(client);
    lblRGB_->setObjectName("lblRGB");
    lblRGB_->setReadOnly(true);
    lblRGB_->setFocusPolicy(Qt::NoFocus);
    lblRGB_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lblRGB_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lblRGB_->setStyleSheet("QPlainTextEdit { background: black; color: white; border: none; }");
    placeTwips(lblRGB_, 7080, 5775, 1320, 810);

    auto* lbllang = label(client, "lbllang", "Language:");
    placeTwips(lbllang, 7020, 6645, 1455, 240);
    auto* lstLang = new QComboBox(client);
    lstLang->setObjectName("LstLang");
    placeTwips(lstLang, 7020, 6885, 1455, 330);
    keepToolkitColours(lstLang);

    lblPath_ = new QLabel(client);
    lblPath_->setObjectName("lblPath");
    lblPath_->hide();
}

void MainWindow::buildPalette(QWidget* client) {
    auto* panel = new QFrame(client);
    panel->setObjectName("pic16Color");
    setBackColour(panel, rgb(192, 192, 192));
    placeTwips(panel, 7080, 4215, 1320, 1065);
    // Each box is a quarter of the panel (whole twips, remainder dropped).
    const int boxW = 1320 / 4, boxH = 1065 / 4;
    for (int i = 0; i < 16; ++i) {
        auto* box = swatch(panel, "", Standard16Colours[static_cast<size_t>(i)]);
        box->setObjectName(QString("picColor_%1").arg(i));
        placeTwips(box, (i % 4) * boxW, (i / 4) * boxH, boxW, boxH);
    }
}

QAction* MainWindow::addItem(QMenu* menu, const char* name, const char* caption) {
    QAction* a = menu->addAction(QString::fromUtf8(caption));
    a->setObjectName(name);
    if (const Command* command = commandOfMenuItem(name); command && command->shortcut && command->menuItem == std::string(name))
        a->setShortcut(QKeySequence(QString::fromUtf8(command->shortcut)));
    actions_[name] = a;
    return a;
}

void MainWindow::wireCommands() {
    for (const auto& [name, item] : actions_) {
        if (!commandOfMenuItem(name.toStdString())) continue;
        connect(item, &QAction::triggered, this,
                [this, command = name.toStdString()] { editor_.commands.menuItemTriggered(command); });
    }
}

void MainWindow::refreshCommandStates() {
    CommandSurface& commands = editor_.commands;
    commands.updateButtonStates();
    for (const Command& c : commandTable()) {
        if (!CommandSurface::conditional(c)) continue;
        const bool now = commands.available(c);
        for (const char* item : {c.menuItem, c.popupItem})
            if (QAction* a = item ? action(item) : nullptr) a->setEnabled(now);
    }
}

void MainWindow::closeMainWindow() { close(); }

void MainWindow::addSeparator(QMenu* menu, const char* name) {
    QAction* a = menu->addSeparator();
    a->setObjectName(name);
    actions_[name] = a;
}

void MainWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu("&File");
    file->setObjectName("mnuFile");
    addItem(file, "mnuNew", "&New");
    addItem(file, "mnuOpen", "&Open");
    addSeparator(file, "sep7");
    addItem(file, "mnuExtract", "&Extract Icon from a file");
    addSeparator(file, "sep1");
    addItem(file, "mnuNormalSave", "Save");
    addItem(file, "mnuSave", "&Save As");
    addItem(file, "mnuSize", "Icon Size");
    addSeparator(file, "sep8");
    addItem(file, "mnuNewImage", "New Image…");
    addItem(file, "mnuRemoveImage", "Remove Image");
    addItem(file, "mnuExportImage", "Export Image…");
    addItem(file, "mnuReplaceImage", "Replace Image…");
    addSeparator(file, "sep2");
    addItem(file, "mnuRecentFiles_0", "Recent Files")->setEnabled(false);
    addSeparator(file, "sep");
    addItem(file, "mnuAssoc", "A&ssociate program with ico files");
    addSeparator(file, "sep5");
    addItem(file, "mnuExit", "E&xit");

    QMenu* edit = menuBar()->addMenu("E&dit");
    edit->setObjectName("MnuEdit");
    addItem(edit, "MnuEditOpts_0", "&Undo");
    addItem(edit, "MnuEditOpts_1", "&Redo");
    addSeparator(edit, "MnuEditOpts_2");
    addItem(edit, "MnuEditOpts_3", "Cu&t");
    addItem(edit, "MnuEditOpts_4", "&Copy");
    addItem(edit, "MnuEditOpts_5", "&Paste");
    addSeparator(edit, "MnuEditOpts_6");
    addItem(edit, "MnuEditOpts_7", "&Delete");
    addItem(edit, "MnuEditOpts_8", "C&lear Clipboard");
    addItem(edit, "MnuEditOpts_9", "C&ancel Select");
    addItem(edit, "mnuSelectAll", "Select All");

    QMenu* effects = menuBar()->addMenu("&Effects");
    effects->setObjectName("nmuEffects");
    addItem(effects, "mnuHorz", "Flip &Horizonally");
    addItem(effects, "mnuVert", "Flip &Vertically");
    addItem(effects, "mnuRotateLeft", "Rotate +90");
    addItem(effects, "mnuRotateRight", "Rotate -90");

    viewMenu_ = menuBar()->addMenu("&View");
    viewMenu_->setObjectName("mnuView");
    addItem(viewMenu_, "mnuZoomIn", "Zoom &In");
    addItem(viewMenu_, "mnuZoomOut", "Zoom &Out");
    viewMenu_->menuAction()->setVisible(false);

    QMenu* ani = menuBar()->addMenu("&Animated Cursur");
    ani->setObjectName("mnuOther");
    addItem(ani, "mnuAni", "&Create");
    addItem(ani, "nmuAni", "&View");
    addItem(ani, "mnuTheme", "Make Cursor &Theme…");

    QMenu* help = menuBar()->addMenu("&Help");
    help->setObjectName("mnuHelp");
    addItem(help, "mnuHelpContent", "&Contents");
    addItem(help, "mnuHelpAbout", "&About");
}

QAction* MainWindow::action(const QString& name) const {
    const auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

void MainWindow::refreshWindow() { refreshParts(true); }

namespace {

// Read-outs show their beginning, however long the text; `fit` ones take a
// smaller font when their text is too long for them.
void showReadout(QLineEdit* box, const std::string& text, bool fit) {
    const QString shown = QString::fromStdString(text);
    if (box->text() == shown) return;
    box->setText(shown);
    box->setCursorPosition(0);
    if (fit) fitReadout(box);
}

}  // namespace

void MainWindow::refreshParts(bool mouseReadoutsNow) {
    // Every part is set only when it differs from what the window shows, so
    // a refresh costs what the command changed.
    const Readouts& readouts = editor_.readouts;
    setWindowTitle(QString::fromStdString(editor_.title.caption));  // Qt leaves an unchanged title alone
    showReadout(txtTitle_, editor_.title.txtTitle, false);
    lblPath_->setText(QString::fromStdString(editor_.title.lblPath));  // QLabel skips an unchanged text
    showReadout(lblD_, readouts.lblD, true);
    if (mouseReadoutsNow)
        showMouseReadouts();
    else
        showMouseReadoutsSoon();
    cmbBW_->setCurrentIndex(editor_.toolState.BrushRadius);
    refreshCommandStates();
    refreshTools();
    refreshColours();
    syncRecentFiles();
    showImageStrip(mouseReadoutsNow);
    placePreview();
    fitCanvasView();
    preview_->showChanges();
    canvas_->showChanges();
    // While something is drawn over the canvas, and once more when it goes,
    // the whole canvas is painted again.
    const bool overlaid = canvasOverlayShown();
    if (overlaid || canvasOverlayWasShown_) canvas_->update();
    canvasOverlayWasShown_ = overlaid;
}

void MainWindow::showImageStrip(bool pictures) {
    strip_->showImages(pictures);
    fitClientWidth();
    const bool large = editor_.images.largeImageSelected();
    if (large) largeImageNotice_->setText(QString::fromStdString(editor_.messages.message(Msg::ImageTooLargeForGrid)));
    largeImageNotice_->setVisible(large);
}

int MainWindow::previewColumnLeft() const {
    return WindowWidthTwips / TwipsPerPixel + (strip_->isHidden() ? 0 : ImageStrip::Width);
}

void MainWindow::fitClientWidth() {
    const DocumentPicture& picture = editor_.picture;
    const int width =
        previewColumnLeft() + (editor_.canvas.zoomed() ? picture.IconWidth + 2 * PreviewColumnMargin : 0);
    if (client_->width() == width) return;
    client_->setFixedSize(width, WindowHeightTwips / TwipsPerPixel);
    // Once the window has taken its new width: a window grown past the
    // screen's right edge moves left until it fits.
    if (isVisible()) QTimer::singleShot(0, this, [this] { keepOnScreen(); });
}

void MainWindow::keepOnScreen() {
    const QScreen* shownOn = screen();
    if (!shownOn) return;
    const QRect area = shownOn->availableGeometry(), frame = frameGeometry();
    if (frame.right() > area.right()) move(std::max(area.left(), frame.left() - (frame.right() - area.right())), frame.top());
}

void MainWindow::placePreview() {
    const Readouts& readouts = editor_.readouts;
    if (!editor_.canvas.zoomed()) {
        placeTwips(preview_, readouts.picRealRect);
        placeTwips(shape3_, readouts.Shape3Rect);
        return;
    }
    // Too large for its place above the canvas: beside the window's other
    // columns, at the height it has there.
    const DocumentPicture& picture = editor_.picture;
    const QRect shown(previewColumnLeft() + PreviewColumnMargin, readouts.picRealRect.top / TwipsPerPixel,
                      picture.IconWidth, picture.IconHeight);
    preview_->setGeometry(shown);
    shape3_->setGeometry(shown.adjusted(-2, -2, 2, 2));
}

void MainWindow::fitCanvasView() {
    const CanvasRaster& raster = editor_.canvas;
    if (viewMenu_->menuAction()->isVisible() != raster.zoomed()) {
        viewMenu_->menuAction()->setVisible(raster.zoomed());
        menuBar()->update();  // the bar lays its titles out again: all of it is painted again
    }
    const QSize place = canvasView_->size();
    const QSize wanted = raster.zoomed() ? QSize(raster.picContainer.width(), raster.picContainer.height()) : place;
    const QSize before = canvas_->size();
    if (before == wanted) return;
    // The canvas point under the pointer (Ctrl and the wheel), else the one
    // in the middle of the view, stays where it is in the view.
    QScrollBar* across = canvasView_->horizontalScrollBar();
    QScrollBar* down = canvasView_->verticalScrollBar();
    const QPointF held = zoomAnchor_ ? *zoomAnchor_ : canvas_->mapFrom(canvasView_->viewport(), QPointF(place.width() / 2.0, place.height() / 2.0));
    const QPointF inView = canvas_->mapTo(canvasView_->viewport(), held);
    const double fractionX = held.x() / std::max(before.width(), 1);
    const double fractionY = held.y() / std::max(before.height(), 1);
    canvas_->setFixedSize(wanted);
    across->setValue(static_cast<int>(fractionX * wanted.width() - inView.x()));
    down->setValue(static_cast<int>(fractionY * wanted.height() - inView.y()));
}

void MainWindow::showMouseReadouts() {
    mouseReadoutsWaiting_ = false;
    mouseReadoutFrame_->stop();
    const Readouts& readouts = editor_.readouts;
    showReadout(lblMsePos_, readouts.lblMsePos, true);
    const QString rgbText = QString::fromStdString(readouts.lblRGB).replace("\r\n", "\n");
    if (lblRGB_->toPlainText() != rgbText) {
        lblRGB_->setPlainText(rgbText);
        fitReadout(lblRGB_);
    }
}

void MainWindow::fitReadouts() {
    fitReadout(lblD_);
    fitReadout(lblMsePos_);
    fitReadout(lblRGB_);
}

void MainWindow::showMouseReadoutsSoon() {
    if (mouseReadoutFrame_->isActive()) {
        mouseReadoutsWaiting_ = true;
        return;
    }
    showMouseReadouts();
    mouseReadoutFrame_->start();
}

void MainWindow::showMainWindow() {
    centreOnScreen();
    show();
    // The title bar is known once the window is there.
    QTimer::singleShot(0, this, [this] { setMenuBarStrip(); });
}

void MainWindow::centreOnScreen() {
    adjustSize();
    if (onWayland()) return;  // the compositor places the window
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    }
}

// Where Qt draws the title bar itself (on Wayland without the compositor's
// title bars), that bar has the menu bar's grey and the two run together:
// the menu bar is given a white ground of its own, so it shows as the light
// strip it is under a window manager's title bar.
void MainWindow::setMenuBarStrip() {
    const QWindow* handle = windowHandle();
    if (!onWayland() || !handle || handle->frameMargins().top() <= 0) return;
    QPalette palette = menuBar()->palette();
    palette.setColor(QPalette::Window, Qt::white);
    menuBar()->setPalette(palette);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!editor_.QueryUnload()) return event->ignore();
    event->accept();
    // Windows of their own that belong to the editor (a theme's sheet) close
    // with it, so that the program ends.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isWindow() && child->isVisible()) child->close();
}

void MainWindow::mouseMoveEvent(QMouseEvent* event) {
    editor_.pointerOffControls();
    QMainWindow::mouseMoveEvent(event);
}

}  // namespace tl
