/*
 * Draws one frame of a world: the 3D scene, then bursts and UI through the painter, then the
 * result into the window. drawFrame runs it all and needs a successful init, which makes the
 * passes and picks the quality that sizes the scene. A reduced scene is upscaled and the UI drawn
 * over it at window resolution; a full-size scene takes the UI into its own target and is blitted.
 * Either way may go through a single-sample frame target, the one readLastFrame reads. An adopted
 * surface instead draws the scene in its own context while the window holds only bursts and UI.
 */
#include "render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/World.h"
#include "render/Bursts.h"
#include "engine/Language.h"
#include "render/Font.h"
#include "render/Gl.h"
#include "render/GlUtil.h"
#include "render/Painter.h"
#include "render/ScenePass.h"
#include "render/SceneSurface.h"
#include "render/UiPass.h"
#include "render/Upscaler.h"

namespace sd::render {

namespace {
// The first active object with lighting wins. Null means none; drawFrame then uses a default
// Lighting.
const Lighting* findLighting(World& world) {
    for (SceneObject* o : world.objects())
        if (o->lighting() && o->activeInHierarchy()) return o->lighting();
    return nullptr;
}

// glGetError hands back one recorded error per call and several may be waiting, so it is called
// until none is left. A later check then reports only the calls made after this.
void drainGlErrors() {
    while (glGetError() != GL_NO_ERROR) {
    }
}

// Whether the window's colour buffer has the multisampled target's format (RGBA, 8 bits
// each): only then may the target resolve straight into it.
bool windowTakesResolve() {
    drainGlErrors();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint bits[4] = {0, 0, 0, 0};
    const GLenum names[4] = {GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE, GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE,
                             GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE};
    for (int i = 0; i < 4; ++i) glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, names[i], &bits[i]);
    if (glGetError() != GL_NO_ERROR) return true;  // unknown: the first resolve tells
    // A window of 8, 8, 8 and 0 bits fails here: GLES 3.0 resolves multisampled colour only
    // between matching formats, so such frames go through the RGBA8 frame target first.
    return bits[0] == 8 && bits[1] == 8 && bits[2] == 8 && bits[3] == 8;
}

}  // namespace

Renderer::Renderer() = default;
// Needs the window's context current. Once the scene pass has lived in the surface's context, its
// GL objects can only be deleted there, so that context is entered for the pass alone and left
// before the window's targets are released.
Renderer::~Renderer() {
    // The painter keeps a pointer to the font, so it goes first.
    painter_.reset();
    if (surface_ && sceneContext_ != 0) {
        surface_->begin(0, 0);
        scene_.reset();
        surface_->end();
    }
    scene_.reset();
    upscaler_.reset();
    release(sceneTarget_);
    release(frameTarget_);
}

// False only when the scene pass or the upscaler fails to start. A font that does not load is
// logged and the renderer runs on without texts.
bool Renderer::init(Log* log, int msaaSamples, QualityPolicy policy, SceneSurface* surface, ProgramStore* programs) {
    log_ = log;
    font_ = std::make_unique<Font>();
    if (!font_->load(baseGlyphs()) && log_) log_->write("renderer: the base glyphs do not load; texts are not drawn");
    painter_ = std::make_unique<Painter>();
    painter_->init(font_.get(), programs);
    scene_ = std::make_unique<ScenePass>();
    ui_ = std::make_unique<UiPass>();
    upscaler_ = std::make_unique<Upscaler>();
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    const std::string name = glRendererName();
    quality_ = chooseQuality(policy, msaaSamples, maxSamples, name);
    // A second context costs the first frame milliseconds: the surface is tried after it.
    if (surface && (quality_.maxSceneScale < 1.0f || quality_.scenePixelBudget > 0)) offeredSurface_ = surface;
    if (!scene_->init(programs) || !upscaler_->init(programs)) {
        if (log_) log_->write("renderer: " + lastGlError());
        return false;
    }
    if (quality_.software && policy == QualityPolicy::Adaptive && log_) {
        char line[320];
        std::snprintf(line, sizeof line,
                      "renderer: software GL (%s): drawing the 3D scene without multisampling at up to %d%% of the "
                      "screen's resolution to hold the frame rate",
                      name.c_str(), static_cast<int>(std::lround(quality_.maxSceneScale * 100.0f)));
        log_->write(line);
    }
    // The format query only predicts. With samples in use, resolveChecked_ stays false so that
    // drawFrame tests the first direct resolve; without samples there is nothing to resolve or
    // test.
    directResolve_ = quality_.samples == 0 || windowTakesResolve();
    resolveChecked_ = quality_.samples == 0;
    return true;
}

// A language's glyphs join the base ones when it changes; its texts are drawn through it.
void Renderer::useLanguage(Language& language) {
    painter_->setLanguage(&language);
    if (language.generation() == languageGeneration_) return;
    // Noted before the glyphs load, so a language whose glyphs fail is logged once and not tried
    // again each frame.
    languageGeneration_ = language.generation();
    if (!font_->addLanguage(language.glyphs()) && log_)
        log_->write("renderer: the " + std::string(language.info().code) + " glyphs do not load; the base glyphs draw its texts");
    painter_->uploadAtlas();
}

