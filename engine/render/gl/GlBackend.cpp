/*
 * Draws a whole frame with OpenGL. Draw streams the frame's vertices, particles and matrices into
 * shared buffers, renders each camera into a scene target, tone-maps that into a full-size target,
 * lays the overlay on top and hands the result to the present callback. Meshes and textures are
 * uploaded on first use and again when their version changes, then dropped when dead or long
 * unused. Programs remember which frame, camera and material they were last given, to skip
 * repeated uniforms. Construction, drawing and destruction all need a current GL context.
 */
#include "engine/render/gl/GlBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/render/gl/GlResources.h"
#include "engine/render/gl/GlShaderSources.h"

namespace engine::gl {
// Holds the GL objects and the per-frame bookkeeping, which keeps GL types in this source file.
// The maps are keyed by raw address, so each entry also remembers its owner to notice when an
// address is reused.
struct GlBackend::Impl {
  std::vector<Program> meshPrograms;  // by index in Shader::All()
  Program particle, overlay, resolve, composite;
  std::unordered_map<const Mesh*, GpuMesh> meshes;
  std::unordered_map<const Texture*, GpuTexture> textures;
  Target scene, final;
  Target particles;  // transparent particles at a fraction of the scene's resolution
  GLuint generatedVao = 0, generatedVbo = 0;
  GLuint quadVao = 0, quadVbo = 0, instanceVbo = 0;
  GLuint modelVbo = 0;             // mesh instances' model matrices, in draw order
  // The capacities count bytes of GPU storage, not elements, and only grow, in Stream.
  size_t modelCapacity = 0;
  std::vector<Mat4> models;
  size_t generatedCapacity = 0, instanceCapacity = 0, overlayCapacity = 0;
  GLuint overlayVao = 0, overlayVbo = 0;
  // Has no attributes enabled; it is bound for full-target triangles, since a core profile needs
  // some vertex array bound to draw.
  GLuint emptyVao = 0;
  std::uint64_t frame = 0;
  size_t nextModel = 0;  // the next mesh item's matrix in modelVbo
  bool drawn = false;
  int drawCalls = 0;

