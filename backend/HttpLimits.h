#pragma once

#include <chrono>
#include <cstddef>

namespace backend {

// What one client may ask of the HTTP server, and what the server holds at once.
struct HttpLimits {
  std::size_t maxBodyBytes = 64 * 1024;
  std::size_t maxHeaderBytes = 16 * 1024;  // the request line and every header
  std::size_t maxUriBytes = 8 * 1024;
  // From a request's first byte to its last; a client that trickles is cut off.
  std::chrono::milliseconds requestTimeout{10'000};
  // For the whole reply to leave; a client that does not read is cut off.
  std::chrono::milliseconds writeTimeout{10'000};
  // An open connection with no request under way is closed after this long...
  std::chrono::milliseconds keepAliveTimeout{5'000};
  // ...or after this many requests.
  std::size_t keepAliveMaxRequests = 100;
  std::size_t maxConnections = 4096;
  // Request bytes held for connections still sending, over all of them.
  std::size_t maxBufferedBytes = 32 * 1024 * 1024;
  std::size_t workers = 0;  // 0: one per processor
  // Complete requests waiting for a worker; more are answered "busy".
  std::size_t maxQueuedRequests = 1024;
};

}  // namespace backend
