/*
 * Talks to windows of other programs over one Xlib connection, opened in the constructor and
 * closed in the destructor. A display that cannot be opened leaves the pointer null, and the calls
 * then give an empty result or false instead of reaching Xlib. The id found by title is what the
 * size and close calls take.
 */
#include "app/X11Client.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

X11Client::X11Client(const std::string& display) : display_(XOpenDisplay(display.c_str())) {}

X11Client::~X11Client() {
  if (display_) XCloseDisplay(static_cast<Display*>(display_));
}

std::optional<unsigned long> X11Client::findWindow(const std::string& title) const {
  if (!display_) return std::nullopt;
  auto* d = static_cast<Display*>(display_);
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) return std::nullopt;
  std::optional<unsigned long> found;
  for (unsigned i = 0; i < count && !found; ++i) {
    char* name = nullptr;
    // A window without a title yields no name and is passed over; a name that is returned belongs
    // to the caller, hence the XFree.
    if (XFetchName(d, children[i], &name) && name) {
      if (title == name) found = children[i];
      XFree(name);
    }
  }
  if (children) XFree(children);
  return found;
}

std::optional<std::pair<int, int>> X11Client::size(unsigned long window) const {
  if (!display_) return std::nullopt;
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(static_cast<Display*>(display_), window, &attributes)) return std::nullopt;
  return std::pair{attributes.width, attributes.height};
}

bool X11Client::requestClose(unsigned long window) const {
  if (!display_) return false;
  auto* d = static_cast<Display*>(display_);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the event to the client that created the window.
  const bool sent = XSendEvent(d, window, False, NoEventMask, &event) != 0;
  // Xlib buffers requests, so without this the event could sit unsent while the caller waits for
  // the window to close.
  XSync(d, False);
  return sent;
}
