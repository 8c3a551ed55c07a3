/*
 * Draws meshes, quads and full-screen passes through SDL and one GL context, ES 3.0 or desktop
 * 3.3, in a window or hidden. Scene objects are looked up by their residency, and a version other
 * than the one kept sends the GPU copy again at the next use. After Create, a frame runs from
 * BeginFrame through SetTarget, Clear, BeginCamera, Draw and Blit to EndFrame and Present.
 * BeginCamera keeps the camera, and Draw passes it to each program when that program is next used.
 * Impl remembers the target, program and material in use, so code that changes these in GL must
 * restore them or reset what it remembers.
 */
#include "engine/render/backends/GLRenderer.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <set>
#include <string_view>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/QuadBuffer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// No #version line here: Compile puts one in front of every source. Locations 0 and 2 are the
// shared position and uv slots, which Init fills for the full-screen quad.
constexpr const char* kCopyVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec2 a_UV;
out vec2 v_UV;
void main() { v_UV = a_UV; gl_Position = vec4(a_Position.xy, 0.0, 1.0); }
)";
// _MainTex is the name Compile marks as the source slot, so the plain copy gets its picture
// through ApplyMaterial as a material's pass does, only without a material.
constexpr const char* kCopyFragment = R"(
in vec2 v_UV;
uniform sampler2D _MainTex;
out vec4 o_Color;
void main() { o_Color = texture(_MainTex, v_UV); }
)";

// Texture unit kept for light maps; material textures use the ones below it.
constexpr GLint kLightmapUnit = 7;
// Attribute slots, shared by every shader: position 0, normal 1, uv 2, uv2 3, bone weights 4, bone
// indices 5, colour 6 (quads only).
constexpr GLuint kColourSlot = 6;

// The engine's own uniforms, found once when a program links; -1 where a shader lacks one.
enum class U : std::uint8_t {
    Model, View, Projection, CameraPos, Ambient, FogMode, FogColor, FogParams, FogPerVertex, Specular, NormalMaps,
    Skinned, Bones, LightCount, LightPos, LightColor, LightDir, UseLightmap, LightmapST, Count
};
// Same order as U, since Compile stores the location of name i at index i. One name too many does
// not compile, but one too few leaves a null pointer at the end.
constexpr std::array<const char*, static_cast<std::size_t>(U::Count)> kUniformNames{
    "u_Model", "u_View", "u_Projection", "u_CameraPos", "u_Ambient", "u_FogMode", "u_FogColor", "u_FogParams",
    "u_FogPerVertex", "u_Specular", "u_NormalMaps", "u_Skinned", "u_Bones", "u_LightCount", "u_LightPos", "u_LightColor",
    "u_LightDir", "u_UseLightmap", "u_LightmapST"};

// The GL side of a RenderTexture or of the screen. While the screen is the window, fbo is 0 but
// the size is still kept; binding that 0 reaches the back buffer.
struct Target {
    GLuint fbo = 0, colour = 0, depth = 0;
    // A depth buffer is made the first time something clears or tests depth in it: a picture only ever
    // written by full-screen passes (or the interface) never needs one.
    bool wantsDepth = false;
    // Anti-aliased targets draw into these and are resolved into `colour` before anything reads it.
    GLuint msFbo = 0, msColour = 0, msDepth = 0;
    // What was granted, not what was asked: ResizeTarget clamps it and can fall back to 1.
    int samples = 1;
    bool unresolved = false;
    int width = 0, height = 0;
    // The RenderTexture version this storage was made for; any other makes TargetFor build it
    // anew.
    std::uint64_t version = 0;
    // An estimate: 4 bytes a pixel for each image, times its samples.
    std::int64_t bytes = 0;
};

// One vertex array with its buffers, for a Mesh or a QuadBuffer. A quad copy leaves ibo, parts and
// the flags unset, because all quads share one index buffer that must not be deleted with it.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    // Bytes of storage, which may exceed the data in it; FreeMesh takes these off the total.
    GLsizeiptr vboCapacity = 0, iboCapacity = 0;
    std::vector<std::pair<std::size_t, GLsizei>> parts;  // byte offset and index count per sub-mesh
    std::uint64_t version = 0;
    bool valid = false;
    // Set by the first check whichever way it goes. A mesh that stays broken over several versions
    // is thus reported once, and again only after it has been valid in between.
    bool everValid = false;
};

struct GpuTexture {
    GLuint id = 0;
    std::uint64_t version = 0;
    // Bilinear when uploaded: it has mipmaps, and SetTextureFiltering applies to it.
    bool smooth = false;
    std::int64_t bytes = 0;
};

// A uniform that a material may set. MaterialBinding::values runs along the same indices as the
// program's list of these.
struct MaterialUniform {
    std::string name;
    GLint location = -1;
    GLenum type = 0;
    GLint unit = -1;         // samplers: their texture unit
    bool mainTex = false;    // "_MainTex": a pass's source goes here
    bool mainTexST = false;  // "_MainTex_ST": no scale reads as (1, 1, 0, 0)
};

// A linked shader and the places of its uniforms. A failed build is kept too, with ok false, so
// that it is not compiled again at every draw.
struct Program {
    GLuint id = 0;
    bool ok = false;
    std::array<GLint, static_cast<std::size_t>(U::Count)> loc{};
    GLsizei boneCount = 0;                        // length of u_Bones
    std::vector<MaterialUniform> materialUniforms;  // not the engine's own u_*
    // The camera whose values its uniforms hold. Uniforms belong to the program in GL, so each
    // program catches up separately; 0 matches no camera, as Impl counts from 1.
    std::uint64_t cameraSerial = 0;
    std::uint64_t serial = 0;  // tells programs apart even when a slot is reused
    bool noRigidVariant = false;  // (rigid table) the shader has none: the full program draws rigid meshes too
    GLint operator[](U u) const { return loc[static_cast<std::size_t>(u)]; }
};

// A material's properties matched to one program's uniforms: one pointer into the material per uniform
// (null where the material lacks the property), found by name once and kept while the material's set of
// properties and the program stay the same.
struct MaterialBinding {
    // No linked program has serial 0, because Compile counts up before handing one out, so a fresh
    // binding does not match one.
    std::uint64_t programSerial = 0;
    std::uint64_t layout = 0;
    std::vector<const MaterialValue*> values;
};

// Whatever context is current, this one is for the scope: objects may die while another is.
class ContextScope {
public:
    // If this context is already current, or there is none, nothing changes and the destructor has
    // nothing to undo. ~Impl makes its context current first, so the frees it causes do not
    // switch.
    ContextScope(SDL_Window* window, SDL_GLContext context) {
        if (!context || SDL_GL_GetCurrentContext() == context) return;
        previousWindow_ = SDL_GL_GetCurrentWindow();
        previous_ = SDL_GL_GetCurrentContext();
        SDL_GL_MakeCurrent(window, context);
        switched_ = true;
    }
    // If no context was current before, both saved values are null and none is current afterwards
    // either.
    ~ContextScope() {
        if (switched_) SDL_GL_MakeCurrent(previousWindow_, previous_);
    }
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

private:
    SDL_Window* previousWindow_ = nullptr;
    SDL_GLContext previous_ = nullptr;
    bool switched_ = false;
};

// Mipmaps add about a third: 256 x 256 is 262144 bytes, and with them 262144 + 87381 = 349525.
std::int64_t PictureBytes(int w, int h, bool mipmaps) {
    const std::int64_t base = static_cast<std::int64_t>(w) * h * 4;
    return mipmaps ? base + base / 3 : base;
}

}  // namespace

struct GLRenderer::Impl {
    // Each table is given the function that frees one of its entries. They need the context and
    // the byte total, hence `this`; a material binding holds no GL object.
    Impl()
        : targets([this](Target& t) { FreeOwnTarget(t); }),
          meshes([this](GpuMesh& m) { FreeMesh(m); }),
          quads([this](GpuMesh& m) { FreeMesh(m); }),
          textures([this](GpuTexture& t) { FreeTexture(t); }),
          programs([this](Program& p) { FreeProgram(p); }),
          rigidPrograms([this](Program& p) { FreeProgram(p); }),
          bindings([](MaterialBinding&) {}) {}

    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool offscreen = true;
    bool es = true;
    // Goes in front of every shader source, so Init must set it before the first Compile.
    std::string prefix;
    std::string description;

