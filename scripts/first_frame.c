/* Times a program's first frame: from starting it to the moment its window
   titled "KALTO 5" shows the board (square a1, at (130, 400) in the picture,
   DarkGray 545454). The window is looked at every millisecond with a one-pixel
   XGetImage; then the program gets SIGTERM and its end is awaited.
   Usage: first_frame <program>   prints the milliseconds, or fails with 1. */
#define _POSIX_C_SOURCE 200809L
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { PROBE_X = 130, PROBE_Y = 400, BOARD_DARKGRAY = 0x545454, POLL_NS = 1000000, GIVE_UP_MS = 10000 };

static int IgnoreXError(Display* display, XErrorEvent* error) {
  (void)display;
  (void)error;
  return 0;  /* the window may vanish or be unmapped between two requests */
}

static double NowMs(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

/* The first mapped child of the root titled "KALTO 5", or 0. */
static Window FindWindow(Display* display) {
  Window root = DefaultRootWindow(display), parent, *children = NULL, found = 0;
  unsigned count = 0;
  if (!XQueryTree(display, root, &root, &parent, &children, &count)) return 0;
  for (unsigned i = 0; i < count && !found; ++i) {
    /* A window manager puts the program's window inside a frame. */
    Window candidates[64];
    unsigned candidateCount = 0;
    candidates[candidateCount++] = children[i];
    Window r, p, *inner = NULL;
    unsigned innerCount = 0;
    if (XQueryTree(display, children[i], &r, &p, &inner, &innerCount)) {
      for (unsigned j = 0; j < innerCount && candidateCount < 64; ++j) candidates[candidateCount++] = inner[j];
      if (inner) XFree(inner);
    }
    for (unsigned j = 0; j < candidateCount && !found; ++j) {
      char* name = NULL;
      if (XFetchName(display, candidates[j], &name) && name) {
        if (strcmp(name, "KALTO 5") == 0) found = candidates[j];
        XFree(name);
      }
    }
  }
  if (children) XFree(children);
  return found;
}

static int ShowsBoard(Display* display, Window window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) return 0;
  if (attributes.width <= PROBE_X || attributes.height <= PROBE_Y) return 0;
  XImage* image = XGetImage(display, window, PROBE_X, PROBE_Y, 1, 1, AllPlanes, ZPixmap);
  if (!image) return 0;
  const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
  XDestroyImage(image);
  return pixel == BOARD_DARKGRAY;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: first_frame <program>\n");
    return 2;
  }
  Display* display = XOpenDisplay(NULL);
  if (!display) {
    fprintf(stderr, "first_frame: no display\n");
    return 1;
  }
  XSetErrorHandler(IgnoreXError);
  const double start = NowMs();
  const pid_t child = fork();
  if (child == 0) {
    if (!freopen("/dev/null", "w", stdout)) _exit(127);  /* our own output is the figure alone */
    execl(argv[1], argv[1], (char*)NULL);
    _exit(127);
  }
  double shown = -1;
  while (NowMs() - start < GIVE_UP_MS) {
    /* Looked up anew each time: a program may replace its first window. */
    const Window window = FindWindow(display);
    if (window && ShowsBoard(display, window)) {
      shown = NowMs() - start;
      break;
    }
    const struct timespec pause = {0, POLL_NS};
    nanosleep(&pause, NULL);
  }
  kill(child, SIGTERM);
  waitpid(child, NULL, 0);
  XCloseDisplay(display);
  if (shown < 0) {
    fprintf(stderr, "first_frame: the board did not appear within %d ms\n", GIVE_UP_MS);
    return 1;
  }
  printf("%.1f\n", shown);
  return 0;
}