  // A linear search by address; the result also indexes meshPrograms, which the constructor fills
  // in the same order. A shader not in the table falls back to entry 0, "Lit".
  int ProgramIndex(const Shader* s) const {
    const auto& all = Shader::All();
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i] == s) return static_cast<int>(i);
    return 0;
  }

  // Finds or makes the GPU copy of a mesh and uploads it when the versions differ. The pointer
  // refers into the map, whose elements keep their address until erased; Sweep, which erases, runs
  // only after the frame's draws.
  GpuMesh* MeshFor(const std::shared_ptr<const Mesh>& mesh) {
    GpuMesh& g = meshes[mesh.get()];
    if (g.owner.expired() || g.owner.lock() != mesh) {
      // A new mesh at a reused address.
      g.owner = mesh;
      g.version = 0;
    }
    if (g.version != mesh->Version()) g.Upload(*mesh);
    g.lastUsed = frame;
    return &g;
  }

  // Leaves the texture bound to the active unit, which callers rely on, so they choose the unit
  // first. A new entry has no living owner and so takes the reset below; version 0 then differs
  // from a Texture's starting version of 1 and forces the upload.
  GLuint TextureFor(const std::shared_ptr<const Texture>& tex) {
    GpuTexture& g = textures[tex.get()];
    if (g.owner.expired() || g.owner.lock() != tex) {
      g.owner = tex;
      g.version = 0;
    }
    if (!g.id) glGenTextures(1, &g.id);
    glBindTexture(GL_TEXTURE_2D, g.id);
    if (g.version != tex->Version()) {
      // Row 0 of a Texture is its top row, and it lands at v = 0.
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex->Width(), tex->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   tex->Pixels().data());
      // The filter is set only along with an upload, so changing `smooth` needs MarkChanged to
      // show.
      const GLint filter = tex->smooth ? GL_LINEAR : GL_NEAREST;
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      g.version = tex->Version();
    }
    g.lastUsed = frame;
    return g.id;
  }

  // Called every 120 frames. An entry last used in frame 100 is kept at frame 600 (500 frames
  // idle) and dropped at frame 720 (620 idle). If its owner is still alive, the next use simply
  // uploads it again.
  void Sweep() {
    // Drop buffers of meshes and textures that are gone or unused for a while.
    for (auto it = meshes.begin(); it != meshes.end();) {
      if (it->second.owner.expired() || frame - it->second.lastUsed > 600) {
        it->second.Release();
        it = meshes.erase(it);
      } else {
        ++it;
      }
    }
    for (auto it = textures.begin(); it != textures.end();) {
      if (it->second.owner.expired() || frame - it->second.lastUsed > 600) {
        glDeleteTextures(1, &it->second.id);
        it = textures.erase(it);
      } else {
        ++it;
      }
    }
  }

  // Sets what stays the same for all of a camera's draws, once per program. The frame number is
  // checked as well as the camera's address, because the next frame may place a different camera
  // there. The program must already be in use, since glUniform calls act on the current one.
  void SetFrameUniforms(Program& p, const FrameDraw& f, const CameraDraw& cam) {
    if (p.frameStamp == frame && p.camera == &cam) return;
    p.frameStamp = frame;
    p.camera = &cam;
    // Makes the following SetMaterialUniforms send the material's values again under the new frame
    // or camera.
    p.materialVersion = 0;
    glUniformMatrix4fv(p.view, 1, GL_FALSE, glm::value_ptr(cam.view));
    glUniformMatrix4fv(p.proj, 1, GL_FALSE, glm::value_ptr(cam.projection));
    // Room for four lights of three floats each. With two lights the first six floats are filled
    // and the rest stay zero.
    float dirs[12] = {0}, cols[12] = {0};
    const int n = static_cast<int>(std::min(f.lights.size(), FrameDraw::MaxLights));
    for (int i = 0; i < n; ++i) {
      const Vec3 d = Normalized(f.lights[static_cast<size_t>(i)].direction);
      const Color c = f.lights[static_cast<size_t>(i)].color;
      dirs[i * 3] = d.x;
      dirs[i * 3 + 1] = d.y;
      dirs[i * 3 + 2] = d.z;
      cols[i * 3] = c.r;
      cols[i * 3 + 1] = c.g;
      cols[i * 3 + 2] = c.b;
    }
    glUniform3fv(p.lightDir, 4, dirs);
    glUniform3fv(p.lightColor, 4, cols);
    glUniform1i(p.lightCount, n);
    glUniform3f(p.ambient, f.ambient.r, f.ambient.g, f.ambient.b);
    glUniform3f(p.cameraPos, cam.position.x, cam.position.y, cam.position.z);
    const Vec3 fw = Normalized(cam.forward);
    glUniform3f(p.cameraForward, fw.x, fw.y, fw.z);
    glUniform1i(p.ortho, cam.orthographic ? 1 : 0);
    glUniform1f(p.time, f.time);
    glUniform1i(p.mainTex, 0);
  }

  // Skips the work while this program still holds the same material version. A missing _MainTex is
  // told to the shader by a flag, so it need not sample an unbound texture.
  void SetMaterialUniforms(Program& p, const Material& m) {
    if (p.materialVersion == m.Version()) return;
    p.materialVersion = m.Version();
    for (const auto& prop : p.properties) {
      // A location below zero means the linked program has no such active uniform, so looking up
      // the value would be wasted.
      if (prop.location < 0) continue;
      if (prop.property->type == ShaderPropertyType::Color) {
        const Color c = m.GetColor(prop.property->name);
        glUniform4f(prop.location, c.r, c.g, c.b, c.a);
      } else {
        glUniform1f(prop.location, m.GetFloat(prop.property->name));
      }
    }
    const auto tex = m.GetTexture("_MainTex");
    glActiveTexture(GL_TEXTURE0);
    if (tex) {
      TextureFor(tex);
      glUniform1i(p.hasMainTex, 1);
    } else {
      glBindTexture(GL_TEXTURE_2D, 0);
      glUniform1i(p.hasMainTex, 0);
    }
  }

  /// Fills a streaming buffer, growing it only when the frame needs more room: a new
  /// store every frame costs fresh pages on software drivers.
  static void Stream(GLuint buffer, size_t& capacity, const void* data, size_t bytes) {
    // Returning before the bind means an empty stream also leaves the buffer binding as it was.
    if (!bytes) return;
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    if (bytes > capacity) {
      // At least doubling keeps regrowth rare: from 1000 bytes, a need of 1200 allocates 2000,
      // while a need of 5000 allocates 5000.
      capacity = std::max(bytes, capacity * 2);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
  }

  /// `layer`: drawing into the particle target, whose alpha says how much of the scene
  /// each pixel covers (additive light covers nothing).
  void SetBlend(BlendMode blend, bool depthWrite, bool layer = false) {
    // For alpha blending, colour is weighted by source alpha while alpha itself accumulates
    // unweighted. On a layer cleared to zero, colour 1 at alpha 0.5 leaves colour 0.5 and alpha
    // 0.5, the premultiplied form the composite step expects. Additive draws leave a layer's alpha
    // untouched.
    if (blend == BlendMode::Opaque) {
      glDisable(GL_BLEND);
    } else {
      glEnable(GL_BLEND);
      if (blend == BlendMode::Additive)
        glBlendFuncSeparate(GL_ONE, GL_ONE, layer ? GL_ZERO : GL_ONE, GL_ONE);
      else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    glDepthMask(depthWrite ? GL_TRUE : GL_FALSE);
  }

  // ---------------------------------------------------------------- the frame's steps

  /// The scene target bound and cleared, with the depth test the meshes need.
  void BeginScene(int sceneW, int sceneH) {
    glBindFramebuffer(GL_FRAMEBUFFER, scene.fbo);
    glViewport(0, 0, sceneW, sceneH);
    // Scissoring would also limit the clear below and the later depth blit, so it has to be off.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // glClear obeys the depth mask; with it left off by an earlier draw, old depth values would
    // survive.
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  /// The frame's generated vertices, particle instances and mesh model matrices into their
  /// buffers. Every mesh draw reads its model matrix from one buffer, so runs of one mesh
  /// and material (the opaque queues are sorted that way) are one instanced draw.
  void StreamFrame(const FrameDraw& f) {
    // Runs once per frame before any camera is drawn, because items refer to their vertices and
    // particles by offset into these buffers.
    Stream(generatedVbo, generatedCapacity, f.generated.data(), f.generated.size() * sizeof(DrawVertex));
    Stream(instanceVbo, instanceCapacity, f.particles.data(), f.particles.size() * sizeof(ParticleInstance));
    // Matrices are gathered camera by camera in item order. DrawItemRun steps nextModel through
    // the same order, so a change to either walk must be made in both.
    models.clear();
    for (const CameraDraw& cam : f.cameras)
      for (const DrawItem& item : cam.items)
        if (item.kind == DrawKind::Mesh) models.push_back(item.model);
    Stream(modelVbo, modelCapacity, models.data(), models.size() * sizeof(Mat4));
    nextModel = 0;
  }

  /// One camera's pass: the state its draws share.
  struct Pass {
    // References into the frame being drawn; a Pass lives only within one DrawCamera call.
    const FrameDraw& frame;
    const CameraDraw& camera;
    Program* current = nullptr;
    bool layer = false;  // drawing into the particle target
  };

  /// Transparent particles go to their own smaller target when the frame asks for one.
  static bool Layered(const FrameDraw& f, const DrawItem& item) {
    // Layering is for blended particles from queue 2500 up, the same boundary at which DrawItemRun
    // stops depth writes.
    return f.particleScale < 0.999f && item.kind == DrawKind::Particles && item.queue >= Shader::QueueTransparent - 500 &&
           item.material->GetShader()->Blend() != BlendMode::Opaque;
  }

  /// Clears as the camera asks, draws its items (runs of one mesh and material as one
  /// instanced draw), then its layered particles.
  void DrawCamera(const FrameDraw& f, const CameraDraw& cam, int sceneW, int sceneH) {
    // The mask is switched on before either clear because the previous camera's last draw may have
    // left it off. A depth-only clear keeps the earlier cameras' colours, so this camera draws on
    // top of them; any other flag keeps both.
    if (cam.clearFlags == CameraClearFlags::SolidColor) {
      glDepthMask(GL_TRUE);
      glClearColor(cam.background.r, cam.background.g, cam.background.b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (cam.clearFlags == CameraClearFlags::Depth) {
      glDepthMask(GL_TRUE);
      glClear(GL_DEPTH_BUFFER_BIT);
    }
    Pass pass{f, cam};
    bool anyLayered = false;
    const auto& items = cam.items;
    for (size_t i = 0; i < items.size();) {
      const DrawItem& item = items[i];
      if (Layered(f, item)) {
        anyLayered = true;
        // Layered items are drawn after all the camera's other items, whatever their place in the
        // list.
        ++i;
        continue;
      }
      // Counts how many following items can share one instanced draw. For meshes A, A, A, B the
      // first run is 3 and the loop goes on at index 3. Only neighbours are merged, so the draw
      // order is kept.
      size_t run = 1;
      if (item.kind == DrawKind::Mesh)
        while (i + run < items.size() && items[i + run].kind == DrawKind::Mesh && items[i + run].mesh == item.mesh &&
               items[i + run].subMesh == item.subMesh && items[i + run].material == item.material &&
               items[i + run].queue == item.queue)
          ++run;
      DrawItemRun(pass, item, run);
      i += run;
    }
    if (anyLayered) DrawParticleLayer(pass, sceneW, sceneH);
  }

  /// One item, or a run of `instances` copies of one mesh item.
  void DrawItemRun(Pass& pass, const DrawItem& item, size_t instances = 1) {
    // Mesh items take their matrices from the model buffer in draw order, drawn or not.
    const size_t firstModel = nextModel;
    // Advances before the early returns and failed draws below; otherwise one skipped mesh would
    // shift the matrices of every later one.
    if (item.kind == DrawKind::Mesh) nextModel += instances;
    const Material& mat = *item.material;
    const Shader* shader = mat.GetShader();
    // Particles of every shader share one program, told apart by uniforms; meshes and generated
    // strips use the program of their shader.
    Program& p = item.kind == DrawKind::Particles ? particle : meshPrograms[static_cast<size_t>(ProgramIndex(shader))];
    // A program without an id cannot be used, so its items are left out.
    if (!p.id) return;
    if (&p != pass.current) {
      glUseProgram(p.id);
      pass.current = &p;
    }
    SetFrameUniforms(p, pass.frame, pass.camera);
    SetMaterialUniforms(p, mat);
    // An opaque shader still stops writing depth when its item is queued at 2500 or later, among
    // the blended draws.
    const bool depthWrite = shader->DepthWrite() && item.queue < Shader::QueueTransparent - 500;
    SetBlend(shader->Blend(), depthWrite, pass.layer);
    glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(item.model));
    bool drew = false;
    if (item.kind == DrawKind::Mesh)
      drew = DrawMesh(item, firstModel, instances);
    else if (item.kind == DrawKind::Generated)
      drew = DrawGenerated(item);
    else
      drew = DrawParticles(p, pass.camera, *shader, item);
    if (drew) ++drawCalls;
  }

  // Draws one index range of the mesh, once per instance. Returns false, and so counts no draw
  // call, when the sub-mesh does not exist or has no indices.
  bool DrawMesh(const DrawItem& item, size_t firstModel, size_t instances) {
    GpuMesh* g = MeshFor(item.mesh);
    if (static_cast<size_t>(item.subMesh) >= g->ranges.size()) return false;
    const auto [first, count] = g->ranges[static_cast<size_t>(item.subMesh)];
    if (!count) return false;
    glBindVertexArray(g->vao);
    glBindBuffer(GL_ARRAY_BUFFER, modelVbo);
    // A matrix attribute takes four slots, one per column, at locations 3 to 6. The pointers are
    // set for each draw because the run's first matrix moves: for firstModel 2, column 1 starts at
    // byte 2 * 64 + 16 = 144. Divisor 1 advances them per instance rather than per vertex.
    for (GLuint c = 0; c < 4; ++c) {
      glEnableVertexAttribArray(3 + c);
      glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                            reinterpret_cast<void*>(firstModel * sizeof(Mat4) + c * sizeof(Vec4)));
      glVertexAttribDivisor(3 + c, 1);
    }
    // The range's start is counted in indices, while GL wants a byte offset into the index buffer.
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(first * sizeof(std::uint32_t)), static_cast<GLsizei>(instances));
    return true;
  }

  // `first` and `count` are in vertices of the frame's generated list, as renderers record them
  // when appending. Arrays 3 to 6 are not enabled in this vertex array, so the constant values set
  // here are what the shader reads.
  bool DrawGenerated(const DrawItem& item) {
    if (!item.count) return false;
    glBindVertexArray(generatedVao);
    // Generated geometry has no model buffer: the matrix is a constant attribute.
    for (GLuint c = 0; c < 4; ++c) glVertexAttrib4fv(3 + c, glm::value_ptr(item.model[static_cast<int>(c)]));
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(item.first), static_cast<GLsizei>(item.count));
    return true;
  }

  // Draws the item's particles as instances of one four-corner quad, which the shader can turn to
  // the camera with the right and up vectors. Needs `p` in use, as DrawItemRun leaves it.
  bool DrawParticles(Program& p, const CameraDraw& cam, const Shader& shader, const DrawItem& item) {
    if (!item.count) return false;
    // The view matrix's first two rows are the camera's right and up in world space.
    glUniform3f(p.right, cam.view[0][0], cam.view[1][0], cam.view[2][0]);
    glUniform3f(p.up, cam.view[0][1], cam.view[1][1], cam.view[2][1]);
    glUniform1i(p.shape, static_cast<int>(item.shape));
    // Lit particles take the lights; transparent ones only dim with the global light level.
    glUniform1i(p.lit, shader.Name() == "Lit" ? 1 : (shader.Name() == "Transparent" ? 2 : 0));
    glUniform1i(p.blend, static_cast<int>(shader.Blend()));
    glBindVertexArray(quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    // The instance attributes are pointed at this item's first particle each time, as all items
    // share one buffer. The enables and divisors were stored in quadVao by the constructor.
    const size_t base = item.first * sizeof(ParticleInstance);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                          reinterpret_cast<void*>(base + offsetof(ParticleInstance, position)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                          reinterpret_cast<void*>(base + offsetof(ParticleInstance, color)));
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                          reinterpret_cast<void*>(base + offsetof(ParticleInstance, rotation)));
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(item.count));
    return true;
  }

  /// The camera's layered particles into the smaller particle target (over the scene's
  /// depth, so buildings still hide the smoke behind them), then laid over the scene.
  void DrawParticleLayer(Pass& pass, int sceneW, int sceneH) {
    const FrameDraw& f = pass.frame;
    // Rounded, and at least one pixel: a scene 1280 wide at scale 0.5 gives a layer 640 wide.
    const int lw = std::max(1, static_cast<int>(std::lround(sceneW * f.particleScale)));
    const int lh = std::max(1, static_cast<int>(std::lround(sceneH * f.particleScale)));
    particles.Ensure(lw, lh, f.hdr, true);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scene.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, particles.fbo);
    // Copies the scene's depth, resized to the layer. GL allows only nearest filtering for depth
    // blits.
    glBlitFramebuffer(0, 0, sceneW, sceneH, 0, 0, lw, lh, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, particles.fbo);
    glViewport(0, 0, lw, lh);
    // Starts from no colour and no coverage. Only colour is cleared, since the depth just copied
    // must survive to hide particles behind the scene.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    pass.layer = true;
    for (const DrawItem& item : pass.camera.items)
      if (Layered(f, item)) DrawItemRun(pass, item);
    pass.layer = false;
    // Laid over the scene: premultiplied colour, alpha the share of the scene it covers.
    glBindFramebuffer(GL_FRAMEBUFFER, scene.fbo);
    glViewport(0, 0, sceneW, sceneH);
    // The triangle covers the whole target and has no meaningful depth, so it must neither be
    // tested nor write.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Colour is already weighted by alpha, so it is added as it is: layer colour 0.5 at alpha 0.5
    // gives 0.5 plus half the scene. Additive light has alpha 0 and leaves the scene at full
    // strength beneath it.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(composite.id);
    // The composite program was bound behind the pass's back, so the next item through this pass
    // must bind its own again.
    pass.current = nullptr;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, particles.color);
    glUniform1i(glGetUniformLocation(composite.id, "u_Layer"), 0);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls;
    // Put back for the next camera, which does not set the depth test itself.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
  }

  /// Tone-maps the scene target and stretches it into the full-size target.
  void Resolve(const FrameDraw& f, int outW, int outH) {
    // Runs after the last camera, as it reads the finished scene colour. It leaves the final
    // target bound at full viewport with depth testing off, and DrawOverlay depends on that.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindFramebuffer(GL_FRAMEBUFFER, final.fbo);
    glViewport(0, 0, outW, outH);
    glUseProgram(resolve.id);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene.color);
    glUniform1i(glGetUniformLocation(resolve.id, "u_Scene"), 0);
    glUniform1i(glGetUniformLocation(resolve.id, "u_Hdr"), f.hdr ? 1 : 0);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls;
  }

  /// The interface's batches over the final target, each clipped and textured as it says.
  void DrawOverlay(const std::vector<OverlayBatch>& batches, int outW, int outH) {
    // Batches are drawn in list order without depth, so later ones cover earlier ones. Blending is
    // set here because Resolve turned it off.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(overlay.id);
    glUniform2f(glGetUniformLocation(overlay.id, "u_Screen"), static_cast<float>(outW), static_cast<float>(outH));
    glUniform1i(glGetUniformLocation(overlay.id, "u_Texture"), 0);
    const GLint hasTex = glGetUniformLocation(overlay.id, "u_HasTexture");
    glBindVertexArray(overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVbo);
    for (const OverlayBatch& b : batches) {
      if (b.vertices.empty()) continue;
      if (b.hasClip) {
        glEnable(GL_SCISSOR_TEST);
        // The origin is rounded down and the size up to whole pixels. Sizes are held at zero or
        // more because glScissor rejects negative ones with an error and would keep the previous
        // rectangle.
        glScissor(static_cast<GLint>(std::floor(b.clip.x)), static_cast<GLint>(std::floor(b.clip.y)),
                  std::max(0, static_cast<GLsizei>(std::ceil(b.clip.z))),
                  std::max(0, static_cast<GLsizei>(std::ceil(b.clip.w))));
      } else {
        glDisable(GL_SCISSOR_TEST);
      }
      glActiveTexture(GL_TEXTURE0);
      if (b.texture) {
        TextureFor(b.texture);
        glUniform1i(hasTex, 1);
      } else {
        glBindTexture(GL_TEXTURE_2D, 0);
        glUniform1i(hasTex, 0);
      }
      // Each batch overwrites the start of the same buffer. GL carries out commands in order, so
      // earlier draws still see their own vertices.
      Stream(overlayVbo, overlayCapacity, b.vertices.data(), b.vertices.size() * sizeof(OverlayVertex));
      glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(b.vertices.size()));
      ++drawCalls;
    }
    // A clip left on would also cut later clears and blits, including any done while presenting.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
  }
};

