#pragma once

#include "platform/desktop/NotificationPresenter.h"

namespace host {

// The presenter of an emulated device that has no local notifications (the Windows and
// Mac windows): the service reports itself unsupported.
class NoNotificationPresenter final : public platform::NotificationPresenter {
 public:
  bool available() override { return false; }
  platform::Status show(int, const platform::LocalNotice&) override {
    return platform::Error{"this device has no local notifications"};
  }
  void close(int) override {}
  void pump() override {}
};

}  // namespace host
