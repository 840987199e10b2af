/*
 * Reads a window's pixels back through a separate X connection. It fetches the window's contents
 * as a ZPixmap image and converts each pixel to RGB using the image's colour masks. The result is
 * an empty image when no display opens or the read fails.
 */
#include "support/ShownPixels.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace zev::test {

namespace {

// A window not wholly on the screen cannot be read: the server refuses,
// and Xlib's own handler would end the process.
int ignoreError(Display*, XErrorEvent*)
{
    // Returning 0 swallows the error, and XGetImage then returns null.
    return 0;
}

sf::Uint8 channel(unsigned long pixel, unsigned long mask)
{
    // Shifts the masked bits down by the mask's lowest set bit: mask 0xff00 with pixel 0x123456
    // gives 0x34. A zero mask is handled first because counting trailing zeros of 0 is undefined.
    return mask == 0 ? 0 : static_cast<sf::Uint8>((pixel & mask) >> __builtin_ctzl(mask));
}

} // namespace

sf::Image shownPixels(const sf::Window& window)
{
    sf::Image shown;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return shown;
    }
    const sf::Vector2u size = window.getSize();
    const auto previousHandler = XSetErrorHandler(ignoreError);
    XImage* image = XGetImage(display, window.getSystemHandle(), 0, 0, size.x, size.y, AllPlanes, ZPixmap);
    // Waits for the server's reply, so any error reaches ignoreError before the previous handler
    // is restored.
    XSync(display, False);
    XSetErrorHandler(previousHandler);
    if (image != nullptr) {
        shown.create(size.x, size.y);
        for (unsigned y = 0; y < size.y; ++y) {
            for (unsigned x = 0; x < size.x; ++x) {
                const unsigned long pixel = XGetPixel(image, static_cast<int>(x), static_cast<int>(y));
                shown.setPixel(x, y,
                               sf::Color(channel(pixel, image->red_mask), channel(pixel, image->green_mask),
                                         channel(pixel, image->blue_mask)));
            }
        }
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return shown;
}

} // namespace zev::test
