#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The text with comments and the insides of string and character literals blanked
// (newlines kept), so that braces count as the compiler sees them.
std::string codeOnly(const std::string& text) {
  std::string out = text;
  std::size_t i = 0;
  // Blanks from i to `end` (to the end of the text where `end` is npos) plus `more`.
  const auto blankUntil = [&](std::size_t end, std::size_t more = 0) {
    end = end == std::string::npos ? out.size() : end + more;
    for (; i < end && i < out.size(); ++i)
      if (out[i] != '\n') out[i] = ' ';
  };
  while (i < out.size()) {
    if (out.compare(i, 2, "//") == 0) {
      blankUntil(out.find('\n', i));
    } else if (out.compare(i, 2, "/*") == 0) {
      blankUntil(out.find("*/", i), 2);
    } else if (out.compare(i, 2, "R\"") == 0) {
      const std::size_t open = out.find('(', i);
      const std::string close = ")" + out.substr(i + 2, open - i - 2) + "\"";
      blankUntil(out.find(close, open), close.size());
    } else if (out[i] == '\'' && i > 0 && std::isdigit(static_cast<unsigned char>(out[i - 1]))) {
      ++i;  // a digit separator
    } else if (out[i] == '"' || out[i] == '\'') {
      const char quote = out[i];
      std::size_t end = i + 1;
      while (end < out.size() && out[end] != quote && out[end] != '\n') end += out[end] == '\\' ? 2 : 1;
      blankUntil(end, 1);
    } else {
      ++i;
    }
  }
  return out;
}

// Every class and struct defined at namespace scope in src/, by qualified name, with the
// places that define it. Classes of an unnamed namespace are the file's own and left
// out. A namespace-scope definition starts its line, as the formatter writes it; a file
// whose braces do not balance is reported in `unbalanced`, since the scan cannot be
// trusted there.
struct Definitions {
  std::map<std::string, std::vector<std::string>> places;
  std::vector<std::string> unbalanced;
};

bool isWordChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

void skipSpaces(std::string_view line, std::size_t& at) {
  while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at]))) ++at;
}

// Moves past `word` and the spaces after it when the line has it, whole, at `at`.
bool take(std::string_view line, std::size_t& at, std::string_view word) {
  if (line.substr(at, word.size()) != word) return false;
  const std::size_t end = at + word.size();
  if (end < line.size() && isWordChar(line[end])) return false;
  at = end;
  skipSpaces(line, at);
  return true;
}

// The name at `at` (with `::` inside it when `qualified`), moved past with its spaces.
std::string name(std::string_view line, std::size_t& at, bool qualified) {
  const std::size_t start = at;
  while (at < line.size() && (isWordChar(line[at]) || (qualified && line[at] == ':'))) ++at;
  const std::string out(line.substr(start, at - start));
  skipSpaces(line, at);
  return out;
}

// The namespace a line opens (empty for an unnamed one), or none.
std::optional<std::string> opensNamespace(std::string_view line) {
  std::size_t at = 0;
  take(line, at, "inline");
  if (!take(line, at, "namespace")) return std::nullopt;
  std::string opened = name(line, at, true);
  if (at < line.size() && line[at] == '{') return opened;
  return std::nullopt;
}

// The class or struct whose definition the line starts, or none (a declaration, or no
// class at all).
std::optional<std::string> definesClass(std::string_view line) {
  std::size_t at = 0;
  if (take(line, at, "template")) {
    int depth = 0;
    do {
      if (at >= line.size()) return std::nullopt;
      depth += line[at] == '<' ? 1 : line[at] == '>' ? -1 : 0;
      ++at;
    } while (depth > 0);
    skipSpaces(line, at);
  }
  if (!take(line, at, "class") && !take(line, at, "struct")) return std::nullopt;
  std::string defined = name(line, at, false);
  if (defined.empty()) return std::nullopt;
  take(line, at, "final");
  if (at == line.size() || line[at] == '{') return defined;
  if (line[at] == ':' && (at + 1 == line.size() || line[at + 1] != ':')) return defined;
  return std::nullopt;
}

Definitions definitionsIn(const fs::path& src) {
  Definitions out;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    const std::string relative = fs::relative(entry.path(), src).generic_string();
    std::ifstream in(entry.path());
    const std::string text = codeOnly(std::string(std::istreambuf_iterator<char>(in), {}));
    // One entry an open brace: the namespace's name, or none for any other brace.
    std::vector<std::optional<std::string>> open;
    bool balanced = true;
    std::size_t lineStart = 0;
    for (int number = 1; lineStart < text.size() && balanced; ++number) {
      std::size_t lineEnd = text.find('\n', lineStart);
      if (lineEnd == std::string::npos) lineEnd = text.size();
      const std::string line = text.substr(lineStart, lineEnd - lineStart);
      lineStart = lineEnd + 1;
      const bool atNamespaceScope = std::ranges::all_of(open, [](const auto& b) { return b.has_value(); });
      std::optional<std::string> opened;
      if (atNamespaceScope) {
        opened = opensNamespace(line);
        const std::optional<std::string> defined = opened ? std::nullopt : definesClass(line);
        if (defined) {
          std::string qualified;
          bool ownToFile = false;
          for (const auto& n : open) {
            ownToFile = ownToFile || n->empty();
            qualified += *n + "::";
          }
          if (!ownToFile) out.places[qualified + *defined].push_back(relative + ":" + std::to_string(number));
        }
      }
      for (const char c : line) {
        if (c == '{') {
          open.push_back(opened);
          opened.reset();
        } else if (c == '}') {
          if (open.empty()) {
            balanced = false;
            break;
          }
          open.pop_back();
        }
      }
    }
    if (!balanced || !open.empty()) out.unbalanced.push_back(relative);
  }
  return out;
}

}  // namespace

// The one translation unit of every header catches two headers defining one name; this
// also catches a class that a source file defines in a named namespace, which no compiler
// or linker reports when it clashes with another.
TEST(ClassNames, NoTwoClassesShareAQualifiedName) {
  const Definitions found = definitionsIn(fs::path(VL_SOURCE_DIR) / "src");
  EXPECT_EQ(found.unbalanced, std::vector<std::string>{}) << "braces the scan cannot follow";
  EXPECT_GT(found.places.size(), 200u);
  EXPECT_TRUE(found.places.contains("kit::Label"));
  EXPECT_TRUE(found.places.contains("platform::detail::TimerQueueState")) << "defined in a source file";
  std::vector<std::string> shared;
  for (const auto& [name, places] : found.places) {
    if (places.size() < 2) continue;
    std::string row = name;
    for (const std::string& p : places) row += " " + p;
    shared.push_back(row);
  }
  EXPECT_EQ(shared, std::vector<std::string>{});
}
