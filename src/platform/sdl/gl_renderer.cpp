/*
 * Turns lists of draw calls into OpenGL 3.3 drawing. BeginFrame sets the frame's size, drops GPU
 * copies whose source has died and clears; after it, DrawWorld (sorted by queue and depth) and
 * DrawScreen (flat, in pixels) group their calls and pass them to DrawBatches. That uploads the
 * placements of the whole pass at once, then Draw binds geometry, derives a feature mask and
 * fetches the program for it, built on first use. Meshes, textures and atlases are cached by
 * address and uploaded again when their version moves on. Everything, the destructor included,
 * needs the GL context current.
 */
#include "platform/sdl/gl_renderer.h"

#include "platform/render/report.h"

#include <epoxy/gl.h>
#include <malloc.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <iterator>
#include <string>

namespace nb {

namespace {

// One source for every program; the features a draw needs switch its parts on. Placement and
// colour come per instance, so that one draw can place many copies of a mesh.
const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aMvp;
layout(location = 8) in mat3 aNormalMatrix;
layout(location = 11) in vec4 aTint;
uniform vec4 uTexST;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
flat out vec4 vTint;
#ifdef TEXTURED
out vec2 vUv;
#endif
#ifdef VERTEX_COLOUR
COLOUR_INTERPOLATION out vec4 vColor;
#endif
#ifdef LIT_PER_PIXEL
out vec3 vNormal;
#endif
#ifdef LIT_PER_FACE
flat out vec3 vLight;
#endif
void main() {
    gl_Position = aMvp * vec4(aPosition, 1.0);
    vTint = aTint;
#ifdef TEXTURED
    vUv = aUv * uTexST.xy + uTexST.zw;
#endif
#ifdef VERTEX_COLOUR
    vColor = aColor;
#endif
#ifdef LIT_PER_PIXEL
    vNormal = aNormalMatrix * aNormal;
#endif
#ifdef LIT_PER_FACE
    // Every corner of the face has this normal and only the front is drawn: the per-pixel
    // light below, worked out once.
    vec3 n = normalize(aNormalMatrix * aNormal);
    float diffuse = max(dot(n, -uLightDir), 0.0);
    vLight = uAmbient + uLightColor * diffuse;
#endif
}
)";

// The inputs here must match the vertex shader's outputs under the same switches, because both
// stages are compiled with one set of defines and then linked. The back of a two-sided surface
// flips its normal, so that it is lit from its own side.
const char* kFragmentShader = R"(
flat in vec4 vTint;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTex;
#endif
#ifdef VERTEX_COLOUR
COLOUR_INTERPOLATION in vec4 vColor;
#endif
#ifdef ALPHA_TEST
uniform float uCutoff;
#endif
#ifdef LIT_PER_PIXEL
in vec3 vNormal;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
#endif
#ifdef LIT_PER_FACE
flat in vec3 vLight;
#endif
out vec4 fragColor;
void main() {
#ifdef TEXTURED
    vec4 c = texture(uTex, vUv) * vTint;
#else
    vec4 c = vTint;
#endif
#ifdef VERTEX_COLOUR
    c *= vColor;
#endif
#ifdef ALPHA_TEST
    if (c.a < uCutoff) discard;
#endif
#ifdef LIT_PER_PIXEL
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float diffuse = max(dot(n, -uLightDir), 0.0);
    c.rgb *= uAmbient + uLightColor * diffuse;
#endif
#ifdef LIT_PER_FACE
    c.rgb *= vLight;
#endif
#ifdef PREMULTIPLY
    c.rgb *= c.a;
#endif
    fragColor = c;
}
)";

// The switches, as bits of a program's key.
enum Feature : unsigned {
    // Each value must stay a separate bit, since they are ORed into the key of programs_: textured
    // with one colour a triangle is 1 + 2 + 4 = 7.
    kTextured = 1,
    kVertexColour = 2,
    kColourPerTriangle = 4, // with kVertexColour: the corners of each triangle share one colour
    kAlphaTest = 8,
    // Draw sets at most one of the two lighting bits; with both, the light would be multiplied in
    // twice.
    kLitPerPixel = 16,
    kLitPerFace = 32,
    kPremultiply = 64,
};

