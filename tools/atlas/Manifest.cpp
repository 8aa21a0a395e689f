/*
 * Turns manifest text into a checked list of entries and finds entries by name. Each line loses
 * its comment, is split at white space, and yields four fixed fields followed by options. A second
 * pass over the finished list compares pressed forms with their plain forms, so the two may be
 * listed in either order. Parsing stops at the first fault with a message in error, and the
 * entries accepted before it remain in the output.
 */
#include "Manifest.h"

#include <charconv>
#include <set>
#include <sstream>

namespace atlas {
namespace {

// The whole string must be used up: "12px" stops at "p" and is refused, as are an empty string and
// a number too big for int. A minus sign is accepted, so callers check the range themselves.
bool parseInt(const std::string& s, int& v) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && p == s.data() + s.size();
}

// Appends to out and leaves the count to the caller. An empty string succeeds with no numbers, and
// the caller's size check then turns it down.
bool parseInts(const std::string& s, std::vector<int>& out) {
  std::stringstream in(s);
  std::string part;
  while (std::getline(in, part, ',')) {
    int v = 0;
    if (!parseInt(part, v) || v < 0) return false;
    out.push_back(v);
  }
  return true;
}

std::optional<Target> parseTarget(const std::string& s) {
  if (s == "graphics") return Target::Graphics;
  if (s == "icons") return Target::Icons;
  if (s == "bitmap") return Target::Bitmap;
  if (s == "launch") return Target::Launch;
  return std::nullopt;
}

}  // namespace

const char* targetName(Target t) {
  switch (t) {
    case Target::Graphics:
      return "graphics";
    case Target::Icons:
      return "icons";
    case Target::Bitmap:
      return "bitmap";
    case Target::Launch:
      return "launch";
  }
  return "?";
}

// The pointer leads into the entries vector, so adding an entry may invalidate it.
const ManifestEntry* Manifest::find(const std::string& name) const {
  for (const auto& e : entries)
    if (e.name == name) return &e;
  return nullptr;
}

bool parseManifest(const std::string& text, Manifest& out, std::string& error) {
  std::stringstream in(text);
  std::string raw;
  int lineNo = 0;
  std::set<std::string> seen;
  while (std::getline(in, raw)) {
    ++lineNo;
    // A line holding only a comment becomes empty and is skipped below, but it has been counted,
    // so reported numbers match the file.
    if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
    std::stringstream words(raw);
    std::vector<std::string> w;
    for (std::string t; words >> t;) w.push_back(t);
    if (w.empty()) continue;
    auto fail = [&](const std::string& why) {
      error = "manifest line " + std::to_string(lineNo) + ": " + why;
      return false;
    };
    if (w.size() < 4) return fail("expected 'name target width height [options]'");
    ManifestEntry e;
    e.name = w[0];
    e.line = lineNo;
    auto target = parseTarget(w[1]);
    if (!target) return fail("unknown target '" + w[1] + "' for " + e.name);
    e.target = *target;
    if (!parseInt(w[2], e.width) || !parseInt(w[3], e.height) || e.width <= 0 || e.height <= 0)
      return fail("bad size for " + e.name);
    for (std::size_t i = 4; i < w.size(); ++i) {
      const std::string& opt = w[i];
      std::vector<int> v;
      if (opt == "keep") {
        e.keepBorders = true;
      } else if (opt == "pending") {
        // rfind from position 0 tests the prefix only. A list with the wrong count, such as
        // nine=1,2, falls through the chain and is reported as an unknown option.
        e.pending = true;
      } else if (opt.rfind("nine=", 0) == 0 && parseInts(opt.substr(5), v) && v.size() == 4) {
        // For a 40 x 40 region, nine=10,10,20,20 ends at 30 and passes, while nine=30,10,20,20
        // would end at 50 and is refused. An empty centre would leave nothing to stretch.
        if (v[0] + v[2] > e.width || v[1] + v[3] > e.height || v[2] == 0 || v[3] == 0)
          return fail("9-slice centre of " + e.name + " lies outside the region");
        e.slice = Slice{9, v[0], v[1], v[2], v[3]};
        e.keepBorders = true;
      } else if (opt.rfind("three=", 0) == 0 && parseInts(opt.substr(6), v) && v.size() == 2) {
        if (v[0] + v[1] > e.width || v[1] == 0)
          return fail("3-slice cut of " + e.name + " lies outside the region");
        // three=10,20 on a 40 x 16 region is stored as x = 10, y = 0, width = 20, height = 16,
        // which leaves the last 10 columns as the second end.
        e.slice = Slice{3, v[0], 0, v[1], e.height};
        e.keepBorders = true;
      } else {
        return fail("unknown option '" + opt + "' for " + e.name);
      }
    }
    if (!seen.insert(e.name).second) return fail("region " + e.name + " is listed twice");
    out.entries.push_back(std::move(e));
  }
  // A pressed form must fit exactly over its plain form.
  for (const auto& e : out.entries) {
    // The length test comes first because size() - 2 would wrap around for a one-letter name. It
    // also leaves at least one character for the plain name.
    if (e.name.size() < 3 || e.name.compare(e.name.size() - 2, 2, "_d") != 0) continue;
    const ManifestEntry* plain = out.find(e.name.substr(0, e.name.size() - 2));
    if (!plain) {
      error = "region " + e.name + " has no plain form " + e.name.substr(0, e.name.size() - 2);
      return false;
    }
    if (plain->width != e.width || plain->height != e.height || plain->target != e.target) {
      error = "region " + e.name + " is " + std::to_string(e.width) + " x " + std::to_string(e.height) +
              " but its plain form " + plain->name + " is " + std::to_string(plain->width) + " x " +
              std::to_string(plain->height);
      return false;
    }
  }
  return true;
}

}  // namespace atlas
