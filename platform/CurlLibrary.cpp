#include "platform/CurlLibrary.h"

#include "platform/LibrarySymbols.h"
#include "platform/WebLibraryHold.h"

#include <mutex>

namespace {

// curl_<name> into the member <name>.
#define KIVO_RESOLVE_CURL(name) ResolveLibraryFunction<decltype(&curl_##name)>(library, "curl_" #name, functions.name)

const CurlFunctions* Load()
{
    // The library stays loaded for the rest of the process.
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return nullptr;
    static CurlFunctions functions;
    decltype(&curl_global_init) globalInit = nullptr;
    const bool resolved = ResolveLibraryFunction<decltype(&curl_global_init)>(library, "curl_global_init", globalInit)
        && KIVO_RESOLVE_CURL(easy_init) && KIVO_RESOLVE_CURL(easy_cleanup) && KIVO_RESOLVE_CURL(easy_setopt)
        && KIVO_RESOLVE_CURL(easy_getinfo) && KIVO_RESOLVE_CURL(easy_strerror) && KIVO_RESOLVE_CURL(slist_append)
        && KIVO_RESOLVE_CURL(slist_free_all) && KIVO_RESOLVE_CURL(multi_init) && KIVO_RESOLVE_CURL(multi_cleanup)
        && KIVO_RESOLVE_CURL(multi_add_handle) && KIVO_RESOLVE_CURL(multi_remove_handle)
        && KIVO_RESOLVE_CURL(multi_perform) && KIVO_RESOLVE_CURL(multi_info_read) && KIVO_RESOLVE_CURL(multi_poll);
    if (!resolved || globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        return nullptr;
    return &functions;
}

#undef KIVO_RESOLVE_CURL

} // namespace

const CurlFunctions* LoadedCurl()
{
    static std::once_flag once;
    static const CurlFunctions* functions = nullptr;
    // Waited for outside the once: the thread that holds the load may ask
    // for the library while another thread waits, and loads it itself.
    WaitWhileWebLibraryLoadHeld();
    std::call_once(once, [] { functions = Load(); });
    return functions;
}
