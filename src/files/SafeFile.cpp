/*
 * Writes and reads whole files. Both writers fill a temporary file in the target's folder and
 * rename it over the target, so a failure before the rename leaves the old file as it was. An
 * empty FileStatus means success.
 */
#include "files/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace tl {

namespace {

FileError errorFor(int err, const std::string& path) {
    if (err == ENOSPC || err == EDQUOT) return {FileErrorNumber::DiskFull, "Disk full (" + path + ")"};
    return {FileErrorNumber::PathFileAccess, "Path/File access error (" + path + ": " + std::strerror(err) + ")"};
}

// The mask can only be read by setting it, so it is set to 0 and put back at once. A mask of 022
// gives 0644.
mode_t modeForNewFile() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Makes a new temporary file beside `path` with the permissions the target
// will have; the caller fills it and renames it.
FileStatus makeTemporary(const std::string& path, std::string& temp, int& fd) {
    const std::filesystem::path target(path);
    // The same folder means the same file system, which rename needs. A bare "a.ico" gets the
    // folder ".".
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    temp = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    fd = ::mkstemp(temp.data());
    if (fd < 0) return errorFor(errno, path);
    struct stat existing {};
    // mkstemp makes the file private to its owner and rename keeps that mode, so the target's own
    // permissions are put on first.
    const mode_t mode = ::stat(path.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : modeForNewFile();
    if (::fchmod(fd, mode) != 0) {
        // Saved because close and unlink may change errno.
        const int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return errorFor(err, path);
    }
    return std::nullopt;
}

// An `err` of 0 means the temporary is complete and may be renamed; any failure removes it.
FileStatus finish(const std::string& path, const std::string& temp, int err) {
    if (err == 0 && ::rename(temp.c_str(), path.c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(temp.c_str());
        return errorFor(err, path);
    }
    return std::nullopt;
}

}  // namespace

FileStatus writeFileSafely(const std::string& path, const std::vector<uint8_t>& bytes) {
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
            // write may take fewer bytes than asked, so the loop goes on from `done`.
            done += static_cast<size_t>(n);
        }
    }
    // The bytes must reach the disk before the rename puts them under the target's name.
    if (err == 0 && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    return finish(path, temp, err);
}

FileStatus writeThroughTemporary(const std::string& path, const std::function<bool(const std::string&)>& write) {
    std::string temp;
    int fd = -1;
    if (FileStatus failed = makeTemporary(path, temp, fd)) return failed;
    ::close(fd);
    // The callback reports only true or false, so its failure is passed on as EIO.
    return finish(path, temp, write(temp) ? 0 : EIO);
}

FileStatus readWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::size_t limit) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return FileError{FileErrorNumber::FileNotFound, "File not found (" + path + ")"};
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return errorFor(ec.value(), path);
    // Checked before the buffer is sized, so the limit also bounds the memory taken; a file of
    // exactly `limit` bytes passes.
    if (size > limit)
        return FileError{FileErrorNumber::InvalidPicture, "Invalid picture (" + path + ": the file is too large)"};
    std::ifstream in(path, std::ios::binary);
    if (!in) return errorFor(errno ? errno : EACCES, path);
    bytes.resize(static_cast<size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        return errorFor(EIO, path);
    return std::nullopt;
}

}  // namespace tl
