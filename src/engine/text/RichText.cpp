/*
 * Parses a small subset of HTML into paragraphs made of formatted runs. run() cuts the input into
 * text and markup: text() collapses white space and appends to the current paragraph, while
 * openTag() and close() maintain the stack open_, whose top format new text receives. Block tags
 * mostly do not create a paragraph; they leave space, indent and bullet in the next... fields, and
 * ensureParagraph() picks these up when content arrives. finishParagraph() trims the paragraph and
 * moves it to the result. Malformed markup is never an error: it is shown as text or skipped.
 */
#include "engine/text/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/text/HtmlEntities.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {

// Deeper nesting than this is not styled further (its text is still kept): it bounds the
// work any input can cause.
constexpr std::size_t MAX_DEPTH = 64;
constexpr const char* BULLET = "\u2022";
constexpr int MIN_SIZE = 1;
constexpr int MAX_SIZE = 1000;

// The name is lower-cased on reading; the value keeps its case and has its references decoded. An
// attribute without '=' has an empty value.
struct Attribute {
  std::string name;
  std::string value;
};

struct Tag {
  std::string name;
  bool closing = false;
  bool selfClosing = false;
  std::vector<Attribute> attributes;
  std::size_t length = 0;  // bytes from '<' to '>' inclusive

  // When an attribute is repeated the first one counts. The pointer is good only as long as the
  // tag.
  const std::string* attribute(std::string_view key) const {
    for (const Attribute& a : attributes) {
      if (a.name == key) return &a.value;
    }
    return nullptr;
  }
};

bool isAlpha(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}
char lower(char c) {
  // std::tolower is undefined for negative values, which a plain char may hold for UTF-8 bytes,
  // hence the cast.
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool isNameChar(char c) {
  return isAlpha(c) || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == ':';
}

// Reads the tag at `s` (which starts with '<'); none when it is not a complete tag.
std::optional<Tag> readTag(std::string_view s) {
  Tag tag;
  std::size_t i = 1;
  if (i < s.size() && s[i] == '/') {
    tag.closing = true;
    ++i;
  }
  // A '<' with no letter after it, as in "a < b", is ordinary text.
  if (i >= s.size() || !isAlpha(s[i])) return std::nullopt;
  while (i < s.size() && isNameChar(s[i])) tag.name.push_back(lower(s[i++]));
  while (i < s.size()) {
    while (i < s.size() && isSpace(s[i])) ++i;
    if (i >= s.size()) return std::nullopt;
    if (s[i] == '>') {
      tag.length = i + 1;
      return tag;
    }
    // A slash anywhere outside a value marks the tag self-closing, not just one right before the
    // '>'.
    if (s[i] == '/') {
      tag.selfClosing = true;
      ++i;
      continue;
    }
    if (s[i] == '<') return std::nullopt;  // "<b <i>": the first '<' was no tag
    Attribute a;
    while (i < s.size() && !isSpace(s[i]) && s[i] != '=' && s[i] != '>' && s[i] != '/' && s[i] != '<') {
      a.name.push_back(lower(s[i++]));
    }
    if (a.name.empty()) {
      ++i;  // a lone '=' or quote: skip it
      continue;
    }
    while (i < s.size() && isSpace(s[i])) ++i;
    if (i < s.size() && s[i] == '=') {
      ++i;
      while (i < s.size() && isSpace(s[i])) ++i;
      if (i < s.size() && (s[i] == '"' || s[i] == '\'')) {
        const char quote = s[i++];
        // A '>' inside quotes belongs to the value. If the closing quote is missing the whole tag
        // is refused and its '<' becomes text.
        const std::size_t end = s.find(quote, i);
        if (end == std::string_view::npos) return std::nullopt;
        a.value = HtmlEntities::decode(s.substr(i, end - i));
        i = end + 1;
      } else {
        // Runs to white space or '>', so a slash is part of the value: size=3/ gives "3/" and does
        // not close the tag.
        const std::size_t start = i;
        while (i < s.size() && !isSpace(s[i]) && s[i] != '>') ++i;
        a.value = HtmlEntities::decode(s.substr(start, i - start));
      }
    }
    tag.attributes.push_back(std::move(a));
  }
  return std::nullopt;
}

// List tags are left out on purpose: opening a block closes the open one, and a list item must be
// able to hold a paragraph.
bool isBlock(std::string_view tag) {
  return tag == "p" || tag == "h1" || tag == "h3" || tag == "h4";
}

// Other tags are skipped, both opening and closing, and the text inside them keeps the surrounding
// format.
bool isKnown(std::string_view tag) {
  return isBlock(tag) || tag == "br" || tag == "li" || tag == "ul" || tag == "span" || tag == "font" ||
         tag == "u" || tag == "b" || tag == "strong" || tag == "i" || tag == "em";
}

// std::from_chars accepts '-' but not '+', so the plus is removed first. Trailing characters are
// ignored ("12px" gives 12); a number too large for int gives none.
std::optional<int> parseInt(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  int value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end == s.data()) return std::nullopt;
  return value;
}

