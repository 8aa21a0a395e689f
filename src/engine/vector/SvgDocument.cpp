#include "engine/vector/SvgDocument.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <pugixml.hpp>
#include <sstream>

#include "platform/Log.h"

namespace engine {

namespace {

std::string_view localName(const pugi::xml_node& node) {
  std::string_view name = node.name();
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

pugi::xml_node findById(const pugi::xml_document& doc, std::string_view id) {
  if (id.empty()) return {};
  return doc.find_node([&](const pugi::xml_node& n) {
    return n.type() == pugi::node_element && std::string_view(n.attribute("id").value()) == id;
  });
}

// The element whose text a text field shows: itself when it is text, else the first
// <text> inside it (drawing tools export a named text field as a group around it).
pugi::xml_node textElement(pugi::xml_node node) {
  const std::string_view name = localName(node);
  if (name == "text" || name == "tspan" || name == "textPath") return node;
  return node.find_node(
      [](const pugi::xml_node& n) { return n.type() == pugi::node_element && localName(n) == "text"; });
}

void collectText(const pugi::xml_node& node, std::vector<pugi::xml_node>& out) {
  for (pugi::xml_node child : node.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
      out.push_back(child);
    } else if (child.type() == pugi::node_element) {
      collectText(child, out);
    }
  }
}

std::string gerror(GError* error) {
  std::string message = error && error->message ? error->message : "unknown error";
  if (error) g_error_free(error);
  return message;
}

}  // namespace

void SvgDocument::HandleFree::operator()(RsvgHandle* h) const {
  if (h) g_object_unref(h);
}

SvgDocument::SvgDocument() : dom_(std::make_unique<pugi::xml_document>()) {}
SvgDocument::SvgDocument(SvgDocument&&) noexcept = default;
SvgDocument& SvgDocument::operator=(SvgDocument&&) noexcept = default;
SvgDocument::~SvgDocument() = default;

platform::Result<SvgDocument> SvgDocument::load(std::string_view bytes) {
  SvgDocument doc;
  const pugi::xml_parse_result parsed =
      doc.dom_->load_buffer(bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_ws_pcdata);
  if (!parsed) return platform::Error{std::string("SVG is not well-formed XML: ") + parsed.description()};
  const pugi::xml_node root = doc.dom_->document_element();
  if (localName(root) != "svg") return platform::Error{"not an SVG document: the root element is not <svg>"};
  for (pugi::xml_node child : root.children()) {
    if (child.type() == pugi::node_element && localName(child) == "g" && *child.attribute("id").value()) {
      doc.frames_.emplace_back(child.attribute("id").value());
    }
  }
  if (!doc.frames_.empty()) doc.currentFrame_ = doc.frames_.front();

  RsvgHandle* handle = doc.measureHandle();
  if (!handle) return platform::Error{"librsvg cannot read the SVG"};
  gdouble w = 0;
  gdouble h = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h)) {
    gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
    RsvgLength lw, lh;
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &lw, &hasHeight, &lh, &hasViewBox, &viewBox);
    if (!hasViewBox) return platform::Error{"the SVG has neither a size in pixels nor a viewBox"};
    w = viewBox.width;
    h = viewBox.height;
  }
  if (!(w > 0) || !(h > 0)) return platform::Error{"the SVG has no area"};
  doc.width_ = w;
  doc.height_ = h;
  return doc;
}

std::string SvgDocument::serialise(bool withVisibility) const {
  std::ostringstream out;
  if (!withVisibility) {
    dom_->save(out, "", pugi::format_raw);
    return out.str();
  }
  pugi::xml_document copy;
  copy.reset(*dom_);
  auto apply = [&](std::string_view id, bool shown) {
    pugi::xml_node node = findById(copy, id);
    if (!node) return;
    if (!shown) {
      (node.attribute("display") ? node.attribute("display") : node.append_attribute("display")) = "none";
    } else if (std::string_view(node.attribute("display").value()) == "none") {
      node.attribute("display") = "inline";
    }
  };
  for (const std::string& frame : frames_) apply(frame, frame == currentFrame_);
  for (const auto& [id, shown] : visibility_) apply(id, shown);
  copy.save(out, "", pugi::format_raw);
  return out.str();
}

RsvgHandle* SvgDocument::measureHandle() const {
  if (!measure_) {
    const std::string xml = serialise(false);
    GError* error = nullptr;
    measure_.reset(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(xml.data()), xml.size(), &error));
    if (!measure_) platform::logError("SvgDocument: ", gerror(error));
  }
  return measure_.get();
}

