#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/text/FontMetrics.h"
#include "platform/Result.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// The typefaces the application brings along. Each font file is registered under the
// family name it reports itself, so text formats name families, never files. Opened fonts
// are kept per face and pixel size for the life of the registry.
class FontRegistry : public FontMetrics {
 public:
  FontRegistry();
  ~FontRegistry() override;
  FontRegistry(const FontRegistry&) = delete;
  FontRegistry& operator=(const FontRegistry&) = delete;

  // Takes TTF or OTF bytes and keeps them alive; returns the family name the font reports,
  // with a weight or width beyond regular and bold appended as its legacy name has it:
  // "Roboto" for the regular, bold and italic faces, "Roboto Light" for the light ones.
  platform::Result<std::string> registerFont(std::vector<std::uint8_t> data);
  // The same for bytes that live as long as the process (an embedded file): read in
  // place, not copied.
  platform::Result<std::string> registerEmbeddedFont(std::span<const std::uint8_t> staticBytes);
  platform::Result<std::string> registerFile(const std::string& path);

  bool hasFamily(std::string_view family) const;
  std::vector<std::string> families() const;

  // The font for a format: the registered face of its family nearest to its weight and
  // slant, at its size. A family nobody registered falls back to the first one registered
  // (logged once). Bold or italic without such a face is synthesised from the regular one.
  // Null only while no font at all is registered.
  TTF_Font* font(const TextFormat& format);

  int ascent(const TextFormat& format) override;
  int descent(const TextFormat& format) override;
  int measure(const TextFormat& format, std::string_view utf8) override;
  Ink ink(const TextFormat& format, std::string_view utf8) override;
  std::size_t fit(const TextFormat& format, std::string_view utf8, int width) override;

 private:
  struct Face {
    std::string family;
    bool bold = false;
    bool italic = false;
    std::span<const std::uint8_t> bytes;
    std::shared_ptr<const std::vector<std::uint8_t>> owned;  // holds `bytes` when they are not static
  };
  struct FontCloser {
    void operator()(TTF_Font* font) const;
  };
  struct Extent {
    int advance = 0;
    std::optional<Ink> ink;
  };
  struct OpenFont {
    std::unique_ptr<TTF_Font, FontCloser> font;
    std::unordered_map<std::string, Extent> extents;
    // The ink width of one and of two missing-glyph boxes: the yardsticks `extent`
    // measures strings between.
    int markWidth = 0;
    int markPairWidth = 0;
  };
  using Key = std::tuple<std::size_t, int, int>;  // face, size, synthetic style

  OpenFont* open(const TextFormat& format);
  Extent& extent(OpenFont& font, std::string_view utf8, bool withInk);
  platform::Result<std::string> registerFace(std::span<const std::uint8_t> bytes,
                                             std::shared_ptr<const std::vector<std::uint8_t>> owned);

  // Starts the text library, once; false (logged once) when it cannot.
  bool start();

  bool ttfStarted_ = false;
  bool startTried_ = false;
  std::vector<Face> faces_;
  std::map<Key, OpenFont> open_;
  std::vector<std::string> warnedFamilies_;
  std::string scratch_;
};

}  // namespace engine
