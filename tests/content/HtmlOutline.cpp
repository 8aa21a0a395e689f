/*
 * Turns HTML text into a tree of nodes and offers three ways to read that tree. parseHtml walks
 * the input once, hands text runs to decodeText and tags to readTag, and keeps a stack of open
 * elements that decides where the next node goes. The first fault fills doc.error and ends the
 * parse with a partial tree, so callers check ok() before they use root.
 */
#include "content/HtmlOutline.h"

#include <cctype>
#include <optional>

namespace contenttest {

namespace {

bool isNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-';
}
bool isSpace(char c) {
  return c == ' ' || c == '\n' || c == '\t' || c == '\r';
}

// Writes cp with six bits in each continuation byte and the rest in the lead byte: 0xA0 gives C2
// A0, and 0x2013 gives E2 80 93.
void appendUtf8(std::string& out, unsigned long cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes text between tags; nullopt names the fault in `error`.
std::optional<std::string> decodeText(std::string_view raw, std::string& error) {
  // std::less<> lets find() take the string_view entity without building a std::string.
  static const std::map<std::string, unsigned long, std::less<>> named{
      {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", 0xA0}};
  std::string out;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const char c = raw[i];
    if (c == '>') {
      error = "stray '>' in text";
      return std::nullopt;
    }
    if (c != '&') {
      out += c;
      continue;
    }
    const std::size_t semi = raw.find(';', i);
    // At most nine characters may stand between '&' and ';', so a ';' far along the sentence
    // doesn't pair with a bare '&'. The limit also leaves no more than eight decimal or seven hex
    // digits, which std::stoul can hold without throwing.
    if (semi == std::string_view::npos || semi - i > 10) {
      error = "bare '&' in text";
      return std::nullopt;
    }
    const std::string_view entity = raw.substr(i + 1, semi - i - 1);
    unsigned long cp = 0;
    // "&#;" fails the size test and is refused below as an unknown name; "&#x;" enters this branch
    // and is refused for its lack of digits.
    if (entity.size() > 1 && entity[0] == '#') {
      const bool hex = entity[1] == 'x';
      const std::string digits(entity.substr(hex ? 2 : 1));
      if (digits.empty() ||
          digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") != std::string::npos) {
        error = "bad character reference &" + std::string(entity) + ";";
        return std::nullopt;
      }
      cp = std::stoul(digits, nullptr, hex ? 16 : 10);
    } else {
      const auto it = named.find(entity);
      if (it == named.end()) {
        error = "unknown entity &" + std::string(entity) + ";";
        return std::nullopt;
      }
      cp = it->second;
    }
    appendUtf8(out, cp);
    i = semi;
  }
  return out;
}

// One tag as written, before parseHtml holds it against the rules and the open elements. Names
// keep their case, and attribute values stay raw, with entities not decoded.
struct Tag {
  std::string name;
  bool closing = false;
  bool selfClosing = false;
  std::map<std::string, std::string> attributes;
};

// Reads the tag that starts at html[pos] == '<'; advances pos past its '>'.
std::optional<Tag> readTag(std::string_view html, std::size_t& pos, std::string& error) {
  Tag tag;
  std::size_t i = pos + 1;
  if (i < html.size() && html[i] == '/') {
    tag.closing = true;
    ++i;
  }
  const std::size_t nameStart = i;
  while (i < html.size() && isNameChar(html[i])) ++i;
  tag.name = std::string(html.substr(nameStart, i - nameStart));
  // Comments and doctypes end here too, since '!' is not a name character.
  if (tag.name.empty()) {
    error = "'<' that starts no tag";
    return std::nullopt;
  }
  for (;;) {
    while (i < html.size() && isSpace(html[i])) ++i;
    if (i >= html.size()) {
      error = "unterminated tag <" + tag.name;
      return std::nullopt;
    }
    if (html[i] == '>') break;
    if (html[i] == '/' && i + 1 < html.size() && html[i + 1] == '>') {
      tag.selfClosing = true;
      ++i;
      break;
    }
    if (tag.closing) {
      error = "attributes on the end tag </" + tag.name + ">";
      return std::nullopt;
    }
    const std::size_t attrStart = i;
    while (i < html.size() && isNameChar(html[i])) ++i;
    const std::string attr(html.substr(attrStart, i - attrStart));
    if (attr.empty() || i >= html.size() || html[i] != '=' || i + 1 >= html.size() ||
        (html[i + 1] != '"' && html[i + 1] != '\'')) {
      error = "malformed attribute in <" + tag.name + ">";
      return std::nullopt;
    }
    const char quote = html[i + 1];
    // Only the quote that opened the value ends it, so the value may contain '>' or the other kind
    // of quote.
    const std::size_t valueEnd = html.find(quote, i + 2);
    if (valueEnd == std::string_view::npos) {
      error = "unterminated attribute value in <" + tag.name + ">";
      return std::nullopt;
    }
    // emplace keeps the first value and returns false when the name is already there.
    if (!tag.attributes.emplace(attr, std::string(html.substr(i + 2, valueEnd - i - 2))).second) {
      error = "repeated attribute " + attr + " in <" + tag.name + ">";
      return std::nullopt;
    }
    i = valueEnd + 1;
  }
  // i stands on the '>' however the loop was left; the self-closing branch stepped over the '/' to
  // get there.
  pos = i + 1;
  return tag;
}

}  // namespace

HtmlDocument parseHtml(std::string_view html, const HtmlRules& rules) {
  HtmlDocument doc;
  // These pointers lead into children vectors, which may move their nodes when they grow. They
  // stay valid because only the innermost open element gains children: the vector that holds an
  // open element can't grow again until that element is popped.
  std::vector<HtmlNode*> open{&doc.root};
  std::size_t pos = 0;
  while (pos < html.size()) {
    if (html[pos] != '<') {
      // find gives npos when no further tag follows, and min turns that into the end of the input.
      const std::size_t end = std::min(html.find('<', pos), html.size());
      std::optional<std::string> text = decodeText(html.substr(pos, end - pos), doc.error);
      if (!text) return doc;
      HtmlNode node;
      node.isText = true;
      node.text = std::move(*text);
      open.back()->children.push_back(std::move(node));
      pos = end;
      continue;
    }
    std::optional<Tag> tag = readTag(html, pos, doc.error);
    if (!tag) return doc;
    if (!rules.allowedTags.contains(tag->name)) {
      doc.error = "tag <" + tag->name + "> is not allowed here";
      return doc;
    }
    const bool isVoid = rules.voidTags.contains(tag->name);
    if (tag->closing) {
      if (isVoid) {
        doc.error = "end tag of the empty element <" + tag->name + ">";
        return doc;
      }
      // Size 1 means that only the root is left, and it must never be popped. In "<p><span>x</p>"
      // the innermost element is span, so </p> is refused.
      if (open.size() == 1 || open.back()->tag != tag->name) {
        doc.error = "</" + tag->name + "> closes " +
                    (open.size() == 1 ? std::string("nothing") : "<" + open.back()->tag + ">");
        return doc;
      }
      open.pop_back();
      continue;
    }
    if (tag->selfClosing && !isVoid) {
      doc.error = "self-closing <" + tag->name + "/>";
      return doc;
    }
    HtmlNode node;
    node.tag = tag->name;
    node.attributes = std::move(tag->attributes);
    open.back()->children.push_back(std::move(node));
    // A void element has no end tag to pop it, so it must not go on the stack.
    if (!isVoid) open.push_back(&open.back()->children.back());
  }
  if (open.size() > 1) doc.error = "<" + open.back()->tag + "> is never closed";
  return doc;
}

std::string outline(const HtmlNode& node) {
  std::vector<std::string> parts;
  std::vector<int> counts;
  for (const HtmlNode& child : node.children) {
    std::string part;
    if (child.isText) {
      // Skipped before the run check below, so list items on separate lines still fold together. A
      // no-break space is not in this set and counts as text.
      if (child.text.find_first_not_of(" \n\t\r") == std::string::npos) continue;
      part = "#text";
    } else {
      part = child.tag;
      const std::string inner = outline(child);
      // An element that holds nothing but text is shown by its name alone, which makes it a leaf
      // that can be folded.
      if (!inner.empty() && inner != "#text") part += "(" + inner + ")";
    }
    // Parts with brackets stay separate even when they are equal.
    if (!parts.empty() && parts.back() == part && part.find('(') == std::string::npos) {
      ++counts.back();
    } else {
      parts.push_back(part);
      counts.push_back(1);
    }
  }
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (!out.empty()) out += ' ';
    out += parts[i];
    if (counts[i] > 1) out += "*" + std::to_string(counts[i]);
  }
  return out;
}

// Joins the pieces with nothing between them, so "a<br>b" gives "ab".
std::string textOf(const HtmlNode& node) {
  if (node.isText) return node.text;
  std::string out;
  for (const HtmlNode& child : node.children) out += textOf(child);
  return out;
}

// The pointers lead into node.children, so the document must outlive them and stay unchanged. Text
// nodes have an empty tag and match no element name.
std::vector<const HtmlNode*> childrenNamed(const HtmlNode& node, std::string_view tag) {
  std::vector<const HtmlNode*> out;
  for (const HtmlNode& child : node.children) {
    if (child.tag == tag) out.push_back(&child);
  }
  return out;
}

}  // namespace contenttest