// Compile puts this text ahead of the shader source, because #version has to come before any other
// statement. Features 3 gives an empty COLOUR_INTERPOLATION plus TEXTURED and VERTEX_COLOUR.
std::string Defines(unsigned features) {
    std::string s = "#version 330 core\n";
    // A colour that does not vary over a triangle needs no interpolation.
    s += features & kColourPerTriangle ? "#define COLOUR_INTERPOLATION flat\n"
                                       : "#define COLOUR_INTERPOLATION\n";
    // kColourPerTriangle is not in this table because it only chooses the value of
    // COLOUR_INTERPOLATION above. Each name has to match an #ifdef in the shaders.
    const std::pair<Feature, const char*> names[] = {
        {kTextured, "TEXTURED"},         {kVertexColour, "VERTEX_COLOUR"}, {kAlphaTest, "ALPHA_TEST"},
        {kLitPerPixel, "LIT_PER_PIXEL"}, {kLitPerFace, "LIT_PER_FACE"},    {kPremultiply, "PREMULTIPLY"},
    };
    for (auto [feature, name] : names)
        if (features & feature) s += std::string("#define ") + name + "\n";
    return s;
}

// 32 MiB in bytes (33,554,432), kept as an int because mallopt takes one.
constexpr int kKeptFreeHeap = 32 << 20;

constexpr int kInstanceLocation = 4; // mvp 4..7, normal matrix 8..10, tint 11
// A matrix takes one location per column: 4 for the mat4, 3 for the mat3 and 1 for the tint. The
// numbers have to agree with the layout qualifiers in kVertexShader.
constexpr int kInstanceLocations = 8;

// Returns a shader that the caller must delete, or 0 after reporting the compiler's log.
unsigned Compile(GLenum type, const std::string& defines, const char* source) {
    unsigned s = glCreateShader(type);
    const char* parts[2] = {defines.c_str(), source};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    int ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        ReportRenderProblem(std::string("shader compile failed: ") + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

unsigned Link(unsigned features) {
    const std::string defines = Defines(features);
    unsigned vs = Compile(GL_VERTEX_SHADER, defines, kVertexShader);
    unsigned fs = Compile(GL_FRAGMENT_SHADER, defines, kFragmentShader);
    // Both stages are compiled before this check, so one attempt reports the errors of both.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    unsigned p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // A shader deleted while attached lives on until its program goes, so deleting the program
    // later frees all three.
    glDeleteShader(vs);
    glDeleteShader(fs);
    int linked = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &linked);
    if (!linked) {
        ReportRenderProblem("shader link failed");
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

GLenum GlFactor(BlendFactor f) {
    switch (f) {
    case BlendFactor::Zero:
        return GL_ZERO;
    case BlendFactor::One:
        return GL_ONE;
    case BlendFactor::DstColor:
        return GL_DST_COLOR;
    case BlendFactor::SrcColor:
        return GL_SRC_COLOR;
    case BlendFactor::OneMinusDstColor:
        return GL_ONE_MINUS_DST_COLOR;
    case BlendFactor::SrcAlpha:
        return GL_SRC_ALPHA;
    case BlendFactor::OneMinusSrcColor:
        return GL_ONE_MINUS_SRC_COLOR;
    case BlendFactor::DstAlpha:
        return GL_DST_ALPHA;
    case BlendFactor::OneMinusDstAlpha:
        return GL_ONE_MINUS_DST_ALPHA;
    case BlendFactor::SrcAlphaSaturate:
        return GL_SRC_ALPHA_SATURATE;
    case BlendFactor::OneMinusSrcAlpha:
        return GL_ONE_MINUS_SRC_ALPHA;
    }
    // Reached only by a value outside the enumerators; it still gives GL a valid factor.
    return GL_ONE;
}

// Records the per-vertex attributes into the bound vertex array, reading from the bound
// GL_ARRAY_BUFFER; the caller must have bound both. Locations 0 to 3 match kVertexShader.
void SetVertexLayout() {
    const GLsizei stride = sizeof(RenderVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(RenderVertex, position));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(RenderVertex, normal));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(RenderVertex, uv));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(RenderVertex, color));
}

