#include "engine/render/backends/GLRenderer.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <unordered_map>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

constexpr const char* kCopyVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec2 a_UV;
out vec2 v_UV;
void main() { v_UV = a_UV; gl_Position = vec4(a_Position.xy, 0.0, 1.0); }
)";
constexpr const char* kCopyFragment = R"(
in vec2 v_UV;
uniform sampler2D _MainTex;
out vec4 o_Color;
void main() { o_Color = texture(_MainTex, v_UV); }
)";

// Texture unit kept for light maps; material textures use the ones below it.
constexpr GLint kLightmapUnit = 7;
constexpr int kFloatsPerVertex = 18;  // position 3, normal 3, uv 2, uv2 2, bone weights 4, bone indices 4

struct Target {
    GLuint fbo = 0, colour = 0, depth = 0;
    // Anti-aliased targets draw into these and are resolved into `colour` before anything reads it.
    GLuint msFbo = 0, msColour = 0, msDepth = 0;
    int samples = 1;
    bool unresolved = false;
    int width = 0, height = 0;
    std::uint64_t version = 0;
};

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    std::vector<std::pair<std::size_t, GLsizei>> parts;  // byte offset and index count per sub-mesh
    std::uint64_t version = 0;
    bool valid = false;
};

struct GpuTexture {
    GLuint id = 0;
    std::uint64_t version = 0;
    bool smooth = false;
};

struct Uniform {
    GLint location;
    GLenum type;
    GLint size;
    GLint unit;  // samplers: their texture unit
};

struct Program {
    GLuint id = 0;
    bool ok = false;
    std::unordered_map<std::string, Uniform> uniforms;
    std::vector<std::pair<std::string, Uniform>> materialUniforms;  // not the engine's own u_*
    std::uint64_t cameraSerial = 0;
    GLint Loc(const char* n) const {
        auto it = uniforms.find(n);
        return it == uniforms.end() ? -1 : it->second.location;
    }
};

}  // namespace

struct GLRenderer::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool offscreen = true;
    bool es = true;
    std::string prefix;
    std::string description;

    Target screen;
    std::unordered_map<std::uint64_t, Target> targets;
    std::unordered_map<std::uint64_t, GpuMesh> meshes;
    std::unordered_map<std::uint64_t, GpuTexture> textures;
    std::unordered_map<const Shader*, Program> programs;
    std::set<const Shader*> reported;
    Program copy;
    GLuint quadVao = 0, quadVbo = 0;

    Target* current = nullptr;
    glm::ivec4 viewport{0};
    CameraData camera;
    std::uint64_t cameraSerial = 1;
    const Program* lastProgram = nullptr;
    const Material* lastMaterial = nullptr;
    std::uint64_t lastMaterialVersion = 0;
    int maxSamples = 1;
    float maxAnisotropy = 1.0f;  // 1 where the context has no anisotropic filtering
    TextureFiltering filtering;

    ~Impl();
    bool Init(glm::ivec2 size, std::string* error);
    void ResizeTarget(Target& t, int w, int h, bool depth, int samples = 1);
    void Resolve(Target& t);
    void ApplyFiltering(const GpuTexture& g) const;
    static void FreeTarget(Target& t);
    Target& TargetFor(RenderTexture* rt);
    GpuMesh* MeshFor(const Mesh& m);
    GLuint TextureFor(const Texture* t);
    Program Compile(const std::string& vs, const std::string& fs, std::string* log);
    const Program& ProgramFor(const Shader* s);
    void ApplyMaterial(const Program& p, const Material* m, const RenderTexture* source);
    void Bind(Target& t, glm::ivec4 vp);
};

GLRenderer::Impl::~Impl() {
    if (!context) return;
    SDL_GL_MakeCurrent(window, context);
    FreeTarget(screen);
    for (auto& [id, t] : targets) FreeTarget(t);
    for (auto& [id, m] : meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [id, t] : textures) glDeleteTextures(1, &t.id);
    for (auto& [s, p] : programs) glDeleteProgram(p.id);
    glDeleteProgram(copy.id);
    glDeleteVertexArrays(1, &quadVao);
    glDeleteBuffers(1, &quadVbo);
    SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);  // the process keeps its own hold on video and the driver (see Create)
}

