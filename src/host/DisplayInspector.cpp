/*
 * Turns display objects into text and finds objects by what they show. Type tests by dynamic_cast
 * pick out each kind's text, texture and counts; writeTree() joins them into one line an object,
 * and findAll() walks the same tree in the same order with a caller's test. Region names rest on
 * an index from texture address to name, which indexAtlas() must fill before regionOf() can find
 * anything.
 */
#include "host/DisplayInspector.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "app/ui/PainGrafImage.h"
#include "engine/DisplayObjectContainer.h"
#include "engine/Image.h"
#include "engine/Scale3Image.h"
#include "engine/Scale9Image.h"
#include "engine/SimpleButton.h"
#include "engine/TextureAtlas.h"
#include "engine/TiledImage.h"
#include "engine/text/TextField.h"
#include "kit/Button.h"
#include "kit/GroupedList.h"
#include "kit/Label.h"
#include "kit/List.h"
#include "kit/TextInput.h"

namespace host {

void DisplayInspector::indexAtlas(const engine::TextureAtlas& atlas) {
  for (const std::string& name : atlas.names()) {
    // The key is the texture's address, so the index holds only while the atlas lives. After the
    // atlases are rebuilt, clearAtlases() must come first, or an old address could give a new
    // texture the wrong name.
    if (const engine::Texture* texture = atlas.texture(name)) regions_[texture] = name;
  }
}

std::string DisplayInspector::kindOf(const engine::DisplayObject& object) {
  const char* mangled = typeid(object).name();
  int status = 0;
  // The demangler allocates its result with malloc, so free must release it. When it fails, the
  // raw type name is used.
  std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  // The class name alone: namespaces say nothing a reader of the tree needs.
  if (const auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
  return name;
}

std::string DisplayInspector::textOf(const engine::DisplayObject& object) {
  // The first type that fits decides, and its text is returned even when empty.
  if (const auto* field = dynamic_cast<const engine::TextField*>(&object)) return field->text();
  if (const auto* label = dynamic_cast<const kit::Label*>(&object)) return label->text();
  if (const auto* button = dynamic_cast<const kit::Button*>(&object)) return button->label();
  if (const auto* input = dynamic_cast<const kit::TextInput*>(&object)) return input->text();
  // The pain graph's label is drawn into its picture; the picture carries it as text.
  if (const auto* graph = dynamic_cast<const vlback::PainGrafImage*>(&object)) return graph->text();
  return {};
}

// Finds which texture the object draws with, then looks its address up in the index. No texture,
// or one from outside the indexed atlases, gives an empty name.
std::string DisplayInspector::regionOf(const engine::DisplayObject& object) const {
  const engine::Texture* texture = nullptr;
  if (const auto* image = dynamic_cast<const engine::Image*>(&object)) {
    texture = image->texture();
  } else if (const auto* nine = dynamic_cast<const engine::Scale9Image*>(&object)) {
    texture = nine->texture();
  } else if (const auto* three = dynamic_cast<const engine::Scale3Image*>(&object)) {
    texture = three->texture();
  } else if (const auto* tiled = dynamic_cast<const engine::TiledImage*>(&object)) {
    texture = tiled->texture();
  } else if (const auto* button = dynamic_cast<const engine::SimpleButton*>(&object)) {
    texture = button->upTexture();
  }
  if (!texture) return {};
  const auto found = regions_.find(texture);
  return found == regions_.end() ? std::string() : found->second;
}

bool DisplayInspector::isShown(const engine::DisplayObject& object) {
  // The walk starts at the object itself and ends past the root, so one invisible ancestor is
  // enough to hide it.
  for (const engine::DisplayObject* o = &object; o; o = o->parent()) {
    if (!o->visible()) return false;
  }
  return true;
}

bool DisplayInspector::isTouchable(const engine::DisplayObject& object) {
  for (const engine::DisplayObject* o = &object; o; o = o->parent()) {
    if (!o->visible() || !o->touchable()) return false;
  }
  return true;
}

std::string DisplayInspector::quoted(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (c == '\n') {
      // Writes two characters, a backslash and an n, since each object must stay on one line for
      // those who read the tree line by line.
      out += "\\n";
    } else if (c == '"') {
      out += "\\\"";
    } else {
      out += c;
    }
  }
  return out;
}

std::string DisplayInspector::itemCounts(const engine::DisplayObject& object) {
  if (const auto* grouped = dynamic_cast<const kit::GroupedList*>(&object)) {
    std::size_t items = 0;
    // Adds up the rows of all groups: groups of 3, 0 and 2 rows give groups=3 items=5.
    for (const kit::ListGroup& group : grouped->groups()) items += group.children.size();
    return " groups=" + std::to_string(grouped->groups().size()) + " items=" + std::to_string(items);
  }
  if (const auto* list = dynamic_cast<const kit::List*>(&object))
    return " items=" + std::to_string(list->items().size());
  return {};
}

std::string DisplayInspector::labelOf(const engine::DisplayObject& object) {
  const auto* control = dynamic_cast<const kit::Control*>(&object);
  if (!control) return {};
  const std::string name = control->accessibleName();
  return name.empty() ? std::string() : " label=\"" + quoted(name) + '"';
}

void DisplayInspector::writeLine(const engine::DisplayObject& object, int depth, bool hidden,
                                 std::ostream& out) const {
  // Bounds are asked for in stage coordinates and rounded to whole pixels below, so 10.6 prints as
  // 11.
  const engine::Rect box = object.boundsIn(nullptr);
  const std::string region = regionOf(object);
  out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << kindOf(object)
      << " name=" << (object.name().empty() ? "-" : object.name()) << " text=\"" << quoted(textOf(object))
      << '"' << " tex=" << (region.empty() ? "-" : region) << " x=" << std::lround(box.x)
      << " y=" << std::lround(box.y) << " w=" << std::lround(box.width) << " h=" << std::lround(box.height)
      << itemCounts(object) << labelOf(object) << (hidden ? " hidden" : "") << '\n';
}

void DisplayInspector::writeTree(const engine::DisplayObject& root, std::ostream& out) const {
  // A std::function, because a lambda cannot call itself by its own name.
  const std::function<void(const engine::DisplayObject&, int, bool)> walk =
      [&](const engine::DisplayObject& o, int depth, bool hidden) {
        // The flag is a copy for each call, so a hidden object marks its descendants but not its
        // siblings.
        hidden = hidden || !o.visible();
        writeLine(o, depth, hidden, out);
        if (const auto* container = dynamic_cast<const engine::DisplayObjectContainer*>(&o)) {
          for (std::size_t i = 0; i < container->numChildren(); ++i)
            walk(container->childAt(i), depth + 1, hidden);
        }
      };
  // Starts from the root's own ancestors, so a subtree under an invisible parent is marked hidden
  // throughout.
  walk(root, 0, !isShown(root));
}

std::vector<engine::DisplayObject*> DisplayInspector::findAll(
    engine::DisplayObject& root, const std::function<bool(const engine::DisplayObject&)>& match) const {
  std::vector<engine::DisplayObject*> found;
  const std::function<void(engine::DisplayObject&)> walk = [&](engine::DisplayObject& o) {
    // A parent is added before its children, and children by index, which gives the back to front
    // order that topmostTouchable() relies on. The pointers are borrowed and last only as long as
    // the objects.
    if (match(o)) found.push_back(&o);
    if (auto* container = dynamic_cast<engine::DisplayObjectContainer*>(&o)) {
      for (std::size_t i = 0; i < container->numChildren(); ++i) walk(container->childAt(i));
    }
  };
  walk(root);
  return found;
}

engine::DisplayObject* DisplayInspector::topmostTouchable(
    engine::DisplayObject& root, const std::function<bool(const engine::DisplayObject&)>& match) const {
  const auto found =
      findAll(root, [&](const engine::DisplayObject& o) { return isTouchable(o) && match(o); });
  // The last match in drawing order is the one in front.
  return found.empty() ? nullptr : found.back();
}

}  // namespace host