// Exact comparison on purpose: a flat value is taken from a single corner, so corners that differ
// even slightly would change the picture.
bool Identical(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Identical(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Whether the three corners of every triangle of indices hold the same value.
template <class Indices, class ValueAt> bool SharedByEachTriangle(const Indices& indices, ValueAt at) {
    // A trailing incomplete triangle is ignored: 7 indices check t = 0 and t = 3 only. An empty
    // list counts as shared.
    for (size_t t = 0; t + 2 < indices.size(); t += 3)
        if (!Identical(at(indices[t]), at(indices[t + 1])) || !Identical(at(indices[t]), at(indices[t + 2])))
            return false;
    return true;
}

// Whether every triangle's corners share one normal, so that lighting per face is lighting
// per pixel.
bool Faceted(const Mesh& mesh) {
    // Normals are looked up by triangle index, so a mesh that has any needs one for each vertex it
    // uses. Without normals the answer is false, and a lit draw falls back to per-pixel light.
    const auto& normals = mesh.normals();
    if (normals.empty()) return false;
    for (int s = 0; s < mesh.subMeshCount(); ++s)
        if (!SharedByEachTriangle(mesh.GetTriangles(s), [&](size_t i) { return normals[i]; })) return false;
    return true;
}

// The vertex-colour features that draw colours as given.
unsigned ColourFeatures(bool perTriangle) {
    return perTriangle ? kVertexColour | kColourPerTriangle : unsigned(kVertexColour);
}

// A mesh without colours gets no colour feature at all. One triangle with differing corners, in
// any submesh, makes the whole mesh interpolate.
unsigned ColourFeatures(const Mesh& mesh) {
    const auto& colors = mesh.colors();
    if (colors.empty()) return 0;
    bool perTriangle = true;
    for (int s = 0; s < mesh.subMeshCount() && perTriangle; ++s)
        perTriangle = SharedByEachTriangle(mesh.GetTriangles(s), [&](size_t i) { return colors[i]; });
    return ColourFeatures(perTriangle);
}

// Vertices made this frame keep their colours even when all white, so that glyphs, quads and
// particles share programs (each one more to build on the first frame); theirs are one colour
// a triangle.
unsigned ColourFeatures(const DrawCall& call) {
    const auto& v = call.vertices;
    // Lines and unindexed vertices are not checked and take the interpolating variant, which is
    // right for any colours.
    return ColourFeatures(!call.lines && !call.indices.empty() &&
                          SharedByEachTriangle(call.indices, [&](size_t i) { return v[i].color; }));
}

} // namespace

GlRenderer::GlRenderer() {
    // The software rasteriser frees its binning memory after every frame. Left to glibc's
    // adaptive threshold, that memory can go back to the kernel each time and the next frame
    // faults it in again page by page (seen: 60 brk calls a frame, the 3D pass 60% slower).
    // Freed heap up to this size is kept instead; the peak is what it was.
    mallopt(M_TRIM_THRESHOLD, kKeptFreeHeap);
    // The plainest program proves the context can build them all.
    if (!ProgramFor(0)) return;
    glGenBuffers(1, &instanceVbo_);
    glGenVertexArrays(1, &streamVao_);
    glGenBuffers(1, &streamVbo_);
    glGenBuffers(1, &streamIbo_);
    glBindVertexArray(streamVao_);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    // The index buffer binding is stored in the vertex array itself, while each attribute
    // remembers the array buffer it was set up with. BindGeometry therefore need not bind
    // streamIbo_ again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamIbo_);
    SetVertexLayout();
    // Unbound so that a later index buffer binding elsewhere cannot change this vertex array.
    glBindVertexArray(0);
    ok_ = true;
}

// Must run while the GL context still exists; RunWindowed ensures it by declaring the window
// before the renderer, so the renderer is destroyed first.
GlRenderer::~GlRenderer() {
    for (auto& [_, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [_, t] : textures_)
        glDeleteTextures(1, &t.id);
    for (auto& [_, a] : atlases_)
        glDeleteTextures(1, &a.id);
    glDeleteVertexArrays(1, &streamVao_);
    glDeleteBuffers(1, &streamVbo_);
    glDeleteBuffers(1, &streamIbo_);
    glDeleteBuffers(1, &instanceVbo_);
    for (auto& [_, p] : programs_)
        if (p.id) glDeleteProgram(p.id);
}

// Returns the program for a feature mask, or null if it could not be built. A failed build keeps
// its entry with id 0, so each broken combination is compiled and reported once, not on every
// draw.
GlRenderer::Program* GlRenderer::ProgramFor(unsigned features) {
    auto [it, made] = programs_.try_emplace(features);
    Program& p = it->second;
    if (made) {
        p.id = Link(features);
        if (p.id) {
            // A uniform the variant does not use yields -1, which glUniform calls ignore.
            // UseProgram also reads -1 in all three light locations as "unlit".
            p.texST = glGetUniformLocation(p.id, "uTexST");
            p.cutoff = glGetUniformLocation(p.id, "uCutoff");
            p.lightDir = glGetUniformLocation(p.id, "uLightDir");
            p.lightColor = glGetUniformLocation(p.id, "uLightColor");
            p.ambient = glGetUniformLocation(p.id, "uAmbient");
            // glUniform1i writes to the current program, so it is made current first and
            // currentProgram_ follows. The sampler keeps unit 0, the unit Draw activates, for the
            // program's lifetime.
            glUseProgram(p.id);
            glUniform1i(glGetUniformLocation(p.id, "uTex"), 0);
            currentProgram_ = p.id;
        }
    }
    return p.id ? &p : nullptr;
}

void GlRenderer::UseProgram(Program& p) {
    if (p.id != currentProgram_) {
        glUseProgram(p.id);
        currentProgram_ = p.id;
    }
    // Uniform values belong to each program, so each remembers the light pass it last received. A
    // program used by 40 batches in each of two DrawWorld calls uploads its light twice, not 80
    // times.
    if (p.lightPass != lightPass_ && (p.lightDir >= 0 || p.lightColor >= 0 || p.ambient >= 0)) {
        Vec3 dir = light_.direction.normalized();
        const float i = light_.intensity;
        glUniform3f(p.lightDir, dir.x, dir.y, dir.z);
        glUniform3f(p.lightColor, light_.color.r * i, light_.color.g * i, light_.color.b * i);
        glUniform3f(p.ambient, light_.ambient.r, light_.ambient.g, light_.ambient.b);
        p.lightPass = lightPass_;
    }
}

// Starts a frame and must precede its DrawWorld and DrawScreen calls, which rely on the size,
// viewport and cleared buffers set here. The loop runs until GL_NO_ERROR because GL can hold
// several error flags at once.
void GlRenderer::BeginFrame(int width, int height, Color clearColor) {
    // An error from the last frame is a renderer fault: say so once per kind, not every frame.
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        if (reportedErrors_.insert(error).second) {
            char code[16];
            std::snprintf(code, sizeof code, "0x%04X", error);
            ReportRenderProblem(std::string("OpenGL error ") + code + " while drawing");
        }
    }
    // At least one pixel each way, so that DrawScreen's projection never spans an empty range.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    stats_ = {};
    currentProgram_ = 0; // whoever shares the context may have changed it
    FreeStale();
    glViewport(0, 0, width_, height_);
    // glClear obeys the depth mask, and the last draw may have left it off (a blend with zWrite
    // false); without this line the old depth would survive the clear.
    glDepthMask(GL_TRUE);
    glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Keeps the colours but forgets the depth, so that a later camera pass draws over the earlier ones
// whatever their distances. DrawFrame calls it between passes.
void GlRenderer::ClearDepth() {
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

// The caches hold weak references, so they never keep a mesh or texture alive; its GPU copy goes
// at the start of the next frame. Atlas entries are not swept here and stay until the destructor.
void GlRenderer::FreeStale() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

// Returns the GPU copy of a mesh, uploading it when the mesh's version differs from the one last
// sent. Edits that leave version() unchanged are therefore not seen.
GlRenderer::GpuMesh* GlRenderer::MeshFor(const std::shared_ptr<const Mesh>& mesh) {
    GpuMesh& g = meshes_[mesh.get()];
    if (g.source.lock() != mesh) { // a new mesh, or a new one at a freed one's address
        g.source = mesh;
        g.version = 0;
    }
    if (g.version == mesh->version()) return &g;
    // The vertex array and its buffers are made once per entry; later versions only refill the
    // same buffers, so the layout stays valid.
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        SetVertexLayout();
    }
    std::vector<RenderVertex> verts =
        InterleaveVertices(mesh->vertices(), mesh->normals(), mesh->uv(), mesh->colors());
    std::vector<uint32_t> indices;
    g.subMeshes.clear();
    for (int s = 0; s < mesh->subMeshCount(); ++s) {
        const auto& tris = mesh->GetTriangles(s);
        // All submeshes share one index buffer, each as a (first, count) pair: submeshes of 6 and
        // 9 indices become (0, 6) and (6, 9).
        g.subMeshes.emplace_back(int(indices.size()), int(tris.size()));
        indices.insert(indices.end(), tris.begin(), tris.end());
    }
    // Binding the vertex array also brings back its index buffer, so the second upload below lands
    // in g.ibo. The array buffer is not part of that state and is bound by hand.
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(RenderVertex)), verts.data(),
                 GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    // These two scan every triangle, so they run once per uploaded version and Draw reads the
    // stored results.
    g.faceted = Faceted(*mesh);
    g.colourFeatures = ColourFeatures(*mesh);
    g.version = mesh->version();
    return &g;
}

// Returns the texture to sample, uploading it if its version has changed. An atlas wins over a
// texture; a call with neither must not get here, as Draw ensures by testing both first.
unsigned GlRenderer::TextureFor(const DrawCall& call) {
    if (call.atlas) {
        GpuAtlas& a = atlases_[call.atlas];
        if (!a.id) {
            glGenTextures(1, &a.id);
            glBindTexture(GL_TEXTURE_2D, a.id);
            // One coverage channel read as white with that alpha.
            const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
            glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
        if (a.version != call.atlas->version()) {
            glBindTexture(GL_TEXTURE_2D, a.id);
            // Atlas rows are one byte a pixel with no padding. At the default alignment of 4, GL
            // would read a 510-wide atlas as 512 bytes a row and skew it. The default is put back
            // afterwards.
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, call.atlas->width(), call.atlas->height(), 0, GL_RED,
                         GL_UNSIGNED_BYTE, call.atlas->pixels().data());
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
            a.version = call.atlas->version();
        }
        return a.id;
    }
    const Texture2D* tex = call.texture.get();
    GpuTexture& g = textures_[tex];
    if (g.source.lock() != call.texture) {
        g.source = call.texture;
        g.version = 0;
    }
    if (!g.id) glGenTextures(1, &g.id);
    glBindTexture(GL_TEXTURE_2D, g.id);
    if (g.version != tex->appliedVersion()) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex->width(), tex->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     tex->appliedRGBA8().data());
        if (tex->filterMode == FilterMode::Trilinear) glGenerateMipmap(GL_TEXTURE_2D);
        g.version = tex->appliedVersion();
    }
    // Filter and wrap are plain fields, so they are set on every use.
    GLint mag = tex->filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    // The other modes must not ask for mipmaps: their textures may hold level 0 alone, and GL
    // treats a texture with missing levels as incomplete. GL's own default minifying filter does
    // use mipmaps, so it has to be replaced.
    GLint min = tex->filterMode == FilterMode::Trilinear ? GL_LINEAR_MIPMAP_LINEAR : mag;
    GLint wrap = tex->wrapMode == TextureWrapMode::Clamp    ? GL_CLAMP_TO_EDGE
                 : tex->wrapMode == TextureWrapMode::Mirror ? GL_MIRRORED_REPEAT
                                                            : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return g.id;
}

