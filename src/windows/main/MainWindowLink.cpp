/*
 * Connects the editor to the main window through one object that takes the editor's requests and
 * passes them on to the window. Creating it registers it for each interface it implements,
 * together with the dialogs it holds, and destroying it sets those registrations back to null. The
 * window owns it as a QObject child, so the editor has to outlive the window.
 */
#include "windows/main/MainWindowLink.h"

#include <QObject>

#include "editor/Editor.h"
#include "shell/LanguageView.h"
#include "shell/SkinView.h"
#include "shell/WindowFocus.h"
#include "shell/WindowLife.h"
#include "windows/main/MainWindow.h"
#include "windows/main/WindowDialogs.h"

namespace tl {

namespace {

// The editor's interfaces of the main window, each call passed to the window;
// a child of the window, detached from the editor when the window goes.
class MainWindowLink final : public QObject,
                             public WindowLife,
                             public WindowFocus,
                             public SkinView,
                             public LanguageView {
public:
    MainWindowLink(MainWindow& window, Editor& editor)
        : QObject(&window), window_(window), editor_(editor), dialogs_(window, editor) {
        editor.setWindowLife(this);
        editor.setFocus(this);
        editor.setSkinView(this);
        editor.setLanguageView(this);
        editor.setDialogs(&dialogs_);
    }
    ~MainWindowLink() override {
        // Runs while the window deletes its children, so it touches the editor alone and not
        // window_. The body comes before the members are destroyed, so the editor lets go of
        // dialogs_ while that object still exists.
        editor_.setWindowLife(nullptr);
        editor_.setFocus(nullptr);
        editor_.setSkinView(nullptr);
        editor_.setLanguageView(nullptr);
        editor_.setDialogs(nullptr);
    }

    void showMainWindow() override { window_.showMainWindow(); }
    void closeMainWindow() override { window_.closeMainWindow(); }
    void unloadDialogs() override {}
    void focusCanvas() override { window_.focusCanvas(); }
    void focusMainWindow() override { window_.focusMainWindow(); }
    void enableSkinButton(const std::string& name, bool enabled) override { window_.enableSkinButton(name, enabled); }
    void applySkin(const SkinFile& skin) override { window_.applySkin(skin); }
    bool menuItemEnabled(const std::string& name) const override { return window_.menuItemEnabled(name); }
    void applyLanguage(const IniFile& pack) override { window_.applyLanguage(pack); }
    void languageListChanged() override { window_.languageListChanged(); }

private:
    MainWindow& window_;
    Editor& editor_;
    WindowDialogs dialogs_;
};

}  // namespace

// The plain `new` has an owner: the constructor hands the window to QObject as the parent, which
// deletes the link.
void linkMainWindow(MainWindow& window, Editor& editor) { new MainWindowLink(window, editor); }

}  // namespace tl
