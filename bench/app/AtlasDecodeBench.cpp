// What the launch pays for each atlas's pixels: the embedded LZ4-packed form unpacked in the
// renderer's BGRA (the stored order, what the launch asks for) and reordered into RGBA.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <span>

#include "embedded/Embedded.h"
#include "engine/PackedBitmap.h"

namespace {

std::span<const std::uint8_t> embeddedOrAbort(const char* name) {
  const auto file = embedded::find(name);
  if (!file) std::abort();
  return file->bytes;
}

using Decoder = platform::Result<engine::Bitmap> (*)(std::span<const std::uint8_t>);

void BM_AtlasDecode(benchmark::State& state, const char* file, Decoder decode) {
  const auto bytes = embeddedOrAbort(file);
  for (auto _ : state) {
    auto bitmap = decode(bytes);
    if (!bitmap) std::abort();
    benchmark::DoNotOptimize(bitmap.value().pixels.data());
  }
}
platform::Result<engine::Bitmap> unpackRgba(std::span<const std::uint8_t> bytes) {
  return engine::PackedBitmap::unpack(bytes);
}
platform::Result<engine::Bitmap> unpackBgra(std::span<const std::uint8_t> bytes) {
  return engine::PackedBitmap::unpack(bytes, engine::PixelOrder::BGRA);
}

BENCHMARK_CAPTURE(BM_AtlasDecode, graphics_unpack, "atlas/graphics.vlpk", &unpackRgba)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AtlasDecode, graphics_unpack_bgra, "atlas/graphics.vlpk", &unpackBgra)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AtlasDecode, icons_unpack, "atlas/icons.vlpk", &unpackRgba)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AtlasDecode, icons_unpack_bgra, "atlas/icons.vlpk", &unpackBgra)
    ->Unit(benchmark::kMillisecond);

}  // namespace