    Target screen;
    // In a window: the screen is the window's back buffer (framebuffer 0, no image of our own) while the
    // drawable has the screen's size and nothing has asked for depth on it.
    bool screenIsWindow = false;
    // Once set it stays set: BeginFrame then keeps the screen in its own image instead of
    // switching back each frame.
    bool screenWantsDepth = false;
    GpuTable<Target> targets;
    GpuTable<GpuMesh> meshes;
    GpuTable<GpuMesh> quads;
    GpuTable<GpuTexture> textures;
    GpuTable<Program> programs;
    // Shaders that bend meshes by bones also build without it (NOCHE_RIGID defined), for the meshes that
    // have none: a software renderer runs both sides of the vertex shader's test.
    GpuTable<Program> rigidPrograms;
    GpuTable<MaterialBinding> bindings;
    std::int64_t bytes = 0;
    // Takes the count until the constructor points `uploaded` at the frame's stats, so that
    // pointer is never null.
    std::int64_t uploadedBeforeStart = 0;
    std::int64_t* uploaded = &uploadedBeforeStart;  // the frame's count of bytes sent (the renderer's stats)
    std::uint64_t programSerial = 0;
    // Shaders whose failure has been logged, by either build, so that each is named once.
    std::set<const Shader*> reported;
    // Blit uses it when no material is given. It lives outside the tables, so ~Impl deletes it by
    // hand.
    Program copy;
    GLuint quadVao = 0, quadVbo = 0;
    // Two triangles per quad, for every quad buffer: corners 4q..4q+3.
    GLuint quadIndices = 0;
    std::size_t quadIndexCapacity = 0;  // in quads

    // Null only until Init binds the screen; FreeOwnTarget sends it back to the screen when its
    // target goes.
    Target* current = nullptr;
    glm::ivec4 viewport{0};
    CameraData camera;
    std::uint64_t cameraSerial = 1;
    // What Draw takes to be in use in GL; null makes the next draw call glUseProgram again.
    const Program* lastProgram = nullptr;
    // Reset to 0 to have the next draw apply its material again.
    std::uint64_t lastMaterialId = 0;
    std::uint64_t lastMaterialVersion = 0;
    int maxSamples = 1;
    float maxAnisotropy = 1.0f;  // 1 where the context has no anisotropic filtering
    TextureFiltering filtering;

    ~Impl();
    bool Init(glm::ivec2 size, std::string* error);
    void ResizeTarget(Target& t, int w, int h, bool depth, int samples = 1);
    void EnsureDepth(Target& t);
    // Switches the screen between the window's back buffer and an image of its own, keeping what the
    // frame has drawn on it so far.
    void DrawScreenInWindow(bool inWindow);
    bool DrawableFitsScreen() const;
    void Resolve(Target& t);
    void ApplyFiltering(const GpuTexture& g) const;
    static void FreeTarget(Target& t);
    void FreeOwnTarget(Target& t);
    void FreeMesh(GpuMesh& m);
    void FreeTexture(GpuTexture& t);
    void FreeProgram(Program& p);
    Target& TargetFor(RenderTexture* rt);
    GpuMesh* MeshFor(const Mesh& m);
    GpuMesh* QuadsFor(const QuadBuffer& q, std::size_t quadsDrawn);
    void EnsureQuadIndices(std::size_t quadCount);
    GLuint TextureFor(const Texture* t);
    Program Compile(const std::string& vs, const std::string& fs, std::string* log, const char* defines = "");
    Program& ProgramFor(const Shader* s);
    // The program for a draw without bones: the shader's rigid build where it has one.
    Program& RigidProgramFor(const Shader* s);
    void ApplyMaterial(const Program& p, const Material* m, const RenderTexture* source);
    void Bind(Target& t, glm::ivec4 vp);
};

GLRenderer::Impl::~Impl() {
    // Without a context nothing was made in GL, and Create has dealt with the windows and its hold
    // on video itself.
    if (!context) return;
    SDL_GL_MakeCurrent(window, context);
    // Freed by hand, because the screen is not an entry of `targets`.
    FreeTarget(screen);
    // Every copy freed while the context is here; the objects forget this backend.
    targets.Clear();
    meshes.Clear();
    quads.Clear();
    textures.Clear();
    programs.Clear();
    rigidPrograms.Clear();
    bindings.Clear();
    glDeleteProgram(copy.id);
    glDeleteVertexArrays(1, &quadVao);
    glDeleteBuffers(1, &quadVbo);
    if (quadIndices) glDeleteBuffers(1, &quadIndices);
    // Only after the glDelete calls, which need the context to act on.
    SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);  // the process keeps its own hold on video and the driver (see Create)
}

// Deletes what exists and resets the struct, size and version included, so a caller that goes on
// using it must fill these in again. The running total is left to the callers.
void GLRenderer::Impl::FreeTarget(Target& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.colour) glDeleteTextures(1, &t.colour);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    if (t.msFbo) glDeleteFramebuffers(1, &t.msFbo);
    if (t.msColour) glDeleteRenderbuffers(1, &t.msColour);
    if (t.msDepth) glDeleteRenderbuffers(1, &t.msDepth);
    t = Target{};
}

void GLRenderer::Impl::FreeOwnTarget(Target& t) {
    ContextScope scope(window, context);
    bytes -= t.bytes;
    // Drawing that was aimed at it goes to the screen from now on.
    if (current == &t) {
        current = &screen;
        // GL falls back to framebuffer 0 when a bound one is deleted, and that is not the screen
        // while the screen has an image of its own.
        glBindFramebuffer(GL_FRAMEBUFFER, screen.msFbo ? screen.msFbo : screen.fbo);
    }
    FreeTarget(t);
}

void GLRenderer::Impl::FreeMesh(GpuMesh& m) {
    ContextScope scope(window, context);
    bytes -= m.vboCapacity + m.iboCapacity;
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.ibo) glDeleteBuffers(1, &m.ibo);
    m = GpuMesh{};
}

void GLRenderer::Impl::FreeTexture(GpuTexture& t) {
    ContextScope scope(window, context);
    bytes -= t.bytes;
    if (t.id) glDeleteTextures(1, &t.id);
    t = GpuTexture{};
}

void GLRenderer::Impl::FreeProgram(Program& p) {
    ContextScope scope(window, context);
    // Another program may later be stored at this address, and Draw would then take it for the one
    // in use.
    if (lastProgram == &p) lastProgram = nullptr;
    if (p.id) glDeleteProgram(p.id);
    p = Program{};
}

// Builds the storage anew and loses what was drawn. Depth is only noted here; EnsureDepth makes
// it. At 1280 x 720 with 4 samples this counts 14745600 bytes for the anti-aliased buffer and
// 3686400 for the resolved picture. The new framebuffer stays bound, so the caller must bind the
// one it wants next.
void GLRenderer::Impl::ResizeTarget(Target& t, int w, int h, bool depth, int samples) {
    // FreeTarget zeroes t.bytes, so the old figure is kept to move the total by the difference.
    const std::int64_t before = t.bytes;
    FreeTarget(t);
    t.width = w;
    t.height = h;
    t.wantsDepth = depth;
    t.samples = std::clamp(samples, 1, maxSamples);
    if (t.samples > 1) {
        glGenRenderbuffers(1, &t.msColour);
        glBindRenderbuffer(GL_RENDERBUFFER, t.msColour);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, t.samples, GL_RGBA8, w, h);
        glGenFramebuffers(1, &t.msFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, t.msFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.msColour);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Warning("GL: " + std::to_string(t.samples) + "x anti-aliasing is not offered here; drawing without");
            glDeleteFramebuffers(1, &t.msFbo);
            glDeleteRenderbuffers(1, &t.msColour);
            t.msFbo = t.msColour = 0;
            t.samples = 1;
            // Remembered, so later targets do not try again; GLRenderer::maxSamples() reports 1
            // from here on.
            maxSamples = 1;
        } else {
            t.bytes += PictureBytes(w, h, false) * t.samples;
        }
    }
    glGenTextures(1, &t.colour);
    glBindTexture(GL_TEXTURE_2D, t.colour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The texture has a single level, and a filter that reads mipmaps would make it incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamped, so that filtering at one edge does not blend in the opposite one.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.colour, 0);
    t.bytes += PictureBytes(w, h, false);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("GL: render target " + std::to_string(w) + "x" + std::to_string(h) + " is incomplete");
    // The screen stays out of the total that resources() reports, here and in EnsureDepth.
    if (&t != &screen) bytes += t.bytes - before;
}