RsvgHandle* SvgDocument::renderHandle() const {
  if (!render_) {
    const std::string xml = serialise(true);
    GError* error = nullptr;
    render_.reset(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(xml.data()), xml.size(), &error));
    if (!render_) platform::logError("SvgDocument: ", gerror(error));
  }
  return render_.get();
}

platform::Status SvgDocument::showFrame(std::string_view id) {
  for (const std::string& frame : frames_) {
    if (frame == id) {
      if (currentFrame_ != frame) render_.reset();
      currentFrame_ = frame;
      return {};
    }
  }
  return platform::Error{"the drawing has no frame \"" + std::string(id) + "\""};
}

platform::Status SvgDocument::showFrame(std::size_t index) {
  if (index >= frames_.size()) {
    return platform::Error{"frame " + std::to_string(index) + " of " + std::to_string(frames_.size())};
  }
  return showFrame(frames_[index]);
}

bool SvgDocument::hasElement(std::string_view id) const {
  return static_cast<bool>(findById(*dom_, id));
}

std::optional<VectorRect> SvgDocument::geometry(std::string_view id, bool ink) const {
  if (!hasElement(id)) return std::nullopt;
  RsvgHandle* handle = measureHandle();
  if (!handle) return std::nullopt;
  const std::string ref = "#" + std::string(id);
  const RsvgRectangle viewport{0, 0, width_, height_};
  RsvgRectangle inkRect{};
  RsvgRectangle logicalRect{};
  GError* error = nullptr;
  if (!rsvg_handle_get_geometry_for_layer(handle, ref.c_str(), &viewport, &inkRect, &logicalRect, &error)) {
    platform::logWarning("SvgDocument: no geometry for ", ref, ": ", gerror(error));
    return std::nullopt;
  }
  const RsvgRectangle& r = ink ? inkRect : logicalRect;
  return VectorRect{r.x, r.y, r.width, r.height};
}

std::optional<VectorRect> SvgDocument::bounds(std::string_view id) const {
  return geometry(id, false);
}
std::optional<VectorRect> SvgDocument::inkBounds(std::string_view id) const {
  return geometry(id, true);
}

platform::Status SvgDocument::setVisible(std::string_view id, bool visible) {
  if (!hasElement(id)) return platform::Error{"the drawing has no element \"" + std::string(id) + "\""};
  auto it = visibility_.find(id);
  if (it == visibility_.end()) {
    visibility_.emplace(std::string(id), visible);
  } else if (it->second == visible) {
    return {};
  } else {
    it->second = visible;
  }
  render_.reset();
  return {};
}

platform::Status SvgDocument::setText(std::string_view id, std::string_view text) {
  const pugi::xml_node node = findById(*dom_, id);
  if (!node) return platform::Error{"the drawing has no element \"" + std::string(id) + "\""};
  pugi::xml_node target = textElement(node);
  if (!target) return platform::Error{"\"" + std::string(id) + "\" holds no text"};
  std::vector<pugi::xml_node> pieces;
  collectText(target, pieces);
  const std::string value(text);
  if (pieces.empty()) {
    pugi::xml_node holder = target;
    while (pugi::xml_node inner = holder.find_child([](const pugi::xml_node& n) {
      return n.type() == pugi::node_element && localName(n) == "tspan";
    })) {
      holder = inner;
    }
    holder.append_child(pugi::node_pcdata).set_value(value.c_str());
  } else {
    pieces.front().set_value(value.c_str());
    for (std::size_t i = 1; i < pieces.size(); ++i) pieces[i].set_value("");
  }
  render_.reset();
  measure_.reset();
  return {};
}

std::optional<std::string> SvgDocument::text(std::string_view id) const {
  const pugi::xml_node node = findById(*dom_, id);
  if (!node) return std::nullopt;
  const pugi::xml_node target = textElement(node);
  if (!target) return std::nullopt;
  std::vector<pugi::xml_node> pieces;
  collectText(target, pieces);
  std::string out;
  for (const pugi::xml_node& p : pieces) out += p.value();
  return out;
}

void SvgDocument::paint(cairo_t* cr) const {
  if (RsvgHandle* handle = renderHandle()) {
    const RsvgRectangle viewport{0, 0, width_, height_};
    GError* error = nullptr;
    if (!rsvg_handle_render_document(handle, cr, &viewport, &error)) {
      platform::logError("SvgDocument: rendering failed: ", gerror(error));
    }
  }
  overlay_.paint(cr);
}

}  // namespace engine