// Leaves the vertex array to draw from bound and describes the range in out. False means there is
// nothing to draw: a submesh out of range, an empty one, or a call without vertices.
bool GlRenderer::BindGeometry(const DrawCall& call, Geometry& out) {
    out = {};
    if (call.mesh) {
        if (call.submesh < 0 || call.submesh >= call.mesh->subMeshCount()) return false;
        GpuMesh* g = MeshFor(call.mesh);
        std::tie(out.first, out.count) = g->subMeshes[call.submesh];
        if (out.count == 0) return false;
        out.faceted = g->faceted;
        out.colourFeatures = g->colourFeatures;
        glBindVertexArray(g->vao);
        return true;
    }
    if (call.vertices.empty()) return false;
    out.colourFeatures = ColourFeatures(call);
    glBindVertexArray(streamVao_);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    // Fresh storage on every call lets the driver leave earlier draws' data in place while the GPU
    // still reads it.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(call.vertices.size() * sizeof(RenderVertex)),
                 call.vertices.data(), GL_STREAM_DRAW);
    if (call.indices.empty()) {
        out.indexed = false;
        out.count = int(call.vertices.size());
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(call.indices.size() * sizeof(uint32_t)),
                     call.indices.data(), GL_STREAM_DRAW);
        out.count = int(call.indices.size());
    }
    return true;
}