// Zeroing the struct makes a second release harmless and makes ensureTarget build afresh. The
// context that made the objects must be current.
void Renderer::release(Target& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.color) glDeleteRenderbuffers(1, &t.color);
    if (t.texture) glDeleteTextures(1, &t.texture);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    t = {};
}

// Reuses the target when size, samples and attachments all match, else rebuilds it. On failure
// everything is released and false returned, so a target with a non-zero fbo is a complete one.
// Leaves framebuffer 0 bound.
bool Renderer::ensureTarget(Target& t, int w, int h, int samples, bool depth, bool sampled) {
    // A multisampled target is a renderbuffer whatever was asked. Settling that before the
    // comparison keeps such a request from rebuilding the target every frame.
    sampled = sampled && samples == 0;
    if (t.fbo && t.w == w && t.h == h && t.samples == samples && (t.depth != 0) == depth && (t.texture != 0) == sampled)
        return true;
    release(t);
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    if (sampled) {
        glGenTextures(1, &t.texture);
        glBindTexture(GL_TEXTURE_2D, t.texture);
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, w, h);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
    } else {
        glGenRenderbuffers(1, &t.color);
        glBindRenderbuffer(GL_RENDERBUFFER, t.color);
        // Zero samples gives ordinary single-sample storage, so one call serves both cases. Depth
        // below must use the same count or the framebuffer is incomplete.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
    }
    if (depth) {
        glGenRenderbuffers(1, &t.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    }
    t.w = w;
    t.h = h;
    t.samples = samples;
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) release(t);
    return complete;
}

void Renderer::present(int fbW, int fbH) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frameTarget_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, fbW, fbH, 0, 0, fbW, fbH, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void Renderer::adoptSurface() {
    // Taken out of offeredSurface_ at once, so a surface is tried a single time. If it is not
    // live, the window's scene pass and targets carry on untouched.
    SceneSurface* surface = std::exchange(offeredSurface_, nullptr);
    const bool live = surface->begin(0, 0);
    surface->end();
    if (!live) return;
    // The window's context is current again: the scene's objects and targets there go, and
    // the surface's first live frame makes the scene's objects anew in its own.
    scene_ = std::make_unique<ScenePass>();
    release(sceneTarget_);
    release(frameTarget_);
    surface_ = surface;
}

void Renderer::clearTarget(unsigned fbo, int w, int h, Color clear, bool depth) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    // glClear obeys the scissor, so a clip rect left enabled would leave part of the target
    // uncleared.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, w, h);
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glClear(depth ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT);
}

void Renderer::drawScene(unsigned fbo, const Lighting& light, int w, int h) {
    // The alpha of 1 gathers the blob shadows.
    clearTarget(fbo, w, h, withAlpha(light.clear, 1.0f), true);
    scene_->draw(sceneFrame_, light, 0, 0, w, h);
}

// Framebuffer 0 here is the surface's own. end runs even when begin fails, so the UI that follows
// is drawn in the window's context.
void Renderer::drawSceneOnSurface(const Lighting& light, int w, int h) {
    const bool live = surface_->begin(w, h);
    if (live && surface_->context() != sceneContext_) {
        // The objects of an earlier context went with it.
        sceneContext_ = surface_->context();
        scene_ = std::make_unique<ScenePass>();
        if (!scene_->init() && log_) log_->write("renderer: " + lastGlError());
    }
    if (live) drawScene(0, light, w, h);
    surface_->end();
}

