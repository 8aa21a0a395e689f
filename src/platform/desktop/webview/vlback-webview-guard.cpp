// The web process half of the web view helper: it sees every request the page's frames
// make, its sub-resources and each step of a redirect, before it leaves the process, and
// cancels every one that is not for the map address's scheme, host and port. The view
// side decides navigations; this catches what never reaches a navigation decision (a
// redirect, an image, a script, a frame's resources).
#include <webkit2/webkit-web-extension.h>

#include <string>
#include <string_view>

#include "platform/desktop/WebViewOrigin.h"

namespace {

// Set once, before the first page; no origin matches "-".
const gchar* allowedOrigin = "-";

gboolean onSendRequest(WebKitWebPage*, WebKitURIRequest* request, WebKitURIResponse*, gpointer) {
  const char* uri = webkit_uri_request_get_uri(request);
  // TRUE cancels the request.
  return platform::WebViewOrigin::of(uri ? uri : "") == std::string_view(allowedOrigin) ? FALSE : TRUE;
}

void onPageCreated(WebKitWebExtension*, WebKitWebPage* page, gpointer) {
  g_signal_connect(page, "send-request", G_CALLBACK(onSendRequest), nullptr);
}

}  // namespace

extern "C" G_MODULE_EXPORT void webkit_web_extension_initialize_with_user_data(WebKitWebExtension* extension,
                                                                               const GVariant* data) {
  // No origin, no loads.
  auto* variant = const_cast<GVariant*>(data);
  if (variant && g_variant_is_of_type(variant, G_VARIANT_TYPE_STRING)) {
    const gchar* origin = g_variant_get_string(variant, nullptr);
    if (origin && *origin) allowedOrigin = g_strdup(origin);
  }
  g_signal_connect(extension, "page-created", G_CALLBACK(onPageCreated), nullptr);
}
