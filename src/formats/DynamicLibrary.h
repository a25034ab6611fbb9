#pragma once
#include <dlfcn.h>

namespace tl {

// Libraries that only some files need are opened with dlopen the first time
// they are needed; this binds one of their functions (null when missing).
template <typename F>
void bindSymbol(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(::dlsym(library, name));
}

// The functions of a library opened the first time they are asked for and
// kept loaded for the rest of the process: `bind` fills a Functions (which
// says by loaded() whether it has every one it needs) from the library's
// handle. Null when the library or one of its functions is missing.
template <typename Functions>
const Functions* loadedOnce(const char* soname, void (*bind)(void* library, Functions& functions)) {
    static const Functions functions = [&] {
        Functions f;
        if (void* library = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL)) bind(library, f);
        return f;
    }();
    return functions.loaded() ? &functions : nullptr;
}

}  // namespace tl