void Renderer::drawFrame(World& world, int fbW, int fbH) {
    // A window of zero size would otherwise ask for empty targets.
    fbW = std::max(fbW, 1);
    fbH = std::max(fbH, 1);
    if (offeredSurface_ && drewFrame_) adoptSurface();
    drewFrame_ = true;
    useLanguage(world.language());
    const ScreenFit fit = world.screen().drawnAt(static_cast<float>(fbW), static_cast<float>(fbH));
    // At the software limits a 540 x 960 window gets a scene of about 378 x 672: 0.7 of each side,
    // some 254,000 pixels, within the 300,000 budget.
    const SceneSize scene = sceneSize(quality_, fbW, fbH);
    const bool scaled = scene.w != fbW || scene.h != fbH;
    const int tw = scene.w, th = scene.h;
    const Lighting* found = findLighting(world);
    const Lighting light = found ? *found : Lighting{};
    int burstsDrawn = 0;
    // 2. bursts, 3. the UI, then the bursts over it, at the window's resolution
    auto drawUi = [&] {
        // Draws into whichever framebuffer is bound, so each path binds its output first. The
        // flush must come before any resolve, or queued shapes would miss the frame.
        painter_->begin(fbW, fbH, fit.screen);
        moments_.drawUnderBursts(*painter_, world, sceneFrame_, found != nullptr);
        burstsDrawn = drawSceneBursts(*painter_, world, sceneFrame_.bursts, &moments_, &sceneFrame_);
        moments_.drawOverScene(*painter_, world, sceneFrame_);
        ui_->draw(world, *painter_);
        moments_.drawOverUi(*painter_, world);
        burstsDrawn += drawScreenBursts(*painter_, world);
        painter_->flush();
    };
    auto gatherStats = [&] {
        const ScenePassStats& s = scene_->stats();
        stats_.drawCalls = s.drawCalls;
        stats_.triangles = s.triangles;
        stats_.instances = s.instances;
        stats_.culled = sceneFrame_.culled;
        stats_.widgets = ui_->stats().widgets;
        stats_.bursts = burstsDrawn;
        stats_.sceneWidth = tw;
        stats_.sceneHeight = th;
    };
    // 1. the scene
    moments_.update(world, drawnPose_);
    // The second value is scene pixels per reference unit: 672 rows over a screen 1344 units high
    // give 0.5.
    buildSceneFrame(world, SceneView{fit.screen, static_cast<float>(th) / fit.screen.h}, sceneFrame_, &drawnPose_);

    if (surface_) {
        drawSceneOnSurface(light, tw, th);
        clearTarget(0, fbW, fbH, Color{0.0f, 0.0f, 0.0f, 0.0f}, false);
        drawUi();
        // This path never fills the frame target, so there is nothing to read back.
        haveFrame_ = false;
        gatherStats();
        return;
    }

    // The scene target: the window's size at full scale, else just the smaller scene.
    int samples = scaled ? 0 : quality_.samples;
    if (!ensureTarget(sceneTarget_, tw, th, samples, true, scaled)) {
        if (samples > 0 && log_) log_->write("renderer: multisampling is not available; drawing without it");
        // Kept for later frames too, so multisampling is not tried again. If the plain target
        // fails as well, the frame is given up.
        quality_.samples = samples = 0;
        directResolve_ = resolveChecked_ = true;
        if (!ensureTarget(sceneTarget_, tw, th, 0, true, scaled)) return;
    }
    // The detour serves two needs: keeping a readable copy, and resolving where the window's
    // format does not match.
    bool viaFrame = keepFrames_ || (samples > 0 && !directResolve_);
    if (viaFrame && !ensureTarget(frameTarget_, fbW, fbH, 0, false)) return;

    drawScene(sceneTarget_.fbo, light, tw, th);

    // 4. into the window (or the frame target)
    auto toOutput = [&](bool throughFrame) {
        const unsigned out = throughFrame ? frameTarget_.fbo : 0;
        glBindFramebuffer(GL_FRAMEBUFFER, out);
        // The scissor limits blits as well as draws, and the painter's clipping may have left it
        // on.
        glDisable(GL_SCISSOR_TEST);
        if (scaled) {
            glViewport(0, 0, fbW, fbH);
            upscaler_->draw(sceneTarget_.texture);
            return;
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneTarget_.fbo);
        // A multisampled resolve needs equal source and destination rectangles, which holds
        // because an unscaled scene has the window's size.
        glBlitFramebuffer(0, 0, fbW, fbH, 0, 0, fbW, fbH, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    };
    if (scaled) {
        toOutput(viaFrame);
        drawUi();
    } else {
        drawUi();  // multisampled with the scene
        const bool check = !viaFrame && !resolveChecked_;
        if (check) drainGlErrors();
        toOutput(viaFrame);
        if (check) {
            resolveChecked_ = true;
            // A refused blit writes nothing and the scene target still holds the frame, so it can
            // be resolved again the other way. Later frames take that way from the start.
            if (glGetError() != GL_NO_ERROR) {
                // This window's format does not take the resolve: go through the frame target.
                if (log_) log_->write("renderer: the window does not take a multisampled resolve; resolving through an intermediate target");
                directResolve_ = false;
                viaFrame = ensureTarget(frameTarget_, fbW, fbH, 0, false);
                if (viaFrame) toOutput(true);
            }
        }
    }
    // Nothing of the scene target is read again: a tiled GPU need not store it.
    const GLenum attachments[2] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT};
    glBindFramebuffer(GL_FRAMEBUFFER, sceneTarget_.fbo);
    glInvalidateFramebuffer(GL_FRAMEBUFFER, 2, attachments);
    if (viaFrame) present(fbW, fbH);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    haveFrame_ = viaFrame;
    gatherStats();
}

// Gives the last frame as RGBA with the top row first. On false the outputs are left as they were.
bool Renderer::readLastFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    if (!keepFrames_ && !warnedNotKept_ && log_) {
        warnedNotKept_ = true;
        log_->write("renderer: frames are read back only when kept (keepFrames) before they are drawn");
    }
    if (!haveFrame_ || !frameTarget_.fbo) return false;
    width = frameTarget_.w;
    height = frameTarget_.h;
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frameTarget_.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    rgba.resize(raw.size());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // GL returns the bottom row first, so rows are copied in reverse: with a height of 3, output
    // row 0 comes from raw row 2.
    for (int y = 0; y < height; ++y)
        std::copy(raw.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row),
                  raw.begin() + static_cast<std::ptrdiff_t>((height - y) * row), rgba.begin() + static_cast<std::ptrdiff_t>(y * row));
    return true;
}

}  // namespace sd::render
