// WebGL drawing of the display tree: one shader, one batched vertex stream, shapes and halos baked once.
#include "platform/web/WebGlRenderer.hpp"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

#include "platform/display/HaloMask.hpp"
#include "platform/display/HaloPlacement.hpp"
#include "platform/display/PictureFrame.hpp"
#include "platform/display/ShapeMask.hpp"

namespace talvane {

namespace {

// Draws a display tree as textured quads collected in one vertex batch. renderStage and
// renderToPicture open a pass with beginPass, hand this renderer to the tree, and flush at the
// end. The draw methods all end in quad, which appends four vertices; a change of texture or clip,
// or a full batch, sends the pending ones to GL. Rounded shapes and halos are computed on the CPU
// once and cached by pixel size and look. The generation counter rises with each pipeline build
// and is passed to textureFor, so textures can be tied to the current context.
unsigned gGeneration = 0;

// Quads per draw call at most (16-bit indices).
constexpr int MAX_QUADS = 16384 / 4;

// Positions arrive in target pixels counted from the top left. On a 200 pixel wide target, x = 50
// becomes 0.25 and then -0.5 in clip space; y is negated because clip space points up.
const char* VERTEX_SHADER = R"(
attribute vec2 aPos;
attribute vec2 aUv;
attribute vec4 aColor;
attribute vec4 aAdd;
uniform vec2 uSize;
varying vec2 vUv;
varying vec4 vColor;
varying vec3 vAdd;
void main() {
    vUv = aUv;
    vColor = aColor;
    vAdd = aAdd.rgb;
    vec2 p = aPos / uSize * 2.0 - 1.0;
    gl_Position = vec4(p.x, -p.y, 0.0, 1.0);
}
)";

const char* FRAGMENT_SHADER = R"(
precision mediump float;
uniform sampler2D uTex;
varying vec2 vUv;
varying vec4 vColor;
varying vec3 vAdd;
void main() {
    vec4 t = texture2D(uTex, vUv);
    gl_FragColor = vec4(t.rgb * (vColor.rgb + vAdd), t.a) * vColor.a;
}
)";