// Links the programs and records the vertex layouts. A failed link clears _valid but does not stop
// construction, so the remaining programs and buffers are still made.
GlBackend::GlBackend(SizeFn outputSize, PresentFn present)
    : _impl(std::make_unique<Impl>()), _outputSize(std::move(outputSize)), _present(std::move(present)) {
  Impl& m = *_impl;
  _valid = true;
  const std::string vs = MeshVertexSource();
  for (const Shader* s : Shader::All()) {
    GLuint id = Link(vs, MeshFragmentSource(s->Name()), s->Name());
    if (!id) _valid = false;
    // Added even when linking failed, so that positions keep matching Shader::All().
    m.meshPrograms.emplace_back().Load(id, s);
  }
  // The shared particle program takes its list of material inputs from "Transparent", whatever
  // shader a particle material uses.
  const Shader* particleInputs = Shader::Find("Transparent");
  GLuint pid = Link(ParticleVertexSource(), ParticleFragmentSource(), "particles");
  m.particle.Load(pid, particleInputs);
  GLuint oid = Link(OverlayVertexSource(), OverlayFragmentSource(), "overlay");
  m.overlay.Load(oid, nullptr);
  GLuint rid = Link(ResolveVertexSource(), ResolveFragmentSource(), "resolve");
  m.resolve.Load(rid, nullptr);
  GLuint cid = Link(ResolveVertexSource(), CompositeFragmentSource(), "composite");
  if (!cid) _valid = false;
  m.composite.Load(cid, nullptr);
  if (!pid || !oid || !rid) _valid = false;

  // Generated geometry (lines, trails): DrawVertex as laid out in memory.
  glGenVertexArrays(1, &m.generatedVao);
  glGenBuffers(1, &m.generatedVbo);
  // A vertex array remembers the buffer bound at each glVertexAttribPointer call, so both are
  // bound before the layout is described. Locations 0 to 2 are arrays; 3 to 6 stay off for the
  // constant matrix.
  glBindVertexArray(m.generatedVao);
  glBindBuffer(GL_ARRAY_BUFFER, m.generatedVbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(DrawVertex),
                        reinterpret_cast<void*>(offsetof(DrawVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(DrawVertex), reinterpret_cast<void*>(offsetof(DrawVertex, color)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(DrawVertex), reinterpret_cast<void*>(offsetof(DrawVertex, uv)));

  // Particles: a unit quad and per-instance data.
  const float corners[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
  glGenVertexArrays(1, &m.quadVao);
  glGenBuffers(1, &m.quadVbo);
  glGenBuffers(1, &m.instanceVbo);
  glGenBuffers(1, &m.modelVbo);
  glBindVertexArray(m.quadVao);
  glBindBuffer(GL_ARRAY_BUFFER, m.quadVbo);
  // The four corners are ordered for a triangle strip, whose two triangles share the diagonal
  // between the second and third corner.
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, m.instanceVbo);
  // Only the enables and divisors are recorded here; DrawParticles sets the pointers, which depend
  // on the item.
  for (GLuint a = 1; a <= 3; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }

  glGenVertexArrays(1, &m.overlayVao);
  glGenBuffers(1, &m.overlayVbo);
  glBindVertexArray(m.overlayVao);
  glBindBuffer(GL_ARRAY_BUFFER, m.overlayVbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex),
                        reinterpret_cast<void*>(offsetof(OverlayVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex), reinterpret_cast<void*>(offsetof(OverlayVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex),
                        reinterpret_cast<void*>(offsetof(OverlayVertex, color)));

  glGenVertexArrays(1, &m.emptyVao);
  glBindVertexArray(0);
}

// Frees every GL object by hand, since plain ids do not release themselves. GL ignores deletes of
// id 0, so programs that failed to link need no special case.
GlBackend::~GlBackend() {
  Impl& m = *_impl;
  for (auto& [_, g] : m.meshes) g.Release();
  for (auto& [_, t] : m.textures) glDeleteTextures(1, &t.id);
  m.scene.Release();
  m.final.Release();
  m.particles.Release();
  glDeleteProgram(m.composite.id);
  for (auto& p : m.meshPrograms) glDeleteProgram(p.id);
  glDeleteProgram(m.particle.id);
  glDeleteProgram(m.overlay.id);
  glDeleteProgram(m.resolve.id);
  GLuint vaos[] = {m.generatedVao, m.quadVao, m.overlayVao, m.emptyVao};
  glDeleteVertexArrays(4, vaos);
  GLuint bufs[] = {m.generatedVbo, m.quadVbo, m.instanceVbo, m.overlayVbo, m.modelVbo};
  glDeleteBuffers(5, bufs);
}

void GlBackend::Draw(const FrameDraw& f) {
  Impl& m = *_impl;
  // Counted up first, so the stamps programs kept from the last frame no longer match and their
  // camera uniforms are sent again.
  ++m.frame;
  m.drawCalls = 0;
  int outW = 1, outH = 1;
  // Asked every frame, so the targets follow a resized output; sizes below 1 are raised because a
  // target needs at least one pixel.
  _outputSize(outW, outH);
  outW = std::max(1, outW);
  outH = std::max(1, outH);
  // Only the 3D scene is scaled: output 1920 x 1080 at scale 0.5 renders at 960 x 540, and Resolve
  // stretches it back. The overlay keeps full resolution.
  const float scale = std::clamp(f.renderScale, 0.1f, 4.0f);
  _sceneW = std::max(1, static_cast<int>(std::lround(outW * scale)));
  _sceneH = std::max(1, static_cast<int>(std::lround(outH * scale)));
  // The scene target gets a depth buffer and, if the frame asks, an HDR format; the final target
  // needs neither, as it receives tone-mapped colour and the overlay.
  m.scene.Ensure(_sceneW, _sceneH, f.hdr, true);
  m.final.Ensure(outW, outH, false, false);

  // 1. The 3D scene, camera by camera.
  m.BeginScene(_sceneW, _sceneH);
  m.StreamFrame(f);
  for (const CameraDraw& cam : f.cameras) m.DrawCamera(f, cam, _sceneW, _sceneH);
  // 2. Resolve: tone map and stretch to the full-size target.
  m.Resolve(f, outW, outH);
  // 3. The overlay at full resolution.
  if (f.overlay && !f.overlay->empty()) m.DrawOverlay(*f.overlay, outW, outH);

  glBindVertexArray(0);
  _drawCalls = m.drawCalls;
  m.drawn = true;
  // After the drawing, so nothing still in use by this frame can be erased.
  if (m.frame % 120 == 0) m.Sweep();
  // The callback may be empty; the finished image then just stays in the final target, where
  // CaptureRgb can read it.
  if (_present) _present(m.final.fbo, outW, outH);
}

// Blocks until GL has completed every command given so far.
void GlBackend::Finish() { glFinish(); }

// Reads back the final target, overlay included, at output size. Before the first Draw it clears
// the results and returns false.
bool GlBackend::CaptureRgb(std::vector<std::uint8_t>& rgb, int& width, int& height) {
  Impl& m = *_impl;
  if (!m.drawn || !m.final.fbo) {
    width = height = 0;
    rgb.clear();
    return false;
  }
  width = m.final.width;
  height = m.final.height;
  const size_t row = static_cast<size_t>(width) * 3;
  std::vector<std::uint8_t> raw(row * static_cast<size_t>(height));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, m.final.fbo);
  // Rows are packed tightly: at width 5 a row is 15 bytes, and GL's default alignment of 4 would
  // pad it to 16 and overrun the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, raw.data());
  // GL's rows start at the bottom; captures start at the top.
  rgb.resize(raw.size());
  // Copies the rows in reverse: at height 4, output row 0 comes from GL row 3.
  for (int y = 0; y < height; ++y)
    std::copy_n(raw.data() + static_cast<size_t>(height - 1 - y) * row, row, rgb.data() + static_cast<size_t>(y) * row);
  return true;
}

}  // namespace engine::gl
