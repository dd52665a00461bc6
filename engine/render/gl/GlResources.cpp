/*
 * Turns shader text, meshes and target sizes into OpenGL objects, and frees them again. Link
 * builds both stages through Compile, and Program::Load records where a linked program keeps its
 * uniforms. GpuMesh::Upload and Target::Ensure create their objects on first use and refill or
 * rebuild them later; an id of zero means nothing exists yet, the state their Release methods
 * restore. The OpenGL calls need the context that owns these objects to be current.
 */
#include "engine/render/gl/GlResources.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Color.h"
#include "engine/base/Log.h"
#include "engine/base/Mesh.h"

namespace engine::gl {
namespace {

// Clamping first makes colours above 1 saturate instead of wrapping round in the byte; 0.5 becomes
// 127.5 and rounds to 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

GLuint Compile(GLenum type, const std::string& source, const std::string& label) {
  GLuint s = glCreateShader(type);
  const char* src = source.c_str();
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[4096];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    Log::Error("shader '" + label + "' did not compile: " + log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

GLuint Link(const std::string& vs, const std::string& fs, const std::string& label) {
  GLuint v = Compile(GL_VERTEX_SHADER, vs, label), f = Compile(GL_FRAGMENT_SHADER, fs, label);
  if (!v || !f) return 0;
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // An attached shader is only flagged here and goes away with the program, so the caller has a
  // single id to delete.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[4096];
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    Log::Error("shader '" + label + "' did not link: " + log);
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

// A uniform the program does not use gets location -1, which glUniform calls silently ignore, so
// one set of fields serves programs with different inputs.
void Program::Load(GLuint program, const Shader* shader) {
  id = program;
  auto loc = [&](const char* n) { return glGetUniformLocation(id, n); };
  model = loc("u_Model");
  view = loc("u_View");
  proj = loc("u_Proj");
  lightDir = loc("u_LightDir");
  lightColor = loc("u_LightColor");
  lightCount = loc("u_LightCount");
  ambient = loc("u_Ambient");
  cameraPos = loc("u_CameraPos");
  cameraForward = loc("u_CameraForward");
  ortho = loc("u_Ortho");
  time = loc("u_Time");
  mainTex = loc("_MainTex");
  hasMainTex = loc("u_HasMainTex");
  right = loc("u_Right");
  up = loc("u_Up");
  shape = loc("u_Shape");
  lit = loc("u_Lit");
  blend = loc("u_Blend");
  properties.clear();
  // Each entry points into the shader's own property list, so that list must stay in place while
  // the entries are used. A null shader leaves no entries.
  if (shader)
    for (const ShaderProperty& p : shader->Properties())
      if (p.type != ShaderPropertyType::Texture) properties.push_back({&p, loc(p.name.c_str())});
}


void GpuMesh::Release() {
  if (vao) glDeleteVertexArrays(1, &vao);
  if (vbo) glDeleteBuffers(1, &vbo);
  if (ebo) glDeleteBuffers(1, &ebo);
  vao = vbo = ebo = 0;
}

void GpuMesh::Upload(const Mesh& mesh) {
  if (!vao) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ebo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
    glEnableVertexAttribArray(0);
    // A GpuVertex is 24 bytes: position at 0, colour at 12, uv at 16. Offsets and attribute
    // numbers must stay in step with the struct and with MeshVertexSource.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    // Normalised, so a byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GpuVertex), reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(16));
  } else {
    // The vertex array remembers its index buffer, so binding it brings ebo back too; the
    // GL_ARRAY_BUFFER binding is not part of it and has to be made again.
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
  }
  const size_t n = mesh.vertices.size();
  // Colours and uvs count only when there is exactly one per vertex; otherwise the whole mesh gets
  // white and uv (0, 0).
  const bool hasColors = mesh.colors.size() == n, hasUvs = mesh.uvs.size() == n;
  std::vector<GpuVertex> verts(n);
  for (size_t i = 0; i < n; ++i) {
    GpuVertex& g = verts[i];
    g.position[0] = mesh.vertices[i].x;
    g.position[1] = mesh.vertices[i].y;
    g.position[2] = mesh.vertices[i].z;
    const Color c = hasColors ? mesh.colors[i] : Color::White();
    g.color[0] = ToByte(c.r);
    g.color[1] = ToByte(c.g);
    g.color[2] = ToByte(c.b);
    g.color[3] = ToByte(c.a);
    g.uv[0] = hasUvs ? mesh.uvs[i].x : 0.0f;
    g.uv[1] = hasUvs ? mesh.uvs[i].y : 0.0f;
  }
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(n * sizeof(GpuVertex)), verts.data(), GL_STATIC_DRAW);
  std::vector<std::uint32_t> indices;
  indices.reserve(mesh.TriangleIndexCount());
  ranges.clear();
  for (const auto& sub : mesh.subMeshes) {
    const size_t first = indices.size();
    for (std::uint32_t idx : sub)
      if (idx < n) indices.push_back(idx);
    // Keeps whole triangles only: 7 indices left after the range test become 6.
    const size_t count = (indices.size() - first) / 3 * 3;
    indices.resize(first + count);
    // Counted in indices, not bytes: sub-meshes of 6 and 3 give (0, 6) and (6, 3). An empty
    // sub-mesh still adds a range, so positions match mesh.subMeshes.
    ranges.emplace_back(first, count);
  }
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4), indices.data(), GL_STATIC_DRAW);
  version = mesh.Version();
}


void Target::Release() {
  if (fbo) glDeleteFramebuffers(1, &fbo);
  if (color) glDeleteTextures(1, &color);
  if (depth) glDeleteRenderbuffers(1, &depth);
  fbo = color = depth = 0;
  width = height = 0;
}

void Target::Ensure(int w, int h, bool floating, bool withDepth) {
  // A matching target returns without touching the framebuffer binding, while a rebuild leaves the
  // new one bound, so callers cannot rely on either.
  if (fbo && w == width && h == height && floating == hdr) return;
  Release();
  width = w;
  height = h;
  hdr = floating;
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glGenTextures(1, &color);
  glBindTexture(GL_TEXTURE_2D, color);
  // Null data only reserves storage; the pixels are undefined until cleared or drawn. The float
  // format keeps values above 1 for the resolve pass to tone-map.
  glTexImage2D(GL_TEXTURE_2D, 0, floating ? GL_RGBA16F : GL_RGBA8, w, h, 0, GL_RGBA,
               floating ? GL_FLOAT : GL_UNSIGNED_BYTE, nullptr);
  // The default minifying filter expects mipmaps, and with level 0 alone the texture would be
  // incomplete and could not be sampled.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
  if (withDepth) {
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  }
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::Error("render target " + std::to_string(w) + "x" + std::to_string(h) + " is incomplete");
}


}  // namespace engine::gl
