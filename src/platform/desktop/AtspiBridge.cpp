/*
 * Serves the application's accessibility tree to assistive technologies over D-Bus. A private GLib
 * context, run by pump() on the main loop, brings bus callbacks to the main thread, so tree_ needs
 * no lock. setEnabled() opens or closes the accessibility bus connection as the desktop's status
 * changes. Client calls enter through the vtable functions, pass through handleCall() and are
 * answered from tree_. update() swaps in a new tree and sends the differences as signals, while
 * presses and focus requests wait in requests_ until pump() hands them to the application.
 */
#include "platform/desktop/AtspiBridge.h"

#include <gio/gio.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string_view>
#include <utility>

#include "platform/Log.h"
#include "platform/MainLoop.h"

namespace platform {

namespace {

constexpr const char* ACCESSIBLE_PREFIX = "/org/a11y/atspi/accessible";
constexpr const char* ROOT_PATH = "/org/a11y/atspi/accessible/root";
// Stands for "no object" in replies that must carry a reference; it is sent with this
// application's own bus name.
constexpr const char* NULL_PATH = "/org/a11y/atspi/null";
constexpr const char* CACHE_PATH = "/org/a11y/atspi/cache";
// The last path element of the application object. The nodes of the tree have their decimal id
// there, so node 12 is at /org/a11y/atspi/accessible/12.
constexpr const char* ROOT_NODE = "root";
// In milliseconds. The calls that use it are synchronous and hold up the main thread, so this
// bounds the pause one of them can cause.
constexpr int BUS_TIMEOUT_MS = 1000;

constexpr const char* ACCESSIBLE = "org.a11y.atspi.Accessible";
constexpr const char* APPLICATION = "org.a11y.atspi.Application";
constexpr const char* COMPONENT = "org.a11y.atspi.Component";
constexpr const char* ACTION = "org.a11y.atspi.Action";
constexpr const char* TEXT = "org.a11y.atspi.Text";
constexpr const char* CACHE = "org.a11y.atspi.Cache";

// The part of each interface that this application has something to say to; a client's
// call of anything else gets the bus's own "unknown method" answer.
constexpr const char* INTERFACES_XML = R"xml(<node>
<interface name="org.a11y.atspi.Accessible">
  <property name="Name" type="s" access="read"/>
  <property name="Description" type="s" access="read"/>
  <property name="Parent" type="(so)" access="read"/>
  <property name="ChildCount" type="i" access="read"/>
  <property name="Locale" type="s" access="read"/>
  <property name="AccessibleId" type="s" access="read"/>
  <method name="GetChildAtIndex"><arg direction="in" type="i"/><arg direction="out" type="(so)"/></method>
  <method name="GetChildren"><arg direction="out" type="a(so)"/></method>
  <method name="GetIndexInParent"><arg direction="out" type="i"/></method>
  <method name="GetRelationSet"><arg direction="out" type="a(ua(so))"/></method>
  <method name="GetRole"><arg direction="out" type="u"/></method>
  <method name="GetRoleName"><arg direction="out" type="s"/></method>
  <method name="GetLocalizedRoleName"><arg direction="out" type="s"/></method>
  <method name="GetState"><arg direction="out" type="au"/></method>
  <method name="GetAttributes"><arg direction="out" type="a{ss}"/></method>
  <method name="GetApplication"><arg direction="out" type="(so)"/></method>
  <method name="GetInterfaces"><arg direction="out" type="as"/></method>
</interface>
<interface name="org.a11y.atspi.Application">
  <property name="ToolkitName" type="s" access="read"/>
  <property name="Version" type="s" access="read"/>
  <property name="AtspiVersion" type="s" access="read"/>
  <property name="Id" type="i" access="readwrite"/>
  <method name="GetLocale"><arg direction="in" type="u"/><arg direction="out" type="s"/></method>
  <method name="GetApplicationBusAddress"><arg direction="out" type="s"/></method>
</interface>
<interface name="org.a11y.atspi.Component">
  <method name="Contains"><arg direction="in" type="i"/><arg direction="in" type="i"/><arg direction="in" type="u"/><arg direction="out" type="b"/></method>
  <method name="GetAccessibleAtPoint"><arg direction="in" type="i"/><arg direction="in" type="i"/><arg direction="in" type="u"/><arg direction="out" type="(so)"/></method>
  <method name="GetExtents"><arg direction="in" type="u"/><arg direction="out" type="(iiii)"/></method>
  <method name="GetPosition"><arg direction="in" type="u"/><arg direction="out" type="i"/><arg direction="out" type="i"/></method>
  <method name="GetSize"><arg direction="out" type="i"/><arg direction="out" type="i"/></method>
  <method name="GetLayer"><arg direction="out" type="u"/></method>
  <method name="GetMDIZOrder"><arg direction="out" type="n"/></method>
  <method name="GrabFocus"><arg direction="out" type="b"/></method>
  <method name="GetAlpha"><arg direction="out" type="d"/></method>
</interface>
<interface name="org.a11y.atspi.Action">
  <property name="NActions" type="i" access="read"/>
  <method name="GetDescription"><arg direction="in" type="i"/><arg direction="out" type="s"/></method>
  <method name="GetName"><arg direction="in" type="i"/><arg direction="out" type="s"/></method>
  <method name="GetLocalizedName"><arg direction="in" type="i"/><arg direction="out" type="s"/></method>
  <method name="GetKeyBinding"><arg direction="in" type="i"/><arg direction="out" type="s"/></method>
  <method name="GetActions"><arg direction="out" type="a(sss)"/></method>
  <method name="DoAction"><arg direction="in" type="i"/><arg direction="out" type="b"/></method>
</interface>
<interface name="org.a11y.atspi.Text">
  <property name="CharacterCount" type="i" access="read"/>
  <property name="CaretOffset" type="i" access="read"/>
  <method name="GetText"><arg direction="in" type="i"/><arg direction="in" type="i"/><arg direction="out" type="s"/></method>
  <method name="GetCharacterAtOffset"><arg direction="in" type="i"/><arg direction="out" type="i"/></method>
  <method name="GetStringAtOffset"><arg direction="in" type="i"/><arg direction="in" type="u"/><arg direction="out" type="s"/><arg direction="out" type="i"/><arg direction="out" type="i"/></method>
  <method name="GetTextAtOffset"><arg direction="in" type="i"/><arg direction="in" type="u"/><arg direction="out" type="s"/><arg direction="out" type="i"/><arg direction="out" type="i"/></method>
  <method name="GetNSelections"><arg direction="out" type="i"/></method>
  <method name="GetDefaultAttributes"><arg direction="out" type="a{ss}"/></method>
  <method name="GetAttributes"><arg direction="in" type="i"/><arg direction="out" type="a{ss}"/><arg direction="out" type="i"/><arg direction="out" type="i"/></method>
  <method name="GetCharacterExtents"><arg direction="in" type="i"/><arg direction="in" type="u"/><arg direction="out" type="i"/><arg direction="out" type="i"/><arg direction="out" type="i"/><arg direction="out" type="i"/></method>
</interface>
<interface name="org.a11y.atspi.Cache">
  <method name="GetItems"><arg direction="out" type="a((so)(so)(so)iiassusau)"/></method>
  <signal name="AddAccessible"><arg type="((so)(so)(so)iiassusau)"/></signal>
  <signal name="RemoveAccessible"><arg type="(so)"/></signal>
</interface>
</node>)xml";

// std::unique_ptr runs its deleter only on a non-null pointer, so neither this nor VariantUnref
// has to test for null.
struct ErrorFree {
  void operator()(GError* e) const { g_error_free(e); }
};
using ErrorPtr = std::unique_ptr<GError, ErrorFree>;
// For variants this code holds a reference to, such as call replies. A freshly built variant is
// floating and is taken over by the GLib call it is passed to, so it must not be put in a
// VariantPtr as well.
struct VariantUnref {
  void operator()(GVariant* v) const { g_variant_unref(v); }
};
using VariantPtr = std::unique_ptr<GVariant, VariantUnref>;

// Makes the bridge's context the thread's default while the bus objects are made, so
// their calls and signals are handed to it rather than to GLib's global context.
class ContextScope {
 public:
  // GLib keeps these contexts as a stack for each thread, so push and pop have to pair up on the
  // same thread, on early returns too.
  explicit ContextScope(GMainContext* context) : context_(context) {
    g_main_context_push_thread_default(context_);
  }
  ~ContextScope() { g_main_context_pop_thread_default(context_); }
  ContextScope(const ContextScope&) = delete;
  ContextScope& operator=(const ContextScope&) = delete;

