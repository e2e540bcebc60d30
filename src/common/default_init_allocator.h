#pragma once
// A vector's allocator that leaves the elements it adds without arguments default-initialised: for tables
// whose rows are made in place after the room for them is taken (resize() adds room, not empty rows). An
// element added with a value (push_back, resize(n, value)) is made from it as usual.
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

template <class T>
struct DefaultInitAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = DefaultInitAllocator<U>;
  };
  using std::allocator<T>::allocator;
  template <class U>
  void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    std::allocator_traits<std::allocator<T>>::construct(*this, p, std::forward<Args>(args)...);
  }
};
