// Rendering SVG text goes through pango to fontconfig, which keeps its configuration and font
// cache for the life of the process on purpose. LeakSanitizer would report that memory at
// exit; it is not ours to free, so the art tests tell it to look past fontconfig only.
extern "C" __attribute__((used, visibility("default"))) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
