// vlback-webview: the desktop's embedded web view. A GTK window holding a WebKit view,
// placed inside the application's window (given by its X11 id) over the rectangle the
// application names, and driven over the socket on its standard input and output (see
// WebViewProtocol). Every navigation the page starts is put to the application, which
// lets it go ahead or cancels it; a page the application asked for, with the frames it
// loads while it loads, goes ahead by itself. It ends when the application closes the
// socket, and at once, with an error line, when there is no display.
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/WebViewProtocol.h"

namespace {

using platform::WebViewProtocol;

struct Helper {
  GtkWidget* window = nullptr;
  WebKitWebView* view = nullptr;
  ::Window parent = 0;
  std::map<std::uint64_t, WebKitPolicyDecision*> pending;
  std::uint64_t nextId = 1;
  std::string input;
  // From a load the application asked for until it has finished.
  bool ownLoad = false;
};

void send(const std::string& line) {
  const char* data = line.data();
  std::size_t left = line.size();
  while (left > 0) {
    const ssize_t n = ::write(STDOUT_FILENO, data, left);
    if (n <= 0) return;
    data += n;
    left -= static_cast<std::size_t>(n);
  }
}

::Display* xDisplay(Helper& h) {
  return GDK_DISPLAY_XDISPLAY(gtk_widget_get_display(h.window));
}

void place(Helper& h, int x, int y, int w, int ht) {
  if (w <= 0 || ht <= 0) return;
  gtk_widget_set_size_request(GTK_WIDGET(h.view), w, ht);
  gtk_window_resize(GTK_WINDOW(h.window), w, ht);
  if (h.parent) {
    XMoveResizeWindow(xDisplay(h), GDK_WINDOW_XID(gtk_widget_get_window(h.window)), x, y,
                      static_cast<unsigned>(w), static_cast<unsigned>(ht));
    XFlush(xDisplay(h));
  } else {
    gtk_window_move(GTK_WINDOW(h.window), x, y);
  }
}

void decide(Helper& h, std::uint64_t id, bool allow) {
  const auto found = h.pending.find(id);
  if (found == h.pending.end()) return;
  if (allow) {
    webkit_policy_decision_use(found->second);
  } else {
    webkit_policy_decision_ignore(found->second);
  }
  g_object_unref(found->second);
  h.pending.erase(found);
}

struct Snapshot {
  Helper* helper;
  std::string path;
};

void onSnapshot(GObject* source, GAsyncResult* result, gpointer data) {
  std::unique_ptr<Snapshot> shot(static_cast<Snapshot*>(data));
  GError* error = nullptr;
  cairo_surface_t* surface = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, &error);
  if (!surface) {
    send(WebViewProtocol::line("error", {std::string("no snapshot: ") + (error ? error->message : "")}));
    if (error) g_error_free(error);
    return;
  }
  const bool written = cairo_surface_write_to_png(surface, shot->path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  send(written ? WebViewProtocol::line("snapshot", {shot->path})
               : WebViewProtocol::line("error", {"the snapshot could not be written"}));
}

void handle(Helper& h, const std::vector<std::string>& m) {
  const std::string& word = m[0];
  if (word == "rect" && m.size() == 5) {
    place(h, std::atoi(m[1].c_str()), std::atoi(m[2].c_str()), std::atoi(m[3].c_str()),
          std::atoi(m[4].c_str()));
  } else if (word == "load" && m.size() == 2) {
    h.ownLoad = true;
    webkit_web_view_load_uri(h.view, m[1].c_str());
  } else if (word == "decide" && m.size() == 3) {
    decide(h, std::strtoull(m[1].c_str(), nullptr, 10), m[2] == "allow");
  } else if (word == "snapshot" && m.size() == 2) {
    webkit_web_view_get_snapshot(h.view, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE,
                                 nullptr, onSnapshot, new Snapshot{&h, m[1]});
  } else if (word == "script" && m.size() == 2) {
    webkit_web_view_evaluate_javascript(h.view, m[1].c_str(), -1, nullptr, nullptr, nullptr, nullptr,
                                        nullptr);
  } else {
    send(WebViewProtocol::line("error", {"unknown request " + word}));
  }
}

gboolean onInput(GIOChannel*, GIOCondition condition, gpointer data) {
  Helper& h = *static_cast<Helper*>(data);
  char buffer[4096];
  const ssize_t n = (condition & G_IO_IN) ? ::read(STDIN_FILENO, buffer, sizeof buffer) : 0;
  if (n <= 0) {
    // The application has gone, or closed the view.
    gtk_main_quit();
    return G_SOURCE_REMOVE;
  }
  h.input.append(buffer, static_cast<std::size_t>(n));
  for (auto end = h.input.find('\n'); end != std::string::npos; end = h.input.find('\n')) {
    const std::string line = h.input.substr(0, end);
    h.input.erase(0, end + 1);
    if (auto message = WebViewProtocol::parse(line)) handle(h, *message);
  }
  return G_SOURCE_CONTINUE;
}

gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                        gpointer data) {
  Helper& h = *static_cast<Helper*>(data);
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const bool byUser = webkit_navigation_action_is_user_gesture(action) ||
                      webkit_navigation_action_get_navigation_type(action) != WEBKIT_NAVIGATION_TYPE_OTHER;
  // The page asked for and the frames it brings while loading; there is no telling a
  // frame from the page itself here, so the load's own time tells.
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && !byUser && h.ownLoad) {
    webkit_policy_decision_use(decision);
    return TRUE;
  }
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  const std::uint64_t id = h.nextId++;
  h.pending[id] = WEBKIT_POLICY_DECISION(g_object_ref(decision));
  send(WebViewProtocol::line("navigation", {std::to_string(id), uri ? uri : ""}));
  return TRUE;
}

void onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  Helper& h = *static_cast<Helper*>(data);
  if (event != WEBKIT_LOAD_FINISHED) return;
  h.ownLoad = false;
  const char* uri = webkit_web_view_get_uri(view);
  send(WebViewProtocol::line("loaded", {uri ? uri : ""}));
}

gboolean onLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer) {
  // A navigation cancelled here is not a failure of the page.
  if (g_error_matches(error, WEBKIT_POLICY_ERROR,
                      WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE))
    return FALSE;
  send(WebViewProtocol::line("error", {std::string(uri ? uri : "") + ": " + (error ? error->message : "")}));
  return FALSE;
}

void onWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer) {
  send(WebViewProtocol::line("error", {"the web process ended"}));
  gtk_main_quit();
}

}  // namespace

int main(int argc, char** argv) {
  ::Window parent = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--parent") == 0 && i + 1 < argc) {
      parent = static_cast<::Window>(std::strtoul(argv[++i], nullptr, 0));
    } else {
      std::fprintf(stderr, "usage: vlback-webview [--parent X11-WINDOW-ID]\n");
      return 2;
    }
  }
  // Placing the view inside another window works only on X11; the compositing mode
  // costs memory and buys nothing for one page.
  gdk_set_allowed_backends("x11");
  setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 0);
  if (!gtk_init_check(&argc, &argv)) {
    send(WebViewProtocol::line("error", {"no X11 display for the web view"}));
    return 1;
  }
  Helper h;
  h.parent = parent;
  h.window = gtk_window_new(parent ? GTK_WINDOW_POPUP : GTK_WINDOW_TOPLEVEL);
  h.view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "is-ephemeral", TRUE, nullptr));
  gtk_container_add(GTK_CONTAINER(h.window), GTK_WIDGET(h.view));
  g_signal_connect(h.view, "decide-policy", G_CALLBACK(onDecidePolicy), &h);
  g_signal_connect(h.view, "load-changed", G_CALLBACK(onLoadChanged), &h);
  g_signal_connect(h.view, "load-failed", G_CALLBACK(onLoadFailed), &h);
  g_signal_connect(h.view, "web-process-terminated", G_CALLBACK(onWebProcessTerminated), &h);
  gtk_widget_realize(h.window);
  if (parent) {
    XReparentWindow(xDisplay(h), GDK_WINDOW_XID(gtk_widget_get_window(h.window)), parent, 0, 0);
    XFlush(xDisplay(h));
  }
  gtk_widget_show_all(h.window);

  GIOChannel* in = g_io_channel_unix_new(STDIN_FILENO);
  g_io_add_watch(in, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR), onInput, &h);
  g_io_channel_unref(in);
  send(WebViewProtocol::line("ready"));
  gtk_main();
  for (auto& [id, decision] : h.pending) {
    webkit_policy_decision_ignore(decision);
    g_object_unref(decision);
  }
  gtk_widget_destroy(h.window);
  return 0;
}
