/*
 * Keeps an SVG as an editable XML tree and paints it through librsvg, which reads the tree again
 * as text whenever a handle is needed. Two handles are built on demand: one from the tree as it
 * stands, for measuring and for text set from code, and one from a copy with the frame and
 * visibility choices applied, for the artwork. Painting lays down the artwork, from kept pixels
 * where possible, then the code-set text, then the overlay. A method that alters the artwork must
 * call artworkChanged(), and one that edits the tree's text must drop the measuring handle, or the
 * old state is painted.
 */
#include "engine/vector/SvgDocument.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <pugixml.hpp>
#include <sstream>

#include "platform/Log.h"

namespace engine {

namespace {

// Any namespace prefix is accepted: "svg:g" and "g" both give "g". The result points into the
// node's own name, so it lasts no longer than that.
std::string_view localName(const pugi::xml_node& node) {
  std::string_view name = node.name();
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

pugi::xml_node findById(const pugi::xml_document& doc, std::string_view id) {
  // An element without an id reads as having an empty one, so an empty search would match the
  // first such element.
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

// Gathers the text nodes at every depth in document order: <text>a<tspan>b</tspan></text> gives
// "a", then "b".
void collectText(const pugi::xml_node& node, std::vector<pugi::xml_node>& out) {
  for (pugi::xml_node child : node.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
      out.push_back(child);
    } else if (child.type() == pugi::node_element) {
      collectText(child, out);
    }
  }
}

// Takes ownership of the error and frees it, so the message is copied first and the caller must
// not touch the pointer again.
std::string gerror(GError* error) {
  std::string message = error && error->message ? error->message : "unknown error";
  if (error) g_error_free(error);
  return message;
}

}  // namespace

void SvgDocument::HandleFree::operator()(RsvgHandle* h) const {
  if (h) g_object_unref(h);
}

void SvgDocument::SurfaceFree::operator()(cairo_surface_t* s) const {
  if (s) cairo_surface_destroy(s);
}

// The raised revision makes the next paint() redraw its kept pixels. The measuring handle stays,
// because frames and visibility are not part of its XML.
void SvgDocument::artworkChanged() {
  render_.reset();
  ++artworkRevision_;
}

SvgDocument::SvgDocument() : dom_(std::make_unique<pugi::xml_document>()) {}
SvgDocument::SvgDocument(SvgDocument&&) noexcept = default;
SvgDocument& SvgDocument::operator=(SvgDocument&&) noexcept = default;
SvgDocument::~SvgDocument() = default;

platform::Result<SvgDocument> SvgDocument::load(std::string_view bytes) {
  SvgDocument doc;
  // Whitespace-only text is kept, so a space standing alone between two tspans still reaches
  // librsvg.
  const pugi::xml_parse_result parsed =
      doc.dom_->load_buffer(bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_ws_pcdata);
  if (!parsed) return platform::Error{std::string("SVG is not well-formed XML: ") + parsed.description()};
  const pugi::xml_node root = doc.dom_->document_element();
  if (localName(root) != "svg") return platform::Error{"not an SVG document: the root element is not <svg>"};
  // Frames are the groups directly under the root that have a non-empty id, in file order; the
  // first one starts as the current frame.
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
  // Without a size in pixels, as with a width of 100%, the viewBox supplies it: "0 0 200 100"
  // gives 200 × 100.
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h)) {
    gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
    RsvgLength lw, lh;
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &lw, &hasHeight, &lh, &hasViewBox, &viewBox);
    if (!hasViewBox) return platform::Error{"the SVG has neither a size in pixels nor a viewBox"};
    w = viewBox.width;
    h = viewBox.height;
  }
  // Written as a negation so that NaN is refused too.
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
  // The choices go into a copy, so the tree keeps its own display attributes for shown() and for
  // the next serialisation.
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
  // The order matters, as later calls win. With f1 current, setVisible("f2", true) shows f2 as
  // well, because its "none" from the frame pass is turned into "inline". Code-set text comes last
  // and is always hidden here, since paintCodeText() draws it; otherwise it would appear twice.
  for (const std::string& frame : frames_) apply(frame, frame == currentFrame_);
  for (const auto& [id, shown] : visibility_) apply(id, shown);
  for (const std::string& id : codeText_) apply(id, false);
  copy.save(out, "", pugi::format_raw);
  return out.str();
}

// Built from the tree without frame or visibility choices, so an element hidden by either can
// still be looked up. After a failed parse the result is null and the next call tries again.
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
      if (currentFrame_ != frame) artworkChanged();
      currentFrame_ = frame;
      return {};
    }
  }
  return platform::Error{"the drawing has no frame \"" + std::string(id) + "\""};
}

// Counts from 0, so index 3 of 3 frames is an error.
platform::Status SvgDocument::showFrame(std::size_t index) {
  if (index >= frames_.size()) {
    return platform::Error{"frame " + std::to_string(index) + " of " + std::to_string(frames_.size())};
  }
  return showFrame(frames_[index]);
}

bool SvgDocument::hasElement(std::string_view id) const {
  return static_cast<bool>(findById(*dom_, id));
}

std::optional<VectorRect> SvgDocument::bounds(std::string_view id) const {
  if (!hasElement(id)) return std::nullopt;
  RsvgHandle* handle = measureHandle();
  if (!handle) return std::nullopt;
  const std::string ref = "#" + std::string(id);
  // The viewport is the document's own size, so the bounds come out in unscaled document units.
  const RsvgRectangle viewport{0, 0, width_, height_};
  RsvgRectangle inkRect{};
  RsvgRectangle logicalRect{};
  GError* error = nullptr;
  if (!rsvg_handle_get_geometry_for_layer(handle, ref.c_str(), &viewport, &inkRect, &logicalRect, &error)) {
    platform::logWarning("SvgDocument: no geometry for ", ref, ": ", gerror(error));
    return std::nullopt;
  }
  return VectorRect{logicalRect.x, logicalRect.y, logicalRect.width, logicalRect.height};
}

