#pragma once
#include <optional>
#include <string>

namespace tl {

// A failed file operation, numbered like the error boxes show it
// ("Error # 75 - Path/File access error ...").
struct FileError {
    int number = 0;
    std::string description;
    std::string reason;  // the cause alone, without the path ("no such file")
};

// Nothing when the operation succeeded.
using FileStatus = std::optional<FileError>;

namespace FileErrorNumber {
inline constexpr int Overflow = 6;
inline constexpr int FileNotFound = 53;
inline constexpr int DiskFull = 61;
inline constexpr int PathFileAccess = 75;
inline constexpr int InvalidPicture = 481;
}  // namespace FileErrorNumber

}  // namespace tl