// Serves one parse, since run() moves the result out. It holds references to the style sheet and
// base format, so both must outlive it.
class Parser {
 public:
  Parser(const StyleSheet& styles, const TextFormat& base) : styles_(styles), base_(base) {}

  StyledText run(std::string_view html) {
    std::size_t i = 0;
    while (i < html.size()) {
      const std::size_t lt = html.find('<', i);
      const std::size_t textEnd = lt == std::string_view::npos ? html.size() : lt;
      if (textEnd > i) text(html.substr(i, textEnd - i), i == 0, textEnd == html.size());
      if (lt == std::string_view::npos) break;
      i = markup(html, lt);
    }
    finishParagraph();
    return std::move(out_);
  }

 private:
  // An open element with its complete format, inheritance included, so popping it is enough to
  // bring back the look of its parent.
  struct Open {
    std::string tag;
    TextFormat format;
  };

  const TextFormat& current() const { return open_.empty() ? base_ : open_.back().format; }

  // Handles the markup at `at` (a '<') and returns where the text goes on.
  std::size_t markup(std::string_view html, std::size_t at) {
    const std::string_view rest = html.substr(at);
    if (rest.substr(0, 4) == "<!--") {
      const std::size_t end = rest.find("-->", 4);
      if (end != std::string_view::npos) return at + end + 3;
    } else if (rest.size() > 1 && (rest[1] == '!' || rest[1] == '?')) {
      const std::size_t end = rest.find('>');
      if (end != std::string_view::npos) return at + end + 1;
    } else if (auto tag = readTag(rest)) {
      if (tag->closing) {
        close(tag->name);
      } else {
        openTag(*tag);
      }
      return at + tag->length;
    }
    // Reached for anything that is not complete markup, an unended comment included: the '<' is
    // shown and reading goes on right after it.
    appendText("<");
    return at + 1;
  }

  // Builds on the enclosing format in a fixed order, where the later step wins: the tag's style,
  // the tag's own meaning, its attributes, then its classes. A class can therefore override the
  // color of a font tag.
  TextFormat styled(const Tag& tag) const {
    TextFormat f = current();
    if (const TextStyle* s = styles_.find(tag.name)) s->applyTo(f);
    if (tag.name == "b" || tag.name == "strong") f.bold = true;
    if (tag.name == "i" || tag.name == "em") f.italic = true;
    if (tag.name == "u") f.underline = true;
    if (tag.name == "font") {
      if (const std::string* color = tag.attribute("color")) {
        if (auto c = StyleSheet::parseColor(*color)) f.color = *c;
      }
      if (const std::string* size = tag.attribute("size")) {
        if (auto v = parseInt(*size)) {
          // Only a sign in first place makes the size relative: on size 12, "+2" gives 14, and
          // "-20" gives -8, which is clamped to 1.
          const bool relative = !size->empty() && (size->front() == '+' || size->front() == '-');
          // In 64 bits: "+2147483647" over any size must not wrap around.
          const long long wanted = relative ? static_cast<long long>(f.size) + *v : *v;
          f.size = static_cast<int>(std::clamp<long long>(wanted, MIN_SIZE, MAX_SIZE));
        }
      }
      if (const std::string* face = tag.attribute("face")) {
        if (!face->empty()) f.family = *face;
      }
    }
    if (const std::string* align = tag.attribute("align"); align && isBlock(tag.name)) {
      if (*align == "left") f.align = TextAlign::Left;
      if (*align == "center" || *align == "centre") f.align = TextAlign::Center;
      if (*align == "right") f.align = TextAlign::Right;
    }
    if (const std::string* classes = tag.attribute("class")) {
      std::string_view names = *classes;
      while (!names.empty()) {
        while (!names.empty() && isSpace(names.front())) names.remove_prefix(1);
        std::size_t n = 0;
        while (n < names.size() && !isSpace(names[n])) ++n;
        if (n > 0) {
          // Classes are looked up with a leading dot and applied in the order written, so the last
          // one wins.
          if (const TextStyle* s = styles_.find("." + std::string(names.substr(0, n)))) s->applyTo(f);
        }
        names.remove_prefix(n);
      }
    }
    // Covers a size that came from the base format or a style and not from the size attribute.
    f.size = std::clamp(f.size, MIN_SIZE, MAX_SIZE);
    return f;
  }