// Gives a target its depth buffer at first need, and does nothing for one made without depth or
// one that already has it. Clear and Draw call this in the middle of a frame, so the current
// framebuffer is bound again at the end; the viewport is not part of a framebuffer and still
// stands.
void GLRenderer::Impl::EnsureDepth(Target& t) {
    if (&t == &screen && screenIsWindow) {
        // The window was made without depth: the screen becomes an image that has it.
        screenWantsDepth = true;
        DrawScreenInWindow(false);
    }
    // What counts is the framebuffer drawn into. Its attachments must agree in samples, so an
    // anti-aliased target gets msDepth and leaves `depth` at 0.
    if (!t.wantsDepth || (t.msFbo ? t.msDepth : t.depth) != 0) return;
    GLuint& depth = t.msFbo ? t.msDepth : t.depth;
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    if (t.msFbo) glRenderbufferStorageMultisample(GL_RENDERBUFFER, t.samples, GL_DEPTH_COMPONENT24, t.width, t.height);
    else glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width, t.height);
    glBindFramebuffer(GL_FRAMEBUFFER, t.msFbo ? t.msFbo : t.fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    const std::int64_t added = PictureBytes(t.width, t.height, false) * t.samples;
    t.bytes += added;
    if (&t != &screen) bytes += added;
    // New, it holds nothing yet: as far as depth goes, as a cleared one.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    if (current) glBindFramebuffer(GL_FRAMEBUFFER, current->msFbo ? current->msFbo : current->fbo);
}

// Compares pixels, not window units: on a high-density display the drawable can be larger than the
// window size asked for. The screen then keeps an image of its own, which EndFrame scales.
bool GLRenderer::Impl::DrawableFitsScreen() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return w == screen.width && h == screen.height;
}

void GLRenderer::Impl::DrawScreenInWindow(bool inWindow) {
    // Offscreen there is no window to switch to, so screenIsWindow stays false there.
    if (offscreen || inWindow == screenIsWindow) return;
    const int w = screen.width, h = screen.height;
    if (inWindow) {
        // What the image holds of this frame goes to the window first.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, screen.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        FreeTarget(screen);
        // FreeTarget wiped the size, which screenSize() and Bind still read. Its fbo is now 0, so
        // binding the screen reaches the window.
        screen.width = w;
        screen.height = h;
        screen.wantsDepth = true;
    } else {
        ResizeTarget(screen, w, h, true);
        int dw = 0, dh = 0;
        // The drawable may differ in size from the screen; what was drawn is then scaled into the
        // image.
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, screen.fbo);
        glBlitFramebuffer(0, 0, dw, dh, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    screenIsWindow = inWindow;
    // The copies above moved the framebuffer bindings, so drawing is aimed at the screen's new
    // home.
    if (current == &screen) glBindFramebuffer(GL_FRAMEBUFFER, screen.fbo);
}

// Null means the screen. Otherwise the storage is made, or remade empty, when the texture's
// version differs from the one it was built for. That can leave another framebuffer bound, so
// callers bind afterwards.
Target& GLRenderer::Impl::TargetFor(RenderTexture* rt) {
    if (!rt) return screen;
    Target& t = targets.FindOrAdd(rt->residency());
    if (t.version != rt->version() || !t.fbo) {
        ResizeTarget(t, rt->width(), rt->height(), rt->hasDepth(), rt->samples());
        t.version = rt->version();
    }
    return t;
}

// Merges the samples into `colour`, which is what shaders and ReadPixels read; depth is not
// copied. Both rectangles are equal because GL does not scale from a multisampled buffer.
void GLRenderer::Impl::Resolve(Target& t) {
    if (!t.msFbo || !t.unresolved) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t.msFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t.fbo);
    glBlitFramebuffer(0, 0, t.width, t.height, 0, 0, t.width, t.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    t.unresolved = false;
    // TextureFor can come here while Draw or Blit is gathering textures, so the framebuffer being
    // drawn into is put back.
    if (current) glBindFramebuffer(GL_FRAMEBUFFER, current->msFbo ? current->msFbo : current->fbo);
}

// Acts on the texture bound to the active unit, so `g` must be bound first. With a limit of 8, an
// asked 16 gives 8 and an asked 0 gives 1. Point pictures have no mipmaps and are left as they
// are.
void GLRenderer::Impl::ApplyFiltering(const GpuTexture& g) const {
    if (!g.smooth) return;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filtering.trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
    if (maxAnisotropy > 1.0f)
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                        std::clamp(static_cast<float>(filtering.anisotropy), 1.0f, maxAnisotropy));
}

void GLRenderer::Impl::Bind(Target& t, glm::ivec4 vp) {
    // Drawing goes to the anti-aliased buffer, which then holds what the picture does not yet.
    if (t.msFbo) t.unresolved = true;
    glBindFramebuffer(GL_FRAMEBUFFER, t.msFbo ? t.msFbo : t.fbo);
    // An empty rectangle stands for the whole target, which is why callers pass ivec4(0).
    if (vp.z <= 0 || vp.w <= 0) vp = glm::ivec4(0, 0, t.width, t.height);
    glViewport(vp.x, vp.y, vp.z, vp.w);
    current = &t;
    viewport = vp;
}

namespace {

// Makes `buffer` hold `size` bytes: storage is kept when it is big enough, so a mesh that changes every
// frame (particles) rewrites its buffer in place rather than asking for a new one.
void Reserve(GLenum kind, GLsizeiptr size, GLsizeiptr& capacity, std::int64_t& total, GLenum usage) {
    // The buffer must already be bound to `kind`. With 1000 bytes held, a request for 800 keeps
    // the storage; a first request for 20 makes 64. Growing drops the old content, so the caller
    // must send everything again, and `total` moves by the growth alone.
    if (size <= capacity && capacity > 0) return;
    const GLsizeiptr grown = std::max<GLsizeiptr>(size, 64);
    glBufferData(kind, grown, nullptr, usage);
    total += grown - capacity;
    capacity = grown;
}

template <class T>
GLsizeiptr BytesOf(const std::vector<T>& v) {
    return static_cast<GLsizeiptr>(v.size() * sizeof(T));
}

}  // namespace

