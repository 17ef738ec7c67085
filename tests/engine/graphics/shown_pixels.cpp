/*
 * Reads one pixel of the current GLX window through Xlib and splits it into red, green and blue
 * bytes, giving black when there is no window, no image or the point lies outside.
 */
#include "shown_pixels.h"

#include <GL/glew.h>
#include <GL/glxew.h>

std::array<std::uint8_t, 3> shownPixel(int x, int y) {
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable window = glXGetCurrentDrawable();
    if (!display || !window) return {};
    Window root = 0;
    int wx = 0, wy = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    XGetGeometry(display, window, &root, &wx, &wy, &width, &height, &border, &depth);
    // XGetImage raises an X error for an area outside the window.
    if (x < 0 || y < 0 || unsigned(x) >= width || unsigned(y) >= height) return {};
    // X counts rows from the top: with height 96, y = 0 is row 95.
    XImage* image = XGetImage(display, window, x, int(height) - 1 - y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return {};
    const unsigned long pixel = XGetPixel(image, 0, 0);
    // A mask of 0xFF0000 gives a shift of 16.
    const auto channel = [pixel](unsigned long mask) {
        int shift = 0;
        while (mask && !(mask & 1)) mask >>= 1, ++shift;
        return std::uint8_t((pixel >> shift) & 0xFF);
    };
    const std::array<std::uint8_t, 3> rgb{channel(image->red_mask), channel(image->green_mask),
                                          channel(image->blue_mask)};
    XDestroyImage(image);
    return rgb;
}
