// A GLES 3.0 context on Mesa's software rasteriser without any display: an EGL pbuffer
// stands in for the window (its framebuffer 0 is what a renderer presents into), so GL
// tests run wherever the desktop build runs, virtual display or not.
#pragma once

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdint>
#include <string>
#include <vector>

#include "render/Gl.h"

namespace sd::test {

class OffscreenGl {
public:
    // alphaBits 0 gives a window without an alpha channel, as a browser canvas without alpha;
    // depthBits a depth buffer of its own, as a canvas with depth.
    OffscreenGl(int width, int height, int alphaBits = 8, int depthBits = 0) : width_(width), height_(height) {
        auto platformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (!platformDisplay) {
            fail("no eglGetPlatformDisplayEXT");
            return;
        }
        display_ = platformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display_ == EGL_NO_DISPLAY || !eglInitialize(display_, nullptr, nullptr)) {
            fail("no surfaceless display");
            return;
        }
        const EGLint attributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT,
                                     EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, alphaBits,
                                     EGL_DEPTH_SIZE, depthBits, EGL_NONE};
        EGLConfig configs[64];
        EGLint count = 0;
        eglChooseConfig(display_, attributes, configs, 64, &count);
        // eglChooseConfig takes alpha as "at least": pick the exact size asked for.
        EGLConfig config = nullptr;
        for (EGLint i = 0; i < count && !config; ++i) {
            EGLint a = -1;
            eglGetConfigAttrib(display_, configs[i], EGL_ALPHA_SIZE, &a);
            if (a == alphaBits) config = configs[i];
        }
        if (!config) {
            fail("no pbuffer config with " + std::to_string(alphaBits) + " alpha bits");
            return;
        }
        const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
        surface_ = eglCreatePbufferSurface(display_, config, size);
        eglBindAPI(EGL_OPENGL_ES_API);
        const EGLint version[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
        context_ = eglCreateContext(display_, config, EGL_NO_CONTEXT, version);
        if (surface_ == EGL_NO_SURFACE || context_ == EGL_NO_CONTEXT ||
            !eglMakeCurrent(display_, surface_, surface_, context_))
            {
            fail("no GLES 3.0 context");
            return;
        }
        ok_ = true;
    }
    ~OffscreenGl() {
        if (display_ == EGL_NO_DISPLAY) return;
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
        if (surface_ != EGL_NO_SURFACE) eglDestroySurface(display_, surface_);
    }
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    bool ok() const { return ok_; }
    void makeCurrent() const { eglMakeCurrent(display_, surface_, surface_, context_); }
    const std::string& error() const { return error_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // What the "window" shows: RGBA rows from the top.
    std::vector<std::uint8_t> windowPixels() const {
        std::vector<std::uint8_t> raw(static_cast<std::size_t>(width_) * height_ * 4), rows(raw.size());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
        const std::size_t row = static_cast<std::size_t>(width_) * 4;
        for (int y = 0; y < height_; ++y)
            std::copy(raw.begin() + static_cast<std::ptrdiff_t>((height_ - 1 - y) * row),
                      raw.begin() + static_cast<std::ptrdiff_t>((height_ - y) * row),
                      rows.begin() + static_cast<std::ptrdiff_t>(y * row));
        return rows;
    }

private:
    void fail(std::string why) { error_ = std::move(why); }

    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLSurface surface_ = EGL_NO_SURFACE;
    EGLContext context_ = EGL_NO_CONTEXT;
    int width_, height_;
    bool ok_ = false;
    std::string error_;
};

}  // namespace sd::test
