#pragma once
#include <dlfcn.h>

namespace tl {

// Libraries that only some files need are opened with dlopen the first time
// they are needed; this binds one of their functions (null when missing).
template <typename F>
void bindSymbol(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(::dlsym(library, name));
}

}  // namespace tl
