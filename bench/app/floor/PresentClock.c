/* Loaded into a measured program with LD_PRELOAD: every SDL_RenderPresent, once the real
 * one has returned, writes the moment it returned (CLOCK_MONOTONIC, nanoseconds, 8 bytes)
 * to the descriptor that VL_PRESENT_FD names. ProcessLaunchBench reads when a program's
 * frame was shown without changing the program. Plain C, so that loading it brings in no
 * library beyond the C library's own. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

struct SDL_Renderer;
typedef void (*Present)(struct SDL_Renderer*);

void SDL_RenderPresent(struct SDL_Renderer* renderer) {
  /* Presents come from one thread, the one that owns the renderer. */
  static Present real = NULL;
  static int fd = -2;
  if (!real) {
    /* POSIX's way to a function's address from dlsym. */
    void* symbol = dlsym(RTLD_NEXT, "SDL_RenderPresent");
    memcpy(&real, &symbol, sizeof real);
  }
  if (fd == -2) {
    const char* named = getenv("VL_PRESENT_FD");
    fd = named ? atoi(named) : -1;
  }
  if (real) real(renderer);
  if (fd < 0) return;
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  const int64_t ns = (int64_t)now.tv_sec * 1000000000 + now.tv_nsec;
  /* A short or failed write leaves the record out; the benchmark then stops. */
  if (write(fd, &ns, sizeof ns) != (ssize_t)sizeof ns) fd = -1;
}