// Returns the mesh's copy, sent again if its version has changed, or null if it cannot be drawn.
// The version is noted before the check, so a broken mesh is checked once per version and not at
// every draw.
GpuMesh* GLRenderer::Impl::MeshFor(const Mesh& m) {
    GpuMesh& g = meshes.FindOrAdd(m.residency());
    if (g.version == m.version()) return g.valid ? &g : nullptr;
    g.version = m.version();
    std::string problem = m.Validate();
    if (!problem.empty()) {
        if (g.valid || !g.everValid) Log::Error("Mesh \"" + m.name + "\" not drawn: " + problem);
        g.valid = false;
        g.everValid = true;
        return nullptr;
    }
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    // Each stream goes as it lies in the mesh, one after another in the buffer; a stream the mesh lacks
    // reads the attribute's constant value instead (set once in Init): normal up, uv zero, rigid.
    const bool hasNormals = !m.normals.empty(), hasUvs = !m.uvs.empty(), hasUv2 = !m.uv2.empty();
    const bool hasBones = !m.boneWeights.empty();
    // Must count the same streams as are sent below: a glBufferSubData that runs past the storage
    // is an error and sends nothing.
    const GLsizeiptr total = BytesOf(m.positions) + (hasNormals ? BytesOf(m.normals) : 0) + (hasUvs ? BytesOf(m.uvs) : 0) +
                             (hasUv2 ? BytesOf(m.uv2) : 0) + (hasBones ? BytesOf(m.boneWeights) + BytesOf(m.boneIndices) : 0);
    GLsizeiptr indexBytes = 0;
    for (const auto& s : m.submeshes) indexBytes += BytesOf(s);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    Reserve(GL_ARRAY_BUFFER, total, g.vboCapacity, bytes, GL_STATIC_DRAW);
    GLintptr at = 0;
    // Writes one stream at `at`, points its attribute there and moves on. Offsets follow the
    // vertex count, so they are set at every upload: with 100 vertices, normals start at byte 1200
    // and uvs at 2400. A missing stream must be switched off, as an earlier version of the mesh
    // may have had it on.
    auto stream = [&](GLuint slot, const auto& data, GLint size, GLenum type) {
        if (data.empty()) {
            glDisableVertexAttribArray(slot);
            return;
        }
        glBufferSubData(GL_ARRAY_BUFFER, at, BytesOf(data), data.data());
        *uploaded += BytesOf(data);
        glEnableVertexAttribArray(slot);
        glVertexAttribPointer(slot, size, type, GL_FALSE, 0, reinterpret_cast<const void*>(at));
        at += BytesOf(data);
    };
    stream(0, m.positions, 3, GL_FLOAT);
    stream(1, m.normals, 3, GL_FLOAT);
    // Taken before the uv stream moves `at`, for the light-map slot that may share these bytes.
    const GLintptr uvAt = at;
    stream(2, m.uvs, 2, GL_FLOAT);
    if (hasUv2) {
        stream(3, m.uv2, 2, GL_FLOAT);
    } else if (hasUvs) {
        // Light-map coordinates default to the first set: the same bytes, read twice.
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, 0, reinterpret_cast<const void*>(uvAt));
    } else {
        glDisableVertexAttribArray(3);
    }
    if (hasBones) {
        stream(4, m.boneWeights, 4, GL_FLOAT);
        stream(5, m.boneIndices, 4, GL_INT);  // whole numbers, read as floats
    } else {
        glDisableVertexAttribArray(4);
        glDisableVertexAttribArray(5);
    }
    glDisableVertexAttribArray(kColourSlot);
    // The vertex array records this binding, so it has to be made while g.vao is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    Reserve(GL_ELEMENT_ARRAY_BUFFER, indexBytes, g.iboCapacity, bytes, GL_STATIC_DRAW);
    g.parts.resize(m.submeshes.size());
    GLintptr indexAt = 0;
    // Sub-meshes of 36 and 12 indices give parts {0, 36} and {144, 12}: Draw reads 4-byte indices,
    // and the offset is in bytes.
    for (std::size_t i = 0; i < m.submeshes.size(); ++i) {
        const auto& s = m.submeshes[i];
        g.parts[i] = {static_cast<std::size_t>(indexAt), static_cast<GLsizei>(s.size())};
        if (!s.empty()) glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, indexAt, BytesOf(s), s.data());
        *uploaded += BytesOf(s);
        indexAt += BytesOf(s);
    }
    glBindVertexArray(0);
    g.valid = true;
    g.everValid = true;
    // The driver has its copy, and nothing else reads this one.
    if (m.drawnOnly) const_cast<Mesh&>(m).ReleaseData();
    return &g;
}

// Grows to at least 256 quads and at least double: 10 quads make room for 256, then 300 for 512,
// then 2000 for 2000. The indices depend on no vertex data, so one buffer serves every QuadBuffer.
void GLRenderer::Impl::EnsureQuadIndices(std::size_t quadCount) {
    if (quadCount <= quadIndexCapacity) return;
    const std::size_t n = std::max<std::size_t>(quadCount, std::max<std::size_t>(256, quadIndexCapacity * 2));
    std::vector<std::uint32_t> indices(n * 6);
    for (std::size_t q = 0; q < n; ++q) {
        // Quad 1 gives 4, 5, 6 and 4, 6, 7: two triangles that share the diagonal between its
        // first and third corners.
        const auto base = static_cast<std::uint32_t>(q * 4);
        const std::uint32_t pattern[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
        std::copy(pattern, pattern + 6, indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
    }
    if (!quadIndices) glGenBuffers(1, &quadIndices);
    // The element binding belongs to the vertex array bound now; none is, so the copy goes through
    // the array buffer binding and every quad vertex array keeps naming the same buffer.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, quadIndices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(), GL_STATIC_DRAW);
    // glBufferData replaces the old storage, so only the growth is added here, while the count of
    // bytes sent takes the whole array.
    bytes += static_cast<std::int64_t>((n - quadIndexCapacity) * 6 * sizeof(std::uint32_t));
    *uploaded += static_cast<std::int64_t>(indices.size() * sizeof(std::uint32_t));
    quadIndexCapacity = n;
}

// Returns the buffer's copy, with enough shared indices for the first `quadsDrawn` quads. Indices
// come first because the vertex array made below records the buffer's name, which stays the same
// when that buffer grows later.
GpuMesh* GLRenderer::Impl::QuadsFor(const QuadBuffer& q, std::size_t quadsDrawn) {
    EnsureQuadIndices(quadsDrawn);
    GpuMesh& g = quads.FindOrAdd(q.residency());
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices);
        glBindVertexArray(0);
    }
    if (g.version == q.version()) return &g;
    const auto& v = q.vertices();
    const GLsizeiptr size = BytesOf(v);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    std::size_t first = q.changedFirst(), end = q.changedEnd();
    // The changed range covers a single step of the version. A copy further behind, or storage
    // about to be replaced, needs every vertex.
    if (size > g.vboCapacity || g.version + 1 != q.version()) {
        first = 0;
        end = v.size();
    }
    if (size > g.vboCapacity) {
        // Room to grow, so a longer text next frame rewrites in place.
        const GLsizeiptr grown = std::max<GLsizeiptr>(size * 2, 64 * 4 * static_cast<GLsizeiptr>(sizeof(QuadVertex)));
        glBufferData(GL_ARRAY_BUFFER, grown, nullptr, GL_DYNAMIC_DRAW);
        bytes += grown - g.vboCapacity;
        g.vboCapacity = grown;
        // The first upload that has vertices passes through here, having no capacity yet, so the
        // layout is set before anything is drawn. It is interleaved, so more vertices do not move
        // it.
        glBindVertexArray(g.vao);
        const GLsizei stride = sizeof(QuadVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(QuadVertex, position)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(QuadVertex, uv)));
        glEnableVertexAttribArray(kColourSlot);
        glVertexAttribPointer(kColourSlot, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(QuadVertex, colour)));
        glBindVertexArray(0);
    }
    // Keeps the range inside the vertices there are now.
    end = std::min(end, v.size());
    if (end > first) {
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(first * sizeof(QuadVertex)),
                        static_cast<GLsizeiptr>((end - first) * sizeof(QuadVertex)), &v[first]);
        *uploaded += static_cast<std::int64_t>((end - first) * sizeof(QuadVertex));
    }
    g.version = q.version();
    return &g;
}

