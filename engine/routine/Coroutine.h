// engine/routine/Coroutine.h — the standard coroutine types. The browser build's standard library
// (libc++ 13) keeps them under std::experimental still, where its compiler (clang 14) finds them
// too; here they are named in std as well, so code spells them the standard way.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