  void openTag(const Tag& tag) {
    if (!isKnown(tag.name)) return;
    if (tag.name == "br") {
      lineBreak(styled(tag));
      return;
    }
    if (isBlock(tag.name)) {
      // A block ends any open block: paragraphs do not nest.
      for (std::size_t k = open_.size(); k-- > 0;) {
        if (isBlock(open_[k].tag)) {
          // This also drops inline tags opened inside the block, so a bold tag left open does not
          // run on into the next paragraph.
          close(open_[k].tag);
          break;
        }
      }
    }
    if (tag.name == "li") {
      // A new item ends the previous one of the same list. The search stops at the nearest list,
      // so an item holding a nested list stays open.
      for (std::size_t k = open_.size(); k-- > 0;) {
        if (open_[k].tag == "ul") break;
        if (open_[k].tag == "li") {
          close("li");
          break;
        }
      }
    }
    // Checked after the closes above, so a paragraph that replaces an open one is not refused for
    // depth.
    if (open_.size() >= MAX_DEPTH) return;
    TextFormat f = styled(tag);
    // Nothing can be inside it, so no paragraph or stack entry is made, though a block has already
    // ended the one before it.
    if (tag.selfClosing) return;
    const bool block = isBlock(tag.name) || tag.name == "li" || tag.name == "ul";
    // A block inside a list item that has no text yet continues the item's bulleted line.
    const bool intoEmptyItem = paragraph_ && !hasContent_ && !paragraph_->bullet.empty() && isBlock(tag.name);
    if (block && !intoEmptyItem) {
      finishParagraph();
      const int space = tag.name == "li" ? listItemSpace(f) : blockSpace(f);
      // Spaces do not add up, the larger one counts: a heading of size 24 leaves 12, a following
      // paragraph of size 12 asks for 6, and the gap is 12.
      nextSpaceBefore_ = afterBreakLine_ ? 0 : std::max(nextSpaceBefore_, space);
      nextIndent_ = listIndent();
      nextBullet_.clear();
    }
    // Has to precede ensureParagraph() below, which gives the bullet the format on top of the
    // stack.
    open_.push_back(Open{tag.name, f});
    if (tag.name == "li") {
      // An item outside any list still hangs its bullet inside the page.
      nextIndent_ = std::max(listIndent(), f.size * 6 / 5);
      nextBullet_ = BULLET;
      // Started at once, without waiting for text, so that an empty item still shows its bullet.
      ensureParagraph();
    }
  }

  void close(std::string_view name) {
    if (!isKnown(name)) return;
    auto it = std::find_if(open_.rbegin(), open_.rend(), [&](const Open& o) { return o.tag == name; });
    if (it == open_.rend()) return;  // a close tag without its opening one means nothing
    // Index of the matched entry: with three open and the middle one matched, rend - it is 2 and
    // keep is 1. Cutting the stack to this size also closes everything nested inside.
    const std::size_t keep = static_cast<std::size_t>(open_.rend() - it) - 1;
    // The outermost block closed decides the space to what follows: list items sit
    // closer together than paragraphs.
    const Open* outerBlock = nullptr;
    for (std::size_t k = keep; k < open_.size() && !outerBlock; ++k) {
      if (isBlock(open_[k].tag) || open_[k].tag == "li" || open_[k].tag == "ul") outerBlock = &open_[k];
    }
    if (!outerBlock) {
      // Only inline tags were closed, so the paragraph goes on in the format now on top.
      open_.resize(keep);
      return;
    }
    // Worked out before the resize, because outerBlock points into open_.
    const int space =
        outerBlock->tag == "li" ? listItemSpace(outerBlock->format) : blockSpace(outerBlock->format);
    open_.resize(keep);
    finishParagraph();
    // Taken after the resize, so a list just closed no longer counts.
    nextIndent_ = listIndent();
    nextBullet_.clear();
    nextSpaceBefore_ = afterBreakLine_ ? 0 : std::max(nextSpaceBefore_, space);
  }

