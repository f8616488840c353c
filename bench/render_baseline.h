// The yardstick for the game's frame: the least a program does to show one lit mesh of a
// match frame's size. One mesh of `triangles` triangles (a gently curved sheet that fills
// the view), one hemisphere-and-sun lit shader, drawn into an offscreen target
// (multisampled when asked) and blitted into the window once.
#pragma once

namespace sd::bench {

class BaselineFrame {
public:
    BaselineFrame() = default;
    BaselineFrame(const BaselineFrame&) = delete;
    BaselineFrame& operator=(const BaselineFrame&) = delete;
    ~BaselineFrame();

    // Needs a current GLES 3.0 context.
    bool init(int triangles, int msaaSamples);
    void draw(int framebufferWidth, int framebufferHeight);
    int triangles() const { return indexCount_ / 3; }
    int samples() const { return samples_; }

private:
    void ensureTarget(int w, int h);

    unsigned program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0;
    unsigned fbo_ = 0, color_ = 0, depth_ = 0;
    int indexCount_ = 0, samples_ = 0, targetW_ = 0, targetH_ = 0;
};

}  // namespace sd::bench