// Gives the GL name to bind for a picture, uploading it first if its version has changed. An
// upload binds the texture to the active unit, so callers choose the unit beforehand. Null gives
// the white picture.
GLuint GLRenderer::Impl::TextureFor(const Texture* t) {
    if (!t) t = Texture2D::White();
    if (auto* rt = dynamic_cast<const RenderTexture*>(t)) {
        Target* target = targets.Find(rt->residency());
        // A render texture nobody has drawn into yet reads as white, like an unset slot.
        if (!target || !target->fbo) return TextureFor(Texture2D::White());
        Resolve(*target);
        return target->colour;
    }
    const auto* pic = static_cast<const Texture2D*>(t);
    GpuTexture& g = textures.FindOrAdd(pic->residency());
    if (g.id && g.version == pic->version()) return g.id;
    if (!g.id) glGenTextures(1, &g.id);
    g.version = pic->version();
    glBindTexture(GL_TEXTURE_2D, g.id);
    // Rows come without padding. A one-byte picture 5 wide has rows of 5 bytes, which GL's default
    // alignment of 4 would take to be 8 apart.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    g.smooth = pic->filterMode == FilterMode::Bilinear;
    // The old size comes off before g.bytes is replaced; for a new entry it is 0.
    bytes -= g.bytes;
    const bool alpha = pic->format() == TextureFormat::Alpha8;
    // Coverage alone goes as one channel and reads back as white with that alpha, for any shader.
    const GLint swizzle[4] = {alpha ? GL_ONE : GL_RED, alpha ? GL_ONE : GL_GREEN, alpha ? GL_ONE : GL_BLUE,
                              alpha ? GL_RED : GL_ALPHA};
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, swizzle[0]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, swizzle[1]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, swizzle[2]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, swizzle[3]);
    const std::vector<std::uint8_t>& pixels = pic->pixels();
    // Without pixels, a single white one is stored instead. The entry then counts as uploaded and
    // is not tried again until the version changes.
    if (pic->width() > 0 && pic->height() > 0 && !pixels.empty()) {
        glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, pic->width(), pic->height(), 0, alpha ? GL_RED : GL_RGBA,
                     GL_UNSIGNED_BYTE, pixels.data());
        // One channel takes a quarter of the four-byte figure: 256 x 256 with mipmaps counts
        // 349525 / 4 = 87381 bytes.
        g.bytes = PictureBytes(pic->width(), pic->height(), g.smooth) / (alpha ? 4 : 1);
        *uploaded += static_cast<std::int64_t>(pic->width()) * pic->height() * pic->bytesPerPixel();
        // The driver has its copy; a picture read from a file is read again should it be needed.
        pic->ReleasePixels();
    } else {
        const std::uint8_t white[4] = {255, 255, 255, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, 1, 1, 0, alpha ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, white);
        g.bytes = PictureBytes(1, 1, g.smooth);
    }
    bytes += g.bytes;
    // Only level 0 was sent, and the smooth filters read the others, so these are made again after
    // each upload.
    if (g.smooth) glGenerateMipmap(GL_TEXTURE_2D);
    // Stands for point pictures, whose single level is enough for it; ApplyFiltering replaces it
    // for smooth ones.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, g.smooth ? GL_LINEAR : GL_NEAREST);
    ApplyFiltering(g);
    GLint wrap = pic->wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return g.id;
}

// Builds both stages from prefix, defines and source, in that order because #version must come
// first. On failure ok is false, the id is 0 and the reasons are added to *log, which must not be
// null. On success the new program is left in use.
Program GLRenderer::Impl::Compile(const std::string& vs, const std::string& fs, std::string* log, const char* defines) {
    Program p;
    // GL gives -1 for a uniform the program lacks and ignores writes to it, so most uniforms can
    // be set without asking whether the shader has them.
    p.loc.fill(-1);
    auto stage = [&](GLenum type, const std::string& src) -> GLuint {
        GLuint s = glCreateShader(type);
        const char* texts[3] = {prefix.c_str(), defines, src.c_str()};
        glShaderSource(s, 3, texts, nullptr);
        glCompileShader(s);
        GLint ok = 0;
        glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            char buf[2048] = {};
            glGetShaderInfoLog(s, sizeof(buf) - 1, nullptr, buf);
            *log += std::string(type == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + buf;
            glDeleteShader(s);
            return 0;
        }
        return s;
    };
    GLuint v = stage(GL_VERTEX_SHADER, vs), f = stage(GL_FRAGMENT_SHADER, fs);
    if (!v || !f) {
        if (v) glDeleteShader(v);
        if (f) glDeleteShader(f);
        return p;
    }
    p.id = glCreateProgram();
    glAttachShader(p.id, v);
    glAttachShader(p.id, f);
    glLinkProgram(p.id);
    // Still attached, the shaders are only marked for deletion and go when the program does.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buf[2048] = {};
        glGetProgramInfoLog(p.id, sizeof(buf) - 1, nullptr, buf);
        *log += std::string("link: ") + buf;
        glDeleteProgram(p.id);
        p.id = 0;
        return p;
    }
    for (std::size_t i = 0; i < kUniformNames.size(); ++i) p.loc[i] = glGetUniformLocation(p.id, kUniformNames[i]);
    GLint count = 0;
    glGetProgramiv(p.id, GL_ACTIVE_UNIFORMS, &count);
    // glUniform1i writes to the program in use, and the samplers get their units in the loop
    // below.
    glUseProgram(p.id);
    GLint unit = 0;
    // Lists what the linker kept; a uniform declared but not used does not appear, and no material
    // value is looked up for it.
    for (GLint i = 0; i < count; ++i) {
        char buf[256];
        GLsizei len = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(p.id, static_cast<GLuint>(i), sizeof(buf), &len, &size, &type, buf);
        std::string uname(buf, static_cast<std::size_t>(len));
        if (auto b = uname.find('['); b != std::string::npos) uname.resize(b);  // arrays by their plain name
        const GLint location = glGetUniformLocation(p.id, uname.c_str());
        // GL lists the array as u_Bones[0] and gives its length in `size`; Draw sends no more
        // matrices than that.
        if (uname == "u_Bones") p.boneCount = size;
        if (type == GL_SAMPLER_2D && uname == "u_Lightmap") glUniform1i(location, kLightmapUnit);
        // The engine sets the u_ names itself; the rest are matched to material properties.
        if (uname.rfind("u_", 0) == 0) continue;
        MaterialUniform u;
        u.location = location;
        u.type = type;
        u.mainTex = uname == "_MainTex";
        u.mainTexST = uname == "_MainTex_ST";
        if (type == GL_SAMPLER_2D) {
            // Units run from 0 to 6 in the order listed. The cap keeps an eighth sampler on 6, off
            // the light map's unit 7.
            u.unit = std::min(unit++, kLightmapUnit - 1);
            glUniform1i(location, u.unit);
        }
        u.name = std::move(uname);
        p.materialUniforms.push_back(std::move(u));
    }
    p.ok = true;
    p.serial = ++programSerial;
    return p;
}

// The shader's program, built at first use; a null shader, or one that does not build, gets the
// error shader's. The failed entry stays, so it is not compiled again. Comparing with
// ErrorShader() ends the recursion should the error shader fail too.
Program& GLRenderer::Impl::ProgramFor(const Shader* s) {
    if (!s) s = Shader::ErrorShader();
    if (Program* p = programs.Find(s->residency())) {
        if (p->ok || s == Shader::ErrorShader()) return *p;
        return ProgramFor(Shader::ErrorShader());
    }
    std::string log;
    Program built = Compile(s->vertexSource(), s->fragmentSource(), &log);
    if (!built.ok && reported.insert(s).second) Log::Error("Shader \"" + s->name() + "\" does not build: " + log);
    Program& stored = programs.Add(s->residency());
    stored = std::move(built);
    if (stored.ok || s == Shader::ErrorShader()) return stored;
    return ProgramFor(Shader::ErrorShader());
}

// The same lookup for draws without bones. An entry is added even when the source never mentions
// NOCHE_RIGID or the build fails: it records that the full program serves instead, so the search
// and the compiling happen once.
Program& GLRenderer::Impl::RigidProgramFor(const Shader* s) {
    if (!s) s = Shader::ErrorShader();
    if (Program* p = rigidPrograms.Find(s->residency())) return p->noRigidVariant || !p->ok ? ProgramFor(s) : *p;
    Program& stored = rigidPrograms.Add(s->residency());
    if (s->vertexSource().find("NOCHE_RIGID") == std::string::npos) {
        stored.noRigidVariant = true;
        return ProgramFor(s);
    }
    std::string log;
    stored = Compile(s->vertexSource(), s->fragmentSource(), &log, "#define NOCHE_RIGID 1\n");
    if (stored.ok) return stored;
    if (reported.insert(s).second) Log::Error("Shader \"" + s->name() + "\" does not build without bones: " + log);
    return ProgramFor(s);
}