// Returns 0 on failure with the GL log in error, the failed shader already deleted; on success the
// caller has to delete the shader.
GLuint compile(GLenum kind, const char* source, std::string& error) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("shader does not compile: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Clamping comes first, because a value outside 0..1 would wrap in the byte. 0.5 gives 128.
uint8_t byteOf(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// 0xRRGGBB with every channel multiplied by `k` (0..1).
uint32_t scaled(uint32_t rgb, float k) {
    // For example 0x804020 at 0.5 becomes 0x402010.
    k = std::clamp(k, 0.0f, 1.0f);
    const auto ch = [&](int shift) {
        return static_cast<uint32_t>(std::lround(((rgb >> shift) & 0xFFu) * k)) << shift;
    };
    return ch(16) | ch(8) | ch(0);
}

}  // namespace

unsigned WebGlRenderer::currentGeneration() {
    return gGeneration;
}

WebGlRenderer::WebGlRenderer(bool webgl2) : mWebGl2(webgl2), mBaked(PixelSource::fromArgb) {}

// When the pipeline cannot be built, the half-built renderer is destroyed on return and its
// destructor releases what exists.
std::unique_ptr<WebGlRenderer> WebGlRenderer::create(bool webgl2, std::string& error) {
    std::unique_ptr<WebGlRenderer> r(new WebGlRenderer(webgl2));
    if (!r->buildPipeline(error)) return nullptr;
    return r;
}

WebGlRenderer::~WebGlRenderer() {
    mBaked.clear();
    if (mProgram) glDeleteProgram(mProgram);
    if (mVertexBuffer) glDeleteBuffers(1, &mVertexBuffer);
    if (mIndexBuffer) glDeleteBuffers(1, &mIndexBuffer);
    if (mWhite) glDeleteTextures(1, &mWhite);
}

// The old handles died with the lost context, so they are zeroed and not deleted; the same numbers
// could name objects of the new context. Baked entries stay, since their pixels live in pixel
// sources that are asked for a texture under the new generation.
bool WebGlRenderer::contextRestored(std::string& error) {
    mProgram = mVertexBuffer = mIndexBuffer = mWhite = 0;
    mVertices.clear();
    return buildPipeline(error);
}

// Needs a current GL context. The generation goes up before anything can fail, so a failed build
// also counts as a new one.
bool WebGlRenderer::buildPipeline(std::string& error) {
    ++gGeneration;
    const GLuint vs = compile(GL_VERTEX_SHADER, VERTEX_SHADER, error);
    const GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, FRAGMENT_SHADER, error) : 0;
    if (!vs || !fs) return false;
    mProgram = glCreateProgram();
    glAttachShader(mProgram, vs);
    glAttachShader(mProgram, fs);
    // Attribute locations take effect only at linking, so they are bound before it. The numbers
    // must match the glVertexAttribPointer calls below.
    glBindAttribLocation(mProgram, 0, "aPos");
    glBindAttribLocation(mProgram, 1, "aUv");
    glBindAttribLocation(mProgram, 2, "aColor");
    glBindAttribLocation(mProgram, 3, "aAdd");
    glLinkProgram(mProgram);
    // Attached shaders are only marked here; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(mProgram, GL_LINK_STATUS, &linked);
    if (!linked) {
        error = "shaders do not link";
        return false;
    }
    // glUniform calls act on the program in use, so this must precede setting the sampler to
    // texture unit 0.
    glUseProgram(mProgram);
    mSizeUniform = glGetUniformLocation(mProgram, "uSize");
    glUniform1i(glGetUniformLocation(mProgram, "uTex"), 0);

    // The index pattern is the same for every batch and is uploaded once. Quad 1 uses 4, 5, 6 and
    // 4, 6, 7; with 4096 quads the highest index is 16383, which fits 16 bits.
    std::vector<uint16_t> indices(static_cast<std::size_t>(MAX_QUADS) * 6);
    for (int q = 0; q < MAX_QUADS; ++q) {
        const auto base = static_cast<uint16_t>(q * 4);
        const uint16_t quadIndices[6] = {
            base, static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2),
            base, static_cast<uint16_t>(base + 2), static_cast<uint16_t>(base + 3)};
        std::copy_n(quadIndices, 6, &indices[static_cast<std::size_t>(q) * 6]);
    }
    glGenBuffers(1, &mIndexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &mVertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
    // Reserves room for one full batch. flush only overwrites part of it, so a batch must not grow
    // beyond MAX_QUADS * 4 vertices.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(MAX_QUADS * 4 * sizeof(Vertex)), nullptr,
                 GL_DYNAMIC_DRAW);
    // Each attribute pointer remembers the array buffer bound at this moment, so the vertex buffer
    // has to be bound first. flush does not set them again and relies on this state staying in
    // place.
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    // GL_TRUE normalises the bytes, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, ar)));

    // A single white texel lets plain rectangles use the same shader and share batches: their
    // colour is multiplied by 1.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &mWhite);
    glBindTexture(GL_TEXTURE_2D, mWhite);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glEnable(GL_BLEND);
    // Blending for premultiplied colour: the source is added as it is and the target is scaled by
    // one minus the source alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    mVertices.reserve(static_cast<std::size_t>(MAX_QUADS) * 4);
    return true;
}

// At least one pixel each way, since the vertex shader divides by the target size.
void WebGlRenderer::setOutputSize(int width, int height) {
    mOutputW = std::max(1, width);
    mOutputH = std::max(1, height);
}

// A scale of zero, below zero or NaN falls back to 1, because bakeHalo divides by it.
void WebGlRenderer::setViewport(const PixelRect& viewport, float pixelScale) {
    mViewport = viewport;
    mScale = pixelScale > 0.0f ? pixelScale : 1.0f;
}

// Starts a pass on the frame buffer the caller has bound. Anything still in the batch is dropped,
// not drawn, and the counters restart.
void WebGlRenderer::beginPass(int targetWidth, int targetHeight, const PixelRect& viewport, uint32_t clearRgb,
                              float clearAlpha) {
    mTargetW = std::max(1, targetWidth);
    mTargetH = std::max(1, targetHeight);
    mDrawCalls = 0;
    mQuads = 0;
    mVertices.clear();
    // quad rejects texture 0, so the first quad of a pass is sure to set the batch texture.
    mBatchTexture = 0;
    glUseProgram(mProgram);
    glViewport(0, 0, mTargetW, mTargetH);
    glUniform2f(mSizeUniform, static_cast<float>(mTargetW), static_cast<float>(mTargetH));
    // Scissoring also limits glClear, so it is off while the whole target is cleared and comes on
    // again for the clips.
    glDisable(GL_SCISSOR_TEST);
    // The target holds premultiplied colour, hence the multiplication by the clear alpha.
    glClearColor(((clearRgb >> 16) & 0xFF) / 255.0f * clearAlpha,
                 ((clearRgb >> 8) & 0xFF) / 255.0f * clearAlpha, (clearRgb & 0xFF) / 255.0f * clearAlpha,
                 clearAlpha);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    // The viewport is the bottom entry of the clip stack: pushed clips are intersected with it and
    // popClip leaves it there.
    mClips.assign(1, viewport);
    applyScissor();
}