 private:
  GMainContext* context_;
};

// Parsed on first use and kept for the life of the process, because the descriptions handed to
// GDBus point into it. A mistake in the XML fails the assertion.
GDBusNodeInfo* interfaceTable() {
  static GDBusNodeInfo* info = [] {
    GError* raw = nullptr;
    GDBusNodeInfo* parsed = g_dbus_node_info_new_for_xml(INTERFACES_XML, &raw);
    g_assert(parsed);
    return parsed;
  }();
  return info;
}

// The result is borrowed from the table, and null when the XML has no interface of that name.
GDBusInterfaceInfo* interfaceInfo(const char* name) {
  return g_dbus_node_info_lookup_interface(interfaceTable(), name);
}

// A value outside the listed roles falls out of the switch to "unknown". GetLocalizedRoleName uses
// the same words, so they are not translated.
const char* roleName(AccessibleRole role) {
  switch (role) {
    case AccessibleRole::CheckBox:
      return "check box";
    case AccessibleRole::ComboBox:
      return "combo box";
    case AccessibleRole::Dialog:
      return "dialog";
    case AccessibleRole::Frame:
      return "frame";
    case AccessibleRole::Image:
      return "image";
    case AccessibleRole::Label:
      return "label";
    case AccessibleRole::List:
      return "list";
    case AccessibleRole::ListItem:
      return "list item";
    case AccessibleRole::Panel:
      return "panel";
    case AccessibleRole::PushButton:
      return "push button";
    case AccessibleRole::ScrollPane:
      return "scroll pane";
    case AccessibleRole::ToggleButton:
      return "toggle button";
    case AccessibleRole::Application:
      return "application";
    case AccessibleRole::Entry:
      return "entry";
    case AccessibleRole::Heading:
      return "heading";
  }
  return "unknown";
}

// Looks for signs of a session bus without connecting: an address in the environment, or a "bus"
// entry in the runtime directory. An empty variable counts as unset.
bool sessionBusMayExist() {
  auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
  };
  if (set("DBUS_SESSION_BUS_ADDRESS")) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  // Given an error code, exists() answers false for a directory it cannot look into instead of
  // throwing.
  std::error_code ignored;
  return runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", ignored);
}

// Character offsets (what clients count in) to byte offsets of UTF-8 text.
std::size_t byteOffset(std::string_view text, int characters) {
  // Bytes of the form 10xxxxxx continue a character and are passed over. In "é1" (C3 A9 31)
  // character 1 is at byte 2: byte 0 counts as character 0 and byte 1 is skipped. A count that is
  // negative, or at or past the end, gives text.size().
  std::size_t at = 0;
  for (int seen = 0; at < text.size(); ++at) {
    if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) continue;
    if (seen++ == characters) return at;
  }
  return text.size();
}

