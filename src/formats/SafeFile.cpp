/*
 * Reads and replaces files through POSIX descriptors and turns errno values into FileError. A
 * FileStatus is empty on success, so a status that tests true is the error path. Writing runs
 * through makeTemporary, the write loop, the optional fsync, close and then finish, which renames
 * the temporary over the target or removes it. Both reading functions go through openRegular and
 * readUpTo. A helper that opens a descriptor closes it when it fails later on; after its success
 * the caller must close it.
 */
#include "formats/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace tl {

namespace {

FileError errorFor(int err, const std::string& path) {
    const std::string reason = std::strerror(err);
    if (err == ENOSPC || err == EDQUOT) return {FileErrorNumber::DiskFull, "Disk full (" + path + ")", reason};
    return {FileErrorNumber::PathFileAccess, "Path/File access error (" + path + ": " + reason + ")", reason};
}

// Opens a regular file for reading. O_NONBLOCK keeps a FIFO from blocking
// the open; the type is checked on the opened file itself, so nothing can
// be swapped in between the check and the read.
FileStatus openRegular(const std::string& path, int& fd, std::size_t& size) {
    fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT)
        return FileError{FileErrorNumber::FileNotFound, "File not found (" + path + ")", "no such file"};
    if (fd < 0) return errorFor(errno, path);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        // When fstat itself failed, st is still all zero, so this is false and the reason becomes
        // "not a regular file".
        const bool folder = S_ISDIR(st.st_mode);
        ::close(fd);
        fd = -1;
        return FileError{FileErrorNumber::FileNotFound, "File not found (" + path + ")",
                         folder ? "is a folder, not a file" : "not a regular file"};
    }
    size = static_cast<std::size_t>(st.st_size);
    return std::nullopt;
}

// Reads up to `count` bytes; false on a read error.
bool readUpTo(int fd, std::vector<uint8_t>& bytes, std::size_t count) {
    bytes.resize(count);
    std::size_t done = 0;
    // One read may return fewer bytes than asked, so the loop goes on until count is reached or
    // the file ends.
    while (done < count) {
        const ssize_t n = ::read(fd, bytes.data() + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    // Drops the zero-filled tail when the file ended early, for instance because it shrank after
    // its size was taken.
    bytes.resize(done);
    return true;
}

mode_t modeForNewFile() {
    // The umask can only be read by setting it, so it is set to 0 and put back at once. A mask of
    // 022 gives 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Makes a new temporary file beside `path` with the permissions the target
// will have; the caller fills it and renames it.
FileStatus makeTemporary(const std::string& path, std::string& temp, int& fd) {
    const std::filesystem::path target(path);
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    // The same folder keeps the later rename within one file system, where it is atomic. For
    // "/home/a.ico" the template is "/home/.a.ico.XXXXXX"; mkstemp replaces the X's in place, so
    // temp then holds the real name.
    temp = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    fd = ::mkstemp(temp.data());
    if (fd < 0) return errorFor(errno, path);
    struct stat existing {};
    // mkstemp creates the file with mode 0600, so the target's own mode, or that of a new file,
    // has to be set explicitly.
    const mode_t mode = ::stat(path.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : modeForNewFile();
    if (::fchmod(fd, mode) != 0) {
        // Saved first, because close and unlink may overwrite errno.
        const int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return errorFor(err, path);
    }
    return std::nullopt;
}

// Takes the first error of the steps before, or 0. The rename happens only on 0, and any failure,
// its own included, removes the temporary and leaves the target as it was.
FileStatus finish(const std::string& path, const std::string& temp, int err) {
    if (err == 0 && ::rename(temp.c_str(), path.c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(temp.c_str());
        return errorFor(err, path);
    }
    return std::nullopt;
}

}  // namespace

FileStatus writeFileSafely(const std::string& path, const std::vector<uint8_t>& bytes, SyncToDisk sync) {
    std::string temp;
    int fd = -1;
    if (FileStatus failed = makeTemporary(path, temp, fd)) return failed;
    int err = 0;
    size_t done = 0;
    while (err == 0 && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
        } else {
            done += static_cast<size_t>(n);
        }
    }
    if (err == 0 && sync == SyncToDisk::Yes && ::fsync(fd) != 0) err = errno;
    // The descriptor is closed even after an error, but an earlier error is the one reported. A
    // failing close counts too, as some file systems report lost writes only here.
    if (::close(fd) != 0 && err == 0) err = errno;
    return finish(path, temp, err);
}

std::string fileBehindLinks(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path at(path);
    // The bound ends a loop of links pointing at each other.
    for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(at, ec)); ++hops) {
        const fs::path target = fs::read_symlink(at, ec);
        if (ec) break;
        // A relative target counts from the link's own folder: "/a/link" leading to "../b/f"
        // becomes "/a/../b/f".
        at = target.is_absolute() ? target : at.parent_path() / target;
    }
    return at.string();
}

FileStatus readWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::size_t limit) {
    int fd = -1;
    std::size_t size = 0;
    if (FileStatus failed = openRegular(path, fd, size)) return failed;
    // Checked before readUpTo sizes the buffer, so an oversized file takes no memory.
    if (size > limit) {
        ::close(fd);
        return FileError{FileErrorNumber::InvalidPicture, "Invalid picture (" + path + ": the file is too large)",
                         "the file is too large"};
    }
    const bool read = readUpTo(fd, bytes, size);
    const int err = errno;
    ::close(fd);
    if (!read) return errorFor(err ? err : EIO, path);
    return std::nullopt;
}

std::vector<uint8_t> readFileHead(const std::string& path, std::size_t count) {
    int fd = -1;
    std::size_t size = 0;
    std::vector<uint8_t> bytes;
    if (openRegular(path, fd, size)) return bytes;
    if (!readUpTo(fd, bytes, count)) bytes.clear();
    ::close(fd);
    return bytes;
}

}  // namespace tl
