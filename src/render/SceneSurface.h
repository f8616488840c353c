// A surface of its own for the 3D scene, which the host shows stretched under the window
// (a browser canvas under the UI's canvas, scaled by the page's compositor). Where the
// renderer draws the scene at a lower resolution, it draws it there: the window then holds
// only the UI over a transparent clear, and no pass of the window's size upscales the
// scene. The surface has a GL context of its own; the renderer makes its scene objects in
// it.
#pragma once

namespace sd::render {

class SceneSurface {
public:
    virtual ~SceneSurface() = default;
    // Makes the surface's context current, its drawing buffer w x h (0 x 0 keeps the size);
    // false when that context is lost (it is made current all the same, so objects can be
    // let go).
    virtual bool begin(int w, int h) = 0;
    // Makes the window's context current again.
    virtual void end() = 0;
    // Which context the surface has now, counted from 1: a new one (back after a loss)
    // holds none of the objects made in the one before.
    virtual int context() const = 0;
};

}  // namespace sd::render
