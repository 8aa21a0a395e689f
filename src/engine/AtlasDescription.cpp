/*
 * Turns an atlas's XML into a list of named regions, or into an error that says what was wrong.
 * The parser checks the document and its root element, then takes each SubTexture in turn: name,
 * position and size, and lastly the optional frame. The first fault ends the parse, so a caller
 * gets a complete description or none.
 */
#include "engine/AtlasDescription.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <pugixml.hpp>
#include <set>

namespace engine {

namespace {

using platform::Error;

// A number attribute: digits with an optional sign and fraction, nothing else.
std::optional<float> number(const pugi::xml_attribute& attr) {
  const char* text = attr.value();
  const char* end = text + std::strlen(text);
  // std::from_chars takes a leading minus but not a plus, so a plus is stepped over: "+4.5" reads
  // as 4.5.
  if (text != end && *text == '+') ++text;
  float value = 0;
  const auto [ptr, ec] = std::from_chars(text, end, value, std::chars_format::fixed);
  // The whole text must be used up: "12px" stops at the p and is refused, as is "1e3", because the
  // fixed format takes no exponent.
  if (ec != std::errc() || ptr != end || text == end || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string where(const std::string& name) {
  return name.empty() ? "a region" : "region \"" + name + "\"";
}

platform::Result<float> required(const pugi::xml_node& node, const char* attr, const std::string& name) {
  const pugi::xml_attribute a = node.attribute(attr);
  // A missing attribute gets its own message, since its value would otherwise read as empty text
  // and be reported as not a number.
  if (!a) return Error{"atlas: " + where(name) + " has no " + attr};
  const auto v = number(a);
  if (!v)
    return Error{"atlas: " + where(name) + " has a " + attr + " that is not a number: \"" + a.value() + "\""};
  return *v;
}

}  // namespace

platform::Result<AtlasDescription> AtlasDescription::parse(std::string_view xml) {
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default);
  if (!parsed) {
    return Error{std::string("atlas: the description is not well-formed XML: ") + parsed.description() +
                 " at offset " + std::to_string(parsed.offset)};
  }
  const pugi::xml_node root = doc.document_element();
  if (std::strcmp(root.name(), "TextureAtlas") != 0) {
    return Error{std::string("atlas: the description's root element is <") + root.name() +
                 ">, not <TextureAtlas>"};
  }

  AtlasDescription out;
  std::set<std::string, std::less<>> seen;
  for (const pugi::xml_node node : root.children("SubTexture")) {
    AtlasRegion r;
    const pugi::xml_attribute nameAttr = node.attribute("name");
    r.name = nameAttr.value();
    if (!nameAttr || r.name.empty()) return Error{"atlas: a region has no name"};
    // A set's insert reports false for a name already there, which catches a repeat without a
    // separate lookup.
    if (!seen.insert(r.name).second) return Error{"atlas: " + where(r.name) + " is named twice"};

    float v[4];
    const char* attrs[4] = {"x", "y", "width", "height"};
    for (int i = 0; i < 4; ++i) {
      auto got = required(node, attrs[i], r.name);
      if (!got) return Error{got.error()};
      v[i] = got.value();
    }
    // The image's size is not known here, so only the left and top edges can be checked.
    if (v[0] < 0 || v[1] < 0) return Error{"atlas: " + where(r.name) + " starts outside the image"};
    if (v[2] <= 0 || v[3] <= 0) return Error{"atlas: " + where(r.name) + " has no area"};
    r.region = {v[0], v[1], v[2], v[3]};

    const char* frameAttrs[4] = {"frameX", "frameY", "frameWidth", "frameHeight"};
    int present = 0;
    for (const char* a : frameAttrs) present += node.attribute(a) ? 1 : 0;
    // A frame is all four attributes or none. With frameX and frameY alone, present is 2 and the
    // region is refused; with 0 it simply stays unframed.
    if (present == 4) {
      float f[4];
      for (int i = 0; i < 4; ++i) {
        auto got = required(node, frameAttrs[i], r.name);
        if (!got) return Error{got.error()};
        f[i] = got.value();
      }
      if (f[2] <= 0 || f[3] <= 0) return Error{"atlas: " + where(r.name) + " has a frame with no area"};
      r.frame = Rect{f[0], f[1], f[2], f[3]};
    } else if (present != 0) {
      return Error{"atlas: " + where(r.name) +
                   " has only part of a frame (frameX, frameY, frameWidth, frameHeight)"};
    }
    out.regions_.push_back(std::move(r));
  }
  return out;
}

}  // namespace engine
