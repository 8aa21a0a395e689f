// The directory web service: the specialty list, the practitioner search and its map
// page, and the announcement, over the built-in sample directory (made-up practitioners
// around real postcode districts) or a directory database made by
// vlback-directory-import.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>

#include "SampleServer.h"

namespace {

// volatile sig_atomic_t is a type the language lets a signal handler write; the handler does
// nothing else.
volatile std::sig_atomic_t stopRequested = 0;

void onSignal(int) {
  stopRequested = 1;
}

// out may already hold the parsed number when the range test fails, so it is to be used only after
// true. Both callers exit on false.
bool wholeNumber(std::string_view text, long low, long high, long& out) {
  const auto [at, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && at == text.data() + text.size() && out >= low && out <= high;
}

int usage() {
  std::fprintf(stderr,
               "usage: vlback-sample-service [--address IP] [--port N] [--directory FILE] [--max-results N]\n"
               "  --address IP      numeric address to listen on (default 127.0.0.1)\n"
               "  --port N          0 to 65535, 0 for any free port (default 8088)\n"
               "  --directory FILE  a directory database made by vlback-directory-import\n"
               "                    (default: the built-in sample directory)\n"
               "  --max-results N   practitioners in one reply at most (default 200)\n");
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  long port = 8088;
  long maxResults = static_cast<long>(backend::SampleService::DEFAULT_MAX_RESULTS);
  std::string address = "127.0.0.1";
  std::string directoryFile;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg(argv[i]);
    // An option given as the last word has no value, matches no branch below and ends in the usage
    // text, as an unknown option does.
    const bool hasValue = i + 1 < argc;
    if (arg == "--port" && hasValue) {
      if (!wholeNumber(argv[++i], 0, 65535, port)) {
        std::fprintf(stderr, "vlback-sample-service: --port takes 0 to 65535\n");
        return 1;
      }
    } else if (arg == "--max-results" && hasValue) {
      if (!wholeNumber(argv[++i], 1, 10'000, maxResults)) {
        std::fprintf(stderr, "vlback-sample-service: --max-results takes 1 to 10000\n");
        return 1;
      }
    } else if (arg == "--address" && hasValue) {
      address = argv[++i];
    } else if (arg == "--directory" && hasValue) {
      directoryFile = argv[++i];
    } else {
      return usage();
    }
  }
  // Shared with the service below and still needed here afterwards for the practitioner count.
  std::shared_ptr<const backend::Directory> directory;
  if (directoryFile.empty()) {
    directory = backend::SampleService::builtInDirectory();
  } else {
    auto opened = backend::Directory::openFile(directoryFile);
    if (!opened) {
      std::fprintf(stderr, "vlback-sample-service: %s\n", opened.error().c_str());
      return 1;
    }
    directory = std::move(opened).value();
  }
  // Each open connection takes a descriptor: take all the system allows, and refuse
  // connections beyond what that holds rather than fail to accept.
  backend::HttpLimits limits;
  rlimit files{};
  if (::getrlimit(RLIMIT_NOFILE, &files) == 0) {
    // The soft limit is raised to the hard one. Whether that worked isn't checked; the limit is
    // read again instead, so what follows uses the one in force.
    files.rlim_cur = files.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &files);
    ::getrlimit(RLIMIT_NOFILE, &files);
    // 64 descriptors are held back for everything other than connections: a limit of 1024 allows
    // at most 960. At 64 or below the unsigned subtraction would wrap or give 0, so one connection
    // is allowed.
    if (files.rlim_cur != RLIM_INFINITY)
      limits.maxConnections =
          std::min<std::size_t>(limits.maxConnections, files.rlim_cur > 64 ? files.rlim_cur - 64 : 1);
  }
  // Installed before the server starts, so a signal that arrives during start-up is remembered and
  // ends the wait loop at once.
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  backend::SampleServer server(backend::SampleService(directory, static_cast<std::size_t>(maxResults)),
                               limits);
  // The result matters even on success: with port 0 it is the port the system chose.
  const int bound = server.start(address, static_cast<int>(port));
  if (bound == 0) {
    std::fprintf(stderr, "vlback-sample-service: cannot listen on %s port %ld: %s\n", address.c_str(), port,
                 server.error().c_str());
    return 1;
  }
  // The first line tells a script where to reach it, and holds nothing else.
  const std::string host = address.find(':') == std::string::npos ? address : "[" + address + "]";
  std::printf("listening on http://%s:%d/\n%zu practitioners\n", host.c_str(), bound, directory->size());
  // Output to a pipe is buffered and the process now waits, so without the flush a script would
  // not see the address.
  std::fflush(stdout);
  while (!stopRequested) ::pause();
  server.stop();
  return 0;
}
