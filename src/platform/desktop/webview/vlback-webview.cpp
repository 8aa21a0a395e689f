// vlback-webview: the desktop's embedded web view. A GTK window holding a WebKit view,
// placed inside the application's window (given by its X11 id) over the rectangle the
// application names, and driven over the socket on its standard input and output (see
// WebViewProtocol). It ends when the application closes the socket, and at once, with an
// error line, when there is no display.
//
// The view shows the map page and nothing else. The first address the application loads
// fixes the origin (scheme, host, port) the view is held to:
// - every navigation the page starts, in any frame and by any means (link, script, form,
//   meta refresh, timer, new window), that leaves the origin is refused; one that stays
//   is put to the application, except the page's own frames while it loads;
// - a main-frame page the application did not ask for is put to it before it shows;
// - a response is never downloaded, whatever its headers say;
// - in the web process, the guard module cancels every request for another origin,
//   including each step of a redirect and every sub-resource.
// A web process that ends is reported; the view stays and can load again.
//
// All its files (WebKit's, GTK's, fonts', Mesa's) go to the private folder given as
// --cache, created 0700 with files 0600; nothing is kept after a run (ephemeral data).
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <sys/stat.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/desktop/WebViewOrigin.h"
#include "platform/desktop/WebViewProtocol.h"

namespace {

using platform::WebViewOrigin;
using platform::WebViewProtocol;

constexpr const char* GUARD_FOLDER = "vlback-webview-guard";

struct Helper {
  GtkWidget* window = nullptr;
  WebKitWebContext* context = nullptr;
  WebKitWebView* view = nullptr;
  ::Window parent = 0;
  std::string guardFolder;
  int width = 0;
  int height = 0;
  std::map<std::uint64_t, WebKitPolicyDecision*> pending;
  std::uint64_t nextId = 1;
  std::string input;
  // The map address's origin, fixed by the first load.
  std::string origin;
  // The address the application asked for: its navigation decision and its main-frame
  // response are the application's own.
  std::string ownUri;
  bool ownNavigationDue = false;
  bool ownResponseDue = false;
  // From a load the application asked for until it has finished: the page's own
  // frames load without asking.
  bool loading = false;
  // Main-frame addresses the application let go ahead.
  std::set<std::string> approved;
  // An empty page is on its way in place of one of another address.
  bool blankDue = false;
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

void refuse(const std::string& uri, const char* why) {
  send(WebViewProtocol::line("refused", {uri, why}));
}

::Display* xDisplay(Helper& h) {
  return GDK_DISPLAY_XDISPLAY(gtk_widget_get_display(h.window));
}

void place(Helper& h, int x, int y, int w, int ht) {
  if (w <= 0 || ht <= 0) return;
  h.width = w;
  h.height = ht;
  if (h.view) gtk_widget_set_size_request(GTK_WIDGET(h.view), w, ht);
  gtk_window_resize(GTK_WINDOW(h.window), w, ht);
  if (h.parent) {
    XMoveResizeWindow(xDisplay(h), GDK_WINDOW_XID(gtk_widget_get_window(h.window)), x, y,
                      static_cast<unsigned>(w), static_cast<unsigned>(ht));
    XFlush(xDisplay(h));
  } else {
    gtk_window_move(GTK_WINDOW(h.window), x, y);
  }
}

bool sameOrigin(const Helper& h, const char* uri) {
  return !h.origin.empty() && WebViewOrigin::of(uri ? uri : "") == h.origin;
}

std::string blankAddress(const Helper& h) {
  return h.origin + "/";
}

void decide(Helper& h, std::uint64_t id, bool allow) {
  const auto found = h.pending.find(id);
  if (found == h.pending.end()) return;
  WebKitPolicyDecision* decision = found->second;
  h.pending.erase(found);
  if (allow) {
    if (WEBKIT_IS_NAVIGATION_POLICY_DECISION(decision)) {
      WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
          WEBKIT_NAVIGATION_POLICY_DECISION(decision));
      if (const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action)))
        h.approved.insert(uri);
    }
    webkit_policy_decision_use(decision);
  } else {
    webkit_policy_decision_ignore(decision);
  }
  g_object_unref(decision);
}