void GLRenderer::Impl::FreeTarget(Target& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.colour) glDeleteTextures(1, &t.colour);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    if (t.msFbo) glDeleteFramebuffers(1, &t.msFbo);
    if (t.msColour) glDeleteRenderbuffers(1, &t.msColour);
    if (t.msDepth) glDeleteRenderbuffers(1, &t.msDepth);
    t = Target{};
}

void GLRenderer::Impl::ResizeTarget(Target& t, int w, int h, bool depth, int samples) {
    FreeTarget(t);
    t.width = w;
    t.height = h;
    t.samples = std::clamp(samples, 1, maxSamples);
    if (t.samples > 1) {
        glGenRenderbuffers(1, &t.msColour);
        glBindRenderbuffer(GL_RENDERBUFFER, t.msColour);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, t.samples, GL_RGBA8, w, h);
        glGenFramebuffers(1, &t.msFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, t.msFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.msColour);
        if (depth) {
            glGenRenderbuffers(1, &t.msDepth);
            glBindRenderbuffer(GL_RENDERBUFFER, t.msDepth);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, t.samples, GL_DEPTH_COMPONENT24, w, h);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.msDepth);
        }
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Warning("GL: " + std::to_string(t.samples) + "x anti-aliasing is not offered here; drawing without");
            glDeleteFramebuffers(1, &t.msFbo);
            glDeleteRenderbuffers(1, &t.msColour);
            if (t.msDepth) glDeleteRenderbuffers(1, &t.msDepth);
            t.msFbo = t.msColour = t.msDepth = 0;
            t.samples = 1;
            maxSamples = 1;
        } else {
            depth = false;  // the resolved picture needs none
        }
    }
    glGenTextures(1, &t.colour);
    glBindTexture(GL_TEXTURE_2D, t.colour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.colour, 0);
    if (depth) {
        glGenRenderbuffers(1, &t.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("GL: render target " + std::to_string(w) + "x" + std::to_string(h) + " is incomplete");
}

Target& GLRenderer::Impl::TargetFor(RenderTexture* rt) {
    if (!rt) return screen;
    Target& t = targets[rt->InstanceId()];
    if (t.version != rt->version() || !t.fbo) {
        ResizeTarget(t, rt->width(), rt->height(), rt->hasDepth(), rt->samples());
        t.version = rt->version();
    }
    return t;
}

void GLRenderer::Impl::Resolve(Target& t) {
    if (!t.msFbo || !t.unresolved) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t.msFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t.fbo);
    glBlitFramebuffer(0, 0, t.width, t.height, 0, 0, t.width, t.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    t.unresolved = false;
    if (current) glBindFramebuffer(GL_FRAMEBUFFER, current->msFbo ? current->msFbo : current->fbo);
}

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
    if (vp.z <= 0 || vp.w <= 0) vp = glm::ivec4(0, 0, t.width, t.height);
    glViewport(vp.x, vp.y, vp.z, vp.w);
    current = &t;
    viewport = vp;
}