// Sets each switch either on or off, so no draw inherits state from the one before, and calls can
// be reordered freely.
void GlRenderer::SetFixedState(const DrawCall& call) {
    if (call.blend.blends()) {
        glEnable(GL_BLEND);
        glBlendFunc(GlFactor(call.blend.src), GlFactor(call.blend.dst));
    } else {
        glDisable(GL_BLEND);
    }
    glDepthMask(call.blend.zWrite ? GL_TRUE : GL_FALSE);
    // With the depth test disabled GL writes no depth either, whatever the mask above says.
    if (call.depthTest)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    if (call.twoSided || call.lines)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
}

// Draws instances copies of one call's geometry, placed by the entries from firstInstance on in
// instanceVbo_, which DrawBatches must have filled. The geometry is bound first because the
// instance attributes below are recorded into its vertex array.
void GlRenderer::Draw(const DrawCall& call, int instances, size_t firstInstance) {
    Geometry g;
    if (!BindGeometry(call, g)) return;
    unsigned features = g.colourFeatures;
    if (call.texture || call.atlas) features |= kTextured;
    if (call.blend.alphaTest) features |= kAlphaTest;
    // Light per face is worked out for the front only, so it needs faceted normals and culled
    // backs. A faceted, textured, one-sided lit call without colours or blending extras gets 1 +
    // 32 = 33.
    if (call.lit) features |= g.faceted && !call.twoSided && !call.lines ? kLitPerFace : kLitPerPixel;
    if (call.blend.premultiply) features |= kPremultiply;
    Program* program = ProgramFor(features);
    if (!program) return;
    UseProgram(*program);
    if (features & kTextured) {
        glActiveTexture(GL_TEXTURE0);
        // Bound again here because TextureFor returns an unchanged atlas without binding it.
        glBindTexture(GL_TEXTURE_2D, TextureFor(call));
        Vec2 scale = call.textureScale, offset = call.textureOffset;
        if (call.atlas) {
            // Atlas vertices carry their uv in texels: x = 128 in a 512-wide atlas becomes 0.25.
            scale = Vec2(1.0f / float(call.atlas->width()), 1.0f / float(call.atlas->height()));
            offset = Vec2::zero;
        }
        glUniform4f(program->texST, scale.x, scale.y, offset.x, offset.y);
    }
    if (features & kAlphaTest) glUniform1f(program->cutoff, call.cutoff);

    // Attribute pointers capture the array buffer bound at the time, and BindGeometry may have
    // left the stream or mesh buffer there.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const GLsizei stride = sizeof(Instance);
    // OpenGL 3.3 has no draw call that takes a first instance, so the start is moved into the
    // attribute offsets, which are set again for every draw.
    const size_t base = firstInstance * sizeof(Instance);
    // One location per matrix column: column 2 starts 2 * 4 * 4 = 32 bytes into mvp.
    for (int column = 0; column < 4; ++column)
        glVertexAttribPointer(kInstanceLocation + column, 4, GL_FLOAT, GL_FALSE, stride,
                              (void*)(base + offsetof(Instance, mvp) + column * 4 * sizeof(float)));
    for (int column = 0; column < 3; ++column)
        glVertexAttribPointer(kInstanceLocation + 4 + column, 3, GL_FLOAT, GL_FALSE, stride,
                              (void*)(base + offsetof(Instance, normalMatrix) + column * 3 * sizeof(float)));
    glVertexAttribPointer(kInstanceLocation + 7, 4, GL_FLOAT, GL_FALSE, stride,
                          (void*)(base + offsetof(Instance, tint)));
    for (int l = kInstanceLocation; l < kInstanceLocation + kInstanceLocations; ++l) {
        glEnableVertexAttribArray(l);
        // Advances once per instance instead of once per vertex.
        glVertexAttribDivisor(l, 1);
    }
    SetFixedState(call);

    GLenum mode = call.lines ? GL_LINES : GL_TRIANGLES;
    if (g.indexed)
        glDrawElementsInstanced(mode, g.count, GL_UNSIGNED_INT, (void*)(size_t(g.first) * sizeof(uint32_t)),
                                instances);
    else
        glDrawArraysInstanced(mode, 0, g.count, instances);
    ++stats_.drawCalls;
    // Counted per instance: 36 indices drawn 10 times add 12 * 10 = 120.
    if (!call.lines) stats_.triangles += g.count / 3 * instances;
}