void ask(Helper& h, WebKitPolicyDecision* decision, const char* uri) {
  const std::uint64_t id = h.nextId++;
  h.pending[id] = WEBKIT_POLICY_DECISION(g_object_ref(decision));
  send(WebViewProtocol::line("navigation", {std::to_string(id), uri ? uri : ""}));
}

void dropPending(Helper& h) {
  for (auto& [id, decision] : h.pending) {
    webkit_policy_decision_ignore(decision);
    g_object_unref(decision);
  }
  h.pending.clear();
}

gboolean decideNavigation(Helper& h, WebKitPolicyDecision* decision, bool newWindow) {
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  const std::string target = uri ? uri : "";
  if (!sameOrigin(h, uri)) {
    webkit_policy_decision_ignore(decision);
    refuse(target, newWindow ? "a new window for another address" : "a navigation to another address");
    return TRUE;
  }
  if (newWindow) {
    ask(h, decision, uri);
    return TRUE;
  }
  if (h.ownNavigationDue && target == h.ownUri) {
    h.ownNavigationDue = false;
    webkit_policy_decision_use(decision);
    return TRUE;
  }
  if (h.blankDue && target == blankAddress(h)) {
    h.blankDue = false;
    webkit_policy_decision_use(decision);
    return TRUE;
  }
  const bool byUser = webkit_navigation_action_is_user_gesture(action) ||
                      webkit_navigation_action_get_navigation_type(action) != WEBKIT_NAVIGATION_TYPE_OTHER;
  // A redirect within the origin, or the frames the page brings while loading; there
  // is no telling a frame from the page itself here, so a main-frame page that comes
  // this way is put to the application when its response arrives.
  if (webkit_navigation_action_is_redirect(action) || (h.loading && !byUser)) {
    webkit_policy_decision_use(decision);
    return TRUE;
  }
  ask(h, decision, uri);
  return TRUE;
}

bool isAttachment(WebKitURIResponse* response) {
  SoupMessageHeaders* headers = webkit_uri_response_get_http_headers(response);
  if (!headers) return false;
  char* disposition = nullptr;
  const bool parsed = soup_message_headers_get_content_disposition(headers, &disposition, nullptr);
  const bool attachment = parsed && disposition && g_ascii_strcasecmp(disposition, "inline") != 0;
  g_free(disposition);
  // A disposition that does not parse is still no reason to show the response.
  return attachment || (!parsed && soup_message_headers_get_one(headers, "Content-Disposition"));
}

gboolean decideResponse(Helper& h, WebKitPolicyDecision* decision) {
  auto* responseDecision = WEBKIT_RESPONSE_POLICY_DECISION(decision);
  WebKitURIResponse* response = webkit_response_policy_decision_get_response(responseDecision);
  const char* uri = webkit_uri_response_get_uri(response);
  const std::string target = uri ? uri : "";
  if (!sameOrigin(h, uri)) {
    webkit_policy_decision_ignore(decision);
    refuse(target, "a response from another address");
    return TRUE;
  }
  // Never a download: what the view cannot show, it does not keep either.
  if (isAttachment(response) || !webkit_response_policy_decision_is_mime_type_supported(responseDecision)) {
    webkit_policy_decision_ignore(decision);
    refuse(target, "a response to download");
    return TRUE;
  }
  if (!webkit_response_policy_decision_is_main_frame_main_resource(responseDecision) || h.ownResponseDue) {
    if (webkit_response_policy_decision_is_main_frame_main_resource(responseDecision))
      h.ownResponseDue = false;
    webkit_policy_decision_use(decision);
    return TRUE;
  }
  const char* requested =
      webkit_uri_request_get_uri(webkit_response_policy_decision_get_request(responseDecision));
  if ((requested && h.approved.count(requested)) || h.approved.count(target)) {
    webkit_policy_decision_use(decision);
    return TRUE;
  }
  ask(h, decision, uri);
  return TRUE;
}

gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                        gpointer data) {
  Helper& h = *static_cast<Helper*>(data);
  switch (type) {
    case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION:
      return decideNavigation(h, decision, false);
    case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION:
      return decideNavigation(h, decision, true);
    case WEBKIT_POLICY_DECISION_TYPE_RESPONSE:
      return decideResponse(h, decision);
  }
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

void onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  Helper& h = *static_cast<Helper*>(data);
  const char* uri = webkit_web_view_get_uri(view);
  if (event != WEBKIT_LOAD_FINISHED) {
    if (event == WEBKIT_LOAD_COMMITTED) send(WebViewProtocol::line("committed", {uri ? uri : ""}));
    if (sameOrigin(h, uri)) return;
    // A redirect that no decision above was asked about (WebKit puts a redirect to a
    // data: address to none): stopped, and should its page have begun to show all the
    // same, it is replaced at once by an empty page of the map's origin.
    refuse(uri ? uri : "", "a page of another address");
    if (event == WEBKIT_LOAD_COMMITTED) {
      h.blankDue = true;
      webkit_web_view_load_html(view, "<!doctype html><title></title>", blankAddress(h).c_str());
    } else {
      webkit_web_view_stop_loading(view);
    }
    return;
  }
  h.loading = false;
  if (sameOrigin(h, uri)) send(WebViewProtocol::line("loaded", {uri}));
}

gboolean onLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer) {
  // A navigation cancelled here is not a failure of the page.
  if (g_error_matches(error, WEBKIT_POLICY_ERROR,
                      WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE) ||
      g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED))
    return FALSE;
  send(WebViewProtocol::line("failed", {uri ? uri : "", error ? error->message : ""}));
  return FALSE;
}

void onWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer data) {
  Helper& h = *static_cast<Helper*>(data);
  h.loading = false;
  dropPending(h);
  const char* why = reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT ? "it ran out of memory"
                    : reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API   ? "it was ended"
                                                                       : "it crashed";
  send(WebViewProtocol::line("crashed", {why}));
}

GtkWidget* onCreate(WebKitWebView*, WebKitNavigationAction*, gpointer) {
  return nullptr;  // no second window, whatever the page asks
}

void onDownloadStarted(WebKitWebContext*, WebKitDownload* download, gpointer) {
  webkit_download_cancel(download);
}

void onInitializeExtensions(WebKitWebContext* context, gpointer data) {
  Helper& h = *static_cast<Helper*>(data);
  webkit_web_context_set_web_extensions_directory(context, h.guardFolder.c_str());
  webkit_web_context_set_web_extensions_initialization_user_data(context,
                                                                 g_variant_new_string(h.origin.c_str()));
}