// Counts the bytes that begin a character, so "é1" has 2 although it takes 3 bytes.
int characterCount(std::string_view text) {
  return static_cast<int>(std::count_if(
      text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The inverse of byteOffset(); byte has to be the start of a character or the end of the text.
int characterAt(std::string_view text, std::size_t byte) {
  return characterCount(text.substr(0, byte));
}

// Takes character offsets, with end not included and a negative end meaning the end of the text.
// end is settled first because it is the upper limit for start, and std::clamp needs its limits in
// order. For "hello", (1, -1) gives "ello" and (4, 2) gives an empty string.
std::string slice(std::string_view text, int start, int end) {
  const int count = characterCount(text);
  if (end < 0 || end > count) end = count;
  start = std::clamp(start, 0, end);
  const std::size_t from = byteOffset(text, start);
  return std::string(text.substr(from, byteOffset(text, end) - from));
}

// The piece of text at an offset: a character, the word round it, or (for sentences,
// lines and paragraphs of the short texts shown here) the whole text.
std::tuple<std::string, int, int> pieceAt(std::string_view text, int offset, bool word, bool character) {
  const int count = characterCount(text);
  // Outside the text the answer is an empty piece with both ends at the offset asked for.
  if (offset < 0 || offset >= count) return {"", offset, offset};
  if (character) return {slice(text, offset, offset + 1), offset, offset + 1};
  if (!word) return {std::string(text), 0, count};
  // A blank is one byte in UTF-8 and never part of another character, so the search runs on bytes
  // and the ends are turned back into character offsets. In "one two", offset 1 gives from 0 and
  // to 3, which moves past the blank to 4: the piece is "one ", from 0 to 4.
  const std::size_t at = byteOffset(text, offset);
  std::size_t from = text.find_last_of(' ', at);
  from = from == std::string_view::npos ? 0 : from + 1;
  std::size_t to = text.find(' ', at);
  to = to == std::string_view::npos ? text.size() : to;
  // A word runs to the start of the next, as clients expect.
  while (to < text.size() && text[to] == ' ') ++to;
  const int start = characterAt(text, from);
  const int end = characterAt(text, to);
  return {slice(text, start, end), start, end};
}

// GDBus calls this while pump() runs the context. The path is cut to its last element:
// "/org/a11y/atspi/accessible/12" loses the 26 characters of the prefix and the slash, which
// leaves "12". The cache object is no node and passes an empty name, for which nodeOf() finds
// nothing.
void methodCall(GDBusConnection*, const char*, const char* path, const char* interface, const char* method,
                GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
  const std::string_view full(path);
  const std::string_view prefix(ACCESSIBLE_PREFIX);
  const std::string node =
      full.size() > prefix.size() + 1 ? std::string(full.substr(prefix.size() + 1)) : std::string(ROOT_NODE);
  static_cast<AtspiBridge*>(data)->handleCall(full == CACHE_PATH ? "" : node.c_str(), interface, method,
                                              parameters, invocation);
}

// GDBus expects the error to be set whenever null is returned, so the null that property() gives
// for a vanished node has to be turned into one here.
GVariant* getProperty(GDBusConnection*, const char*, const char* path, const char* interface,
                      const char* name, GError** error, gpointer data) {
  const std::string_view full(path);
  const std::string_view prefix(ACCESSIBLE_PREFIX);
  const std::string node =
      full.size() > prefix.size() + 1 ? std::string(full.substr(prefix.size() + 1)) : std::string(ROOT_NODE);
  GVariant* value = static_cast<AtspiBridge*>(data)->property(node.c_str(), interface, name);
  if (!value) g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_OBJECT, "no such object");
  return value;
}

gboolean setProperty(GDBusConnection*, const char*, const char*, const char* interface, const char* name,
                     GVariant* value, GError** error, gpointer data) {
  // Clients give the application an id of their own; it is kept and read back.
  if (g_strcmp0(interface, APPLICATION) == 0 && g_strcmp0(name, "Id") == 0) {
    static_cast<AtspiBridge*>(data)->setApplicationId(g_variant_get_int32(value));
    return TRUE;
  }
  g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_PROPERTY_READ_ONLY, "read-only");
  return FALSE;
}

// Shared by the node subtree and the cache object; methodCall() tells them apart by the path.
const GDBusInterfaceVTable NODE_VTABLE = {methodCall, getProperty, setProperty, {nullptr}};

// GDBus frees the array and its strings, hence the g_strdup() copies. The extra element, zeroed by
// g_new0(), is the null that ends the list.
gchar** enumerate(GDBusConnection*, const char*, const char*, gpointer data) {
  const auto names = AtspiBridge::nodeNames(*static_cast<AtspiBridge*>(data));
  gchar** out = g_new0(gchar*, names.size() + 1);
  for (std::size_t i = 0; i < names.size(); ++i) out[i] = g_strdup(names[i].c_str());
  return out;
}

// A null node means the prefix path itself, which carries no interface of its own.
GDBusInterfaceInfo** introspect(GDBusConnection*, const char*, const char*, const char* node, gpointer) {
  // Every node offers every interface; a node without text or action answers those with
  // nothing to say. The list of interfaces a node really has is GetInterfaces'.
  if (!node) return nullptr;
  const bool root = g_strcmp0(node, ROOT_NODE) == 0;
  // GDBus drops one reference to each description and frees the array after use. The table must
  // survive that, so each entry is added with a reference of its own.
  GPtrArray* list = g_ptr_array_new();
  g_ptr_array_add(list, g_dbus_interface_info_ref(interfaceInfo(ACCESSIBLE)));
  if (root) {
    g_ptr_array_add(list, g_dbus_interface_info_ref(interfaceInfo(APPLICATION)));
  } else {
    for (const char* name : {COMPONENT, ACTION, TEXT})
      g_ptr_array_add(list, g_dbus_interface_info_ref(interfaceInfo(name)));
  }
  g_ptr_array_add(list, nullptr);
  return reinterpret_cast<GDBusInterfaceInfo**>(g_ptr_array_free(list, FALSE));
}

// What goes into outData becomes the data argument of methodCall(), getProperty() and
// setProperty(), which cast it back to the bridge.
const GDBusInterfaceVTable* dispatch(GDBusConnection*, const char*, const char*, const char*, const char*,
                                     gpointer* outData, gpointer data) {
  *outData = data;
  return &NODE_VTABLE;
}

const GDBusSubtreeVTable SUBTREE_VTABLE = {enumerate, introspect, dispatch, {nullptr}};

}  // namespace

// The first two returns leave the bridge without a context: nothing is watched, and update() finds
// no connection and does nothing.
AtspiBridge::AtspiBridge(MainLoop& loop, std::string appName) : loop_(loop), appName_(std::move(appName)) {
  const char* off = std::getenv("NO_AT_BRIDGE");
  if (off && std::string_view(off) == "1") {
    logInfo("accessibility: turned off (NO_AT_BRIDGE)");
    return;
  }
  const char* given = std::getenv("AT_SPI_BUS_ADDRESS");
  const bool explicitBus = given && *given;
  if (!explicitBus && !sessionBusMayExist()) {
    logInfo("accessibility: no session bus, so no assistive technology to serve");
    return;
  }
  context_ = g_main_context_new();
  // Owned by the main thread for good: a message handed over by the bus thread then
  // rings the context's wake descriptor, which the loop watches.
  g_main_context_acquire(context_);
  // This first pass, made before there is a connection, finds the context's descriptors and puts
  // them under the loop's watch.
  pump();
  // With an address given and no session bus there is no status to follow, so serving starts at
  // once.
  if (explicitBus && !sessionBusMayExist()) {
    setEnabled(true);
    return;
  }
  followStatus();
}

// The connections go before the context their callbacks are delivered to, and the watches go
// before the descriptors they refer to are closed with it. onListeningChanged is not called on
// this way out.
AtspiBridge::~AtspiBridge() {
  disconnect();
  if (session_) {
    if (statusSignal_) g_dbus_connection_signal_unsubscribe(session_, statusSignal_);
    g_object_unref(session_);
  }
  contextWatches_.clear();
  if (context_) {
    g_main_context_release(context_);
    g_main_context_unref(context_);
  }
}

void AtspiBridge::pump() {
  // Dispatches what the bus thread handed over, then answers the clients' requests, which
  // may change the screen, outside the bus's handlers.
  while (g_main_context_iteration(context_, FALSE)) {
  }
  // The context's descriptors: its wake descriptor, which stays for its whole life.
  if (contextWatches_.empty()) {
    // One round of the context done by hand, since g_main_context_query() is what reveals the
    // descriptors. It returns the number needed, which may be more than the 8 that fit, so the
    // count is cut to 8 before the array is read.
    gint priority = 0;
    g_main_context_prepare(context_, &priority);
    GPollFD fds[8];
    gint timeout = 0;
    const gint count = std::min(g_main_context_query(context_, priority, &timeout, fds, 8), 8);
    g_main_context_check(context_, priority, fds, count);
    g_main_context_dispatch(context_);
    for (gint i = 0; i < count; ++i)
      contextWatches_.push_back(
          loop_.watch(fds[i].fd, static_cast<short>(fds[i].events), [this](short) { pump(); }));
  }
  // The list is taken out first because the callbacks may lead to update(), to disconnect() or to
  // another pump(). Those then work on an empty requests_ and cannot disturb this loop or run a
  // request twice.
  auto requests = std::exchange(requests_, {});
  for (const auto& request : requests) {
    // An earlier request may have replaced the screen, so the node is looked up again for each one
    // and a request for a vanished node is dropped.
    if (!tree_.find(request.node)) continue;
    const auto& callback = request.press ? onPress : onFocus;
    if (callback) callback(request.node);
  }
}

