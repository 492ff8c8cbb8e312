#pragma once
// Functions of a library loaded with dlopen, looked up by name.
#include <dlfcn.h>
#include <type_traits>

// Looks the function up in library; Declared is the type the library's
// header gives it, which the pointer must have.
template <typename Declared, typename Function>
bool ResolveLibraryFunction(void* library, const char* name, Function& function)
{
    static_assert(std::is_same_v<Declared, Function>, "the pointer's type differs from the declaration");
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}
