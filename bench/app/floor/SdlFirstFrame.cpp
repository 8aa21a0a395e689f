// The floor for the whole-process launch: an SDL program that opens the renderer the
// application opens (a window, the software renderer on the offscreen driver with
// framebuffer acceleration off, a target texture of the stage's size) and draws one frame,
// then exits. `sdl_first_frame [STAGE_W STAGE_H [WINDOW_W WINDOW_H]]`: the stage is 640 x 1136
// by default and the window the stage's size. Timed beside
// `vlback --exit-after-first-frame` by bench_app's ProcessLaunchBench.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  const int width = argc >= 3 ? std::atoi(argv[1]) : 640;
  const int height = argc >= 3 ? std::atoi(argv[2]) : 1136;
  const int windowWidth = argc >= 5 ? std::atoi(argv[3]) : width;
  const int windowHeight = argc >= 5 ? std::atoi(argv[4]) : height;
  if (width <= 0 || height <= 0 || windowWidth <= 0 || windowHeight <= 0 ||
      (argc != 1 && argc != 3 && argc != 5)) {
    std::fprintf(stderr, "usage: sdl_first_frame [STAGE_W STAGE_H [WINDOW_W WINDOW_H]]\n");
    return 1;
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
    std::fprintf(stderr, "sdl_first_frame: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowWidth,
                                        windowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
             : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "sdl_first_frame: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_Texture* target =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  SDL_SetRenderTarget(renderer, target);
  SDL_SetRenderDrawColor(renderer, 0xDD, 0xDB, 0x00, 0xFF);
  SDL_RenderClear(renderer);
  SDL_SetRenderTarget(renderer, nullptr);
  SDL_RenderCopy(renderer, target, nullptr, nullptr);
  SDL_RenderPresent(renderer);
  SDL_DestroyTexture(target);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
