#pragma once

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class DisplayObject;
class Texture;
class TextureAtlas;
}  // namespace engine

namespace host {

// Reads the display tree as a person reading the screen would: what kind each object is,
// the text it shows, the atlas region it shows, where it is on the stage, and whether it
// can be seen and touched. The driver's tree, tap and expect commands go through it.
class DisplayInspector {
 public:
  // Region names come from the atlases the application draws from.
  void indexAtlas(const engine::TextureAtlas& atlas);
  void clearAtlases() { regions_.clear(); }

  static std::string kindOf(const engine::DisplayObject& object);
  // The text an object shows: a text field's or label's text, a button's label, an
  // input's content, the pain graph picture's label; empty for the rest.
  static std::string textOf(const engine::DisplayObject& object);
  // The atlas region an image (plain, sliced or tiled) or a texture button (its up
  // state) shows, or empty.
  std::string regionOf(const engine::DisplayObject& object) const;
  // Visible with every ancestor; and, for touchable, also touchable with every ancestor.
  static bool isShown(const engine::DisplayObject& object);
  static bool isTouchable(const engine::DisplayObject& object);

  // One object a line: depth as two blanks each, then
  // KIND name=NAME text="TEXT" tex=REGION x=X y=Y w=W h=H [groups=G] [items=N] [hidden],
  // with the number of groups and items for lists.
  void writeTree(const engine::DisplayObject& root, std::ostream& out) const;

  // Objects in drawing order (back to front) that match.
  std::vector<engine::DisplayObject*> findAll(
      engine::DisplayObject& root, const std::function<bool(const engine::DisplayObject&)>& match) const;
  // The frontmost shown, touchable object that matches, or null.
  engine::DisplayObject* topmostTouchable(
      engine::DisplayObject& root, const std::function<bool(const engine::DisplayObject&)>& match) const;

  // A tree line's text form: a line break as \n, a quote as \".
  static std::string quoted(std::string_view text);

 private:
  static std::string itemCounts(const engine::DisplayObject& object);
  // A control's accessible name as ` label="..."`, or nothing.
  static std::string labelOf(const engine::DisplayObject& object);
  void writeLine(const engine::DisplayObject& object, int depth, bool hidden, std::ostream& out) const;
  std::map<const engine::Texture*, std::string> regions_;
};

}  // namespace host
