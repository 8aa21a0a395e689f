#include "engine/ConcreteTexture.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/TextureRegistry.h"
#include "platform/Log.h"

namespace engine {

namespace {

// SDL names formats by the native 32-bit word; these two name them by bytes in memory.
constexpr Uint32 sdlFormatOf(PixelOrder order) {
  return order == PixelOrder::BGRA ? SDL_PIXELFORMAT_BGRA32 : SDL_PIXELFORMAT_RGBA32;
}

struct UploadPlan {
  PixelOrder order;  // of the GPU copy
  bool streaming;    // written in place through SDL_LockTexture
};

UploadPlan planFor(SDL_Renderer* renderer, PixelOrder bitmapOrder) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0) return {bitmapOrder, false};
  // The renderer's own preference comes first in its list: ARGB8888 (BGRA in memory) for
  // the software and the OpenGL renderers, the software one's frame format.
  PixelOrder order = bitmapOrder;
  for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
    const Uint32 f = info.texture_formats[i];
    if (f == sdlFormatOf(PixelOrder::BGRA) || f == sdlFormatOf(PixelOrder::RGBA)) {
      order = f == sdlFormatOf(PixelOrder::BGRA) ? PixelOrder::BGRA : PixelOrder::RGBA;
      break;
    }
  }
  // The software renderer's texture is a surface in main memory, and locking it hands out
  // that surface: the pixels are reordered straight into it, one pass, no copy besides.
  // Elsewhere a streaming texture keeps a second, whole-size copy in main memory for its
  // lifetime (SDL's OpenGL renderer does), so the pixels go through a small scratch band
  // into a static texture instead.
  return {order, (info.flags & SDL_RENDERER_SOFTWARE) != 0};
}

void copyRows(const Bitmap& from, PixelOrder to, int firstRow, int rows, std::uint8_t* dst, int pitch) {
  const auto rowBytes = static_cast<std::size_t>(from.width) * 4;
  for (int y = 0; y < rows; ++y) {
    const std::uint8_t* src = from.row(firstRow + y);
    std::uint8_t* out = dst + static_cast<std::ptrdiff_t>(y) * pitch;
    if (from.order == to) {
      std::memcpy(out, src, rowBytes);
    } else {
      swapRedAndBlue(out, src, static_cast<std::size_t>(from.width));
    }
  }
}

// Writes the bitmap into `t` in `plan.order`; false (SDL's error set) when SDL refuses.
bool upload(SDL_Texture* t, const Bitmap& bitmap, const UploadPlan& plan) {
  if (plan.streaming) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) return false;
    copyRows(bitmap, plan.order, 0, bitmap.height, static_cast<std::uint8_t*>(pixels), pitch);
    SDL_UnlockTexture(t);
    return true;
  }
  const int pitch = bitmap.width * 4;
  if (bitmap.order == plan.order) return SDL_UpdateTexture(t, nullptr, bitmap.pixels.data(), pitch) == 0;
  // A band of about 256 KB stays in the cache between reordering and uploading.
  const int bandRows = std::clamp((256 * 1024) / pitch, 1, bitmap.height);
  Bitmap::Pixels band(static_cast<std::size_t>(bandRows) * static_cast<std::size_t>(pitch));
  for (int y = 0; y < bitmap.height; y += bandRows) {
    const int rows = std::min(bandRows, bitmap.height - y);
    copyRows(bitmap, plan.order, y, rows, band.data(), pitch);
    const SDL_Rect area{0, y, bitmap.width, rows};
    if (SDL_UpdateTexture(t, &area, band.data(), pitch) != 0) return false;
  }
  return true;
}

// Unpacks the packed pixels into `t` in `plan.order`: straight into the software
// renderer's surface, elsewhere through one whole-size scratch buffer that lives only for
// the upload. The result says whether every pixel is opaque.
platform::Result<bool> upload(SDL_Texture* t, const PackedBitmap::Pixels& packed, const UploadPlan& plan,
                              OpacityMap& opacity) {
  if (plan.streaming) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) return platform::Error{SDL_GetError()};
    auto unpacked =
        PackedBitmap::unpackInto(packed, static_cast<std::uint8_t*>(pixels), pitch, plan.order, &opacity);
    SDL_UnlockTexture(t);
    return unpacked;
  }
  const int pitch = packed.width * 4;
  Bitmap::Pixels scratch(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(packed.height));
  auto unpacked = PackedBitmap::unpackInto(packed, scratch.data(), pitch, plan.order, &opacity);
  if (unpacked && SDL_UpdateTexture(t, nullptr, scratch.data(), pitch) != 0)
    return platform::Error{SDL_GetError()};
  return unpacked;
}

