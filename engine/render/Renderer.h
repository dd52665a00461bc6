#pragma once
#include <memory>
#include <vector>

#include "engine/base/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/RenderBackend.h"
#include "engine/scene/Component.h"
#include "engine/scene/Unshared.h"

namespace engine {

class Camera;

/// Base of everything drawn in the world (meshes, lines, trails, particles). It holds
/// shared materials, knows its world bounds, and is visible while those bounds meet an
/// enabled camera's view; visibility changes call OnBecameVisible / OnBecameInvisible
/// on the enabled behaviours of its object.
class Renderer : public Component {
 public:
  /// Order among transparent draws of the same queue; higher draws later.
  int sortingOrder = 0;

  Renderer() = default;
  Renderer(const Renderer& other) : Component(other), sortingOrder(other.sortingOrder), _materials(other._materials) {}

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  /// The first shared material (may be null).
  std::shared_ptr<Material> SharedMaterial() const { return _materials.empty() ? nullptr : _materials[0]; }
  void SetSharedMaterial(std::shared_ptr<Material> material);
  /// One material per sub-mesh; the last one also covers any further sub-meshes.
  const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return _materials; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  /// This object's own copy of the first material, made on first use; writes through it
  /// leave the shared material alone.
  Material& GetMaterial();
  /// Own copies of every material.
  std::vector<Material*> GetMaterials();
  /// Makes `material` this object's own first material, without copying it.
  void SetMaterial(std::shared_ptr<Material> material);

  bool IsVisible() const { return _state->visible; }
  /// World-space axis-aligned bounds.
  virtual engine::Bounds Bounds() const = 0;

  /// What the module passes while it builds a camera's draw list.
  struct DrawContext {
    FrameDraw& frame;
    CameraDraw& camera;
    Vec3 cameraRight;
    Vec3 cameraUp;
  };
  /// Adds this renderer's draws for one camera.
  virtual void CollectDraws(DrawContext& context) const = 0;
  /// Moves time-driven state on (particles, trails); called once a frame before visibility.
  virtual void Advance(float /*deltaTime*/) {}
  /// True for renderers whose Advance does something.
  virtual bool Animated() const { return false; }

 protected:
  /// The material of sub-mesh `index`, or a default for the renderer's kind.
  const Material* MaterialFor(size_t index) const;
  virtual const Material& DefaultMaterial() const;
  /// View-axis distance of a world point from the camera.
  static float ViewDepth(const CameraDraw& camera, const Vec3& p) { return glm::dot(p - camera.position, camera.forward); }

 private:
  friend class RenderModule;
  struct State {
    bool visible = false;
    int index = -1;
    int animatedIndex = -1;
    std::vector<bool> ownCopy;  // per material slot: this object's own instance
  };
  std::vector<std::shared_ptr<Material>> _materials;
  Unshared<State> _state;
};

}  // namespace engine