// Sets every material uniform of the program, which must be in use. `source`, if given, takes the
// place of _MainTex. What the material lacks is still written, as zeros or the white picture,
// because uniforms keep their last value and would show the previous material's.
void GLRenderer::Impl::ApplyMaterial(const Program& p, const Material* m, const RenderTexture* source) {
    const std::vector<const MaterialValue*>* values = nullptr;
    if (m) {
        MaterialBinding& b = bindings.FindOrAdd(m->residency());
        // A material has one binding, so drawing it with two programs in turn matches the names
        // again at each change.
        if (b.programSerial != p.serial || b.layout != m->layoutVersion() || b.values.size() != p.materialUniforms.size()) {
            // Once per material and program: the names are matched here and never again while they hold.
            b.values.resize(p.materialUniforms.size());
            for (std::size_t i = 0; i < p.materialUniforms.size(); ++i) {
                // A pointer is kept rather than the value, so a changed value is picked up without
                // another search.
                auto it = m->values().find(p.materialUniforms[i].name);
                b.values[i] = it == m->values().end() ? nullptr : &it->second;
            }
            b.programSerial = p.serial;
            b.layout = m->layoutVersion();
        }
        values = &b.values;
    }
    for (std::size_t i = 0; i < p.materialUniforms.size(); ++i) {
        const MaterialUniform& u = p.materialUniforms[i];
        const MaterialValue* value = values ? (*values)[i] : nullptr;
        if (u.type == GL_SAMPLER_2D) {
            const Texture* t = nullptr;
            if (source && u.mainTex) t = source;
            else if (value && std::holds_alternative<Texture*>(*value)) t = std::get<Texture*>(*value);
            // Active before TextureFor runs, since an upload binds its texture here and would
            // otherwise displace another sampler's.
            glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + u.unit));
            glBindTexture(GL_TEXTURE_2D, TextureFor(t));
            continue;
        }
        glm::vec4 v(0.0f);
        if (value) {
            // A float fills x alone; a texture stored under a name the shader declares as a number
            // gives zeros.
            if (auto* f = std::get_if<float>(value)) v.x = *f;
            else if (auto* c = std::get_if<glm::vec4>(value)) v = *c;
        } else if (u.mainTexST) {
            v = glm::vec4(1, 1, 0, 0);
        }
        switch (u.type) {
            case GL_FLOAT: glUniform1f(u.location, v.x); break;
            case GL_FLOAT_VEC2: glUniform2f(u.location, v.x, v.y); break;
            case GL_FLOAT_VEC3: glUniform3f(u.location, v.x, v.y, v.z); break;
            case GL_FLOAT_VEC4: glUniform4f(u.location, v.x, v.y, v.z, v.w); break;
            case GL_INT:
            case GL_BOOL: glUniform1i(u.location, static_cast<GLint>(v.x)); break;
            default: break;
        }
    }
    // Unit 0 is the one left active between calls; Draw returns to it after the light map as well.
    glActiveTexture(GL_TEXTURE0);
}

// Needs the new context to be current. The prefix is set before Compile uses it, and the sample
// limit before ResizeTarget clamps to it. When this returns false, ~Impl clears up what was made.
bool GLRenderer::Impl::Init(glm::ivec2 size, std::string* error) {
    const GLubyte* version = glGetString(GL_VERSION);
    const GLubyte* renderer = glGetString(GL_RENDERER);
    description = std::string(version ? reinterpret_cast<const char*>(version) : "?") + " | " +
                  (renderer ? reinterpret_cast<const char*>(renderer) : "?");
    es = !epoxy_is_desktop_gl();
    // ES fragment shaders have no default precision for floats, so the prefix states one; desktop
    // GL does not need it.
    prefix = es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    maxSamples = std::max(maxSamples, 1);
    if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
        epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic"))
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maxAnisotropy);
    if (offscreen) {
        ResizeTarget(screen, size.x, size.y, true);
    } else {
        // Nothing is allocated in a window: the screen starts as the back buffer and only its size
        // is noted.
        screen.width = size.x;
        screen.height = size.y;
        screen.wantsDepth = true;
        screenIsWindow = true;
    }
    std::string log;
    copy = Compile(kCopyVertex, kCopyFragment, &log);
    if (!copy.ok) {
        if (error) *error = "GL: the copy pass does not build: " + log;
        return false;
    }
    // A quad covering clip space, uv 0..1, in the position and uv slots every shader shares.
    const float quad[] = {-1, -1, 0, 0, 0, 1, -1, 0, 1, 0, 1, 1, 0, 1, 1, -1, -1, 0, 0, 0, 1, 1, 0, 1, 1, -1, 1, 0, 0, 1};
    glGenVertexArrays(1, &quadVao);
    glGenBuffers(1, &quadVbo);
    glBindVertexArray(quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // Five floats a vertex make 20 bytes, with the position at 0 and the uv at 12.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float), reinterpret_cast<const void*>(3 * sizeof(float)));
    glBindVertexArray(0);
    // What a vertex array without that stream reads (see MeshFor): normal up, no uv, one bone of full
    // weight, white.
    glVertexAttrib4f(1, 0, 1, 0, 0);
    glVertexAttrib4f(2, 0, 0, 0, 1);
    glVertexAttrib4f(3, 0, 0, 0, 1);
    glVertexAttrib4f(4, 1, 0, 0, 0);
    glVertexAttrib4f(5, 0, 0, 0, 0);
    glVertexAttrib4f(kColourSlot, 1, 1, 1, 1);
    // Our triangles wind counter-clockwise in the engine's left-handed world, which is clockwise on screen.
    glFrontFace(GL_CW);
    Bind(screen, glm::ivec4(0));
    return true;
}

// Tries one kind of context after another and returns null, with the reasons in *error, when none
// can be set up.
std::unique_ptr<GLRenderer> GLRenderer::Create(const GLRendererOptions& options, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<GLRenderer> {
        if (error) *error = why;
        return nullptr;
    };
    glm::ivec2 size = glm::clamp(options.size, glm::ivec2(1), glm::ivec2(8192));
    // Only while video is not up yet, as the driver is chosen when it starts; a program that
    // already uses SDL video keeps its driver.
    if (options.offscreen && !SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("SDL video: ") + SDL_GetError());
    // SDL's video and the GL driver stay up for the rest of the process once made: unloading the driver
    // with the last window and loading it again for the next renderer is slow, and Mesa keeps
    // process-wide state that it would lose track of (it shows as leaks under the sanitizers).
    static const bool driverKept = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
    (void)driverKept;
    auto impl = std::make_unique<Impl>();
    impl->offscreen = options.offscreen;

    struct Attempt {
        int profile, major, minor;
    };
    // NOCHE_GL=gles3 or gl33 holds an automatic choice to one of them, to see a picture on both.
    GLRendererOptions::Api api = options.api;
    // Read only for Auto, so a choice made by the caller wins; other values of the variable change
    // nothing.
    if (const char* env = std::getenv("NOCHE_GL"); env && api == GLRendererOptions::Api::Auto) {
        if (std::string_view(env) == "gles3") api = GLRendererOptions::Api::GLES3;
        if (std::string_view(env) == "gl33") api = GLRendererOptions::Api::GL33;
    }
    std::vector<Attempt> attempts;
    // With Auto both are listed and ES 3.0 is tried first; a chosen API leaves one entry.
    if (api != GLRendererOptions::Api::GL33) attempts.push_back({SDL_GL_CONTEXT_PROFILE_ES, 3, 0});
    if (api != GLRendererOptions::Api::GLES3) attempts.push_back({SDL_GL_CONTEXT_PROFILE_CORE, 3, 3});
    std::string why;
    for (const Attempt& a : attempts) {
        // Clears what an earlier attempt or other code has set, so each attempt starts from SDL's
        // defaults.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        // The window is only given the finished frame, copied in whole: it needs no depth of its own.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        Uint32 flags = SDL_WINDOW_OPENGL | (options.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE);
        // A new window for each attempt, since SDL applies the attributes above when it creates
        // one.
        impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
        if (!impl->window) {
            why += std::string(why.empty() ? "" : "; ") + "window: " + SDL_GetError();
            continue;
        }
        impl->context = SDL_GL_CreateContext(impl->window);
        if (impl->context) break;
        why += std::string(why.empty() ? "" : "; ") + (a.profile == SDL_GL_CONTEXT_PROFILE_ES ? "ES 3.0: " : "GL 3.3: ") +
               SDL_GetError();
        SDL_DestroyWindow(impl->window);
        impl->window = nullptr;
    }
    if (!impl->context) {
        // ~Impl returns at once without a context, so the hold on video taken above is given back
        // here. The loop has already destroyed the windows.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail("no GL context: " + why);
    }
    SDL_GL_SetSwapInterval(options.vsync && !options.offscreen ? 1 : 0);
    // With a context made, ~Impl does all the clearing up, also when Init fails.
    if (!impl->Init(size, &why)) return fail(why);
    return std::unique_ptr<GLRenderer>(new GLRenderer(std::move(impl)));
}

