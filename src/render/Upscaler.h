// Stretches a texture over the bound framebuffer's viewport with bilinear filtering: the
// 3D scene drawn at a lower resolution, onto the window. One triangle and a texture fetch a
// pixel, which software rasterisers run far faster than a scaling framebuffer blit.
#pragma once

namespace sd::render {

class ProgramStore;

class Upscaler {
public:
    Upscaler() = default;
    Upscaler(const Upscaler&) = delete;
    Upscaler& operator=(const Upscaler&) = delete;
    ~Upscaler();

    bool init(ProgramStore* programs = nullptr);
    void draw(unsigned texture);

private:
    unsigned program_ = 0, vao_ = 0;
};

}  // namespace sd::render
