/* Asks the window manager to maximise a window, or to restore it, the way a
   desktop's maximise button does: a _NET_WM_STATE client message to the root
   window. Usage: wm_maximize <window id> [off] */
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { NET_WM_STATE_REMOVE = 0, NET_WM_STATE_ADD = 1, SOURCE_APPLICATION = 1 };

int main(int argc, char** argv) {
  if (argc != 2 && !(argc == 3 && strcmp(argv[2], "off") == 0)) {
    fprintf(stderr, "usage: wm_maximize <window id> [off]\n");
    return 2;
  }
  Display* display = XOpenDisplay(NULL);
  if (!display) {
    fprintf(stderr, "wm_maximize: no display\n");
    return 1;
  }
  XEvent event = {0};
  event.xclient.type = ClientMessage;
  event.xclient.window = (Window)strtoul(argv[1], NULL, 0);
  event.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = argc == 3 ? NET_WM_STATE_REMOVE : NET_WM_STATE_ADD;
  event.xclient.data.l[1] = (long)XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False);
  event.xclient.data.l[2] = (long)XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
  event.xclient.data.l[3] = SOURCE_APPLICATION;
  XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(display);
  XCloseDisplay(display);
  return 0;
}
