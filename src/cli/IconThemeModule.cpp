/*
 * Finds a shared module at run time and asks it for the icon theme. The candidate paths are tried
 * in order, and the first that both loads and exports the entry point settles the result, whatever
 * that entry returns.
 */
#include "cli/IconThemeModule.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>

#ifndef TESSELINK_INSTALL_MODULEDIR
#define TESSELINK_INSTALL_MODULEDIR "/usr/local/lib/tesselink"
#endif

namespace tl {

namespace {

constexpr const char* ModuleName = "tesselink-icontheme.so";

std::string executableFolder() {
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return {};
    // readlink does not end the text with a zero, so the string is built from the length it
    // returned.
    const std::string path(buffer, static_cast<size_t>(n));
    return path.substr(0, path.find_last_of('/'));
}

}  // namespace

IconTheme* loadIconThemeModule() {
    const std::string folder = executableFolder();
    for (const std::string& candidate :
         {folder + "/" + ModuleName, folder + "/../lib/tesselink/" + ModuleName,
          std::string(TESSELINK_INSTALL_MODULEDIR) + "/" + ModuleName}) {
        void* module = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) continue;
        using Entry = IconTheme* (*)();
        // Returns with the module still open, because closing it could unmap the code the theme
        // runs on.
        if (auto entry = reinterpret_cast<Entry>(::dlsym(module, IconThemeEntryPoint))) return entry();
        ::dlclose(module);
    }
    return nullptr;
}

}  // namespace tl
