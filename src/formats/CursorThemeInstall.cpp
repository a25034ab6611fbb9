#include "formats/CursorThemeInstall.h"

#include <fcntl.h>
#include <stdio.h>  // renameat2
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

namespace tl {

namespace fs = std::filesystem;

namespace {

// Hidden folders of an install in progress: ".tesselink-new.XXXXXX" holds
// the theme being written; ".tesselink-old.FOLDER.XXXXXX" an old theme
// moved aside from FOLDER. Only folders under these names are ever removed.
constexpr std::string_view NewPrefix = ".tesselink-new.";
constexpr std::string_view OldPrefix = ".tesselink-old.";
constexpr std::size_t UniqueSuffix = 7;  // "." and mkdtemp's six characters

bool startsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

std::string failure(const fs::path& path, int err) { return path.string() + ": " + std::strerror(err); }

// An exclusive lock on the folder itself, so that two installs into it take turns.
class FolderLock {
public:
    explicit FolderLock(const fs::path& folder) : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~FolderLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool held() const { return fd_ >= 0; }

private:
    int fd_;
};

// A new empty folder `parent`/`prefix`XXXXXX with the permissions a new
// folder gets (mkdtemp makes it private).
std::optional<fs::path> newHiddenFolder(const fs::path& parent, const std::string& prefix, std::string& error) {
    std::string name = (parent / (prefix + "XXXXXX")).string();
    if (!::mkdtemp(name.data())) {
        error = failure(parent, errno);
        return std::nullopt;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(name.c_str(), 0777 & ~mask);
    return fs::path(name);
}

// What an interrupted install left in `parent`: folders being written are
// removed; an old theme moved aside goes back when its place is empty (the
// new one never arrived), else it is removed.
void cleanLeftovers(const fs::path& parent) {
    std::vector<fs::path> found;
    std::error_code ec;
    for (fs::directory_iterator it(parent, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code typeError;
        if ((startsWith(name, NewPrefix) || startsWith(name, OldPrefix)) && it->is_directory(typeError) &&
            !it->is_symlink(typeError))
            found.push_back(it->path());
    }
    for (const fs::path& leftover : found) {
        const std::string name = leftover.filename().string();
        if (startsWith(name, OldPrefix) && name.size() > OldPrefix.size() + UniqueSuffix) {
            const std::string folder = name.substr(OldPrefix.size(), name.size() - OldPrefix.size() - UniqueSuffix);
            const fs::path home = parent / folder;
            if (themeFolderName(folder) == folder && !fs::exists(fs::symlink_status(home, ec)) &&
                ::rename(leftover.c_str(), home.c_str()) == 0)
                continue;
        }
        fs::remove_all(leftover, ec);
    }
}

bool noRenameFlags(int err) { return err == EINVAL || err == ENOSYS; }

// Puts the written folder `made` at `target`, which holds nothing; never
// over something that appeared there meanwhile.
std::string moveIntoPlace(const fs::path& made, const fs::path& target) {
    if (::renameat2(AT_FDCWD, made.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return {};
    if (noRenameFlags(errno) && ::rename(made.c_str(), target.c_str()) == 0) return {};
    return failure(target, errno);
}

// Swaps the written folder `made` with the theme at `target`; the old theme
// is removed only once the new one is in its place.
std::string replaceTheme(const fs::path& made, const fs::path& target, const std::string& folder) {
    std::error_code ec;
    if (::renameat2(AT_FDCWD, made.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
        fs::remove_all(made, ec);  // now the old theme
        return {};
    }
    if (!noRenameFlags(errno)) return failure(target, errno);
    std::string error;
    const std::optional<fs::path> aside = newHiddenFolder(target.parent_path(), std::string(OldPrefix) + folder + ".", error);
    if (!aside) return error;
    if (::rename(target.c_str(), aside->c_str()) != 0) {
        const int err = errno;
        fs::remove(*aside, ec);
        return failure(target, err);
    }
    if (::rename(made.c_str(), target.c_str()) != 0) {
        const int err = errno;
        ::rename(aside->c_str(), target.c_str());
        return failure(target, err);
    }
    fs::remove_all(*aside, ec);
    return {};
}

}  // namespace

PlacedTheme placeCursorTheme(const CursorThemeFiles& theme, const std::string& folder, const fs::path& parent) {
    PlacedTheme placed;
    if (themeFolderName(folder) != folder) {
        placed.error = folder + ": not a theme folder name";
        return placed;
    }
    std::error_code ec;
    fs::create_directories(parent, ec);
    if (ec) {
        placed.error = parent.string() + ": " + ec.message();
        return placed;
    }
    const FolderLock lock(parent);
    if (!lock.held()) {
        placed.error = failure(parent, errno);
        return placed;
    }
    cleanLeftovers(parent);

    const fs::path target = parent / folder;
    const bool exists = fs::exists(fs::symlink_status(target, ec));
    if (exists && !isThemeMadeHere(target)) {
        placed.nameTaken = true;
        placed.error = target.string() + ": exists and was not made by this program; it is left as it is";
        return placed;
    }
    const std::optional<fs::path> made = newHiddenFolder(parent, std::string(NewPrefix), placed.error);
    if (!made) return placed;
    placed.error = writeCursorThemeInto(*made, theme);
    if (placed.error.empty()) placed.error = exists ? replaceTheme(*made, target, folder) : moveIntoPlace(*made, target);
    if (!placed.error.empty()) {
        fs::remove_all(*made, ec);
        return placed;
    }
    placed.path = target.string();
    return placed;
}

std::string freeThemeFolderName(const fs::path& parent, const std::string& folder) {
    const auto usable = [&](const std::string& name) {
        std::error_code ec;
        return !fs::exists(fs::symlink_status(parent / name, ec)) || isThemeMadeHere(parent / name);
    };
    if (usable(folder)) return folder;
    for (int number = 2;; ++number) {
        const std::string candidate = folder.substr(0, 90) + "-" + std::to_string(number);
        if (usable(candidate)) return candidate;
    }
}

fs::path userCursorThemesFolder(const std::string& home) { return fs::path(home) / ".icons"; }

}  // namespace tl
