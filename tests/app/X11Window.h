#pragma once

#include <optional>
#include <string>

// A plain window on an X display, standing in for the application's window, and what
// lies inside it. The X11 headers stay in the .cpp: their macros clash with ours.
class X11Window {
 public:
  struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
  };

  X11Window(const std::string& display, int width, int height);
  ~X11Window();
  X11Window(const X11Window&) = delete;
  X11Window& operator=(const X11Window&) = delete;

  bool valid() const { return display_ != nullptr && window_ != 0; }
  unsigned long id() const { return window_; }
  // The first window placed inside this one, where it lies.
  std::optional<Geometry> firstChild() const;

 private:
  void* display_ = nullptr;
  unsigned long window_ = 0;
};
