// The holder of a C library's handle: a std::unique_ptr whose deleter is the
// library's free function, so the handle is freed once when its holder goes
// and never while it holds nothing.
#pragma once

#include <memory>

namespace plat {

template <auto Free>
struct FreeWith {
  template <typename T>
  void operator()(T* handle) const {
    Free(handle);
  }
};

template <typename T, auto Free>
using Handle = std::unique_ptr<T, FreeWith<Free>>;

}  // namespace plat
