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
// ellipsis, and a text taller than it is drawn in several textures, one below the other.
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

  // The (first) texture the text was last drawn into, after bringing it up to date; null
  // for no text.
  const Texture* texture();
  // How many textures the text takes: one unless it is taller than the renderer's limit.
  std::size_t textureCount();

 private:
  const StyledText& styled() const;
  TextLayoutOptions options() const;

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
  std::vector<std::unique_ptr<Texture>> textures_;
};

}  // namespace engine
