#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/AccessibilityBridge.h"
#include "platform/AccessibleEvent.h"
#include "platform/Subscription.h"

typedef struct _GDBusConnection GDBusConnection;
typedef struct _GDBusMethodInvocation GDBusMethodInvocation;
typedef struct _GMainContext GMainContext;
typedef struct _GVariant GVariant;

namespace platform {

class MainLoop;

// The accessibility bridge of the Linux desktop: serves the snapshot on the
// accessibility bus in the protocol screen readers speak there, over GLib's D-Bus.
//
// It connects only while the session says assistive technologies are enabled, and
// follows that setting. The bus library reads and writes on a thread of its own; its
// messages are handed to a GLib context of the bridge's, which only the main loop
// iterates, so every handler runs on the main loop.
class AtspiBridge final : public AccessibilityBridge {
 public:
  // appName: what the client lists the application as.
  AtspiBridge(MainLoop& loop, std::string appName);
  ~AtspiBridge() override;
  AtspiBridge(const AtspiBridge&) = delete;
  AtspiBridge& operator=(const AtspiBridge&) = delete;

  bool listening() const override { return a11y_ != nullptr; }
  void update(AccessibleTree tree) override;
  void windowActivated(bool active) override;
  void setWindowPlacement(int screenX, int screenY, double scale) override;

  // Handlers of the bus; public for the C callbacks only.
  void handleCall(const char* node, const char* interface, const char* method, GVariant* parameters,
                  GDBusMethodInvocation* invocation);
  GVariant* property(const char* node, const char* interface, const char* name);
  void setApplicationId(int id) { applicationId_ = id; }
  void statusChanged(GVariant* parameters);
  void busClosed();
  static std::vector<std::string> nodeNames(const AtspiBridge& bridge);

 private:
  struct Request {
    bool press;  // else move the focus
    std::uint64_t node;
  };

  void followStatus();
  void setEnabled(bool enabled);
  bool connect();
  void disconnect();
  void pump();

  const AccessibleNode* nodeOf(const char* name) const;
  std::string pathOf(std::uint64_t id) const;
  GVariant* reference(std::uint64_t id) const;
  GVariant* parentReference(const AccessibleNode& node) const;
  GVariant* cacheItem(const AccessibleNode& node) const;
  GVariant* states(const AccessibleNode& node) const;
  GVariant* interfaces(const AccessibleNode& node) const;
  AccessibleRect onScreen(const AccessibleNode& node, std::uint32_t coordinates) const;

  void accessibleCall(const char* node, const char* method, GVariant* parameters,
                      GDBusMethodInvocation* invocation);
  void componentCall(const AccessibleNode& node, const char* method, GVariant* parameters,
                     GDBusMethodInvocation* invocation);
  void actionCall(const AccessibleNode& node, const char* method, GVariant* parameters,
                  GDBusMethodInvocation* invocation);
  void textCall(const AccessibleNode& node, const char* method, GVariant* parameters,
                GDBusMethodInvocation* invocation);

  void emit(const AccessibleEvent& event);
  void emitObject(std::uint64_t id, const char* member, const char* detail, int detail1, int detail2,
                  GVariant* data);
  void emitWindow(const char* member);

  MainLoop& loop_;
  std::string appName_;
  GMainContext* context_ = nullptr;
  std::vector<Subscription> contextWatches_;
  GDBusConnection* session_ = nullptr;
  unsigned statusSignal_ = 0;
  GDBusConnection* a11y_ = nullptr;
  unsigned subtree_ = 0;
  unsigned cacheObject_ = 0;
  unsigned long closedHandler_ = 0;
  std::string busName_;      // ours on the accessibility bus
  std::string desktopName_;  // the registry's, whose desktop is our parent
  std::string desktopPath_;
  int applicationId_ = 0;
  AccessibleTree tree_;
  std::vector<Request> requests_;
  bool active_ = false;
  int screenX_ = 0;
  int screenY_ = 0;
  double scale_ = 1.0;
};

}  // namespace platform