// Subscribes to status changes before asking for the present status, so that a change between the
// two is not missed; pump() delivers it later. When the question gets no reply, the status counts
// as not enabled, but the subscription stays and can still switch serving on.
void AtspiBridge::followStatus() {
  ContextScope scope(context_);
  GError* raw = nullptr;
  session_ = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &raw);
  ErrorPtr error(raw);
  if (!session_) {
    logInfo("accessibility: no session bus (", error ? error->message : "?", ")");
    return;
  }
  // By default GLib ends the process when a connection from g_bus_get_sync() is closed by the bus.
  // Accessibility is optional, so its loss must not take the application down.
  g_dbus_connection_set_exit_on_close(session_, FALSE);
  statusSignal_ = g_dbus_connection_signal_subscribe(
      session_, nullptr, "org.freedesktop.DBus.Properties", "PropertiesChanged", "/org/a11y/bus",
      "org.a11y.Status", G_DBUS_SIGNAL_FLAGS_NONE,
      [](GDBusConnection*, const char*, const char*, const char*, const char*, GVariant* parameters,
         gpointer data) { static_cast<AtspiBridge*>(data)->statusChanged(parameters); },
      this, nullptr);
  // Not started for this question: when nobody runs the accessibility bus, nobody listens.
  GError* callRaw = nullptr;
  VariantPtr reply(g_dbus_connection_call_sync(
      session_, "org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Get",
      g_variant_new("(ss)", "org.a11y.Status", "IsEnabled"), G_VARIANT_TYPE("(v)"),
      G_DBUS_CALL_FLAGS_NO_AUTO_START, BUS_TIMEOUT_MS, nullptr, &callRaw));
  ErrorPtr callError(callRaw);
  bool enabled = false;
  if (reply) {
    GVariant* inner = nullptr;
    // The "v" format gives a new reference to the inner value, which owned releases.
    g_variant_get(reply.get(), "(v)", &inner);
    VariantPtr owned(inner);
    // The type is tested first because g_variant_get_boolean() may be used on a boolean only.
    enabled = g_variant_is_of_type(inner, G_VARIANT_TYPE_BOOLEAN) && g_variant_get_boolean(inner);
  }
  logInfo("accessibility: assistive technologies ", enabled ? "enabled" : "not enabled");
  setEnabled(enabled);
}

void AtspiBridge::statusChanged(GVariant* parameters) {
  const char* interface = nullptr;
  GVariant* changed = nullptr;
  GVariant* invalidated = nullptr;
  // "&s" borrows the string from parameters, while each "@" gives a new reference; so the two
  // containers get an owner and the string does not.
  g_variant_get(parameters, "(&s@a{sv}@as)", &interface, &changed, &invalidated);
  VariantPtr ownedChanged(changed);
  VariantPtr ownedInvalidated(invalidated);
  gboolean enabled = FALSE;
  // The lookup fails when IsEnabled is not among the changed properties or is not a boolean, and
  // the present state is then kept.
  if (g_variant_lookup(changed, "IsEnabled", "b", &enabled)) {
    logInfo("accessibility: assistive technologies now ", enabled ? "enabled" : "not enabled");
    setEnabled(enabled);
  }
}

// A repeated status is ignored, so it neither reconnects nor notifies. After an attempt the
// listener is told the outcome rather than the wish: a connect() that failed is reported as false.
void AtspiBridge::setEnabled(bool enabled) {
  if (enabled == listening()) return;
  if (enabled) {
    // connect() can fail with the connection open and some objects registered; disconnect() undoes
    // as much as was made.
    if (!connect()) disconnect();
  } else {
    disconnect();
  }
  if (onListeningChanged) onListeningChanged(listening());
}

// Finds the address, opens the connection, publishes the objects and embeds the application, in
// that order. It returns false at the first step that fails and leaves the clean-up to
// setEnabled().
bool AtspiBridge::connect() {
  ContextScope scope(context_);
  std::string address;
  // An address from the environment goes before the one the session bus would report.
  if (const char* given = std::getenv("AT_SPI_BUS_ADDRESS"); given && *given) {
    address = given;
  } else if (session_) {
    GError* raw = nullptr;
    VariantPtr reply(g_dbus_connection_call_sync(session_, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus",
                                                 "GetAddress", nullptr, G_VARIANT_TYPE("(s)"),
                                                 G_DBUS_CALL_FLAGS_NONE, BUS_TIMEOUT_MS, nullptr, &raw));
    ErrorPtr error(raw);
    if (!reply) {
      logWarning("accessibility: no accessibility bus address (", error ? error->message : "?", ")");
      return false;
    }
    const char* got = nullptr;
    g_variant_get(reply.get(), "(&s)", &got);
    // got points into reply, which ends with this block, so the address is copied.
    address = got;
  }
  GError* raw = nullptr;
  // MESSAGE_BUS_CONNECTION makes GLib greet the bus, which then assigns the unique name read
  // below. As the connection is made within the ContextScope, its "closed" signal is delivered
  // through pump().
  a11y_ = g_dbus_connection_new_for_address_sync(
      address.c_str(),
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, &raw);
  ErrorPtr error(raw);
  if (!a11y_) {
    logWarning("accessibility: cannot reach the accessibility bus (", error ? error->message : "?", ")");
    return false;
  }
  g_dbus_connection_set_exit_on_close(a11y_, FALSE);
  // Clients reach an object by bus name and path together, so this name goes into the references
  // to the application's own objects.
  busName_ = g_dbus_connection_get_unique_name(a11y_);
  closedHandler_ =
      g_signal_connect(a11y_, "closed", G_CALLBACK(+[](GDBusConnection*, gboolean, GError*, gpointer data) {
                         static_cast<AtspiBridge*>(data)->busClosed();
                       }),
                       this);
  GError* registerRaw = nullptr;
  // The flag lets calls for nodes that enumerate() no longer lists through to handleCall().
  // Without it GDBus would refuse them itself, and accessibleCall() could not report such a node
  // as defunct.
  subtree_ = g_dbus_connection_register_subtree(a11y_, ACCESSIBLE_PREFIX, &SUBTREE_VTABLE,
                                                G_DBUS_SUBTREE_FLAGS_DISPATCH_TO_UNENUMERATED_NODES, this,
                                                nullptr, &registerRaw);
  ErrorPtr registerError(registerRaw);
  if (subtree_)
    cacheObject_ = g_dbus_connection_register_object(a11y_, CACHE_PATH, interfaceInfo(CACHE), &NODE_VTABLE,
                                                     this, nullptr, nullptr);
  if (!subtree_ || !cacheObject_) {
    logWarning("accessibility: cannot serve the application's objects (",
               registerError ? registerError->message : "?", ")");
    return false;
  }
  // Comes after the objects are registered, so the registry learns only of an application that is
  // already being served. Its reply holds a reference to the desktop object, which property()
  // later gives as the Parent of the application object.
  GError* embedRaw = nullptr;
  VariantPtr reply(g_dbus_connection_call_sync(
      a11y_, "org.a11y.atspi.Registry", ROOT_PATH, "org.a11y.atspi.Socket", "Embed",
      g_variant_new("((so))", busName_.c_str(), ROOT_PATH), G_VARIANT_TYPE("((so))"), G_DBUS_CALL_FLAGS_NONE,
      BUS_TIMEOUT_MS, nullptr, &embedRaw));
  ErrorPtr embedError(embedRaw);
  if (!reply) {
    logWarning("accessibility: the registry did not take the application (",
               embedError ? embedError->message : "?", ")");
    return false;
  }
  const char* name = nullptr;
  const char* path = nullptr;
  g_variant_get(reply.get(), "((&s&o))", &name, &path);
  // Copied because name and path point into reply.
  desktopName_ = name;
  desktopPath_ = path;
  logInfo("accessibility: serving the window to assistive technologies");
  return true;
}

