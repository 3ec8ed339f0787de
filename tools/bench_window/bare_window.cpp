// bench_bare_window: the reference start for bench_window --startup. A bare SDL2 window of the
// given size, with the flags the game's window has, showing one picture scaled onto its surface
// (no GPU renderer); then it waits until it is told to close.
//
//   bench_bare_window WIDTH HEIGHT PICTURE
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: bench_bare_window WIDTH HEIGHT PICTURE\n");
    return 2;
  }
  const int w = std::atoi(argv[1]), h = std::atoi(argv[2]);
  // The surface is shown through the system's own framebuffer, as the game's window surface is;
  // else SDL would put a GPU renderer (a whole OpenGL stack) behind it.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bench_bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* win = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Surface* picture = IMG_Load(argv[3]);
  SDL_Surface* screen = win ? SDL_GetWindowSurface(win) : nullptr;
  if (!picture || !screen) {
    std::fprintf(stderr, "bench_bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_BlitScaled(picture, nullptr, screen, nullptr);
  SDL_UpdateWindowSurface(win);
  SDL_Event e;
  while (SDL_WaitEvent(&e)) {
    if (e.type == SDL_QUIT) break;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) SDL_UpdateWindowSurface(win);
  }
  SDL_FreeSurface(picture);
  SDL_DestroyWindow(win);
  SDL_Quit();
  return 0;
}
