#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

#include "platform/Result.h"

namespace harness {

class Driver;

// One word a script line may start with. Actions drive the application, reports print
// what it did (read by `expect REPORT has|lacks TEXT`), checks hold or fail the script.
// A check looks at shown objects only: what is hidden, or inside something hidden,
// counts for none of them.
struct Command {
  enum class Kind { Action, Report, Check };
  std::string_view name;
  // What follows the word, as --help and the README show it.
  std::string_view args;
  std::string_view summary;
  Kind kind;
  // Refused, with one error, while the application is not running.
  bool needsRunning;
  platform::Status (*run)(Driver& driver, const std::string& args, std::ostream& out);
};

// Every command, in the order the help lists them.
std::span<const Command> commandTable();
const Command* findCommand(std::string_view name);
// The table as the help and the README show it: a heading per kind, a line a command.
void writeCommandList(std::ostream& out);

}  // namespace harness