// Also cleans up after a connect() that stopped half way, so each id is tested before it is
// undone. The "closed" handler is removed before the connection is closed; otherwise this very
// call would come back as busClosed().
void AtspiBridge::disconnect() {
  if (!a11y_) return;
  if (subtree_) g_dbus_connection_unregister_subtree(a11y_, subtree_);
  if (cacheObject_) g_dbus_connection_unregister_object(a11y_, cacheObject_);
  if (closedHandler_) g_signal_handler_disconnect(a11y_, closedHandler_);
  subtree_ = cacheObject_ = 0;
  closedHandler_ = 0;
  // This connection belongs to the bridge alone and is closed, unlike the session connection,
  // which GLib shares within the process and which is only unreferenced.
  g_dbus_connection_close_sync(a11y_, nullptr, nullptr);
  g_object_unref(a11y_);
  a11y_ = nullptr;
  // With the tree emptied, the first update() on a later connection compares against nothing and
  // counts as the first again. Requests for the old nodes go too.
  tree_ = AccessibleTree();
  requests_.clear();
}

// Runs inside the "closed" signal. GObject holds the connection while it emits, so the object
// outlasts the unref in disconnect(). session_ and its subscription are untouched, so a later
// status change can bring the bridge back.
void AtspiBridge::busClosed() {
  logWarning("accessibility: the accessibility bus went away");
  disconnect();
  if (onListeningChanged) onListeningChanged(false);
}

// These are the path elements that nodeOf() reads back. The application object comes first,
// although it is not a node of tree_.
std::vector<std::string> AtspiBridge::nodeNames(const AtspiBridge& bridge) {
  std::vector<std::string> names{ROOT_NODE};
  for (const auto& node : bridge.tree_.nodes()) names.push_back(std::to_string(node.id));
  return names;
}

// A tree given without a connection is dropped, not kept for later, so the owner has to give one
// again after listening begins.
void AtspiBridge::update(AccessibleTree tree) {
  if (!a11y_) return;
  const bool first = tree_.empty();
  // The new tree is in place before signals go out, because emit() looks up added nodes in tree_.
  // The old one is kept just for the comparison.
  const AccessibleTree before = std::exchange(tree_, std::move(tree));
  for (const auto& event : eventsBetween(before, tree_)) emit(event);
  // windowActivated() sends nothing while there is no tree, so an activation that came before the
  // first one is announced here.
  if (first && active_) emitWindow("Activate");
}

// The flag is stored even without a connection or a tree, since update() and states() read it
// later. Repeating the present value sends nothing.
void AtspiBridge::windowActivated(bool active) {
  if (active == active_) return;
  active_ = active;
  if (a11y_ && tree_.root()) {
    emitObject(tree_.root()->id, "StateChanged", "active", active ? 1 : 0, 0, g_variant_new_int32(0));
    emitWindow(active ? "Activate" : "Deactivate");
  }
}

// Sends no signal; onScreen() uses the values when a client next asks. A scale of zero or less is
// taken as 1, so that rectangles do not collapse or turn over.
void AtspiBridge::setWindowPlacement(int screenX, int screenY, double scale) {
  screenX_ = screenX;
  screenY_ = screenY;
  scale_ = scale > 0 ? scale : 1.0;
}

// Null can mean no name, the application object or an id that is not in the tree, so callers that
// serve the application object test for it themselves. The whole name must be a number: for "12x"
// parsing stops at the x and the name is refused.
const AccessibleNode* AtspiBridge::nodeOf(const char* name) const {
  if (!name || !*name || g_strcmp0(name, ROOT_NODE) == 0) return nullptr;
  char* end = nullptr;
  const unsigned long long id = std::strtoull(name, &end, 10);
  return end && *end == '\0' ? tree_.find(id) : nullptr;
}

// Does not check that the node exists, so it also works for nodes that have just been removed;
// reference() is the variant that checks.
std::string AtspiBridge::pathOf(std::uint64_t id) const {
  return std::string(ACCESSIBLE_PREFIX) + "/" + std::to_string(id);
}

// An id that is not in the tree gives the null reference, so a client is not sent to a node that
// has gone. The result is floating and is taken over by the reply it is put in.
GVariant* AtspiBridge::reference(std::uint64_t id) const {
  if (!tree_.find(id)) return g_variant_new("(so)", busName_.c_str(), NULL_PATH);
  return g_variant_new("(so)", busName_.c_str(), pathOf(id).c_str());
}

// Parent 0 marks a top node, whose parent, as clients see it, is the application object.
GVariant* AtspiBridge::parentReference(const AccessibleNode& node) const {
  if (node.parent == 0) return g_variant_new("(so)", busName_.c_str(), ROOT_PATH);
  return reference(node.parent);
}

// Packs the 64 state bits into two 32-bit words, low word first, so bit 35 becomes bit 3 of the
// second. Active comes from the window and not from the node. The top node is recognised by its
// address, so a copy of it would not get the flag.
GVariant* AtspiBridge::states(const AccessibleNode& node) const {
  AccessibleStates states = node.states;
  if (&node == tree_.root() && active_) states.set(AccessibleState::Active);
  GVariantBuilder words;
  g_variant_builder_init(&words, G_VARIANT_TYPE("au"));
  g_variant_builder_add(&words, "u", static_cast<std::uint32_t>(states.bits() & 0xFFFFFFFFU));
  g_variant_builder_add(&words, "u", static_cast<std::uint32_t>(states.bits() >> 32));
  return g_variant_builder_end(&words);
}

// Used for GetInterfaces and for the cache entries alike, so a client gets the same answer either
// way.
GVariant* AtspiBridge::interfaces(const AccessibleNode& node) const {
  GVariantBuilder names;
  g_variant_builder_init(&names, G_VARIANT_TYPE("as"));
  g_variant_builder_add(&names, "s", ACCESSIBLE);
  g_variant_builder_add(&names, "s", COMPONENT);
  if (node.acts) g_variant_builder_add(&names, "s", ACTION);
  if (node.hasText) g_variant_builder_add(&names, "s", TEXT);
  return g_variant_builder_end(&names);
}

