// Picks the coroutine header: g++ has <coroutine>, Debian's Emscripten (clang 14, libc++)
// only <experimental/coroutine>.
#pragma once
#if __has_include(<coroutine>) && !defined(__EMSCRIPTEN__)
#include <coroutine>
namespace sd { namespace co = std; }
#else
#include <experimental/coroutine>
namespace sd { namespace co = std::experimental; }
#endif
