#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Shader.h"

namespace engine {
class Mesh;
class Texture;
struct CameraDraw;
}  // namespace engine

/// The OpenGL objects the backend keeps between frames: linked programs with their uniform
/// locations, uploaded meshes and textures, and render targets.
namespace engine::gl {

/// Compiles one shader stage; 0 (with a log line naming `label`) when it does not compile.
GLuint Compile(GLenum type, const std::string& source, const std::string& label);
/// Links a vertex and a fragment source; 0 (with a log line) when either fails.
GLuint Link(const std::string& vs, const std::string& fs, const std::string& label);

/// A linked program and the locations of what the frame and the materials set.
struct Program {
  GLuint id = 0;
  GLint model = -1, view = -1, proj = -1, lightDir = -1, lightColor = -1, lightCount = -1, ambient = -1;
  GLint cameraPos = -1, cameraForward = -1, ortho = -1, time = -1, mainTex = -1, hasMainTex = -1;
  GLint right = -1, up = -1, shape = -1, lit = -1, blend = -1;
  struct Property {
    const ShaderProperty* property;
    GLint location;
  };
  std::vector<Property> properties;  // per-material inputs of the engine shader
  std::uint64_t frameStamp = 0;      // frame whose lights and camera it holds
  const CameraDraw* camera = nullptr;
  std::uint64_t materialVersion = 0;

  /// Takes `program` and looks up its uniforms and the shader's material inputs.
  void Load(GLuint program, const Shader* shader);
};

struct GpuVertex {
  float position[3];
  std::uint8_t color[4];
  float uv[2];
};

/// A mesh's buffers, uploaded again when its version changes.
struct GpuMesh {
  std::weak_ptr<const Mesh> owner;
  std::uint64_t version = 0;
  GLuint vao = 0, vbo = 0, ebo = 0;
  std::vector<std::pair<size_t, size_t>> ranges;  // per sub-mesh: first index, count
  std::uint64_t lastUsed = 0;

  void Release();

  /// Uploads the mesh's vertices and the triangles of each sub-mesh.
  void Upload(const Mesh& mesh);
};

struct GpuTexture {
  std::weak_ptr<const Texture> owner;
  std::uint64_t version = 0;
  GLuint id = 0;
  std::uint64_t lastUsed = 0;
};

/// A colour target with an optional depth buffer.
struct Target {
  GLuint fbo = 0, color = 0, depth = 0;
  int width = 0, height = 0;
  bool hdr = false;

  void Release();

  /// (Re)makes the target when its size or format changes.
  void Ensure(int w, int h, bool floating, bool withDepth);
};

}  // namespace engine::gl