// Made at the first load, once the origin is known, so that every web process starts
// with its guard set to it.
void makeView(Helper& h) {
  h.context = webkit_web_context_new_ephemeral();
  webkit_web_context_set_cache_model(h.context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  g_signal_connect(h.context, "initialize-web-extensions", G_CALLBACK(onInitializeExtensions), &h);
  g_signal_connect(h.context, "download-started", G_CALLBACK(onDownloadStarted), &h);
  h.view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", h.context, nullptr));
  WebKitSettings* settings = webkit_web_view_get_settings(h.view);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  webkit_settings_set_enable_page_cache(settings, FALSE);
  webkit_settings_set_enable_html5_local_storage(settings, FALSE);
  webkit_settings_set_enable_html5_database(settings, FALSE);
  webkit_settings_set_enable_media_stream(settings, FALSE);
  webkit_settings_set_enable_webrtc(settings, FALSE);
  webkit_settings_set_enable_webgl(settings, FALSE);
  webkit_settings_set_enable_developer_extras(settings, FALSE);
  g_signal_connect(h.view, "decide-policy", G_CALLBACK(onDecidePolicy), &h);
  g_signal_connect(h.view, "load-changed", G_CALLBACK(onLoadChanged), &h);
  g_signal_connect(h.view, "load-failed", G_CALLBACK(onLoadFailed), &h);
  g_signal_connect(h.view, "web-process-terminated", G_CALLBACK(onWebProcessTerminated), &h);
  g_signal_connect(h.view, "create", G_CALLBACK(onCreate), &h);
  if (h.width > 0 && h.height > 0) gtk_widget_set_size_request(GTK_WIDGET(h.view), h.width, h.height);
  gtk_container_add(GTK_CONTAINER(h.window), GTK_WIDGET(h.view));
  gtk_widget_show_all(h.window);
}

void load(Helper& h, const std::string& uri) {
  const std::string origin = WebViewOrigin::of(uri);
  if (origin.empty() || (!h.origin.empty() && origin != h.origin)) {
    refuse(uri, "the view shows one web address's pages only");
    return;
  }
  h.origin = origin;
  if (!h.view) makeView(h);
  h.ownUri = uri;
  h.ownNavigationDue = true;
  h.ownResponseDue = true;
  h.loading = true;
  webkit_web_view_load_uri(h.view, uri.c_str());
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
    load(h, m[1]);
  } else if (word == "decide" && m.size() == 3) {
    decide(h, std::strtoull(m[1].c_str(), nullptr, 10), m[2] == "allow");
  } else if (word == "snapshot" && m.size() == 2 && h.view) {
    webkit_web_view_get_snapshot(h.view, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE,
                                 nullptr, onSnapshot, new Snapshot{&h, m[1]});
  } else if (word == "script" && m.size() == 2 && h.view) {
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

// Every library of this process and of WebKit's processes finds its folders through
// these; Mesa's shader cache, which looks past them, is turned off.
bool keepFilesIn(const std::filesystem::path& cache) {
  std::error_code error;
  for (const char* sub : {"home", "cache", "data", "config", "state"}) {
    std::filesystem::create_directories(cache / sub, error);
    if (error || ::chmod((cache / sub).c_str(), 0700) != 0) return false;
  }
  if (::chmod(cache.c_str(), 0700) != 0) return false;
  setenv("HOME", (cache / "home").c_str(), 1);
  setenv("XDG_CACHE_HOME", (cache / "cache").c_str(), 1);
  setenv("XDG_DATA_HOME", (cache / "data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (cache / "config").c_str(), 1);
  setenv("XDG_STATE_HOME", (cache / "state").c_str(), 1);
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
  setenv("MESA_GLSL_CACHE_DISABLE", "true", 1);
  setenv("GSETTINGS_BACKEND", "memory", 1);
  setenv("GTK_A11Y", "none", 1);
  setenv("NO_AT_BRIDGE", "1", 1);
  return true;
}

std::string guardFolderBesideThisProgram() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return (self.parent_path() / GUARD_FOLDER).string();
}

}  // namespace

int main(int argc, char** argv) {
  // Whatever this process and WebKit's write is the user's alone.
  ::umask(077);
  ::Window parent = 0;
  std::string cache;
  std::string guard = guardFolderBesideThisProgram();
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--parent") == 0 && i + 1 < argc) {
      parent = static_cast<::Window>(std::strtoul(argv[++i], nullptr, 0));
    } else if (std::strcmp(argv[i], "--cache") == 0 && i + 1 < argc) {
      cache = argv[++i];
    } else if (std::strcmp(argv[i], "--guard") == 0 && i + 1 < argc) {
      guard = argv[++i];
    } else {
      std::fprintf(stderr,
                   "usage: vlback-webview --cache FOLDER [--parent X11-WINDOW-ID] [--guard FOLDER]\n");
      return 2;
    }
  }
  if (cache.empty() || !std::filesystem::path(cache).is_absolute()) {
    send(WebViewProtocol::line("error", {"the web view needs an absolute cache folder"}));
    return 2;
  }
  if (!keepFilesIn(cache)) {
    send(WebViewProtocol::line("error", {"the web view's cache folder cannot be made private"}));
    return 1;
  }
  std::error_code error;
  if (guard.empty() || !std::filesystem::is_directory(guard, error)) {
    send(WebViewProtocol::line("error", {"the web view's request guard is missing"}));
    return 1;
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
  h.guardFolder = guard;
  h.window = gtk_window_new(parent ? GTK_WINDOW_POPUP : GTK_WINDOW_TOPLEVEL);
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
  dropPending(h);
  gtk_widget_destroy(h.window);
  if (h.context) g_object_unref(h.context);
  return 0;
}
