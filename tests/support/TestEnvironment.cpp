// Linked into every test program: the environment every test runs in, whether started
// by CTest or by hand. A value already set in the environment wins.
#include <cstdlib>
#include <ctime>
#include <initializer_list>

namespace {

struct TestEnvironment {
  TestEnvironment() {
    setenv("TZ", "Europe/London", 0);
    tzset();
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Tests never reach past this machine: a web request to any outside host (the real
    // application's connectivity probe, say) goes to a proxy on a closed local port and
    // fails at once, without even a name lookup; loopback servers are reached directly.
    for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
      setenv(name, "http://127.0.0.1:9", 1);
    }
    for (const char* name : {"no_proxy", "NO_PROXY"}) setenv(name, "127.0.0.1,localhost,::1", 1);
  }
};

const TestEnvironment environment;

}  // namespace

// System libraries that keep process-lifetime caches the leak checker would report:
// font configuration, the GLib type system, and the GL drivers behind SDL.
extern "C" __attribute__((used, visibility("default"))) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:libpango-1.0.so\n"
         "leak:libpangoft2-1.0.so\n"
         "leak:libpangocairo-1.0.so\n"
         "leak:libglib-2.0.so\n"
         "leak:libgobject-2.0.so\n"
         "leak:libgio-2.0.so\n"
         "leak:libdbus-1.so\n"
         "leak:libGLX_mesa.so\n"
         "leak:libEGL_mesa.so\n"
         "leak:libgallium\n"
         "leak:swrast_dri.so\n"
         "leak:libLLVM\n"
         "leak:libX11.so\n";
}