// Walks the batches twice, first to collect and upload their instances, then to draw them. Each
// batch must name at least one call, since its first supplies the surface for all.
void GlRenderer::DrawBatches(const std::vector<DrawCall>& calls, const std::vector<DrawBatch>& batches,
                             const Mat4& viewProjection) {
    auto merged = [](const DrawBatch& b) { return !b.instanced && b.calls.size() > 1; };
    auto place = [&](const Mat4& model, const Color& tint, bool lit) {
        Instance& in = instances_.emplace_back();
        const Mat4 mvp = viewProjection * model;
        std::copy(std::begin(mvp.m), std::end(mvp.m), in.mvp);
        // The inverse transpose keeps normals perpendicular under uneven scale: a model stretched
        // by 2 along x shrinks the normal's x by half. Unlit programs do not read it, so they skip
        // the inversion.
        const Mat4 normal = lit ? model.inverse().transpose() : Mat4::identity;
        // Takes the upper 3x3 of a column-major 4x4, leaving out translation: column 1, row 2 goes
        // from m[6] to normalMatrix[5].
        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < 3; ++row)
                in.normalMatrix[column * 3 + row] = normal.m[column * 4 + row];
        in.tint[0] = tint.r;
        in.tint[1] = tint.g;
        in.tint[2] = tint.b;
        in.tint[3] = tint.a;
    };
    // Every instance of the pass goes to the GPU in one upload; a merged batch's vertices are
    // already placed and tinted.
    instances_.clear();
    std::vector<size_t> firstInstance(batches.size());
    for (size_t b = 0; b < batches.size(); ++b) {
        // A merged batch takes one slot, any other one per call: a merged batch of 5, an instanced
        // one of 3 and a single call start at 0, 1 and 4, with 5 instances in all.
        firstInstance[b] = instances_.size();
        if (merged(batches[b])) {
            place(Mat4::identity, Color::white, false);
            continue;
        }
        for (size_t index : batches[b].calls)
            place(calls[index].model, calls[index].color, calls[index].lit);
    }
    if (instances_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances_.size() * sizeof(Instance)), instances_.data(),
                 GL_STREAM_DRAW);
    for (size_t b = 0; b < batches.size(); ++b) {
        const DrawCall& head = calls[batches[b].calls.front()];
        if (!merged(batches[b])) {
            Draw(head, int(batches[b].calls.size()), firstInstance[b]);
            continue;
        }
        // BindGeometry prefers a mesh to vertices, so merged batches must consist of calls that
        // carry their own vertices.
        DrawCall one = head; // the surface, with everybody's vertices
        one.vertices.clear();
        one.indices.clear();
        for (size_t index : batches[b].calls)
            AppendMergedVertices(calls[index], one.vertices, one.indices);
        Draw(one, 1, firstInstance[b]);
    }
    glBindVertexArray(0);
}

