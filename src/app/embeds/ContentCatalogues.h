#pragma once

#include <future>

namespace vlback {

// The catalogues read from the embedded content files (glossary, exercises, tips,
// specialties), each parsed once per process when first asked for.
class ContentCatalogues {
 public:
  // Parses every catalogue on a worker, so that the model finds them ready at start; a
  // catalogue asked for meanwhile waits for its parse. The handle waits for the worker
  // when it goes.
  static std::future<void> readAhead();
};

}  // namespace vlback
