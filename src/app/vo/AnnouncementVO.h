#pragma once

#include <optional>
#include <string>

namespace vlback {

// The announcement the web service publishes. The texts stay unset when the reply
// lacks their key, so a popup can tell "no action" from an empty label.
struct AnnouncementVO {
  int uid = 0;
  std::optional<std::string> title;
  std::optional<std::string> text;
  std::optional<std::string> action_url;
  std::optional<std::string> action_label;
};

}  // namespace vlback