// The fields follow the cache signature in the XML: object, application, parent, index, child
// count, interfaces, name, role, description, states. "@" marks a part that is already a variant.
// GetItems and AddAccessible both use this, so a change of layout has to be made in their
// signatures too.
GVariant* AtspiBridge::cacheItem(const AccessibleNode& node) const {
  return g_variant_new("(@(so)@(so)@(so)ii@assus@au)", reference(node.id),
                       g_variant_new("(so)", busName_.c_str(), ROOT_PATH), parentReference(node),
                       node.parent == 0 ? 0 : tree_.indexInParent(node),
                       static_cast<int>(node.children.size()), interfaces(node), node.name.c_str(),
                       static_cast<std::uint32_t>(node.role), node.description.c_str(), states(node));
}

// Node rectangles are relative to the window and unscaled. With scale 1.5 and the window at x 100,
// a node at x 10 gives 15 within the window and 115 on the screen. Coordinate types other than 0
// and 2 leave the result relative to the window.
AccessibleRect AtspiBridge::onScreen(const AccessibleNode& node, std::uint32_t coordinates) const {
  auto scaled = [&](int v) { return static_cast<int>(std::lround(v * scale_)); };
  AccessibleRect r{scaled(node.rect.x), scaled(node.rect.y), scaled(node.rect.width),
                   scaled(node.rect.height)};
  if (coordinates == 0) {  // the screen
    r.x += screenX_;
    r.y += screenY_;
  } else if (coordinates == 2) {  // the parent
    // When no parent is found in the tree, the rectangle stays relative to the window.
    if (const AccessibleNode* parent = tree_.find(node.parent)) {
      r.x -= scaled(parent->rect.x);
      r.y -= scaled(parent->rect.y);
    }
  }
  return r;
}

// Null means no such object or property, and getProperty() makes an error of it. After the first
// test a null node implies the application object, so a branch must check root or node before it
// reads from node.
GVariant* AtspiBridge::property(const char* name, const char* interface, const char* propertyName) {
  const std::string_view which(propertyName ? propertyName : "");
  const bool root = g_strcmp0(name, ROOT_NODE) == 0;
  const AccessibleNode* node = nodeOf(name);
  if (!root && !node) return nullptr;
  if (g_strcmp0(interface, ACCESSIBLE) == 0) {
    if (which == "Name") return g_variant_new_string(root ? appName_.c_str() : node->name.c_str());
    if (which == "Description") return g_variant_new_string(root ? "" : node->description.c_str());
    if (which == "Locale") return g_variant_new_string("en_GB");
    if (which == "AccessibleId") return g_variant_new_string(root ? "" : std::to_string(node->id).c_str());
    if (which == "ChildCount")
      return g_variant_new_int32(root ? (tree_.root() ? 1 : 0) : static_cast<int>(node->children.size()));
    if (which == "Parent") {
      // The parent of the application object belongs to the registry, so this reference carries
      // the names that Embed returned and not busName_.
      if (root) return g_variant_new("(so)", desktopName_.c_str(), desktopPath_.c_str());
      return parentReference(*node);
    }
  } else if (g_strcmp0(interface, APPLICATION) == 0) {
    if (which == "ToolkitName") return g_variant_new_string("vlback-kit");
    if (which == "Version") return g_variant_new_string("1.0");
    if (which == "AtspiVersion") return g_variant_new_string("2.1");
    if (which == "Id") return g_variant_new_int32(applicationId_);
  } else if (g_strcmp0(interface, ACTION) == 0 && node) {
    if (which == "NActions") return g_variant_new_int32(node->acts ? 1 : 0);
  } else if (g_strcmp0(interface, TEXT) == 0 && node) {
    if (which == "CharacterCount") return g_variant_new_int32(characterCount(node->text));
    // No caret is tracked: it is reported behind the last character, which is 2 for "é1".
    if (which == "CaretOffset") return g_variant_new_int32(characterCount(node->text));
  }
  return nullptr;
}

// The invocation has to be answered exactly once on each path, since a reply uses it up. The cache
// comes first because its calls carry no node name. Accessible and Application come before the
// lookup because they also serve the application object, for which nodeOf() gives null.
void AtspiBridge::handleCall(const char* name, const char* interface, const char* method,
                             GVariant* parameters, GDBusMethodInvocation* invocation) {
  if (g_strcmp0(interface, CACHE) == 0) {
    GVariantBuilder items;
    g_variant_builder_init(&items, G_VARIANT_TYPE("a((so)(so)(so)iiassusau)"));
    // Lists the nodes of the tree; the application object is not among them, although each entry
    // refers to it.
    for (const auto& node : tree_.nodes()) g_variant_builder_add_value(&items, cacheItem(node));
    g_dbus_method_invocation_return_value(
        invocation, g_variant_new("(@a((so)(so)(so)iiassusau))", g_variant_builder_end(&items)));
    return;
  }
  if (g_strcmp0(interface, ACCESSIBLE) == 0 || g_strcmp0(interface, APPLICATION) == 0) {
    accessibleCall(name, method, parameters, invocation);
    return;
  }
  const AccessibleNode* node = nodeOf(name);
  if (!node) {
    g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.UnknownObject",
                                               "no such object");
    return;
  }
  if (g_strcmp0(interface, COMPONENT) == 0) {
    componentCall(*node, method, parameters, invocation);
  } else if (g_strcmp0(interface, ACTION) == 0) {
    actionCall(*node, method, parameters, invocation);
  } else if (g_strcmp0(interface, TEXT) == 0) {
    textCall(*node, method, parameters, invocation);
  } else {
    g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.UnknownInterface",
                                               "no such interface");
  }
}

