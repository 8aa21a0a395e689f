// The sample web service: fictional practitioners around UK postcode districts, on the
// loopback address, for trying the practitioner finder without the live service.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "SampleServer.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void onSignal(int) {
  stopRequested = 1;
}

}  // namespace

int main(int argc, char** argv) {
  int port = 8088;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg(argv[i]);
    if (arg == "--port" && i + 1 < argc) {
      char* end = nullptr;
      const long value = std::strtol(argv[++i], &end, 10);
      if (!end || *end || value < 0 || value > 65535) {
        std::fprintf(stderr, "vlback-sample-service: --port takes 0 to 65535\n");
        return 1;
      }
      port = static_cast<int>(value);
    } else {
      std::fprintf(stderr, "usage: vlback-sample-service [--port N]   (0: any free port)\n");
      return 1;
    }
  }
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  backend::SampleServer server;
  const int bound = server.start(port);
  if (bound == 0) {
    std::fprintf(stderr, "vlback-sample-service: cannot listen on 127.0.0.1:%d\n", port);
    return 1;
  }
  // The first line tells a script where to reach it.
  std::printf("listening on %s\n", server.baseUrl().c_str());
  std::fflush(stdout);
  while (!stopRequested) ::pause();
  server.stop();
  return 0;
}
