/*
 * Builds the numbered name by cutting at the last dot: attempt 2 of "a.tar.gz" gives "a.tar-2.gz".
 */
#include "platform/DocumentSaver.h"

namespace platform {

std::string DocumentSaver::numberedName(std::string_view fileName, int attempt) {
  if (attempt <= 1) return std::string(fileName);
  const auto dot = fileName.rfind('.');
  // A leading dot starts no extension, so ".profile" becomes ".profile-2".
  const std::string_view stem =
      dot == std::string_view::npos || dot == 0 ? fileName : fileName.substr(0, dot);
  const std::string_view extension =
      stem.size() == fileName.size() ? std::string_view() : fileName.substr(dot);
  return std::string(stem) + "-" + std::to_string(attempt) + std::string(extension);
}

}  // namespace platform
