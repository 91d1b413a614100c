/*
 * Presents a GraphicsScreen in an SDL window and turns the window's key presses into Key values.
 * open starts SDL and builds the window and renderer, undoing its work if a step fails; the
 * destructor releases them and shuts SDL down. show converts palette indexes to RGB and uploads
 * them to a texture, which repaint scales into the window, so an exposed or resized window is
 * redrawn without the screen at hand. Polling for a key also serves those repaint and close
 * events, so it has to be called regularly.
 */
#include "host/graphics_window.h"

#include <SDL.h>

#include <cstdlib>

namespace host {

namespace {

constexpr int kShapeWidth = 4;  // the monitor's shape, width to height
constexpr int kShapeHeight = 3;
constexpr int kBaseWidth = 640;
constexpr int kBaseHeight = 480;

// A variable that is set but empty counts as no display.
bool has_display() {
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0';
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

// The largest whole multiple of 640 x 480 that leaves a margin on the desktop.
int initial_scale() {
  SDL_DisplayMode desktop{};
  if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) return 1;
  // On a 1920 x 1080 desktop the limits are 1728 and 972: 1280 x 960 fits, 1920 x 1440 does not,
  // so the scale is 2.
  int scale = 1;
  while (kBaseWidth * (scale + 1) <= desktop.w * 9 / 10 && kBaseHeight * (scale + 1) <= desktop.h * 9 / 10) ++scale;
  return scale;
}

std::optional<Key> key_of(const SDL_Keysym& keysym) {
  switch (keysym.sym) {
    case SDLK_ESCAPE: return kEscKey;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return kEnterKey;
    case SDLK_BACKSPACE: return kBackspaceKey;
    case SDLK_TAB: return kTabKey;
    case SDLK_UP: return extended_key(scan::kUp);
    case SDLK_DOWN: return extended_key(scan::kDown);
    case SDLK_LEFT: return extended_key(scan::kLeft);
    case SDLK_RIGHT: return extended_key(scan::kRight);
    case SDLK_HOME: return extended_key(scan::kHome);
    case SDLK_END: return extended_key(scan::kEnd);
    case SDLK_PAGEUP: return extended_key(scan::kPgUp);
    case SDLK_PAGEDOWN: return extended_key(scan::kPgDn);
    case SDLK_INSERT: return extended_key(scan::kIns);
    case SDLK_DELETE: return extended_key(scan::kDel);
    default: break;
  }
  // SDL numbers F1 to F10 consecutively, as the scan codes are: F3 gives 59 + 2 = 61.
  if (keysym.sym >= SDLK_F1 && keysym.sym <= SDLK_F10)
    return extended_key(static_cast<std::uint8_t>(scan::kF1 + (keysym.sym - SDLK_F1)));
  // SDL's symbols for printable ASCII keys equal their character codes, so the A key gives 97 and
  // scan code 0.
  if (keysym.sym >= 32 && keysym.sym < 127) return Key{static_cast<std::uint8_t>(keysym.sym), 0};
  return std::nullopt;  // Shift, Ctrl and the like are no key of their own
}

}  // namespace

// Keeps the SDL types out of the header. Once open has succeeded, window and renderer are never
// null; texture stays null until a screen in a graphics mode is shown.
struct GraphicsWindow::Parts {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int texture_width = 0;
  int texture_height = 0;
  // A new screen counts from 0, so starting at the largest value makes the first show count as a
  // change.
  std::uint64_t shown_generation = ~std::uint64_t{0};
  GraphicsMode shown_mode = GraphicsMode::None;
  std::vector<std::uint8_t> rgb;
  bool closed = false;
};

std::unique_ptr<GraphicsWindow> GraphicsWindow::open(const std::string& title, std::string& why_not) {
  if (!has_display()) {
    why_not = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return nullptr;
  }
  // The program's own signal handlers restore the terminal; SDL keeps off them.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Nearest-pixel scaling keeps the enlarged pixels sharp. SDL reads the hint when a texture is
  // created, so it must be set before the first show.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    why_not = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  auto parts = std::make_unique<Parts>();
  const int scale = initial_scale();
  parts->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kBaseWidth * scale,
                                   kBaseHeight * scale, SDL_WINDOW_RESIZABLE);
  if (parts->window != nullptr) parts->renderer = SDL_CreateRenderer(parts->window, -1, 0);
  // Covers both failures, since the renderer stays null when there is no window. The error text is
  // copied before the clean-up calls, which could replace it.
  if (parts->renderer == nullptr) {
    why_not = std::string("cannot open a window: ") + SDL_GetError();
    if (parts->window != nullptr) SDL_DestroyWindow(parts->window);
    SDL_Quit();
    return nullptr;
  }
  // The constructor is private, so make_unique cannot reach it.
  return std::unique_ptr<GraphicsWindow>(new GraphicsWindow(std::move(parts)));
}

