#include "render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/World.h"
#include "render/Font.h"
#include "render/Gl.h"
#include "render/Bursts.h"
#include "render/GlUtil.h"
#include "render/Painter.h"
#include "render/ScenePass.h"
#include "render/Sprites.h"
#include "render/UiPass.h"

namespace sd::render {

namespace {
const Color kLetterbox = Color::rgb(0x0b0b10);

const Lighting* findLighting(World& world) {
    for (SceneObject* o : world.objects())
        if (o->lighting() && o->activeInHierarchy()) return o->lighting();
    return nullptr;
}

}  // namespace

Viewport fitReference(int fbW, int fbH) {
    fbW = std::max(fbW, 1);
    fbH = std::max(fbH, 1);
    float scale = std::min(fbW / kReferenceWidth, fbH / kReferenceHeight);
    Viewport v;
    v.w = std::max(1, static_cast<int>(std::lround(kReferenceWidth * scale)));
    v.h = std::max(1, static_cast<int>(std::lround(kReferenceHeight * scale)));
    v.x = (fbW - v.w) / 2;
    v.y = (fbH - v.h) / 2;
    return v;
}

Vec2 framebufferToReference(Vec2 pixel, int fbW, int fbH) {
    Viewport v = fitReference(fbW, fbH);
    int top = std::max(fbH, 1) - (v.y + v.h);  // the viewport's top edge, from the top
    return {(pixel.x - v.x) * kReferenceWidth / v.w, (pixel.y - top) * kReferenceHeight / v.h};
}

Renderer::Renderer() = default;
Renderer::~Renderer() {
    painter_.reset();
    scene_.reset();
    releaseTargets();
}

bool Renderer::init(Log* log, int msaaSamples) {
    log_ = log;
    font_ = std::make_unique<Font>();
    if (!font_->load(embeddedFontData(), embeddedFontSize()) && log_) log_->write("renderer: the embedded font does not load; texts are not drawn");
    painter_ = std::make_unique<Painter>();
    painter_->init(font_.get());
    scene_ = std::make_unique<ScenePass>();
    ui_ = std::make_unique<UiPass>();
    if (!scene_->init()) {
        if (log_) log_->write("renderer: " + lastGlError());
        return false;
    }
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    samples_ = std::clamp(msaaSamples, 0, static_cast<int>(maxSamples));
    return true;
}

void Renderer::releaseTargets() {
    auto delFbo = [](unsigned& f) {
        if (f) glDeleteFramebuffers(1, &f);
        f = 0;
    };
    auto delRb = [](unsigned& r) {
        if (r) glDeleteRenderbuffers(1, &r);
        r = 0;
    };
    delFbo(msaaFbo_);
    delFbo(resolveFbo_);
    delRb(msaaColor_);
    delRb(msaaDepth_);
    delRb(resolveColor_);
    delRb(resolveDepth_);
    targetW_ = targetH_ = 0;
}

void Renderer::ensureTargets(int w, int h) {
    if (w == targetW_ && h == targetH_ && resolveFbo_) return;
    releaseTargets();
    auto make = [&](unsigned& fbo, unsigned& color, unsigned& depth, int samples) {
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glGenRenderbuffers(1, &color);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    };
    if (samples_ > 0 && !make(msaaFbo_, msaaColor_, msaaDepth_, samples_)) {
        if (log_) log_->write("renderer: multisampling is not available; drawing without it");
        samples_ = 0;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &msaaFbo_);
        msaaFbo_ = 0;
    }
    make(resolveFbo_, resolveColor_, resolveDepth_, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    targetW_ = w;
    targetH_ = h;
}

void Renderer::drawFrame(World& world, int fbW, int fbH) {
    fbW = std::max(fbW, 1);
    fbH = std::max(fbH, 1);
    ensureTargets(fbW, fbH);
    glBindFramebuffer(GL_FRAMEBUFFER, samples_ > 0 ? msaaFbo_ : resolveFbo_);
    Viewport v = fitReference(fbW, fbH);

    const Lighting* found = findLighting(world);
    Lighting light = found ? *found : Lighting{};
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, fbW, fbH);
    glClearColor(kLetterbox.r, kLetterbox.g, kLetterbox.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(v.x, v.y, v.w, v.h);
    glClearColor(light.clear.r, light.clear.g, light.clear.b, 0.0f);  // alpha gathers shadows
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    // 1. the scene
    glViewport(v.x, v.y, v.w, v.h);
    std::vector<ProjectedBurst> bursts;
    scene_->draw(world, static_cast<float>(v.w) / static_cast<float>(v.h), light, bursts);

    // 2. bursts (the vignette is the scene shader's), 3. the UI, then the bursts over it
    painter_->begin(v.x, v.y, v.w, v.h, fbH);
    int burstsDrawn = drawSceneBursts(*painter_, world, bursts);
    ui_->draw(world, *painter_);
    burstsDrawn += drawScreenBursts(*painter_, world);
    painter_->flush();
    // An opaque frame: the alpha channel held the shadows, and a browser canvas would
    // otherwise show the page through the picture.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    // 4. to the window
    if (samples_ > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
        glBlitFramebuffer(0, 0, fbW, fbH, 0, 0, fbW, fbH, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, fbW, fbH, 0, 0, fbW, fbH, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    haveFrame_ = true;
    stats_.drawCalls = scene_->stats().drawCalls;
    stats_.widgets = ui_->stats().widgets;
    stats_.bursts = burstsDrawn;
}

bool Renderer::readLastFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    if (!haveFrame_) return false;
    width = targetW_;
    height = targetH_;
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    rgba.resize(raw.size());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy(raw.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row),
                  raw.begin() + static_cast<std::ptrdiff_t>((height - y) * row), rgba.begin() + static_cast<std::ptrdiff_t>(y * row));
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

}  // namespace sd::render