// Answers the Accessible and Application interfaces together, which works because they have no
// method name in common. A method added to either must keep it so.
void AtspiBridge::accessibleCall(const char* name, const char* method, GVariant* parameters,
                                 GDBusMethodInvocation* invocation) {
  const std::string_view call(method);
  const bool root = g_strcmp0(name, ROOT_NODE) == 0;
  const AccessibleNode* node = nodeOf(name);
  auto reply = [&](GVariant* value) { g_dbus_method_invocation_return_value(invocation, value); };
  // These two belong to the Application interface and depend on no node, so they are answered
  // before the check for one.
  if (call == "GetLocale") return reply(g_variant_new("(s)", "en_GB"));
  if (call == "GetApplicationBusAddress") return reply(g_variant_new("(s)", ""));
  if (!root && !node) {
    // A node of a screen that has gone: clients are told it is defunct, not that the
    // application broke.
    if (call == "GetState") {
      GVariantBuilder words;
      g_variant_builder_init(&words, G_VARIANT_TYPE("au"));
      // Bit 6 of the low word is the defunct state; no other state is reported with it.
      g_variant_builder_add(&words, "u", 1U << 6);
      g_variant_builder_add(&words, "u", 0U);
      return reply(g_variant_new("(@au)", g_variant_builder_end(&words)));
    }
    g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.UnknownObject",
                                               "no such object");
    return;
  }
  // Either root or node holds from here on. Gathering the children of both in one list spares the
  // two child calls a special case; the application object has the window as its child, or none
  // before the first tree.
  std::vector<std::uint64_t> children;
  if (root) {
    if (tree_.root()) children.push_back(tree_.root()->id);
  } else {
    children = node->children;
  }
  if (call == "GetChildren") {
    GVariantBuilder list;
    g_variant_builder_init(&list, G_VARIANT_TYPE("a(so)"));
    for (auto child : children) g_variant_builder_add_value(&list, reference(child));
    return reply(g_variant_new("(@a(so))", g_variant_builder_end(&list)));
  }
  if (call == "GetChildAtIndex") {
    int index = 0;
    g_variant_get(parameters, "(i)", &index);
    // The index comes from the client and is checked at both ends: with 3 children, 0 to 2 give a
    // child, while -1 and 3 give the null reference.
    const bool inside = index >= 0 && index < static_cast<int>(children.size());
    return reply(g_variant_new(
        "(@(so))", inside ? reference(children[index]) : g_variant_new("(so)", busName_.c_str(), NULL_PATH)));
  }
  if (call == "GetIndexInParent")
    return reply(g_variant_new("(i)", root ? -1 : std::max(0, tree_.indexInParent(*node))));
  if (call == "GetRelationSet")
    return reply(g_variant_new("(@a(ua(so)))", g_variant_new_array(G_VARIANT_TYPE("(ua(so))"), nullptr, 0)));
  const AccessibleRole role = root ? AccessibleRole::Application : node->role;
  if (call == "GetRole") return reply(g_variant_new("(u)", static_cast<std::uint32_t>(role)));
  if (call == "GetRoleName" || call == "GetLocalizedRoleName")
    return reply(g_variant_new("(s)", roleName(role)));
  // The application object is described by a blank node. Its address is not that of tree_.root(),
  // so states() does not mark it as active.
  if (call == "GetState")
    return reply(g_variant_new("(@au)", root ? states(AccessibleNode{}) : states(*node)));
  if (call == "GetAttributes") {
    GVariantBuilder attributes;
    g_variant_builder_init(&attributes, G_VARIANT_TYPE("a{ss}"));
    g_variant_builder_add(&attributes, "{ss}", "toolkit", "vlback-kit");
    return reply(g_variant_new("(@a{ss})", g_variant_builder_end(&attributes)));
  }
  if (call == "GetApplication")
    return reply(g_variant_new("(@(so))", g_variant_new("(so)", busName_.c_str(), ROOT_PATH)));
  if (call == "GetInterfaces") {
    if (root) {
      const char* names[] = {ACCESSIBLE, APPLICATION};
      return reply(g_variant_new("(@as)", g_variant_new_strv(names, 2)));
    }
    return reply(g_variant_new("(@as)", interfaces(*node)));
  }
  g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.UnknownMethod", method);
}

void AtspiBridge::componentCall(const AccessibleNode& node, const char* method, GVariant* parameters,
                                GDBusMethodInvocation* invocation) {
  const std::string_view call(method);
  auto reply = [&](GVariant* value) { g_dbus_method_invocation_return_value(invocation, value); };
  if (call == "GetExtents") {
    std::uint32_t coordinates = 0;
    g_variant_get(parameters, "(u)", &coordinates);
    const AccessibleRect r = onScreen(node, coordinates);
    // The double parentheses make one struct of four numbers, as the XML declares; GetPosition and
    // GetSize return two separate values instead.
    return reply(g_variant_new("((iiii))", r.x, r.y, r.width, r.height));
  }
  if (call == "GetPosition") {
    std::uint32_t coordinates = 0;
    g_variant_get(parameters, "(u)", &coordinates);
    const AccessibleRect r = onScreen(node, coordinates);
    return reply(g_variant_new("(ii)", r.x, r.y));
  }
  if (call == "GetSize") {
    // Type 1 gets no offset in onScreen(), and the size is the same for each type.
    const AccessibleRect r = onScreen(node, 1);
    return reply(g_variant_new("(ii)", r.width, r.height));
  }
  if (call == "Contains" || call == "GetAccessibleAtPoint") {
    int x = 0;
    int y = 0;
    std::uint32_t coordinates = 0;
    g_variant_get(parameters, "(iiu)", &x, &y, &coordinates);
    // The right and bottom edges are outside, so a point where two neighbours meet belongs to one
    // of them: x 10 with width 20 covers 10 to 29.
    auto inside = [&](const AccessibleNode& n) {
      const AccessibleRect r = onScreen(n, coordinates);
      return x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height;
    };
    if (call == "Contains") return reply(g_variant_new("(b)", inside(node)));
    // The deepest child under the point, the last drawn first.
    const AccessibleNode* hit = nullptr;
    // Tries the direct children only, from the back of the list, and stops at the first hit. To go
    // deeper, a client has to ask the child it was given.
    for (auto it = node.children.rbegin(); it != node.children.rend() && !hit; ++it) {
      const AccessibleNode* child = tree_.find(*it);
      if (child && inside(*child)) hit = child;
    }
    return reply(g_variant_new(
        "(@(so))", hit ? reference(hit->id) : g_variant_new("(so)", busName_.c_str(), NULL_PATH)));
  }
  if (call == "GetLayer") return reply(g_variant_new("(u)", node.role == AccessibleRole::Dialog ? 7U : 3U));
  if (call == "GetMDIZOrder") return reply(g_variant_new("(n)", static_cast<gint16>(0)));
  if (call == "GetAlpha") return reply(g_variant_new("(d)", 1.0));
  if (call == "GrabFocus") {
    const bool focusable = node.states.has(AccessibleState::Focusable);
    // Queued, since moving the focus may replace tree_, which node refers into. The reply says
    // that the request was accepted, not that the focus has moved; pump() calls onFocus later.
    if (focusable) requests_.push_back({false, node.id});
    return reply(g_variant_new("(b)", focusable));
  }
  g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.UnknownMethod", method);
}

void AtspiBridge::actionCall(const AccessibleNode& node, const char* method, GVariant* parameters,
                             GDBusMethodInvocation* invocation) {
  const std::string_view call(method);
  auto reply = [&](GVariant* value) { g_dbus_method_invocation_return_value(invocation, value); };
  if (call == "GetActions") {
    GVariantBuilder actions;
    g_variant_builder_init(&actions, G_VARIANT_TYPE("a(sss)"));
    if (node.acts) g_variant_builder_add(&actions, "(sss)", "click", "Presses the control", "");
    return reply(g_variant_new("(@a(sss))", g_variant_builder_end(&actions)));
  }
  // The other methods of this interface take one index, so it is read here once. GetActions has no
  // argument and has to be answered before this, as "(i)" does not match its empty parameters.
  int index = 0;
  g_variant_get(parameters, "(i)", &index);
  // A node has at most one action, with index 0. For another index, or a node that does not act,
  // DoAction answers false and the names are empty.
  const bool known = node.acts && index == 0;
  if (call == "DoAction") {
    // Left to pump() for the same reason as GrabFocus: a press may change the screen while this
    // call still uses node.
    if (known) requests_.push_back({true, node.id});
    return reply(g_variant_new("(b)", known));
  }
  if (call == "GetName" || call == "GetLocalizedName")
    return reply(g_variant_new("(s)", known ? "click" : ""));
  if (call == "GetDescription") return reply(g_variant_new("(s)", known ? "Presses the control" : ""));
  if (call == "GetKeyBinding") return reply(g_variant_new("(s)", ""));
  g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.UnknownMethod", method);
}

