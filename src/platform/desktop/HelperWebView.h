#pragma once

#include <sys/types.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Subscription.h"
#include "platform/WebView.h"

namespace platform {

class MainLoop;

// The web view of the Linux desktop: the vlback-webview helper process, placed inside
// the application's window, talked to over a socket that the main loop watches and
// reads when the helper has written. Every navigation the page starts within the map's origin is put to
// onNavigation; the answer goes back to the helper, unless onNavigation has disposed of this view. What
// the helper refuses by itself (other addresses, downloads) is logged by its safe form. Destroying it
// closes the socket and ends the helper.
class HelperWebView final : public WebView {
 public:
  // From stage rectangles to the window's pixels.
  using Placement = std::function<ViewRect(const ViewRect&)>;

  // A helper that could not be started reports it through onError on the next frame.
  // The helper keeps its files in `cacheFolder`, which it makes private.
  HelperWebView(const std::string& helperPath, unsigned long parentWindow, const std::string& cacheFolder,
                MainLoop& loop, Placement placement);
  ~HelperWebView() override;
  HelperWebView(const HelperWebView&) = delete;
  HelperWebView& operator=(const HelperWebView&) = delete;

  void setRect(const ViewRect& rect) override;
  void load(const std::string& url) override;
  // Runs a script in the page (tests start navigations with it).
  void runScript(const std::string& script);
  // Writes what the view shows to a PNG file; snapshot() names it once written.
  void requestSnapshot(const std::string& pngPath);
  const std::string& snapshot() const { return snapshot_; }

  bool running() const { return pid_ > 0 && socket_ >= 0; }
  pid_t pid() const { return pid_; }
  bool ready() const { return ready_; }
  // The address of the last page the helper finished loading.
  const std::string& loaded() const { return loaded_; }
  // Every page whose content the view began to show, in order.
  const std::vector<std::string>& committed() const { return committed_; }
  // Every address the helper refused to show or fetch, in order.
  const std::vector<std::string>& refused() const { return refused_; }

 private:
  void reportStartError();
  void readSocket();
  void handle(const std::string& line);
  void send(const std::string& line);
  void fail(const std::string& message);
  void end();

  pid_t pid_ = -1;
  int socket_ = -1;
  std::string input_;
  std::string startError_;
  bool ready_ = false;
  std::string loaded_;
  std::vector<std::string> refused_;
  std::vector<std::string> committed_;
  std::string snapshot_;
  Placement placement_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  Subscription step_;
  Subscription watch_;  // ends before the socket closes
};

}  // namespace platform
