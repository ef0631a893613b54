/*
 * Creates GL rectangle textures and framebuffers. NewWindowLaidOutTarget builds the texture with
 * the two helpers above it, attaches it to a framebuffer and checks that the driver can draw
 * there. DeleteTarget releases both.
 */
#include "engine/gfx/RenderTargets.h"

#include "engine/gfx/GLHeaders.h"

unsigned NewRectangleTexture(int filter)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    // The texture stays bound, so the next WindowLaidOutTexture call applies to it.
    glBindTexture(GL_TEXTURE_RECTANGLE, name);
    glTexParameteri(GL_TEXTURE_RECTANGLE, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_RECTANGLE, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_RECTANGLE, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_RECTANGLE, GL_TEXTURE_MAG_FILTER, filter);
    return name;
}

void WindowLaidOutTexture(unsigned target, int width, int height, const void* pixels)
{
    glTexImage2D(GLenum(target), 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
}

bool NewWindowLaidOutTarget(int w, int h, unsigned& texture, unsigned& framebuffer)
{
    texture = NewRectangleTexture(GL_NEAREST);
    // Null pixels only allocate storage; nothing is uploaded.
    WindowLaidOutTexture(GL_TEXTURE_RECTANGLE, w, h, nullptr);
    framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_RECTANGLE, texture, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Returns drawing to the window's framebuffer whatever the result.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (complete)
        return true;
    // On failure both names are deleted and zeroed, so the caller holds nothing.
    DeleteTarget(texture, framebuffer);
    return false;
}

void DeleteTarget(unsigned& texture, unsigned& framebuffer)
{
    // A zero name is skipped, so a half-made or already deleted target is fine to pass.
    if (framebuffer) {
        GLuint name = framebuffer;
        glDeleteFramebuffers(1, &name);
    }
    if (texture) {
        GLuint name = texture;
        glDeleteTextures(1, &name);
    }
    texture = framebuffer = 0;
}