  // Each open list adds 1.2 times its own font size: two nested lists at size 10 give 12 + 12 =
  // 24.
  int listIndent() const {
    int indent = 0;
    for (const Open& o : open_) {
      if (o.tag == "ul") indent += o.format.size * 6 / 5;
    }
    return indent;
  }

  // Half the font size, rounded down: 15 gives 7. List items get an eighth, so 12 gives 1 and
  // sizes below 8 give none.
  static int blockSpace(const TextFormat& f) { return f.size / 2; }
  static int listItemSpace(const TextFormat& f) { return f.size / 8; }

  void lineBreak(const TextFormat& format) {
    if (paragraph_ && hasContent_) {
      // Within a line the break is a newline in the text, and white space that follows it is
      // dropped.
      appendRun("\n", format);
      atLineStart_ = true;
      return;
    }
    // A break outside any line is an empty line of its own: the author's spacing, which
    // replaces the space a following block would have had.
    finishParagraph();
    TextParagraph empty;
    // The empty run is there to carry a format; without it the line would have none.
    empty.runs.push_back(TextRun{"", intern(format)});
    out_.paragraphs.push_back(std::move(empty));
    afterBreakLine_ = true;
    nextSpaceBefore_ = 0;
    nextBullet_.clear();
  }

  void text(std::string_view raw, bool atStart, bool atEnd) {
    // White space alone between two tags on different source lines is layout of the
    // source, not of the page.
    const bool blank = std::all_of(raw.begin(), raw.end(), isSpace);
    // Blank text on one line between two tags is kept, since it may be the space between two
    // words.
    if (blank && (raw.find('\n') != std::string_view::npos || atStart || atEnd)) return;
    // Decoded only now, after the markup was split off, so "&lt;" can never start a tag. A
    // reference to a newline or tab is then collapsed like the real character, while a no-break
    // space is left alone.
    std::string decoded = sanitiseUtf8(HtmlEntities::decode(raw));
    std::string collapsed;
    collapsed.reserve(decoded.size());
    for (char c : decoded) {
      if (c == '\r') continue;
      // A newline inside text is a real break here, and the spaces around it go: "a", spaces,
      // newline, spaces, "b" becomes two lines without padding.
      if (c == '\n') {
        while (!collapsed.empty() && collapsed.back() == ' ') collapsed.pop_back();
        // A newline before the first word of a block or right after a <br> is source
        // layout, not a break.
        if (collapsed.empty() && (!hasContent_ || atLineStart_)) continue;
        collapsed.push_back('\n');
        continue;
      }
      if (isSpace(c)) {
        if (!collapsed.empty() && (collapsed.back() == ' ' || collapsed.back() == '\n')) continue;
        // These flags come from the previous piece of text, so "one " before a tag and " two"
        // after it are joined by a single space.
        if (collapsed.empty() && (atLineStart_ || lastIsSpace_)) continue;
        collapsed.push_back(' ');
        continue;
      }
      collapsed.push_back(c);
    }
    appendText(collapsed);
  }

  void appendText(std::string_view s) {
    if (s.empty()) return;
    ensureParagraph();
    appendRun(s, current());
    // Set after ensureParagraph(), which resets these flags when it starts a new paragraph.
    hasContent_ = true;
    atLineStart_ = s.back() == '\n';
    lastIsSpace_ = s.back() == ' ';
  }