// Returns false without touching GL when nothing changed and force is off. Otherwise the whole
// target gets the surround colour first, then the viewport gets the stage colour.
bool WebGlRenderer::renderStage(Stage& stage, bool force) {
    if (!force && !stage.needsRedraw()) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    beginPass(mOutputW, mOutputH, mViewport, mSurround, 1.0f);
    const uint32_t c = stage.color();
    glClearColor(((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, (c & 0xFF) / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);  // inside the viewport: the scissor is set to it
    stage.renderInParent(*this, Matrix::identity(), RenderState{});
    // The last quads must go out while their scissor rectangle is still active.
    flush();
    mClips.clear();
    glDisable(GL_SCISSOR_TEST);
    stage.clearNeedsRedraw();
    return true;
}

std::optional<Picture> WebGlRenderer::renderToPicture(DisplayObject& object, std::string& error) {
    const std::optional<PictureFrame> frame = PictureFrame::of(object, mScale, error);
    if (!frame) return std::nullopt;
    const int w = frame->width, h = frame->height;
    GLuint tex = 0, fbo = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    std::optional<Picture> picture;
    if (!complete) {
        error = "cannot draw off-screen: the frame buffer is incomplete";
    } else {
        const PixelRect savedViewport = mViewport;
        const int savedDrawCalls = mDrawCalls, savedQuads = mQuads;
        mViewport = {0, 0, w, h};
        beginPass(w, h, mViewport, frame->background, frame->opaque ? 1.0f : 0.0f);
        PictureFrame::drawAsPlaced(object, *this);
        flush();
        std::vector<uint8_t> rows(static_cast<std::size_t>(w) * h * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        // Rows come bottom first and premultiplied; a picture is top first with straight alpha.
        picture.emplace(w, h);
        auto& out = picture->bytes();
        for (int y = 0; y < h; ++y) {
            const uint8_t* src = &rows[static_cast<std::size_t>(h - 1 - y) * w * 4];
            uint8_t* dst = &out[static_cast<std::size_t>(y) * w * 4];
            for (int x = 0; x < w; ++x, src += 4, dst += 4) {
                const unsigned a = src[3];
                for (int c = 0; c < 3; ++c)
                    dst[c] = a ? static_cast<uint8_t>(std::min(255u, (src[c] * 255u + a / 2) / a)) : 0;
                dst[3] = static_cast<uint8_t>(a);
            }
        }
        mViewport = savedViewport;
        mDrawCalls = savedDrawCalls;
        mQuads = savedQuads;
    }
    mClips.clear();
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &tex);
    mTargetW = mOutputW;
    mTargetH = mOutputH;
    return picture;
}

// Does nothing for an empty batch, so it can be called before any state change without adding a
// draw call.
void WebGlRenderer::flush() {
    if (mVertices.empty()) return;
    glBindTexture(GL_TEXTURE_2D, mBatchTexture);
    glBindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(mVertices.size() * sizeof(Vertex)),
                    mVertices.data());
    // Four vertices make six indices. The index buffer bound in buildPipeline is still the one in
    // use.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mVertices.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    ++mDrawCalls;
    mVertices.clear();
}

// With a target 100 high, a clip at y = 10 of height 30 gets the GL row 60. Negative sizes are cut
// to 0 because GL rejects them.
void WebGlRenderer::applyScissor() {
    if (mClips.empty()) return;
    const PixelRect& c = mClips.back();
    // GL counts rows from the bottom of the target.
    glScissor(c.x, mTargetH - (c.y + std::max(0, c.height)), std::max(0, c.width), std::max(0, c.height));
}

void WebGlRenderer::pushClip(const Rectangle& stageRect) {
    PixelRect clip = PixelRect::ofStageRect(stageRect, mViewport.x, mViewport.y, mScale);
    if (!mClips.empty()) clip = clip.intersection(mClips.back());
    flush();
    mClips.push_back(clip);
    applyScissor();
}

void WebGlRenderer::popClip() {
    // Keeps the viewport entry, so a surplus pop has no effect.
    if (mClips.size() <= 1) return;
    flush();
    mClips.pop_back();
    applyScissor();
}

// Every draw method ends here. Colours and additions are given for the top and bottom edges, and
// GL blends between them down the quad.
void WebGlRenderer::quad(unsigned texture, const Rectangle& rect, const Matrix& m, float u0, float v0,
                         float u1, float v1, uint32_t top, uint32_t bottom, float alpha, uint32_t addTop,
                         uint32_t addBottom) {
    if (clippedAway() || !texture) return;
    const uint8_t a8 = byteOf(alpha);
    if (a8 == 0) return;
    // The flush must come before the new texture is stored, since it draws the pending quads with
    // the old one.
    if (texture != mBatchTexture || mVertices.size() >= static_cast<std::size_t>(MAX_QUADS) * 4) {
        flush();
        mBatchTexture = texture;
    }
    // Corners are transformed on the CPU, so quads with different matrices can share a batch.
    const auto corner = [&](float x, float y, float u, float v, uint32_t c, uint32_t add) {
        const Point p = m.transform(Point{x, y});
        mVertices.push_back(Vertex{mViewport.x + p.x * mScale, mViewport.y + p.y * mScale, u, v,
                                   static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8),
                                   static_cast<uint8_t>(c), a8, static_cast<uint8_t>(add >> 16),
                                   static_cast<uint8_t>(add >> 8), static_cast<uint8_t>(add), 0});
    };
    // Clockwise from the top left, the order the indices 0, 1, 2 and 0, 2, 3 rely on.
    corner(rect.left(), rect.top(), u0, v0, top, addTop);
    corner(rect.right(), rect.top(), u1, v0, top, addTop);
    corner(rect.right(), rect.bottom(), u1, v1, bottom, addBottom);
    corner(rect.left(), rect.bottom(), u0, v1, bottom, addBottom);
    ++mQuads;
}

