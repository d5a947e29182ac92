#pragma once
// Libraries of the system opened when first needed instead of linked in: a linked library and
// everything it pulls along are loaded, relocated and started at every launch, also by runs
// that never call it.
#include <dlfcn.h>

namespace engine {

/// Opens `name` (a file name such as "libcurl.so.4") for the rest of the process; null where
/// it is not installed.
inline void* openSharedLibrary(const char* name) { return dlopen(name, RTLD_NOW | RTLD_LOCAL); }

/// Points `function` at `name` in `library`; false where the library lacks it.
template <typename Function>
bool bindSymbol(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

}  // namespace engine