GpuMesh* GLRenderer::Impl::MeshFor(const Mesh& m) {
    GpuMesh& g = meshes[m.InstanceId()];
    if (g.version == m.version()) return g.valid ? &g : nullptr;
    g.version = m.version();
    std::string problem = m.Validate();
    if (!problem.empty()) {
        if (g.valid || g.vao == 0) Log::Error("Mesh \"" + m.name + "\" not drawn: " + problem);
        g.valid = false;
        return nullptr;
    }
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    const std::size_t n = m.vertexCount();
    std::vector<float> v(n * kFloatsPerVertex, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        float* o = &v[i * kFloatsPerVertex];
        std::memcpy(o, &m.positions[i], sizeof(glm::vec3));
        glm::vec3 nrm = i < m.normals.size() ? m.normals[i] : glm::vec3(0, 1, 0);
        std::memcpy(o + 3, &nrm, sizeof(glm::vec3));
        glm::vec2 uv = i < m.uvs.size() ? m.uvs[i] : glm::vec2(0.0f);
        std::memcpy(o + 6, &uv, sizeof(glm::vec2));
        glm::vec2 uv2 = i < m.uv2.size() ? m.uv2[i] : uv;
        std::memcpy(o + 8, &uv2, sizeof(glm::vec2));
        if (i < m.boneWeights.size()) {
            std::memcpy(o + 10, &m.boneWeights[i], sizeof(glm::vec4));
            glm::vec4 bi(m.boneIndices[i]);
            std::memcpy(o + 14, &bi, sizeof(glm::vec4));
        } else {
            o[10] = 1.0f;
        }
    }
    std::vector<std::uint32_t> indices;
    g.parts.clear();
    for (auto& s : m.submeshes) {
        g.parts.push_back({indices.size() * sizeof(std::uint32_t), static_cast<GLsizei>(s.size())});
        indices.insert(indices.end(), s.begin(), s.end());
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    const GLint sizes[6] = {3, 3, 2, 2, 4, 4};
    std::size_t offset = 0;
    for (GLuint a = 0; a < 6; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
        offset += static_cast<std::size_t>(sizes[a]) * sizeof(float);
    }
    glBindVertexArray(0);
    g.valid = true;
    return &g;
}

GLuint GLRenderer::Impl::TextureFor(const Texture* t) {
    if (!t) t = Texture2D::White();
    if (auto* rt = dynamic_cast<const RenderTexture*>(t)) {
        auto it = targets.find(rt->InstanceId());
        // A render texture nobody has drawn into yet reads as white, like an unset slot.
        if (it == targets.end()) return TextureFor(Texture2D::White());
        Resolve(it->second);
        return it->second.colour;
    }
    const auto* pic = static_cast<const Texture2D*>(t);
    GpuTexture& g = textures[pic->InstanceId()];
    if (g.id && g.version == pic->version()) return g.id;
    if (!g.id) glGenTextures(1, &g.id);
    g.version = pic->version();
    glBindTexture(GL_TEXTURE_2D, g.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (pic->width() > 0 && pic->height() > 0)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pic->width(), pic->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, pic->pixels().data());
    else {
        const std::uint8_t white[4] = {255, 255, 255, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    }
    g.smooth = pic->filterMode == FilterMode::Bilinear;
    if (g.smooth) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, g.smooth ? GL_LINEAR : GL_NEAREST);
    ApplyFiltering(g);
    GLint wrap = pic->wrapMode == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return g.id;
}

Program GLRenderer::Impl::Compile(const std::string& vs, const std::string& fs, std::string* log) {
    Program p;
    auto stage = [&](GLenum type, const std::string& src) -> GLuint {
        GLuint s = glCreateShader(type);
        std::string full = prefix + src;
        const char* text = full.c_str();
        glShaderSource(s, 1, &text, nullptr);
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
    GLint count = 0;
    glGetProgramiv(p.id, GL_ACTIVE_UNIFORMS, &count);
    glUseProgram(p.id);
    GLint unit = 0;
    for (GLint i = 0; i < count; ++i) {
        char buf[256];
        GLsizei len = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(p.id, static_cast<GLuint>(i), sizeof(buf), &len, &size, &type, buf);
        std::string uname(buf, static_cast<std::size_t>(len));
        if (auto b = uname.find('['); b != std::string::npos) uname.resize(b);  // arrays by their plain name
        Uniform u{glGetUniformLocation(p.id, uname.c_str()), type, size, -1};
        if (type == GL_SAMPLER_2D) {
            u.unit = uname == "u_Lightmap" ? kLightmapUnit : std::min(unit++, kLightmapUnit - 1);
            glUniform1i(u.location, u.unit);
        }
        p.uniforms[uname] = u;
        if (uname.rfind("u_", 0) != 0) p.materialUniforms.push_back({uname, u});
    }
    p.ok = true;
    return p;
}

const Program& GLRenderer::Impl::ProgramFor(const Shader* s) {
    if (!s) s = Shader::ErrorShader();
    auto it = programs.find(s);
    if (it != programs.end()) {
        if (it->second.ok) return it->second;
        return s == Shader::ErrorShader() ? it->second : ProgramFor(Shader::ErrorShader());
    }
    std::string log;
    Program p = Compile(s->vertexSource(), s->fragmentSource(), &log);
    if (!p.ok && reported.insert(s).second) Log::Error("Shader \"" + s->name() + "\" does not build: " + log);
    auto& stored = programs[s] = std::move(p);
    if (stored.ok || s == Shader::ErrorShader()) return stored;
    return ProgramFor(Shader::ErrorShader());
}

void GLRenderer::Impl::ApplyMaterial(const Program& p, const Material* m, const RenderTexture* source) {
    for (const auto& [uname, u] : p.materialUniforms) {
        const MaterialValue* value = nullptr;
        if (m) {
            auto it = m->values().find(uname);
            if (it != m->values().end()) value = &it->second;
        }
        if (u.type == GL_SAMPLER_2D) {
            const Texture* t = nullptr;
            if (source && uname == "_MainTex") t = source;
            else if (value && std::holds_alternative<Texture*>(*value)) t = std::get<Texture*>(*value);
            glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + u.unit));
            glBindTexture(GL_TEXTURE_2D, TextureFor(t));
            continue;
        }
        glm::vec4 v(0.0f);
        if (value) {
            if (auto* f = std::get_if<float>(value)) v.x = *f;
            else if (auto* c = std::get_if<glm::vec4>(value)) v = *c;
        } else if (uname == "_MainTex_ST") {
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
    glActiveTexture(GL_TEXTURE0);
}

bool GLRenderer::Impl::Init(glm::ivec2 size, std::string* error) {
    const GLubyte* version = glGetString(GL_VERSION);
    const GLubyte* renderer = glGetString(GL_RENDERER);
    description = std::string(version ? reinterpret_cast<const char*>(version) : "?") + " | " +
                  (renderer ? reinterpret_cast<const char*>(renderer) : "?");
    es = !epoxy_is_desktop_gl();
    prefix = es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    maxSamples = std::max(maxSamples, 1);
    if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
        epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic"))
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maxAnisotropy);
    ResizeTarget(screen, size.x, size.y, true);
    std::string log;
    copy = Compile(kCopyVertex, kCopyFragment, &log);
    if (!copy.ok) {
        if (error) *error = "GL: the copy pass does not build: " + log;
        return false;
    }
    // A quad covering clip space, uv 0..1, in the mesh vertex layout's first slots.
    const float quad[] = {-1, -1, 0, 0, 0, 1, -1, 0, 1, 0, 1, 1, 0, 1, 1, -1, -1, 0, 0, 0, 1, 1, 0, 1, 1, -1, 1, 0, 0, 1};
    glGenVertexArrays(1, &quadVao);
    glGenBuffers(1, &quadVbo);
    glBindVertexArray(quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float), reinterpret_cast<const void*>(3 * sizeof(float)));
    glBindVertexArray(0);
    // Our triangles wind counter-clockwise in the engine's left-handed world, which is clockwise on screen.
    glFrontFace(GL_CW);
    Bind(screen, glm::ivec4(0));
    return true;
}

