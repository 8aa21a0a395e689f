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
platform::Result<engine::Bitmap> unpack(std::span<const std::uint8_t> bytes) {
  return engine::PackedBitmap::unpack(bytes);
}

BENCHMARK_CAPTURE(BM_AtlasDecode, graphics_unpack, "atlas/graphics.vlpk", &unpack)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AtlasDecode, icons_unpack, "atlas/icons.vlpk", &unpack)->Unit(benchmark::kMillisecond);

}  // namespace
