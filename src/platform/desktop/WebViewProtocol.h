#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The lines the application and its web view helper exchange over one socket: a word,
// then fields separated by single blanks, each percent-encoded so that no field holds a
// blank or a line break.
//   to the helper:   rect X Y W H | load URL | decide ID allow|cancel | script JS | snapshot PNG
//   from the helper: ready | navigation ID URL | loaded URL | snapshot PNG | error TEXT |
//                    committed URL | failed URL TEXT | refused URL WHY | crashed WHY
class WebViewProtocol {
 public:
  static std::string line(std::string_view word, const std::vector<std::string>& fields = {});
  // The word and its decoded fields; nothing for a line that does not decode.
  static std::optional<std::vector<std::string>> parse(std::string_view line);
};

}  // namespace platform