std::unique_ptr<GLRenderer> GLRenderer::Create(const GLRendererOptions& options, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<GLRenderer> {
        if (error) *error = why;
        return nullptr;
    };
    glm::ivec2 size = glm::clamp(options.size, glm::ivec2(1), glm::ivec2(8192));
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
    std::vector<Attempt> attempts;
    if (options.api != GLRendererOptions::Api::GL33) attempts.push_back({SDL_GL_CONTEXT_PROFILE_ES, 3, 0});
    if (options.api != GLRendererOptions::Api::GLES3) attempts.push_back({SDL_GL_CONTEXT_PROFILE_CORE, 3, 3});
    std::string why;
    for (const Attempt& a : attempts) {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        Uint32 flags = SDL_WINDOW_OPENGL | (options.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE);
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
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail("no GL context: " + why);
    }
    SDL_GL_SetSwapInterval(options.vsync && !options.offscreen ? 1 : 0);
    if (!impl->Init(size, &why)) return fail(why);
    return std::unique_ptr<GLRenderer>(new GLRenderer(std::move(impl)));
}

GLRenderer::GLRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
GLRenderer::~GLRenderer() = default;

bool GLRenderer::isES() const { return impl_->es; }
std::string GLRenderer::driverDescription() const { return impl_->description; }
glm::ivec2 GLRenderer::screenSize() const { return {impl_->screen.width, impl_->screen.height}; }

