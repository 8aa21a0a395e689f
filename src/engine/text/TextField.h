#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/DisplayObject.h"
#include "engine/Texture.h"
#include "engine/text/FontRegistry.h"
#include "engine/text/StyleSheet.h"
#include "engine/text/StyledText.h"
#include "engine/text/TextCache.h"
#include "engine/text/TextFormat.h"

namespace engine {

// A label on the display: plain text in one format, or rich text (HTML) styled by a
// style sheet over that format. It is as wide as its text unless given a width, wraps at
// that width when word wrap is on, and as high as its text unless given a height (text
// beyond it is cut off). The text is drawn into a texture that is remade only when the
// text, the format's values, the sheet or the box change; a shared format changed elsewhere
// shows from the next frame on. However long the text, no texture is larger than the
// renderer's limit: a plain line too wide for it is cut after its last whole word with an
// ellipsis, and a text is drawn in bands of rows, one below the other. A band is
// drawn when the clips in force first show part of it, and let go once the part shown is
// more than a screenful away from it, so a text held in a scroller costs the pixels of
// what is on show and near it, however long the text is.
class TextField : public DisplayObject {
 public:
  TextField(FontRegistry& fonts, TextFormatPtr format);
  ~TextField() override;

  const std::string& text() const { return text_; }
  bool isHtml() const { return html_; }
  void setText(std::string text);
  void setHtmlText(std::string html);

  const TextFormatPtr& format() const { return format_; }
  void setFormat(TextFormatPtr format);
  void setStyleSheet(std::shared_ptr<const StyleSheet> sheet);

  bool wordWrap() const { return wordWrap_; }
  void setWordWrap(bool wrap);

  // Set the box, not the scale; 0 or less returns to sizing by the text.
  void setWidth(float width) override;
  void setHeight(float height) override;

  // The text's own extent in pixels, unscaled.
  float textWidth() const;
  float textHeight() const;

  Rect localBounds() const override;
  // The box, and the text where it runs past the box.
  Rect paintBounds() const override;
  void render(RenderSupport& support, float parentAlpha) override;

  // The texture of the text's first band, drawn now if it is not held or out of date;
  // null for no text.
  const Texture* texture();
  // How many bands the text takes: one unless it is taller than TextRenderer::BAND_ROWS.
  std::size_t bandCount() const;
  // How many bands are held now.
  std::size_t heldBandCount() const;

 private:
  const StyledText& styled() const;
  TextLayoutOptions options() const;
  // Lets go of every band drawn before the text or its layout last changed, and sizes the
  // slots to the layout's bands; the current layout.
  const TextLayout& dropStaleBands();
  // The band's texture, drawn now if it is not held.
  const Texture* band(std::size_t index);
  // Draws the bands that the rows [top, bottom) of a text `height` rows high reach and
  // are not held yet, and lets go of those that no row within `reach` of them touches.
  void holdBands(float height, float top, float bottom, float reach);

  TextFormatPtr format_;
  std::shared_ptr<const StyleSheet> styleSheet_;
  std::string text_;
  bool html_ = false;
  bool wordWrap_ = false;
  int boxWidth_ = 0;
  int boxHeight_ = 0;

  // Rich text parsed once per change of its inputs.
  struct Parsed {
    StyledText text;
    TextFormat base;
    const StyleSheet* sheet = nullptr;
    std::uint64_t sheetRevision = 0;
  };
  mutable std::optional<Parsed> parsed_;
  mutable StyledText plain_;
  mutable std::string plainSource_;
  mutable TextFormat plainFormat_;
  mutable bool plainSingleLine_ = true;
  mutable TextCache cache_;
  // One slot a band of the current layout, top to bottom; empty where it is not held.
  std::vector<std::unique_ptr<Texture>> bands_;
  std::uint64_t bandsRevision_ = 0;  // the layout revision the slots belong to
};

}  // namespace engine
