/*
 * Answers platform calls from data the test has filled in and records what was asked, so that
 * editor code runs with no user and no real dialogs. The message, file and folder dialogs record
 * the request first and then take one answer from the front of their queue, so answers must be
 * queued before the call and in the order the dialogs will open. Settings and tool output come
 * from maps keyed by joined strings. The object owns a temporary folder, made in the constructor
 * and removed in the destructor, so paths below it must not be used after the object is gone.
 */
#include "fakes/ScriptedPlatform.h"

#include <algorithm>
#include <filesystem>
#include <random>

namespace tl::test {

namespace fs = std::filesystem;

ScriptedPlatform::ScriptedPlatform() {
#ifdef TESSELINK_DATA
    data = TESSELINK_DATA;
#endif
    // The random number keeps the folders of tests that run at the same time apart.
    std::random_device rd;
    const fs::path dir = fs::temp_directory_path() / ("tesselink-test-" + std::to_string(rd()));
    fs::create_directories(dir);
    runtime = dir.string();
    // This builds a name and creates no folder: code that writes below home has to make it first.
    home = (dir / "home").string();
}

ScriptedPlatform::~ScriptedPlatform() {
    // With an error code remove_all reports failure instead of throwing, and an exception leaving
    // a destructor would end the test program.
    std::error_code ec;
    fs::remove_all(runtime, ec);
}

MsgAnswer ScriptedPlatform::messageBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                       const std::string& title) {
    shown.push_back({text, buttons, icon, title});
    // The callback runs before the queue is read, so it can look at shown.back() and can still
    // queue the answer to this very box.
    if (onMessage) onMessage();
    if (!messageAnswers.empty()) {
        const MsgAnswer a = messageAnswers.front();
        messageAnswers.pop_front();
        return a;
    }
    switch (buttons) {
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel: return MsgAnswer::Yes;
    default: return MsgAnswer::OK;
    }
}

namespace {
// An empty queue and a queued nullopt both read as "cancelled", but the queued one uses up a
// place: {nullopt, choice} cancels the first dialog and answers the second.
template <typename T>
std::optional<T> next(std::deque<std::optional<T>>& queue) {
    if (queue.empty()) return std::nullopt;
    auto v = queue.front();
    queue.pop_front();
    return v;
}
}  // namespace

std::optional<FileChoice> ScriptedPlatform::openFileDialog(const FileDialogRequest& request) {
    openRequests.push_back(request);
    return next(openAnswers);
}

std::optional<FileChoice> ScriptedPlatform::saveFileDialog(const FileDialogRequest& request) {
    saveRequests.push_back(request);
    return next(saveAnswers);
}

std::optional<std::string> ScriptedPlatform::folderDialog(const FileDialogRequest& request) {
    folderRequests.push_back(request);
    return next(folderAnswers);
}

std::optional<Colour> ScriptedPlatform::colourDialog(Colour) { return next(colourAnswers); }

std::optional<FontSpec> ScriptedPlatform::fontDialog(const FontSpec&) { return next(fontAnswers); }

std::string ScriptedPlatform::getSetting(const std::string& app, const std::string& section, const std::string& key,
                                         const std::string& fallback) {
    // Uses find rather than the index operator, so that reading a missing key does not add it to
    // the map.
    const auto it = settings.find(app + "/" + section + "/" + key);
    return it == settings.end() ? fallback : it->second;
}

void ScriptedPlatform::saveSetting(const std::string& app, const std::string& section, const std::string& key,
                                   const std::string& value) {
    settings[app + "/" + section + "/" + key] = value;
}

TextMask ScriptedPlatform::rasteriseText(const std::string& text, const FontSpec&) {
    TextMask mask;
    // The width counts bytes, not letters: "AB" gives 8 x 5 with columns 3 and 7 blank, and a
    // letter of two UTF-8 bytes gives two blocks. Empty text gives width 0 and no bits.
    mask.width = static_cast<int>(text.size()) * 4;
    mask.height = 5;
    mask.bits.assign(static_cast<size_t>(mask.width * mask.height), 0);
    for (int i = 0; i < static_cast<int>(text.size()); ++i)
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 3; ++x) mask.bits[static_cast<size_t>(y * mask.width + i * 4 + x)] = 1;
    return mask;
}

bool ScriptedPlatform::openWithShell(const std::string& path) {
    shellOpened.push_back(path);
    return true;
}

bool ScriptedPlatform::runTool(const std::string& name, const std::vector<std::string>& arguments) {
    // A tool that is not listed fails before anything is recorded, so toolRuns holds successful
    // runs alone.
    if (std::find(tools.begin(), tools.end(), name) == tools.end()) return false;
    std::vector<std::string> run{name};
    run.insert(run.end(), arguments.begin(), arguments.end());
    toolRuns.push_back(std::move(run));
    return true;
}

std::optional<std::string> ScriptedPlatform::toolOutput(const std::string& name, const std::vector<std::string>& arguments) {
    // Nullopt means that the tool does not exist; an empty string means that it ran and printed
    // nothing.
    if (!runTool(name, arguments)) return std::nullopt;
    std::string line = name;
    for (const std::string& a : arguments) line += " " + a;
    const auto found = toolOutputs.find(line);
    return found == toolOutputs.end() ? std::string() : found->second;
}

void ScriptedPlatform::startPointerShow(const AnimatedCursor& cursor, const std::string& hint,
                                        std::function<void()> clicked) {
    pointerShows.push_back(cursor);
    pointerShowHints.push_back(hint);
    pointerShowing = true;
    pointerShowClicked = std::move(clicked);
}

void ScriptedPlatform::endPointerShow() {
    ++pointerShowEnds;
    pointerShowing = false;
    // The callback may end the show itself. That works because clickDuringPointerShow calls a
    // copy, not the member cleared here.
    pointerShowClicked = nullptr;
}

void ScriptedPlatform::clickDuringPointerShow() {
    if (!pointerShowing || !pointerShowClicked) return;
    // The click belongs to the show that runs now, even if it ends the show.
    const std::function<void()> clicked = pointerShowClicked;
    clicked();
}

}  // namespace tl::test