// The first call for an id is recorded even if it changes nothing visible, because the entry then
// overrides the frame choice. Repeating the same value returns early and spares the kept pixels.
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
  artworkChanged();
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
  // With no text node to reuse, the text goes into the innermost first tspan, so that it takes
  // that tspan's position and style.
  if (pieces.empty()) {
    pugi::xml_node holder = target;
    while (pugi::xml_node inner = holder.find_child([](const pugi::xml_node& n) {
      return n.type() == pugi::node_element && localName(n) == "tspan";
    })) {
      holder = inner;
    }
    holder.append_child(pugi::node_pcdata).set_value(value.c_str());
  } else {
    // The whole text takes the place and style of the first piece. The others are emptied rather
    // than removed: "a", "b" set to "xyz" become "xyz", "".
    pieces.front().set_value(value.c_str());
    for (std::size_t i = 1; i < pieces.size(); ++i) pieces[i].set_value("");
  }
  // Only the first change of an id alters the artwork, which must lose that element. Later changes
  // leave the kept pixels valid and need only a new measuring handle.
  if (std::find(codeText_.begin(), codeText_.end(), id) == codeText_.end()) {
    codeText_.emplace_back(id);
    artworkChanged();
  }
  measure_.reset();
  return {};
}

// No value means no such element or no text element in it; a text element without content gives an
// empty string.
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

bool SvgDocument::shown(std::string_view id) const {
  for (pugi::xml_node n = findById(*dom_, id); n && n.type() == pugi::node_element; n = n.parent()) {
    const std::string_view nodeId = n.attribute("id").value();
    if (!nodeId.empty()) {
      // An entry from setVisible() decides for its own node, ahead of the frame choice and the
      // display attribute. The walk still goes on to the parent, so a visible text inside a hidden
      // group stays hidden.
      if (auto v = visibility_.find(nodeId); v != visibility_.end()) {
        if (!v->second) return false;
        continue;
      }
      if (nodeId != currentFrame_ && std::find(frames_.begin(), frames_.end(), nodeId) != frames_.end()) {
        return false;
      }
    }
    if (std::string_view(n.attribute("display").value()) == "none") return false;
  }
  return true;
}

void SvgDocument::paintArtwork(cairo_t* cr) const {
  RsvgHandle* handle = renderHandle();
  if (!handle) return;
  const RsvgRectangle viewport{0, 0, width_, height_};
  GError* error = nullptr;
  if (!rsvg_handle_render_document(handle, cr, &viewport, &error)) {
    platform::logError("SvgDocument: rendering failed: ", gerror(error));
  }
}

void SvgDocument::paintCodeText(cairo_t* cr) const {
  if (codeText_.empty()) return;
  RsvgHandle* handle = measureHandle();
  if (!handle) return;
  const RsvgRectangle viewport{0, 0, width_, height_};
  // Drawn in the order the ids were first set, over all of the artwork whatever their depth in the
  // document. The handle knows nothing of visibility choices, hence the check with shown().
  for (const std::string& id : codeText_) {
    if (!shown(id)) continue;
    const std::string ref = "#" + id;
    GError* error = nullptr;
    if (!rsvg_handle_render_layer(handle, cr, ref.c_str(), &viewport, &error)) {
      platform::logError("SvgDocument: rendering ", ref, " failed: ", gerror(error));
    }
  }
}

void SvgDocument::paint(cairo_t* cr) const {
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  // The kept pixels serve a plain scale at whole-pixel offsets; anything else (a rotation,
  // a placement between pixels) draws afresh rather than resample.
  const bool keep = m.xy == 0 && m.yx == 0 && m.xx > 0 && m.yy > 0 && m.x0 == std::floor(m.x0) &&
                    m.y0 == std::floor(m.y0) && width_ * m.xx <= 8192 && height_ * m.yy <= 8192;
  if (!keep) {
    paintArtwork(cr);
  } else {
    // The offset is not compared, so moving the drawing by whole pixels at the same scale reuses
    // the pixels.
    if (!artworkPixels_ || pixelsRevision_ != artworkRevision_ || pixelsScaleX_ != m.xx ||
        pixelsScaleY_ != m.yy) {
      // Rounded up so that a partly covered last column is kept: a width of 100.3 at scale 2 needs
      // 201 pixels. A tiny drawing still gets one.
      const int w = std::max(1, static_cast<int>(std::ceil(width_ * m.xx)));
      const int h = std::max(1, static_cast<int>(std::ceil(height_ * m.yy)));
      artworkPixels_.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
      cairo_t* art = cairo_create(artworkPixels_.get());
      cairo_set_antialias(art, cairo_get_antialias(cr));
      cairo_scale(art, m.xx, m.yy);
      paintArtwork(art);
      cairo_destroy(art);
      cairo_surface_flush(artworkPixels_.get());
      pixelsRevision_ = artworkRevision_;
      pixelsScaleX_ = m.xx;
      pixelsScaleY_ = m.yy;
    }
    // The pixels are already at device scale, so they are copied under an identity matrix; the
    // caller's scale would apply twice. Restoring brings back the matrix that the text and overlay
    // below need.
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, artworkPixels_.get(), m.x0, m.y0);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  paintCodeText(cr);
  overlay_.paint(cr);
}

}  // namespace engine