void GlRenderer::DrawWorld(const CameraView& view, const SceneLight& light, std::vector<DrawCall>& calls) {
    if (!ok()) return;
    Mat4 viewMatrix = view.viewMatrix();
    Mat4 viewProjection = view.projectionMatrix() * viewMatrix;
    // Distance along the view direction decides the order within a queue.
    std::vector<std::pair<float, size_t>> order(calls.size());
    for (size_t i = 0; i < calls.size(); ++i) {
        Vec3 eye = viewMatrix.MultiplyPoint3x4(calls[i].sortPoint);
        // The camera looks down negative z in eye space, so a point at z = -5 gets the distance 5.
        order[i] = {-eye.z, i};
    }
    // Stable, so calls equal in queue and distance keep the order they came in instead of swapping
    // between frames.
    std::stable_sort(order.begin(), order.end(), [&](const auto& a, const auto& b) {
        int qa = calls[a.second].queue, qb = calls[b.second].queue;
        if (qa != qb) return qa < qb;
        // From queue 2500 up, far calls go first so that blending builds up from back to front;
        // below it, near ones go first so that the depth test can reject what they hide. Distances
        // 2 and 9 draw as 9, 2 in queue 3000 but as 2, 9 in queue 2000.
        bool transparent = qa >= 2500;
        return transparent ? a.first > b.first : a.first < b.first;
    });
    std::vector<size_t> drawingOrder(order.size());
    for (size_t i = 0; i < order.size(); ++i)
        drawingOrder[i] = order[i].second;

    light_ = light;
    // Makes every lit program fetch light_ again on its next use.
    ++lightPass_;
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    // Equal depth passes, so a surface drawn again at the same place shows over the earlier one.
    glDepthFunc(GL_LEQUAL);
    DrawBatches(calls, BatchInstances(calls, drawingOrder), viewProjection);
}

void GlRenderer::DrawScreen(std::vector<DrawCall>& calls) {
    if (!ok()) return;
    // Maps 0..width_ and 0..height_ to GL's -1..1, so vertices are given in pixels of the size
    // passed to BeginFrame.
    Mat4 pixels = Mat4::Ortho(0, float(width_), 0, float(height_), -1, 1);
    glFrontFace(GL_CW);
    // Changes the caller's calls: without depth testing the drawing order alone decides what lies
    // on top, and turning lit off also spares place the matrix inversion.
    for (auto& call : calls) {
        call.depthTest = false;
        call.twoSided = true;
        call.lit = false;
    }
    DrawBatches(calls, BatchScreenCalls(calls), pixels);
}

// Returns 4 bytes a pixel, bottom row first as GL stores them; 720 x 1280 gives 3,686,400 bytes.
// Call it before the window swaps, because the back buffer's contents are undefined afterwards.
std::vector<uint8_t> GlRenderer::ReadPixels() const {
    std::vector<uint8_t> pixels(size_t(width_) * height_ * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

} // namespace nb
