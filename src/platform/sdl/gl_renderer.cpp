#include "platform/sdl/gl_renderer.h"

#include "platform/render/report.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>

namespace nb {

namespace {

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uMvp;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform vec4 uTexST;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = uMvp * vec4(aPosition, 1.0);
    vNormal = mat3(uNormalMatrix) * aNormal;
    vUv = aUv * uTexST.xy + uTexST.zw;
    vColor = aColor;
}
)";

const char* kFragmentShader = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform vec4 uColor;
uniform int uLit;
uniform float uCutoff;
uniform int uPremultiply;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTex, vUv) * uColor * vColor;
    if (c.a < uCutoff) discard;
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        float diffuse = max(dot(n, -uLightDir), 0.0);
        c.rgb *= uAmbient + uLightColor * diffuse;
    }
    if (uPremultiply == 1) c.rgb *= c.a;
    fragColor = c;
}
)";

unsigned Compile(GLenum type, const char* source) {
    unsigned s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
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
    return GL_ONE;
}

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

} // namespace

GlRenderer::GlRenderer() {
    unsigned vs = Compile(GL_VERTEX_SHADER, kVertexShader);
    unsigned fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vs || !fs) return;
    unsigned p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    glDeleteShader(vs);
    glDeleteShader(fs);
    int linked = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &linked);
    if (!linked) {
        ReportRenderProblem("shader link failed");
        glDeleteProgram(p);
        return;
    }
    program_ = p;
    u_ = {glGetUniformLocation(p, "uMvp"),          glGetUniformLocation(p, "uModel"),
          glGetUniformLocation(p, "uNormalMatrix"), glGetUniformLocation(p, "uTexST"),
          glGetUniformLocation(p, "uColor"),        glGetUniformLocation(p, "uLit"),
          glGetUniformLocation(p, "uCutoff"),       glGetUniformLocation(p, "uPremultiply"),
          glGetUniformLocation(p, "uLightDir"),     glGetUniformLocation(p, "uLightColor"),
          glGetUniformLocation(p, "uAmbient"),      glGetUniformLocation(p, "uTex")};

    glGenVertexArrays(1, &streamVao_);
    glGenBuffers(1, &streamVbo_);
    glGenBuffers(1, &streamIbo_);
    glBindVertexArray(streamVao_);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamIbo_);
    SetVertexLayout();
    glBindVertexArray(0);

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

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
    glDeleteTextures(1, &whiteTexture_);
    glDeleteVertexArrays(1, &streamVao_);
    glDeleteBuffers(1, &streamVbo_);
    glDeleteBuffers(1, &streamIbo_);
    if (program_) glDeleteProgram(program_);
}

void GlRenderer::BeginFrame(int width, int height, Color clearColor) {
    // An error from the last frame is a renderer fault: say so once per kind, not every frame.
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        if (reportedErrors_.insert(error).second) {
            char code[16];
            std::snprintf(code, sizeof code, "0x%04X", error);
            ReportRenderProblem(std::string("OpenGL error ") + code + " while drawing");
        }
    }
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    stats_ = {};
    FreeStale();
    glViewport(0, 0, width_, height_);
    glDepthMask(GL_TRUE);
    glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderer::ClearDepth() {
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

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

GlRenderer::GpuMesh* GlRenderer::MeshFor(const std::shared_ptr<const Mesh>& mesh) {
    GpuMesh& g = meshes_[mesh.get()];
    if (g.source.lock() != mesh) { // a new mesh, or a new one at a freed one's address
        g.source = mesh;
        g.version = 0;
    }
    if (g.version == mesh->version()) return &g;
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
        g.subMeshes.emplace_back(int(indices.size()), int(tris.size()));
        indices.insert(indices.end(), tris.begin(), tris.end());
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(RenderVertex)), verts.data(),
                 GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    g.version = mesh->version();
    return &g;
}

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
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, call.atlas->width(), call.atlas->height(), 0, GL_RED,
                         GL_UNSIGNED_BYTE, call.atlas->pixels().data());
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
            a.version = call.atlas->version();
        }
        return a.id;
    }
    if (!call.texture) return whiteTexture_;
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