  void appendRun(std::string_view s, const TextFormat& format) {
    ensureParagraph();
    auto& runs = paragraph_->runs;
    // Text of the same look joins the last run; this is also how the empty run made for a bullet
    // gets filled.
    if (!runs.empty() && *runs.back().format == format) {
      runs.back().text.append(s);
    } else {
      runs.push_back(TextRun{std::string(s), intern(format)});
    }
    afterBreakLine_ = false;
  }

  // One shared format per distinct look, found by hash: a page with thousands of distinct
  // faces or colours must not compare each new run with every format before it.
  std::shared_ptr<const TextFormat> intern(const TextFormat& format) {
    // A new format first gets an empty slot, filled on the next line. The runs share ownership, so
    // the formats outlive the parser.
    auto [it, added] = formats_.try_emplace(format);
    if (added) it->second = std::make_shared<const TextFormat>(format);
    return it->second;
  }

  // Equality has the last word in the map, so a field not hashed only costs extra collisions. The
  // flags take bits 0 to 2 and the alignment starts at bit 3: underline and bold with an alignment
  // of 1 give 1 + 2 + 8 = 11.
  struct FormatHash {
    std::size_t operator()(const TextFormat& f) const {
      std::size_t h = std::hash<std::string>{}(f.family);
      for (const std::size_t part :
           {static_cast<std::size_t>(f.size), static_cast<std::size_t>(f.color),
            static_cast<std::size_t>(f.leading),
            static_cast<std::size_t>(f.underline) | static_cast<std::size_t>(f.bold) << 1 |
                static_cast<std::size_t>(f.italic) << 2 | static_cast<std::size_t>(f.align) << 3}) {
        h ^= part + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
      }
      return h;
    }
  };

  void ensureParagraph() {
    if (paragraph_) return;
    paragraph_ = std::make_unique<TextParagraph>();
    paragraph_->indent = nextIndent_;
    paragraph_->bullet = nextBullet_;
    paragraph_->spaceBefore = nextSpaceBefore_;
    // Space and bullet are used up by one paragraph; nextIndent_ is kept for those that follow
    // until a block or list tag changes it.
    nextSpaceBefore_ = 0;
    nextBullet_.clear();
    hasContent_ = false;
    atLineStart_ = true;
    lastIsSpace_ = false;
    if (!paragraph_->bullet.empty() && paragraph_->runs.empty()) {
      // The bullet takes the item's format even before the item has text.
      paragraph_->runs.push_back(TextRun{"", intern(current())});
    }
  }

  void finishParagraph() {
    if (!paragraph_) return;
    auto& runs = paragraph_->runs;
    // A break that ends a block adds no line of its own, and neither do trailing spaces.
    while (!runs.empty()) {
      std::string& t = runs.back().text;
      if (!t.empty() && t.back() == '\n') {
        // Just one break is dropped, so of two at the end one stays as an empty line.
        t.pop_back();
        break;
      }
      while (!t.empty() && t.back() == ' ') t.pop_back();
      // A run trimmed to nothing is removed and the one before it is looked at next, but the last
      // remaining run stays for its format.
      if (!t.empty() || runs.size() == 1) break;
      runs.pop_back();
    }
    // An item without text is kept for its bullet.
    const bool keep = hasContent_ || !paragraph_->bullet.empty();
    if (keep) out_.paragraphs.push_back(std::move(*paragraph_));
    paragraph_.reset();
    hasContent_ = false;
    atLineStart_ = true;
    lastIsSpace_ = false;
  }

  const StyleSheet& styles_;
  const TextFormat& base_;
  StyledText out_;
  std::vector<Open> open_;
  std::unordered_map<TextFormat, std::shared_ptr<const TextFormat>, FormatHash> formats_;
  // Null between paragraphs; the flags below describe this paragraph's text so far.
  std::unique_ptr<TextParagraph> paragraph_;
  bool hasContent_ = false;
  bool atLineStart_ = true;
  bool lastIsSpace_ = false;
  // Set by a break that made its own empty line and cleared by the next run; meanwhile blocks ask
  // for no space.
  bool afterBreakLine_ = false;
  int nextSpaceBefore_ = 0;
  int nextIndent_ = 0;
  std::string nextBullet_;
};

}  // namespace

StyledText RichText::parse(std::string_view html, const StyleSheet& styles, const TextFormat& base) {
  return Parser(styles, base).run(html);
}

}  // namespace engine
