#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/vector/Drawing.h"
#include "engine/vector/VectorGraphic.h"
#include "platform/Result.h"

typedef struct _RsvgHandle RsvgHandle;
typedef struct _cairo_surface cairo_surface_t;

namespace pugi {
class xml_document;
}

namespace engine {

// Vector artwork from an SVG file. Its frames are the top-level groups that have an id;
// one frame shows at a time (the first, until another is chosen) and everything outside
// the frames always shows. Elements are found by id: their bounds, their visibility and,
// for text elements, their text can be read or changed before the artwork is painted.
// Code-drawn shapes go on the overlay, which is painted over the artwork in the same
// coordinates.
//
// Painting keeps the artwork's pixels at the last scale and redraws them only when a frame,
// a visibility or the scale changes. Text elements whose text was set from code are drawn
// apart, over the artwork, so a new label costs only the label: the graph relabels every
// period, and its axes' text is most of its drawing time. A document that is to hold
// named parts besides its frames keeps them outside any top-level group with an id (in a
// group without one, say).
class SvgDocument : public VectorGraphic {
 public:
  static platform::Result<SvgDocument> load(std::string_view bytes);

  SvgDocument(SvgDocument&&) noexcept;
  SvgDocument& operator=(SvgDocument&&) noexcept;
  ~SvgDocument() override;

  double width() const override { return width_; }
  double height() const override { return height_; }

  const std::vector<std::string>& frames() const { return frames_; }
  const std::string& currentFrame() const { return currentFrame_; }
  platform::Status showFrame(std::string_view id);
  platform::Status showFrame(std::size_t index);

  bool hasElement(std::string_view id) const;
  // The element's box in document coordinates, its groups' transforms applied, whether
  // or not it shows at the moment, without stroke widths.
  std::optional<VectorRect> bounds(std::string_view id) const;

  platform::Status setVisible(std::string_view id, bool visible);
  // Replaces the whole text of a text element (a <text>, a <tspan>, or a group holding a
  // <text>); the first piece of text keeps its place and style.
  platform::Status setText(std::string_view id, std::string_view text);
  std::optional<std::string> text(std::string_view id) const;

  Drawing& overlay() { return overlay_; }
  const Drawing& overlay() const { return overlay_; }

  void paint(cairo_t* cr) const override;

 private:
  struct HandleFree {
    void operator()(RsvgHandle* h) const;
  };
  using Handle = std::unique_ptr<RsvgHandle, HandleFree>;

  SvgDocument();
  std::string serialise(bool withVisibility) const;
  RsvgHandle* renderHandle() const;
  RsvgHandle* measureHandle() const;
  bool shown(std::string_view id) const;
  void paintArtwork(cairo_t* cr) const;
  void paintCodeText(cairo_t* cr) const;
  void artworkChanged();

  struct SurfaceFree {
    void operator()(cairo_surface_t* s) const;
  };

  std::unique_ptr<pugi::xml_document> dom_;
  std::vector<std::string> frames_;
  std::string currentFrame_;
  std::map<std::string, bool, std::less<>> visibility_;  // id -> shown, where code decided
  double width_ = 0;
  double height_ = 0;
  Drawing overlay_;
  std::vector<std::string> codeText_;  // ids of the elements whose text code set
  mutable Handle render_;              // the artwork as it shows, without codeText_
  mutable Handle measure_;             // everything shown, for geometry and codeText_
  std::uint64_t artworkRevision_ = 1;
  mutable std::unique_ptr<cairo_surface_t, SurfaceFree> artworkPixels_;
  mutable std::uint64_t pixelsRevision_ = 0;
  mutable double pixelsScaleX_ = 0;
  mutable double pixelsScaleY_ = 0;
};

}  // namespace engine