GLRenderer::GLRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) { impl_->uploaded = &stats_.uploadBytes; }
GLRenderer::~GLRenderer() = default;

bool GLRenderer::isES() const { return impl_->es; }
std::string GLRenderer::driverDescription() const { return impl_->description; }
glm::ivec2 GLRenderer::screenSize() const { return {impl_->screen.width, impl_->screen.height}; }

// An image of the screen is made anew, so its content is lost. Drawing is then aimed at the whole
// screen, even if a render texture was the target before.
void GLRenderer::SetScreenSize(glm::ivec2 size) {
    size = glm::clamp(size, glm::ivec2(1), glm::ivec2(8192));
    if (size == screenSize()) return;
    Impl& d = *impl_;
    if (!d.offscreen) SDL_SetWindowSize(d.window, size.x, size.y);
    if (d.screenIsWindow) {
        // The drawable follows the window; BeginFrame takes an image should it not.
        d.screen.width = size.x;
        d.screen.height = size.y;
    } else {
        d.ResizeTarget(d.screen, size.x, size.y, true);
    }
    d.Bind(d.screen, glm::ivec4(0));
}

void GLRenderer::BeginFrame() {
    Renderer::BeginFrame();
    Impl& d = *impl_;
    // Makes the first draw of the frame set its program and material again, whatever was in use
    // before.
    d.lastProgram = nullptr;
    d.lastMaterialId = 0;
    // Drawing straight into the window spares the copy in EndFrame. It needs equal sizes and no
    // call for depth on the window so far.
    if (!d.offscreen) d.DrawScreenInWindow(!d.screenWantsDepth && d.DrawableFitsScreen());
}

void GLRenderer::SetTextureFiltering(const TextureFiltering& filtering) {
    Impl& d = *impl_;
    if (filtering == d.filtering) return;
    d.filtering = filtering;
    // Pictures already on the GPU are changed in place; those uploaded later take the stored
    // setting in TextureFor.
    d.textures.ForEach([&d](GpuTexture& g) {
        if (!g.smooth) return;
        glBindTexture(GL_TEXTURE_2D, g.id);
        d.ApplyFiltering(g);
    });
}

// The screen's own image is not counted. The bytes include the shared quad indices, and for
// pictures and targets they are estimates.
GpuResourceCounts GLRenderer::resources() const {
    const Impl& d = *impl_;
    GpuResourceCounts c;
    c.meshes = d.meshes.live() + d.quads.live();
    c.textures = d.textures.live();
    c.targets = d.targets.live();
    c.programs = d.programs.live();
    c.materials = d.bindings.live();
    c.bytes = d.bytes;
    return c;
}

int GLRenderer::maxSamples() const { return impl_->maxSamples; }