void AtspiBridge::textCall(const AccessibleNode& node, const char* method, GVariant* parameters,
                           GDBusMethodInvocation* invocation) {
  const std::string_view call(method);
  const std::string& text = node.text;
  auto reply = [&](GVariant* value) { g_dbus_method_invocation_return_value(invocation, value); };
  if (call == "GetText") {
    int start = 0;
    int end = 0;
    g_variant_get(parameters, "(ii)", &start, &end);
    return reply(g_variant_new("(s)", slice(text, start, end).c_str()));
  }
  if (call == "GetCharacterAtOffset") {
    int offset = 0;
    g_variant_get(parameters, "(i)", &offset);
    // At the end of the text the slice is empty, and the answer is character 0.
    const std::string one = slice(text, offset, offset + 1);
    gunichar c = one.empty() ? 0 : g_utf8_get_char_validated(one.c_str(), static_cast<gssize>(one.size()));
    return reply(g_variant_new("(i)", static_cast<int>(c == static_cast<gunichar>(-1) ? 0 : c)));
  }
  if (call == "GetStringAtOffset" || call == "GetTextAtOffset") {
    int offset = 0;
    std::uint32_t kind = 0;
    g_variant_get(parameters, "(iu)", &offset, &kind);
    // Granularity: 0 character, 1 word, 2 sentence, 3 line, 4 paragraph. Boundary (the
    // older call): 0 character, 1 and 2 word, 3 to 6 sentence and line.
    const bool character = kind == 0;
    // Kind 2 differs between the two calls: it is a word for GetTextAtOffset, while
    // GetStringAtOffset gets the whole text for it.
    const bool word = call == "GetStringAtOffset" ? kind == 1 : (kind == 1 || kind == 2);
    const auto [piece, start, end] = pieceAt(text, offset, word, character);
    return reply(g_variant_new("(sii)", piece.c_str(), start, end));
  }
  if (call == "GetNSelections") return reply(g_variant_new("(i)", 0));
  if (call == "GetDefaultAttributes")
    return reply(g_variant_new("(@a{ss})", g_variant_new_array(G_VARIANT_TYPE("{ss}"), nullptr, 0)));
  if (call == "GetAttributes") {
    // One run without attributes that covers the whole text, from 0 to its length in characters,
    // whatever offset was asked for.
    return reply(g_variant_new("(@a{ss}ii)", g_variant_new_array(G_VARIANT_TYPE("{ss}"), nullptr, 0), 0,
                               characterCount(text)));
  }
  if (call == "GetCharacterExtents") {
    int offset = 0;
    std::uint32_t coordinates = 0;
    g_variant_get(parameters, "(iu)", &offset, &coordinates);
    // The places of single characters are not known here, so each offset gets the rectangle of the
    // whole node.
    const AccessibleRect r = onScreen(node, coordinates);
    return reply(g_variant_new("(iiii)", r.x, r.y, r.width, r.height));
  }
  g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.UnknownMethod", method);
}

// Needs an open connection, which update() and windowActivated() check before they lead here. The
// null destination broadcasts the signal. data is passed in floating and is taken over by the "v",
// so callers must not release it.
void AtspiBridge::emitObject(std::uint64_t id, const char* member, const char* detail, int detail1,
                             int detail2, GVariant* data) {
  g_dbus_connection_emit_signal(a11y_, nullptr, pathOf(id).c_str(), "org.a11y.atspi.Event.Object", member,
                                g_variant_new("(siiv@a{sv})", detail, detail1, detail2, data,
                                              g_variant_new_array(G_VARIANT_TYPE("{sv}"), nullptr, 0)),
                                nullptr);
}

// The event comes from the top node and carries its name, so without a tree there is nothing to
// send.
void AtspiBridge::emitWindow(const char* member) {
  const AccessibleNode* window = tree_.root();
  if (!window) return;
  g_dbus_connection_emit_signal(
      a11y_, nullptr, pathOf(window->id).c_str(), "org.a11y.atspi.Event.Window", member,
      g_variant_new("(siiv@a{sv})", "", 0, 0, g_variant_new_string(window->name.c_str()),
                    g_variant_new_array(G_VARIANT_TYPE("{sv}"), nullptr, 0)),
      nullptr);
}

// Called by update() once tree_ holds the new tree. Added nodes can therefore be looked up, while
// removed ones are known by their id alone.
void AtspiBridge::emit(const AccessibleEvent& event) {
  using Kind = AccessibleEvent::Kind;
  switch (event.kind) {
    case Kind::NodeAdded:
      if (const AccessibleNode* node = tree_.find(event.node))
        g_dbus_connection_emit_signal(a11y_, nullptr, CACHE_PATH, CACHE, "AddAccessible",
                                      g_variant_new("(@((so)(so)(so)iiassusau))", cacheItem(*node)), nullptr);
      break;
    case Kind::NodeRemoved:
      // The node has left the tree, so its path is built from the id; reference() would give the
      // null path.
      g_dbus_connection_emit_signal(a11y_, nullptr, CACHE_PATH, CACHE, "RemoveAccessible",
                                    g_variant_new("((so))", busName_.c_str(), pathOf(event.node).c_str()),
                                    nullptr);
      break;
    case Kind::ChildAdded:
    case Kind::ChildRemoved: {
      // pathOf() again, because this variant also names removed children, which reference() would
      // no longer find.
      GVariant* child = g_variant_new("(so)", busName_.c_str(), pathOf(event.child).c_str());
      emitObject(event.node, "ChildrenChanged", event.kind == Kind::ChildAdded ? "add" : "remove",
                 event.index, 0, child);
      break;
    }
    case Kind::NameChanged:
      emitObject(event.node, "PropertyChange", "accessible-name", 0, 0,
                 g_variant_new_string(event.text.c_str()));
      break;
    case Kind::StateChanged: {
      // A state other than Focused and Checked is sent as "selected", so a further kind of state
      // event needs its own name here.
      const char* detail = event.state == AccessibleState::Focused   ? "focused"
                           : event.state == AccessibleState::Checked ? "checked"
                                                                     : "selected";
      emitObject(event.node, "StateChanged", detail, event.on ? 1 : 0, 0, g_variant_new_int32(0));
      break;
    }
    case Kind::TextInserted:
    case Kind::TextDeleted:
      // The length is counted in characters, not bytes: "é1" is sent with 2.
      emitObject(event.node, "TextChanged", event.kind == Kind::TextInserted ? "insert" : "delete",
                 event.index, characterCount(event.text), g_variant_new_string(event.text.c_str()));
      break;
  }
}

}  // namespace platform
