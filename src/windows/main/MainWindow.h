#pragma once
#include <QMainWindow>
#include <QPointF>
#include <QPointer>
#include <optional>
#include <map>
#include <string>
#include <vector>

#include "files/RecentFiles.h"
#include "shell/DocumentChange.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QComboBox;
class QSpinBox;
class QGroupBox;
class QFrame;
class QAction;
class QMenu;
class QPainter;
class QTimer;
class QScrollArea;

namespace tl {

class Editor;
class CanvasWidget;
class PreviewWidget;
class ImageStrip;
class IniFile;
class SkinFile;

// The main window: lays out the controls, turns widget events into editor
// calls and shows the editor's state. Controls carry their fixed names as
// object names. It answers the editor's requests (MainWindowLink) and shows
// its dialogs (WindowDialogs).
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(Editor& editor);

    // What the editor asks of the window.
    void refreshWindow();
    void showMainWindow();
    void closeMainWindow();
    void focusCanvas();
    void focusMainWindow();  // MainWindowKeys.cpp
    void applyLanguage(const IniFile& pack);
    void languageListChanged();
    void applySkin(const SkinFile& skin);
    void enableSkinButton(const std::string& name, bool enabled);
    bool menuItemEnabled(const std::string& name) const;
    void showEditPopup();  // MainWindowEdit.cpp

    // A menu item by its object name (for example "mnuExit"), or null.
    QAction* action(const QString& name) const;
    CanvasWidget* canvas() const { return canvas_; }

    // Centres the fixed-size window on the screen (on X; on Wayland the
    // compositor places it).
    void centreOnScreen();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // Keyboard preview (MainWindowKeys.cpp): every key press that reaches the
    // window, whichever control has the focus, goes to the key dispatcher first.
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setMenuBarStrip();
    // The refresh of both kinds; the mouse read-outs at once or within a frame.
    void refreshParts(bool mouseReadoutsNow);
    void showMouseReadouts();
    void showMouseReadoutsSoon();
    // Fits the read-outs' fonts to their texts (after a pack or a skin).
    void fitReadouts();
    void buildControls(QWidget* client);
    void buildPalette(QWidget* client);
    void buildMenus();
    void wireLanguageList();  // MainWindowLanguage.cpp
    // Every menu item, skin button, tool button and hidden button of a command
    // runs it through the command table.
    void wireCommands();
    // The menu items follow their commands' availability.
    void refreshCommandStates();
    void wireColourPanel();     // MainWindowColours.cpp
    void wireEffects(QWidget* client);  // MainWindowEffects.cpp
    // The Edit menu's selection and clipboard items, the popup menu, the
    // crawling outline's timer and "Icon Size" (MainWindowEdit.cpp).
    void wireEditMenu();
    void paintSelection(QPainter& painter) const;
    void refreshColours();
    // A menu item; a command's item takes the command table's shortcut.
    QAction* addItem(QMenu* menu, const char* name, const char* caption);
    void addSeparator(QMenu* menu, const char* name);
    // Tools (MainWindowTools.cpp): the tool buttons, canvas events, brush list,
    // undo and redo, and showing the tool state.
    void buildTools(QWidget* client);
    void paintShapePreviews(QPainter& painter) const;
    // Whether anything is drawn over the canvas raster (previews, the selection outline).
    bool canvasOverlayShown() const;
    void refreshTools();
    // File menu (MainWindowFiles.cpp): drops and the recent files.
    void connectFileMenu();
    void syncRecentFiles();

    Editor& editor_;
    CanvasWidget* canvas_ = nullptr;
    QWidget* client_ = nullptr;
    // The images of a document of several, beside the canvas; the window
    // grows by the strip's width while it shows.
    ImageStrip* strip_ = nullptr;
    // Over the canvas while an image too large for it is chosen; its text is
    // a message of the pack, so the label has no name of its own there.
    QLabel* largeImageNotice_ = nullptr;
    void showImageStrip(bool pictures);
    // The canvas scrolls in its place when a zoomed picture's grid is larger
    // than it; the View menu shows while a zoomed picture is on the grid.
    QScrollArea* canvasView_ = nullptr;
    // Where Ctrl and the wheel asked for a zoom (canvas pixels), while it is made.
    std::optional<QPointF> zoomAnchor_;
    QMenu* viewMenu_ = nullptr;
    // The canvas takes the size of its raster (a picture up to 64 fills the
    // canvas's place), keeping the middle of what it showed in view.
    void fitCanvasView();
    // The preview and its frame: in place over the canvas, or for a zoomed
    // picture in a column of their own at the right of the window.
    void placePreview();
    // The window's width: the classic layout, the strip and the preview column.
    void fitClientWidth();
    void keepOnScreen();
    int previewColumnLeft() const;
    PreviewWidget* preview_ = nullptr;
    QFrame* shape3_ = nullptr;
    QLineEdit* txtTitle_ = nullptr;
    QLineEdit* lblD_ = nullptr;
    QLineEdit* lblMsePos_ = nullptr;
    QPlainTextEdit* lblRGB_ = nullptr;
    QLabel* lblPath_ = nullptr;
    QComboBox* cmbBW_ = nullptr;
    QWidget* frameBW_ = nullptr;
    QWidget* picTransparent_ = nullptr;
    QLabel* transparentColourLabel_ = nullptr;
    QWidget* picMseColor_ = nullptr;
    QWidget* picMseColorR_ = nullptr;
    QWidget* picInverse_ = nullptr;
    // The paint colours' opacities (MainWindowColours.cpp).
    QSpinBox* spnOpacity_ = nullptr;
    QSpinBox* spnOpacityR_ = nullptr;
    void buildOpacityBoxes(QWidget* client);
    std::map<QString, QAction*> actions_;
    QFrame* marker1_ = nullptr;
    QFrame* marker2_ = nullptr;
    QMenu* popup_ = nullptr;
    // A press that landed on the selection overlay: its moves and release
    // belong to the overlay, not to the canvas tools.
    bool overlayPress_ = false;
    int shownCursor_ = -1;
    // What the window last showed of the model, so a refresh sets only what changed.
    std::vector<RecentFiles::MenuEntry> shownRecentFiles_;
    bool canvasOverlayWasShown_ = false;
    // The mouse read-outs are set at most once a frame during canvas moves:
    // the timer runs for a frame after each setting, and a change that comes
    // meanwhile waits for it.
    QTimer* mouseReadoutFrame_ = nullptr;
    bool mouseReadoutsWaiting_ = false;
    ChangeAnnouncer::Subscription documentChanges_;
};

}  // namespace tl