void GLRenderer::EndFrame() {
    Impl& d = *impl_;
    if (d.offscreen || d.screenIsWindow) return;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(d.window, &w, &h);
    // The screen is made with one sample wherever ResizeTarget is called for it, so fbo holds the
    // picture without a Resolve.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.screen.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Linear, because the drawable may differ in size from the screen and the picture is then
    // scaled.
    glBlitFramebuffer(0, 0, d.screen.width, d.screen.height, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    d.Bind(d.screen, glm::ivec4(0));
}

void GLRenderer::Present() {
    if (impl_->offscreen) return;
    SDL_GL_SwapWindow(impl_->window);
    // After the swap the back buffer's content is undefined, so a picture drawn straight into the
    // window has to be read before Present.
    impl_->Bind(impl_->screen, glm::ivec4(0));
}

// A null target is the screen. TargetFor runs before Bind, as it may have to build the storage.
void GLRenderer::SetTarget(RenderTexture* target, glm::ivec4 viewport) { impl_->Bind(impl_->TargetFor(target), viewport); }

void GLRenderer::Clear(bool colour, bool depth, const glm::vec4& c) {
    // Counts the call even if it turns out that nothing is to be cleared.
    ++stats_.clears;
    GLbitfield bits = 0;
    if (colour) bits |= GL_COLOR_BUFFER_BIT;
    if (depth) bits |= GL_DEPTH_BUFFER_BIT;
    if (!bits) return;
    if (depth && impl_->current == &impl_->screen && impl_->screenIsWindow) {
        // The window has no depth to clear; a depth buffer made later for a draw starts cleared.
        bits &= ~static_cast<GLbitfield>(GL_DEPTH_BUFFER_BIT);
        if (!bits) return;
    } else if (depth && impl_->current) {
        impl_->EnsureDepth(*impl_->current);
    }
    // Only the camera's part of the target.
    glEnable(GL_SCISSOR_TEST);
    // glClear ignores the viewport, so the scissor holds it to this camera's part; in a split
    // screen it would otherwise wipe the other half.
    glScissor(impl_->viewport.x, impl_->viewport.y, impl_->viewport.z, impl_->viewport.w);
    glClearColor(c.r, c.g, c.b, c.a);
    glDepthMask(GL_TRUE);
    glClear(bits);
    // Switched off at once, because the copies in Resolve and EndFrame obey the scissor too and
    // would transfer only this part.
    glDisable(GL_SCISSOR_TEST);
}

// The new serial differs from the one each program holds, so each takes the camera at its next
// draw. Equal depth passes, so a surface drawn a second time shows over the first.
void GLRenderer::BeginCamera(const CameraData& camera) {
    ++stats_.cameras;
    impl_->camera = camera;
    ++impl_->cameraSerial;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
}

// Geometry is fetched first, so an item with nothing to draw returns before it asks for a depth
// buffer or a program. Program, camera and material are then sent only where they have changed
// since the last draw; the model matrix, bones, lights and light map go with every draw that uses
// them.
void GLRenderer::Draw(const DrawItem& item) {
    Impl& d = *impl_;
    GpuMesh* gm = nullptr;
    std::size_t indexOffset = 0;
    GLsizei indexCount = 0;
    if (item.mesh) {
        gm = d.MeshFor(*item.mesh);
        if (!gm || item.submesh >= gm->parts.size()) return;
        indexOffset = gm->parts[item.submesh].first;
        indexCount = gm->parts[item.submesh].second;
    } else if (item.quads) {
        const std::size_t available = item.quads->quadCount();
        if (item.firstQuad >= available) return;
        // Cuts the range to the quads there are: of 10, with firstQuad 8 and quadCount 5, n is 2,
        // which makes 12 indices from byte 8 * 6 * 4 = 192.
        const std::size_t n = std::min(item.quadCount, available - item.firstQuad);
        gm = d.QuadsFor(*item.quads, item.firstQuad + n);
        indexOffset = item.firstQuad * 6 * sizeof(std::uint32_t);
        indexCount = static_cast<GLsizei>(n * 6);
    }
    if (!gm || indexCount == 0) return;
    // May move the screen from the window to an image in mid-frame, copying over what has been
    // drawn, so it has to come before the draw call.
    if (d.camera.depthTest && d.current) d.EnsureDepth(*d.current);
    const Shader* shader = item.material ? item.material->shader() : nullptr;
    Program& p = item.bones.empty() ? d.RigidProgramFor(shader) : d.ProgramFor(shader);
    if (&p != d.lastProgram) {
        glUseProgram(p.id);
        d.lastProgram = &p;
        // Uniforms belong to a program, so a new one needs the material applied even if the
        // material is the same as before.
        d.lastMaterialId = 0;
    }
    if (p.cameraSerial != d.cameraSerial) {
        p.cameraSerial = d.cameraSerial;
        const CameraData& c = d.camera;
        glUniformMatrix4fv(p[U::View], 1, GL_FALSE, glm::value_ptr(c.view));
        glUniformMatrix4fv(p[U::Projection], 1, GL_FALSE, glm::value_ptr(c.projection));
        glUniform3fv(p[U::CameraPos], 1, glm::value_ptr(c.position));
        glUniform4fv(p[U::Ambient], 1, glm::value_ptr(c.ambient));
        // With fog off the shader gets mode 0, whatever mode the camera carries.
        glUniform1i(p[U::FogMode], c.fog ? static_cast<int>(c.fogMode) : 0);
        glUniform4fv(p[U::FogColor], 1, glm::value_ptr(c.fogColour));
        glUniform3f(p[U::FogParams], c.fogDensity, c.fogStart, c.fogEnd);
        glUniform1i(p[U::FogPerVertex], c.fogPerVertex ? 1 : 0);
        glUniform1f(p[U::Specular], c.specular ? 1.0f : 0.0f);
        glUniform1i(p[U::NormalMaps], c.normalMaps ? 1 : 0);
    }
    // Instance ids are never reused, so a material that died and another made where it was are told apart.
    const std::uint64_t materialId = item.material ? item.material->InstanceId() : ~std::uint64_t{0};
    // No material goes by an id of all ones, which tells it from the 0 that means nothing has been
    // applied.
    const std::uint64_t materialVersion = item.material ? item.material->version() : 0;
    if (materialId != d.lastMaterialId || materialVersion != d.lastMaterialVersion) {
        d.ApplyMaterial(p, item.material, nullptr);
        d.lastMaterialId = materialId;
        d.lastMaterialVersion = materialVersion;
    }
    glUniformMatrix4fv(p[U::Model], 1, GL_FALSE, glm::value_ptr(item.model));
    const bool skinned = !item.bones.empty();
    glUniform1i(p[U::Skinned], skinned ? 1 : 0);
    if (skinned) {
        // At most what the shader's array holds: 70 bones for an array of 60 send the first 60.
        const GLsizei n = std::min<GLsizei>(p.boneCount, static_cast<GLsizei>(item.bones.size()));
        if (p[U::Bones] >= 0 && n > 0) glUniformMatrix4fv(p[U::Bones], n, GL_FALSE, glm::value_ptr(item.bones[0]));
    }
    if (p[U::LightCount] >= 0) {
        // These arrays are fixed in size, so item.lightCount must not exceed kMaxLightsPerObject.
        glm::vec4 pos[kMaxLightsPerObject], col[kMaxLightsPerObject], dir[kMaxLightsPerObject];
        for (int i = 0; i < item.lightCount; ++i) {
            const LightData& l = item.lights[i];
            // The type, and 4 above it for a window-shaped spot: the shader takes them apart.
            pos[i] = glm::vec4(l.position, static_cast<float>(l.type + (l.windowCookie ? 4 : 0)));
            // The fourth component carries the range here and spotCos below, so three arrays hold
            // a whole light.
            col[i] = glm::vec4(l.colour, l.range);
            dir[i] = glm::vec4(l.direction, l.spotCos);
        }
        glUniform1i(p[U::LightCount], item.lightCount);
        if (item.lightCount > 0) {
            glUniform4fv(p[U::LightPos], item.lightCount, glm::value_ptr(pos[0]));
            glUniform4fv(p[U::LightColor], item.lightCount, glm::value_ptr(col[0]));
            glUniform4fv(p[U::LightDir], item.lightCount, glm::value_ptr(dir[0]));
        }
    }
    if (p[U::UseLightmap] >= 0) {
        glUniform1i(p[U::UseLightmap], item.lightmap ? 1 : 0);
        glUniform4fv(p[U::LightmapST], 1, glm::value_ptr(item.lightmapScaleOffset));
        if (item.lightmap) {
            // The unit Compile gave to u_Lightmap; it is made active before TextureFor, which may
            // upload the light map into it.
            glActiveTexture(GL_TEXTURE0 + kLightmapUnit);
            glBindTexture(GL_TEXTURE_2D, d.TextureFor(item.lightmap));
            glActiveTexture(GL_TEXTURE0);
        }
    }
    glBindVertexArray(gm->vao);
    // With an index buffer in the vertex array, the last argument is a byte offset into it and not
    // an address.
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, reinterpret_cast<const void*>(indexOffset));
    // Unbound, so that a later index buffer binding does not end up in this mesh's vertex array.
    glBindVertexArray(0);
    ++stats_.drawCalls;
    stats_.triangles += indexCount / 3;
}

// Draws `source` over the destination's viewport through the material's shader, or as a plain copy
// without one. A null destination is the screen, which is how the last pass can reach it.
void GLRenderer::Blit(RenderTexture& source, RenderTexture* destination, const Material* material, glm::ivec4 viewport) {
    ++stats_.blits;
    Impl& d = *impl_;
    // Make sure the source exists on the GPU, whole, before it becomes the one being read.
    d.Resolve(d.TargetFor(&source));
    d.Bind(d.TargetFor(destination), viewport);
    Program& p = material ? d.ProgramFor(material->shader()) : d.copy;
    glUseProgram(p.id);
    p.cameraSerial = 0;  // its view and projection are the pass's now, not the camera's
    // The program was changed here without Draw knowing, so what it remembers is reset and the
    // next draw sets everything again.
    d.lastProgram = nullptr;
    d.lastMaterialId = 0;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // The quad already lies in clip space, so identity matrices let a shader written for meshes
    // place it unchanged.
    const glm::mat4 identity(1.0f);
    glUniformMatrix4fv(p[U::Model], 1, GL_FALSE, glm::value_ptr(identity));
    glUniformMatrix4fv(p[U::View], 1, GL_FALSE, glm::value_ptr(identity));
    glUniformMatrix4fv(p[U::Projection], 1, GL_FALSE, glm::value_ptr(identity));
    glUniform1i(p[U::Skinned], 0);
    d.ApplyMaterial(p, material, &source);
    glBindVertexArray(d.quadVao);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
    // Back to what BeginCamera set, so that further draws under the same camera keep their depth
    // test and culling; blending is off in both cases.
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
}

// Reads the whole current target into `rgba`, bottom row first, 4 bytes a pixel: 1920 x 1080 gives
// 8294400 bytes. It follows SetTarget, so the screen is read only while it is the target.
bool GLRenderer::ReadPixels(std::vector<std::uint8_t>& rgba, glm::ivec2& size, std::string* error) {
    Impl& d = *impl_;
    // The window's back buffer reads until Present shows it.
    if (!d.current || (!d.current->fbo && !(d.current == &d.screen && d.screenIsWindow))) {
        if (error) *error = "nothing to read";
        return false;
    }
    d.Resolve(*d.current);
    size = {d.current->width, d.current->height};
    rgba.resize(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4);
    // Only the read binding moves, so drawing goes on where it was. For a screen that is the
    // window, fbo is 0, the back buffer.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.current->fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        if (error) *error = "GL error " + std::to_string(e) + " reading the screen";
        return false;
    }
    return true;
}

void GLRenderer::Finish() { glFinish(); }

}  // namespace engine