constexpr int LARGE_PICTURE_PIXELS = 256 * 256;

}  // namespace

ConcreteTexture::ConcreteTexture(Bitmap bitmap, TextureOptions options)
    : Texture(Rect{0, 0, static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)}, std::nullopt),
      bitmap_(std::move(bitmap)),
      options_(options),
      opaque_(!bitmap_.empty() && bitmap_.opaque()) {
  // Pictures large enough to hold opaque regions worth copying; a label or an icon is
  // drawn blended whole.
  if (!opaque_ && bitmap_.width * bitmap_.height >= LARGE_PICTURE_PIXELS) {
    opacity_ = OpacityMap(bitmap_.width, bitmap_.height);
    for (int y = 0; y < bitmap_.height; ++y) opacity_.markRow(y, bitmap_.row(y));
  }
  TextureRegistry::add(*this);
}

ConcreteTexture::ConcreteTexture(PackedBitmap::Pixels packed, TextureOptions options)
    : Texture(Rect{0, 0, static_cast<float>(packed.width), static_cast<float>(packed.height)}, std::nullopt),
      packed_(std::move(packed)),
      options_(options) {
  TextureRegistry::add(*this);
}

platform::Result<Bitmap> ConcreteTexture::pixels() const {
  if (!packed_) return bitmap_;
  return PackedBitmap::unpack(packed_->bytes);
}

ConcreteTexture::~ConcreteTexture() {
  TextureRegistry::remove(*this);
  destroyGpuCopy();
}

SDL_Texture* ConcreteTexture::handleFor(SDL_Renderer* renderer) const {
  if (gpu_ && owner_ == renderer) return gpu_;
  rebuild(renderer);
  return gpu_;
}

void ConcreteTexture::rebuild(SDL_Renderer* renderer) const {
  destroyGpuCopy();
  if (!renderer || (!packed_ && bitmap_.empty())) return;
  const int width = packed_ ? packed_->width : bitmap_.width;
  const int height = packed_ ? packed_->height : bitmap_.height;
  const UploadPlan plan = planFor(renderer, packed_ ? PixelOrder::BGRA : bitmap_.order);
  SDL_Texture* t = SDL_CreateTexture(renderer, sdlFormatOf(plan.order),
                                     plan.streaming ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                                     width, height);
  if (!t) {
    platform::logError("texture: cannot create ", width, "x", height, ": ", SDL_GetError());
    return;
  }
  bool uploaded = true;
  if (packed_) {
    OpacityMap opacity(width, height);
    const auto opaque = upload(t, *packed_, plan, opacity);
    if (opaque) {
      opaque_ = opaque.value();
      opacity_ = opaque_ ? OpacityMap() : std::move(opacity);
    } else {
      platform::logError("texture: cannot upload ", width, "x", height, ": ", opaque.error());
    }
    uploaded = opaque.ok();
  } else if (!upload(t, bitmap_, plan)) {
    platform::logError("texture: cannot upload ", width, "x", height, ": ", SDL_GetError());
    uploaded = false;
  }
  if (!uploaded) {
    SDL_DestroyTexture(t);
    return;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, !options_.smoothing ? SDL_ScaleModeNearest
                             : options_.mipmaps  ? SDL_ScaleModeBest
                                                 : SDL_ScaleModeLinear);
  gpu_ = t;
  owner_ = renderer;
  ++uploads_;
}

void ConcreteTexture::release(SDL_Renderer* renderer) const {
  if (owner_ == renderer) destroyGpuCopy();
}

void ConcreteTexture::destroyGpuCopy() const {
  if (gpu_) SDL_DestroyTexture(gpu_);
  gpu_ = nullptr;
  owner_ = nullptr;
}

}  // namespace engine