void GLRenderer::SetScreenSize(glm::ivec2 size) {
    size = glm::clamp(size, glm::ivec2(1), glm::ivec2(8192));
    if (size == screenSize()) return;
    if (!impl_->offscreen) SDL_SetWindowSize(impl_->window, size.x, size.y);
    impl_->ResizeTarget(impl_->screen, size.x, size.y, true);
    impl_->Bind(impl_->screen, glm::ivec4(0));
}

void GLRenderer::BeginFrame() {
    Renderer::BeginFrame();
    impl_->lastProgram = nullptr;
    impl_->lastMaterial = nullptr;
}

void GLRenderer::SetTextureFiltering(const TextureFiltering& filtering) {
    Impl& d = *impl_;
    if (filtering == d.filtering) return;
    d.filtering = filtering;
    for (auto& [id, g] : d.textures) {
        if (!g.smooth) continue;
        glBindTexture(GL_TEXTURE_2D, g.id);
        d.ApplyFiltering(g);
    }
}

int GLRenderer::maxSamples() const { return impl_->maxSamples; }

void GLRenderer::EndFrame() {
    if (impl_->offscreen) return;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, impl_->screen.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, impl_->screen.width, impl_->screen.height, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    SDL_GL_SwapWindow(impl_->window);
    impl_->Bind(impl_->screen, glm::ivec4(0));
}

void GLRenderer::SetTarget(RenderTexture* target, glm::ivec4 viewport) { impl_->Bind(impl_->TargetFor(target), viewport); }

void GLRenderer::Clear(bool colour, bool depth, const glm::vec4& c) {
    ++stats_.clears;
    GLbitfield bits = 0;
    if (colour) bits |= GL_COLOR_BUFFER_BIT;
    if (depth) bits |= GL_DEPTH_BUFFER_BIT;
    if (!bits) return;
    // Only the camera's part of the target.
    glEnable(GL_SCISSOR_TEST);
    glScissor(impl_->viewport.x, impl_->viewport.y, impl_->viewport.z, impl_->viewport.w);
    glClearColor(c.r, c.g, c.b, c.a);
    glDepthMask(GL_TRUE);
    glClear(bits);
    glDisable(GL_SCISSOR_TEST);
}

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

