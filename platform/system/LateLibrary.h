#pragma once
// A shared library opened when the game first needs it rather than by the dynamic loader before
// main: the libraries it brings with it are then mapped only by the runs that use it, after their
// first frame. Its functions are bound by name into typed pointers; the header of the library
// still gives their types.
#include <string>

namespace platform {

class LateLibrary {
 public:
  // Opens `soname`, the name the library is installed under (Debian's "libcurl.so.4"). An opened
  // library stays open for the rest of the process: the pointers bound from it never dangle.
  explicit LateLibrary(std::string soname);

  // Points `fn` at the library's function `name`; null when the library or the function is not
  // there (the first such failure is kept in why()).
  template <class Fn>
  bool bind(Fn*& fn, const char* name) {
    fn = reinterpret_cast<Fn*>(find(name));
    return fn != nullptr;
  }

  // The library is open and every function bound so far was found.
  bool loaded() const { return why_.empty(); }
  // Why not, in SDL's words, from the first failure ("Failed loading libx.so.1: ...", "Failed
  // loading x_fn: ..."); empty while loaded.
  const std::string& why() const { return why_; }
  // loaded(); when not, sets SDL's error to why() on the calling thread (SDL keeps one per thread),
  // for callers whose failure path reports SDL_GetError().
  bool check() const;
  const std::string& soname() const { return soname_; }

 private:
  void* find(const char* name);

  std::string soname_;
  void* handle_ = nullptr;
  std::string why_;
};

}  // namespace platform