void WebGlRenderer::drawTexture(const Texture& texture, const Rectangle& rect, const Matrix& m, uint32_t tint,
                                const RenderState& state) {
    // Textures whose source is not a PixelSource are skipped without an error.
    auto* src = dynamic_cast<PixelSource*>(texture.source().get());
    if (!src) return;
    const unsigned tex = src->textureFor(gGeneration, mWebGl2);
    const Rectangle& pr = texture.pixelRegion();
    if (pr.width <= 0.0f || pr.height <= 0.0f) return;
    // Turns the pixel region into texture coordinates: x = 64 in a source 256 pixels wide is 0.25.
    const float sw = static_cast<float>(src->pixelWidth()), sh = static_cast<float>(src->pixelHeight());
    const uint32_t color = scaled(tint, state.multiply);
    // White scaled by lighten adds that share of each texel's own colour, so multiply 0.5 with
    // lighten 0.5 leaves an untinted texture about as it was.
    const uint32_t add = scaled(0xFFFFFF, state.lighten);
    quad(tex, rect, m, pr.x / sw, pr.y / sh, pr.right() / sw, pr.bottom() / sh, color, color, state.alpha,
         add, add);
}

void WebGlRenderer::drawRect(const Rectangle& rect, const Matrix& m, uint32_t color,
                             const RenderState& state) {
    const uint32_t c = scaled(color, state.multiply);
    // The texel is white here, so the addition is taken from the rectangle's colour; this gives
    // the same result as a texture filled with that colour.
    const uint32_t add = scaled(color, state.lighten);
    quad(mWhite, rect, m, 0.0f, 0.0f, 1.0f, 1.0f, c, c, state.alpha, add, add);
}

void WebGlRenderer::drawShape(const Shape& shape, const Matrix& m, const RenderState& state) {
    if (shape.width <= 0.0f || shape.height <= 0.0f) return;
    const Rectangle rect{0, 0, shape.width, shape.height};
    if (shape.cornerRadius * mScale < 0.5f) {
        // A plain gradient is exact with colours at the corners; no texture needed.
        const uint32_t top = scaled(shape.topColor, state.multiply);
        const uint32_t bottom = scaled(shape.bottomColor, state.multiply);
        quad(mWhite, rect, m, 0.0f, 0.0f, 1.0f, 1.0f, top, bottom, state.alpha,
             scaled(shape.topColor, state.lighten), scaled(shape.bottomColor, state.lighten));
        return;
    }
    if (const Baked* baked = mBaked.shape(shape, mScale))
        drawTexture(*baked->texture, rect, m, 0xFFFFFF, state);
}

void WebGlRenderer::drawHalo(const Texture& texture, const Rectangle& rect, const Matrix& m,
                             const Filter& filter, const RenderState& state) {
    auto* src = dynamic_cast<PixelSource*>(texture.source().get());
    if (!src) return;
    const Baked* baked = mBaked.halo(texture, filter, mScale, [src](const auto& bake) {
        return bake([src](int px, int py) { return static_cast<uint8_t>(src->pixel(px, py) >> 24); });
    });
    if (!baked) return;
    const unsigned tex = baked->source->textureFor(gGeneration, mWebGl2);
    const HaloPlacement at =
        HaloPlacement::place(filter, rect, m, texture.width(), texture.height(), baked->pad);
    quad(tex, at.rect, at.transform, 0.0f, 0.0f, 1.0f, 1.0f, filter.color & 0xFFFFFF, filter.color & 0xFFFFFF,
         state.alpha * filter.alpha, 0, 0);
}

}  // namespace talvane