void GLRenderer::Draw(const DrawItem& item) {
    if (!item.mesh) return;
    GpuMesh* gm = impl_->MeshFor(*item.mesh);
    if (!gm || item.submesh >= gm->parts.size() || gm->parts[item.submesh].second == 0) return;
    const Program& p = impl_->ProgramFor(item.material ? item.material->shader() : nullptr);
    if (&p != impl_->lastProgram) {
        glUseProgram(p.id);
        impl_->lastProgram = &p;
        impl_->lastMaterial = nullptr;
    }
    auto& prog = const_cast<Program&>(p);
    if (prog.cameraSerial != impl_->cameraSerial) {
        prog.cameraSerial = impl_->cameraSerial;
        const CameraData& c = impl_->camera;
        glUniformMatrix4fv(p.Loc("u_View"), 1, GL_FALSE, glm::value_ptr(c.view));
        glUniformMatrix4fv(p.Loc("u_Projection"), 1, GL_FALSE, glm::value_ptr(c.projection));
        glUniform3fv(p.Loc("u_CameraPos"), 1, glm::value_ptr(c.position));
        glUniform4fv(p.Loc("u_Ambient"), 1, glm::value_ptr(c.ambient));
        glUniform1i(p.Loc("u_FogMode"), c.fog ? static_cast<int>(c.fogMode) : 0);
        glUniform4fv(p.Loc("u_FogColor"), 1, glm::value_ptr(c.fogColour));
        glUniform3f(p.Loc("u_FogParams"), c.fogDensity, c.fogStart, c.fogEnd);
        glUniform1i(p.Loc("u_FogPerVertex"), c.fogPerVertex ? 1 : 0);
        glUniform1f(p.Loc("u_Specular"), c.specular ? 1.0f : 0.0f);
    }
    if (item.material != impl_->lastMaterial || (item.material && item.material->version() != impl_->lastMaterialVersion)) {
        impl_->ApplyMaterial(p, item.material, nullptr);
        impl_->lastMaterial = item.material;
        impl_->lastMaterialVersion = item.material ? item.material->version() : 0;
    }
    glUniformMatrix4fv(p.Loc("u_Model"), 1, GL_FALSE, glm::value_ptr(item.model));
    bool skinned = !item.bones.empty();
    glUniform1i(p.Loc("u_Skinned"), skinned ? 1 : 0);
    if (skinned) {
        GLint loc = p.Loc("u_Bones");
        auto it = p.uniforms.find("u_Bones");
        GLsizei n = it == p.uniforms.end() ? 0 : std::min<GLsizei>(it->second.size, static_cast<GLsizei>(item.bones.size()));
        if (loc >= 0 && n > 0) glUniformMatrix4fv(loc, n, GL_FALSE, glm::value_ptr(item.bones[0]));
    }
    if (p.Loc("u_LightCount") >= 0) {
        glm::vec4 pos[kMaxLightsPerObject], col[kMaxLightsPerObject], dir[kMaxLightsPerObject];
        for (int i = 0; i < item.lightCount; ++i) {
            const LightData& l = item.lights[i];
            pos[i] = glm::vec4(l.position, static_cast<float>(l.type));
            col[i] = glm::vec4(l.colour, l.range);
            dir[i] = glm::vec4(l.direction, l.spotCos);
        }
        glUniform1i(p.Loc("u_LightCount"), item.lightCount);
        if (item.lightCount > 0) {
            glUniform4fv(p.Loc("u_LightPos"), item.lightCount, glm::value_ptr(pos[0]));
            glUniform4fv(p.Loc("u_LightColor"), item.lightCount, glm::value_ptr(col[0]));
            glUniform4fv(p.Loc("u_LightDir"), item.lightCount, glm::value_ptr(dir[0]));
        }
    }
    if (p.Loc("u_UseLightmap") >= 0) {
        glUniform1i(p.Loc("u_UseLightmap"), item.lightmap ? 1 : 0);
        glUniform4fv(p.Loc("u_LightmapST"), 1, glm::value_ptr(item.lightmapScaleOffset));
        if (item.lightmap) {
            glActiveTexture(GL_TEXTURE0 + kLightmapUnit);
            glBindTexture(GL_TEXTURE_2D, impl_->TextureFor(item.lightmap));
            glActiveTexture(GL_TEXTURE0);
        }
    }
    glBindVertexArray(gm->vao);
    const auto& part = gm->parts[item.submesh];
    glDrawElements(GL_TRIANGLES, part.second, GL_UNSIGNED_INT, reinterpret_cast<const void*>(part.first));
    glBindVertexArray(0);
    ++stats_.drawCalls;
    stats_.triangles += part.second / 3;
}

void GLRenderer::Blit(RenderTexture& source, RenderTexture* destination, const Material* material, glm::ivec4 viewport) {
    ++stats_.blits;
    Impl& d = *impl_;
    // Make sure the source exists on the GPU, whole, before it becomes the one being read.
    d.Resolve(d.TargetFor(&source));
    d.Bind(d.TargetFor(destination), viewport);
    const Program& p = material ? d.ProgramFor(material->shader()) : d.copy;
    glUseProgram(p.id);
    d.lastProgram = nullptr;
    d.lastMaterial = nullptr;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    const glm::mat4 identity(1.0f);
    glUniformMatrix4fv(p.Loc("u_Model"), 1, GL_FALSE, glm::value_ptr(identity));
    glUniformMatrix4fv(p.Loc("u_View"), 1, GL_FALSE, glm::value_ptr(identity));
    glUniformMatrix4fv(p.Loc("u_Projection"), 1, GL_FALSE, glm::value_ptr(identity));
    glUniform1i(p.Loc("u_Skinned"), 0);
    d.ApplyMaterial(p, material, &source);
    glBindVertexArray(d.quadVao);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
}

bool GLRenderer::ReadPixels(std::vector<std::uint8_t>& rgba, glm::ivec2& size, std::string* error) {
    Impl& d = *impl_;
    if (!d.current || !d.current->fbo) {
        if (error) *error = "nothing to read";
        return false;
    }
    d.Resolve(*d.current);
    size = {d.current->width, d.current->height};
    rgba.resize(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4);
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
