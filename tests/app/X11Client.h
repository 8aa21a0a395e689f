#pragma once

#include <optional>
#include <string>
#include <utility>

// Another client of an X display, as a desktop's window manager would be: it finds a
// top-level window by its title and asks it to close. The X11 headers stay in the .cpp:
// their macros clash with ours.
class X11Client {
 public:
  explicit X11Client(const std::string& display);
  ~X11Client();
  X11Client(const X11Client&) = delete;
  X11Client& operator=(const X11Client&) = delete;

  bool connected() const { return display_ != nullptr; }
  // A window directly under the root with this title.
  std::optional<unsigned long> findWindow(const std::string& title) const;
  // The window's width and height.
  std::optional<std::pair<int, int>> size(unsigned long window) const;
  // Sends the window the close request a window manager sends for its close button.
  bool requestClose(unsigned long window) const;

 private:
  void* display_ = nullptr;
};
