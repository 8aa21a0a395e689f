/*
 * Maps page names to embedded files and returns views of their text, without copying or caching
 * anything here.
 */
#include "app/embeds/Pages.h"

#include <array>

#include "app/embeds/ContentFile.h"

namespace vlback {

std::string_view Pages::advice(std::string_view situation) {
  struct Page {
    std::string_view situation;
    std::string_view file;
  };
  // The situation names are lookup keys matched exactly, case included, so a new advice page needs
  // a row here as well as its embedded file.
  static constexpr std::array<Page, 5> pages{{
      {"home", "content/advice/home.html"},
      {"office", "content/advice/office.html"},
      {"driving", "content/advice/driving.html"},
      {"cycling", "content/advice/cycling.html"},
      {"pregnant", "content/advice/pregnant.html"},
  }};
  for (const Page& page : pages) {
    if (page.situation == situation) return ContentFile::text(page.file);
  }
  // An unknown situation ends here without a log line, unlike a known one whose file is missing,
  // which ContentFile::text logs.
  return {};
}

std::string_view Pages::terms() {
  return ContentFile::text("content/terms.html");
}

std::string_view Pages::aboutVelmora() {
  return ContentFile::text("content/about/velmora.txt");
}

std::string_view Pages::aboutQuillmere() {
  return ContentFile::text("content/about/quillmere.html");
}

std::string_view Pages::aboutKestwell() {
  return ContentFile::text("content/about/kestwell.txt");
}

}  // namespace vlback
