/*
 * Opens a connection to an X display, maps a plain window there and reports where the first window
 * inside it lies. If the display can't be opened, both members keep their null defaults, and the
 * destructor and the query return before they touch Xlib. Built without the web view helper, the
 * class does nothing and is not valid.
 */
#include "app/X11Window.h"

// Built with the web view helper only: without it there is no X11 here.
#ifdef VL_WEBVIEW_HELPER
#include <X11/Xlib.h>

X11Window::X11Window(const std::string& display, int width, int height) {
  Display* d = XOpenDisplay(display.c_str());
  if (!d) return;
  display_ = d;
  window_ = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, static_cast<unsigned>(width),
                                static_cast<unsigned>(height), 0, 0, WhitePixel(d, DefaultScreen(d)));
  XMapWindow(d, window_);
  XSync(d, False);
}

X11Window::~X11Window() {
  if (!display_) return;
  auto* d = static_cast<Display*>(display_);
  if (window_) XDestroyWindow(d, window_);
  XCloseDisplay(d);
}

std::optional<X11Window::Geometry> X11Window::firstChild() const {
  if (!valid()) return std::nullopt;
  auto* d = static_cast<Display*>(display_);
  XSync(d, False);
  ::Window root = 0, parent = 0;
  ::Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(d, window_, &root, &parent, &children, &count)) return std::nullopt;
  std::optional<Geometry> out;
  if (count > 0) {
    XWindowAttributes a;
    // Xlib lists children from the bottom of the stack up, and gives x and y relative to the
    // parent.
    if (XGetWindowAttributes(d, children[0], &a)) out = Geometry{a.x, a.y, a.width, a.height};
  }
  if (children) XFree(children);
  return out;
}

#else

X11Window::X11Window(const std::string&, int, int) {}
X11Window::~X11Window() = default;
std::optional<X11Window::Geometry> X11Window::firstChild() const {
  return std::nullopt;
}

#endif
