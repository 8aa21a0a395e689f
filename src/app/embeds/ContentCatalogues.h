#pragma once

namespace platform {
class Worker;
}

namespace vlback {

// The catalogues read from the embedded content files (glossary, exercises, tips,
// specialties), each parsed once per process when first asked for.
class ContentCatalogues {
 public:
  // Parses every catalogue on the worker, so that the model finds them ready when it is
  // made. The catalogues are immutable once parsed, and a catalogue asked for while its
  // parse is under way waits for that parse (each is a function-local static), so the
  // main thread never sees one half made. The delivery only logs what was read.
  static void readAhead(platform::Worker& worker);
};

}  // namespace vlback
