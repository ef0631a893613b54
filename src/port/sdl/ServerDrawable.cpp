#include "port/sdl/ServerDrawable.h"

// Kept in a unit of its own: Xlib's headers define macros (None, Bool, Status) that
// clash with ordinary names elsewhere.
#include <GL/glx.h>

#include <cstring>

bool QueryServerDrawableSize(int& width, int& height)
{
    Display* display = glXGetCurrentDisplay();
    GLXDrawable drawable = glXGetCurrentDrawable();
    if (!display || !drawable)
        return false;
    unsigned int w = 0, h = 0;
    glXQueryDrawable(display, drawable, GLX_WIDTH, &w);
    glXQueryDrawable(display, drawable, GLX_HEIGHT, &h);
    if (w == 0 || h == 0)
        return false;
    width = int(w);
    height = int(h);
    return true;
}

namespace {

using CopySubBuffer = void (*)(Display*, GLXDrawable, int, int, int, int);

CopySubBuffer CopySubBufferOf(Display* display)
{
    const char* extensions = glXQueryExtensionsString(display, DefaultScreen(display));
    if (!extensions || !std::strstr(extensions, "GLX_MESA_copy_sub_buffer"))
        return nullptr;
    return reinterpret_cast<CopySubBuffer>(
        glXGetProcAddress(reinterpret_cast<const GLubyte*>("glXCopySubBufferMESA")));
}

} // namespace

bool CanPresentServerRegions()
{
    Display* display = glXGetCurrentDisplay();
    return display && glXGetCurrentDrawable() && CopySubBufferOf(display);
}

bool PresentServerRegion(int x, int y, int width, int height)
{
    Display* display = glXGetCurrentDisplay();
    GLXDrawable drawable = glXGetCurrentDrawable();
    if (!display || !drawable)
        return false;
    static const CopySubBuffer copy = CopySubBufferOf(display);
    if (!copy)
        return false;
    copy(display, drawable, x, y, width, height);
    return true;
}