GraphicsWindow::GraphicsWindow(std::unique_ptr<Parts> parts) : p_(std::move(parts)) {}

GraphicsWindow::~GraphicsWindow() {
  if (p_->texture != nullptr) SDL_DestroyTexture(p_->texture);
  SDL_DestroyRenderer(p_->renderer);
  SDL_DestroyWindow(p_->window);
  // Ends SDL for the whole process, so it comes after the objects SDL made have been destroyed.
  SDL_Quit();
}

void GraphicsWindow::show(const GraphicsScreen& screen) {
  if (screen.generation() == p_->shown_generation && screen.mode() == p_->shown_mode) return;
  p_->shown_generation = screen.generation();
  p_->shown_mode = screen.mode();
  const int w = screen.width();
  const int h = screen.height();
  // Text mode has no pixels to upload; the texture keeps the last picture, and a later repaint
  // shows that again.
  if (w == 0 || h == 0) return;
  // The modes differ in height, so a mode change usually needs a new texture, while redraws in one
  // mode reuse it.
  if (p_->texture == nullptr || p_->texture_width != w || p_->texture_height != h) {
    if (p_->texture != nullptr) SDL_DestroyTexture(p_->texture);
    p_->texture = SDL_CreateTexture(p_->renderer, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING, w, h);
    p_->texture_width = w;
    p_->texture_height = h;
    if (p_->texture == nullptr) return;
  }
  p_->rgb.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
  std::size_t i = 0;
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* row = screen.row(y);
    for (int x = 0; x < w; ++x) {
      const Rgb c = screen.palette_colour(row[x]);
      p_->rgb[i++] = c.r;
      p_->rgb[i++] = c.g;
      p_->rgb[i++] = c.b;
    }
  }
  // The last argument is the bytes per row, three for each pixel: 1920 for a width of 640. It must
  // match the packing of the loop above.
  SDL_UpdateTexture(p_->texture, nullptr, p_->rgb.data(), w * 3);
  repaint();
  SDL_PumpEvents();  // keys stay queued for the next poll
}

void GraphicsWindow::repaint() {
  SDL_SetRenderDrawColor(p_->renderer, 0, 0, 0, 255);
  SDL_RenderClear(p_->renderer);
  if (p_->texture != nullptr) {
    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(p_->renderer, &out_w, &out_h);
    // The largest 4:3 area of the window, centred.
    int w = out_w, h = out_w * kShapeHeight / kShapeWidth;
    // The full width was tried first; if that is too tall, the height decides. A 1000 x 600 window
    // would need 750 rows, so the picture becomes 800 x 600 with black bars of 100 at each side.
    if (h > out_h) {
      h = out_h;
      w = out_h * kShapeWidth / kShapeHeight;
    }
    const SDL_Rect to{(out_w - w) / 2, (out_h - h) / 2, w, h};
    SDL_RenderCopy(p_->renderer, p_->texture, nullptr, &to);
  }
  SDL_RenderPresent(p_->renderer);
}

std::optional<Key> GraphicsWindow::handle_events(int wait_ms) {
  SDL_Event e;
  // Only the first event is waited for, and it may be of any kind; the rest of the queue is then
  // drained without waiting. So a poll can end early with no key.
  bool have = wait_ms > 0 ? SDL_WaitEventTimeout(&e, wait_ms) != 0 : SDL_PollEvent(&e) != 0;
  std::optional<Key> key;
  while (have) {
    if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) {
      p_->closed = true;
    } else if (e.type == SDL_WINDOWEVENT &&
               (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
      repaint();
    } else if (e.type == SDL_KEYDOWN && !key) {
      key = key_of(e.key.keysym);
      if (key) break;  // later events wait for the next poll
    }
    have = SDL_PollEvent(&e) != 0;
  }
  // closed is never reset, and it outranks a key read in the same poll.
  if (p_->closed) return kEscKey;
  return key;
}

std::optional<Key> GraphicsWindow::poll_key(int wait_ms) { return handle_events(wait_ms); }

}  // namespace host
