// Reads a program's first window the moment the X server maps it. Paints the root window a
// colour no page uses, starts the program, and on the first MapNotify of a top-level window
// stops the program (SIGSTOP), reads the window's pixels, lets the program go on and ends it.
// Prints the share of the window's pixels that are black or the root's colour (what a window
// shows before anything is drawn into it) and writes the pixels as a PPM image.
//
//   map_probe OUT.ppm PROGRAM [ARGS...]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr std::uint32_t kRootColour = 0x00ff00;  // pure green: no page of either volume shows it

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

int fail(const char* what) {
  std::fprintf(stderr, "map_probe: %s\n", what);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return fail("usage: map_probe OUT.ppm PROGRAM [ARGS...]");
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) return fail("cannot open the display");
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  if (screen->root_depth != 24) return fail("the screen is not 24 bits deep");
  const std::uint32_t values[] = {kRootColour, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
  xcb_change_window_attributes(c, screen->root, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
  xcb_clear_area(c, 0, screen->root, 0, 0, 0, 0);
  // Everything above is done before the program starts.
  Reply<xcb_get_input_focus_reply_t> sync(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr), &std::free);

  const pid_t pid = fork();
  if (pid < 0) return fail("cannot fork");
  if (pid == 0) {
    execv(argv[2], argv + 2);
    _exit(127);
  }
  xcb_window_t window = 0;
  while (!window) {
    Reply<xcb_generic_event_t> e(xcb_wait_for_event(c), &std::free);
    if (!e) return fail("the display went away");
    if ((e->response_type & 0x7f) != XCB_MAP_NOTIFY) continue;
    const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(e.get());
    if (map->event == screen->root) window = map->window;
  }
  kill(pid, SIGSTOP);
  Reply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr), &std::free);
  Reply<xcb_get_image_reply_t> image(nullptr, &std::free);
  if (g)
    image.reset(xcb_get_image_reply(
        c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, g->width, g->height, ~0u), nullptr));
  kill(pid, SIGCONT);
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!image) return fail("cannot read the window");

  const auto* px = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(image.get()));
  const long count = static_cast<long>(g->width) * g->height;
  if (xcb_get_image_data_length(image.get()) < count * 4) return fail("not 32 bits a pixel");
  long blank = 0;
  std::FILE* out = std::fopen(argv[1], "wb");
  if (!out) return fail("cannot write the image");
  std::fprintf(out, "P6\n%d %d\n255\n", g->width, g->height);
  for (long i = 0; i < count; ++i) {
    const std::uint32_t p = px[i] & 0xffffff;
    if (p == 0 || p == kRootColour) ++blank;
    const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                  static_cast<unsigned char>(p)};
    std::fwrite(rgb, 1, 3, out);
  }
  std::fclose(out);
  std::printf("%dx%d %.4f\n", g->width, g->height, static_cast<double>(blank) / count);
  xcb_disconnect(c);
  return 0;
}
