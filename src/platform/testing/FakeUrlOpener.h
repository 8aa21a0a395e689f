#pragma once

#include <string>
#include <vector>

#include "platform/UrlOpener.h"

namespace platform {

// Records the addresses the application opens; refuses (and logs) what a real opener
// refuses.
class FakeUrlOpener final : public UrlOpener {
 public:
  Status open(std::string_view url) override;

  const std::vector<std::string>& opened() const { return opened_; }
  const std::vector<std::string>& refused() const { return refused_; }
  void clear() {
    opened_.clear();
    refused_.clear();
  }

 private:
  std::vector<std::string> opened_;
  std::vector<std::string> refused_;
};

}  // namespace platform
