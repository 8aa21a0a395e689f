// What the launch pays for each atlas's pixels: the embedded LZ4-packed form it loads,
// beside inflating the same atlas's PNG.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "app/PngDecoder.h"
#include "embedded/Embedded.h"
#include "engine/PackedBitmap.h"

namespace {

std::span<const std::uint8_t> embeddedOrAbort(const std::string& name) {
  const auto file = embedded::find(name);
  if (!file) std::abort();
  return file->bytes;
}

void BM_AtlasUnpack(benchmark::State& state, const char* atlas) {
  const auto bytes = embeddedOrAbort(std::string("atlas/") + atlas + ".vlpk");
  for (auto _ : state) {
    auto bitmap = engine::PackedBitmap::unpack(bytes);
    if (!bitmap) std::abort();
    benchmark::DoNotOptimize(bitmap.value().pixels.data());
  }
}
BENCHMARK_CAPTURE(BM_AtlasUnpack, graphics, "graphics")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AtlasUnpack, icons, "icons")->Unit(benchmark::kMillisecond);

void BM_AtlasPngDecode(benchmark::State& state, const char* atlas) {
  const auto bytes = embeddedOrAbort(std::string("atlas/") + atlas + ".png");
  for (auto _ : state) {
    auto bitmap = vlback::PngDecoder::decode(bytes);
    if (!bitmap) std::abort();
    benchmark::DoNotOptimize(bitmap.value().pixels.data());
  }
}
BENCHMARK_CAPTURE(BM_AtlasPngDecode, graphics, "graphics")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AtlasPngDecode, icons, "icons")->Unit(benchmark::kMillisecond);

}  // namespace
