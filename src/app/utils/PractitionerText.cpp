/*
 * Composes the practitioner texts for the finder's screens from the record's fields. rowText
 * builds on nameLine and memberText and escapes what comes from the record; nameLine and
 * addressLines return unescaped text, so a caller that puts them in a styled label must escape
 * them first.
 */
#include "app/utils/PractitionerText.h"

#include "platform/HtmlText.h"

namespace vlback {

std::string PractitionerText::nameLine(const PractitionerVO& p) {
  // Two characters or fewer is how the directory marks a practice listed by its name.
  if (p.firstname.size() > 2) return p.firstname + " " + p.surname + " " + p.honours;
  return p.addr1;
}

std::string PractitionerText::memberText(const PractitionerVO& p) {
  if (p.isQuillmere) return QUILLMERE_MEMBER;
  if (p.isKestwell) return KESTWELL_MEMBER;
  return "";
}

std::string PractitionerText::rowText(const PractitionerVO& p, double scale) {
  const int size = static_cast<int>(20 * scale);
  // memberText goes in unescaped because it returns only fixed texts without markup characters, or
  // nothing.
  return escapeHtml(nameLine(p)) + "\n<font size='" + std::to_string(size) + "'>" + escapeHtml(p.city) + " " +
         escapeHtml(p.distance) + " " + memberText(p) + "</font>";
}

std::string PractitionerText::addressLines(const PractitionerVO& p) {
  return p.addr1 + "\n" + p.addr2 + "\n" + p.addr3 + "\n" + p.city + "\n" + p.postcode;
}

std::string PractitionerText::contactLabel(std::string_view field, bool link) {
  const std::string text = escapeHtml(field);
  return link ? "<u>" + text + "</u>" : text;
}

std::string PractitionerText::escapeHtml(std::string_view text) {
  return platform::HtmlText::escape(text);
}

}  // namespace vlback