void GlRenderer::SetUniforms(const DrawCall& call, const Mat4& viewProjection) {
    Mat4 mvp = viewProjection * call.model;
    glUniformMatrix4fv(u_.mvp, 1, GL_FALSE, mvp.m);
    glUniformMatrix4fv(u_.model, 1, GL_FALSE, call.model.m);
    if (call.lit) {
        Mat4 normalMatrix = call.model.inverse().transpose();
        glUniformMatrix4fv(u_.normalMatrix, 1, GL_FALSE, normalMatrix.m);
    }
    Vec2 scale = call.textureScale, offset = call.textureOffset;
    if (call.atlas) {
        scale = Vec2(1.0f / float(call.atlas->width()), 1.0f / float(call.atlas->height()));
        offset = Vec2::zero;
    }
    glUniform4f(u_.texST, scale.x, scale.y, offset.x, offset.y);
    glUniform4f(u_.color, call.color.r, call.color.g, call.color.b, call.color.a);
    glUniform1i(u_.lit, call.lit ? 1 : 0);
    glUniform1f(u_.cutoff, call.blend.alphaTest ? call.cutoff : -1.0f);
    glUniform1i(u_.premultiply, call.blend.premultiply ? 1 : 0);
}

void GlRenderer::Draw(const DrawCall& call, const Mat4& viewProjection) {
    GLenum mode = call.lines ? GL_LINES : GL_TRIANGLES;
    int first = 0, count = 0;
    bool indexed = true;
    if (call.mesh) {
        if (call.submesh < 0 || call.submesh >= call.mesh->subMeshCount()) return;
        GpuMesh* g = MeshFor(call.mesh);
        std::tie(first, count) = g->subMeshes[call.submesh];
        if (count == 0) return;
        glBindVertexArray(g->vao);
    } else {
        if (call.vertices.empty()) return;
        glBindVertexArray(streamVao_);
        glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(call.vertices.size() * sizeof(RenderVertex)),
                     call.vertices.data(), GL_STREAM_DRAW);
        if (call.indices.empty()) {
            indexed = false;
            count = int(call.vertices.size());
        } else {
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(call.indices.size() * sizeof(uint32_t)),
                         call.indices.data(), GL_STREAM_DRAW);
            count = int(call.indices.size());
        }
    }

    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, TextureFor(call));
    SetUniforms(call, viewProjection);

    if (call.blend.blends()) {
        glEnable(GL_BLEND);
        glBlendFunc(GlFactor(call.blend.src), GlFactor(call.blend.dst));
    } else {
        glDisable(GL_BLEND);
    }
    glDepthMask(call.blend.zWrite ? GL_TRUE : GL_FALSE);
    if (call.depthTest)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    if (call.twoSided || call.lines)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);

    if (indexed)
        glDrawElements(mode, count, GL_UNSIGNED_INT, (void*)(size_t(first) * sizeof(uint32_t)));
    else
        glDrawArrays(mode, 0, count);
    ++stats_.drawCalls;
    if (!call.lines) stats_.triangles += count / 3;
}

void GlRenderer::DrawWorld(const CameraView& view, const SceneLight& light, std::vector<DrawCall>& calls) {
    if (!ok()) return;
    Mat4 viewMatrix = view.viewMatrix();
    Mat4 viewProjection = view.projectionMatrix() * viewMatrix;
    // Distance along the view direction decides the order within a queue.
    std::vector<std::pair<float, size_t>> order(calls.size());
    for (size_t i = 0; i < calls.size(); ++i) {
        Vec3 eye = viewMatrix.MultiplyPoint3x4(calls[i].sortPoint);
        order[i] = {-eye.z, i};
    }
    std::stable_sort(order.begin(), order.end(), [&](const auto& a, const auto& b) {
        int qa = calls[a.second].queue, qb = calls[b.second].queue;
        if (qa != qb) return qa < qb;
        bool transparent = qa >= 2500;
        return transparent ? a.first > b.first : a.first < b.first;
    });

    glUseProgram(program_);
    glUniform1i(u_.tex, 0);
    Vec3 dir = light.direction.normalized();
    glUniform3f(u_.lightDir, dir.x, dir.y, dir.z);
    glUniform3f(u_.lightColor, light.color.r * light.intensity, light.color.g * light.intensity,
                light.color.b * light.intensity);
    glUniform3f(u_.ambient, light.ambient.r, light.ambient.g, light.ambient.b);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDepthFunc(GL_LEQUAL);
    for (const auto& [_, index] : order)
        Draw(calls[index], viewProjection);
    glBindVertexArray(0);
}

void GlRenderer::DrawScreen(std::vector<DrawCall>& calls) {
    if (!ok()) return;
    Mat4 pixels = Mat4::Ortho(0, float(width_), 0, float(height_), -1, 1);
    glUseProgram(program_);
    glUniform1i(u_.tex, 0);
    glFrontFace(GL_CW);
    for (auto& call : calls) {
        call.depthTest = false;
        call.twoSided = true;
        call.lit = false;
        Draw(call, pixels);
    }
    glBindVertexArray(0);
}

std::vector<uint8_t> GlRenderer::ReadPixels() const {
    std::vector<uint8_t> pixels(size_t(width_) * height_ * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

} // namespace nb
