/*
 * Keeps the lists of renderers, cameras and lights and turns them into visibility notifications
 * and frames for the backend. UpdateVisibility advances the animated renderers, tests bounds
 * against the camera frusta and notifies the renderers whose state changed. Render either builds
 * and draws a frame or holds back its overlay for DrawLastFrame. BuildFrame culls again with the
 * picture's own aspect, collects and sorts each camera's draws, then merges the particle draws. An
 * index in each renderer's state ties it to its list slot.
 */
#include "engine/render/RenderModule.h"

#include <algorithm>

#include "engine/base/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/render/Light.h"
#include "engine/render/Overlay.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// The index doubles as the membership flag: negative means not listed, so adding an item twice
// changes nothing.
template <class T>
void AddIndexed(std::vector<T*>& list, T* item, int& index) {
  if (index >= 0) return;
  index = static_cast<int>(list.size());
  list.push_back(item);
}

struct CameraView {
  Camera* camera;
  Frustum frustum;
};

std::vector<CameraView> Views(const std::vector<Camera*>& cameras, float aspect) {
  std::vector<CameraView> out;
  out.reserve(cameras.size());
  for (Camera* c : cameras)
    out.push_back({c, Frustum::FromMatrix(c->ProjectionMatrix(aspect) * c->WorldToCameraMatrix())});
  return out;
}

bool SeenBy(const CameraView& v, const Renderer& r, const Bounds& b) {
  return !v.camera->CullsLayer(r.gameObject().Layer()) && v.frustum.Intersects(b);
}

void Notify(GameObject& o, bool visible) {
  for (Behaviour* b : o.GetComponents<Behaviour>()) {
    if (!b->IsActiveAndEnabled()) continue;
    if (visible)
      b->OnBecameVisible();
    else
      b->OnBecameInvisible();
  }
}

}  // namespace

RenderModule& RenderModule::Get() {
  static RenderModule* module = [] {
    auto* m = new RenderModule();  // lives to the end: components may leave during exit
    FrameLoop::AddModule(m, Order);
    return m;
  }();
  return *module;
}

void RenderModule::AddRenderer(Renderer& r) {
  AddIndexed(_renderers, &r, r._state->index);
  if (r.Animated()) {
    int& a = r._state->animatedIndex;
    if (a < 0) {
      a = static_cast<int>(_animated.size());
      _animated.push_back(&r);
    }
  }
}

// Removes in constant time by moving the last entry into the gap, so list order is not kept. With
// A, B, C listed, removing A leaves C, B and C's index becomes 0. The index is set to -1 last,
// because when the item is itself the last entry the line before has just rewritten it.
void RenderModule::RemoveRenderer(Renderer& r) {
  auto removeAt = [](std::vector<Renderer*>& list, int& index, auto indexOf) {
    if (index < 0) return;
    const size_t i = static_cast<size_t>(index);
    list[i] = list.back();
    indexOf(*list[i]) = index;
    list.pop_back();
    index = -1;
  };
  removeAt(_renderers, r._state->index, [](Renderer& x) -> int& { return x._state->index; });
  removeAt(_animated, r._state->animatedIndex, [](Renderer& x) -> int& { return x._state->animatedIndex; });
  // Leaving the world is not going out of sight: no notification, and a return starts unseen.
  r._state->visible = false;
}

void RenderModule::AddCamera(Camera& c) {
  if (std::find(_cameras.begin(), _cameras.end(), &c) == _cameras.end()) _cameras.push_back(&c);
}
// Erasing keeps the order of the rest; for lights that order decides which ones fit into a frame.
void RenderModule::RemoveCamera(Camera& c) { std::erase(_cameras, &c); }
void RenderModule::AddLight(Light& l) {
  if (std::find(_lights.begin(), _lights.end(), &l) == _lights.end()) _lights.push_back(&l);
}
void RenderModule::RemoveLight(Light& l) { std::erase(_lights, &l); }

void RenderModule::SetBackend(std::unique_ptr<RenderBackend> backend) { _backend = std::move(backend); }

void RenderModule::UpdateVisibility() {
  // Particles and trails move first, so visibility sees where they are now. Handles,
  // because a collision notification may destroy or switch off renderers.
  if (!_animated.empty()) {
    std::vector<Ref<Renderer>> animated(_animated.begin(), _animated.end());
    const float dt = Time::DeltaTime();
    // An earlier Advance may have destroyed this renderer or taken it off the list; the handle
    // covers the first case and the index the second.
    for (auto& r : animated)
      if (Renderer* p = r.Get(); p && p->_state->animatedIndex >= 0) p->Advance(dt);
  }

  const auto views = Views(_cameras, Camera::PixelWidth() / static_cast<float>(std::max(1, Camera::PixelHeight())));
  // Changes are gathered first and notified after the loop, since a callback may add or remove
  // renderers and so alter the list being walked.
  std::vector<Ref<Renderer>> changed;
  for (Renderer* r : _renderers) {
    bool seen = false;
    // Without cameras nothing counts as seen, so renderers that were visible become invisible.
    if (!views.empty()) {
      const Bounds b = r->Bounds();
      for (const CameraView& v : views)
        if (SeenBy(v, *r, b)) {
          seen = true;
          break;
        }
    }
    if (seen != r->_state->visible) {
      r->_state->visible = seen;
      changed.emplace_back(r);
    }
  }
  for (auto& ref : changed)
    if (Renderer* r = ref.Get(); r && r->_state->index >= 0) Notify(r->gameObject(), r->_state->visible);
}

namespace {

/// Particle systems of one camera that share a material and a shape and simulate in world
/// space are drawn as one instanced draw: within a queue and sorting order, each material's
/// systems join the first of them in draw order (their particles keep that order).
void MergeParticleDraws(CameraDraw& cd, const std::vector<ParticleInstance>& particles,
                        std::vector<ParticleInstance>& packed) {
  auto& items = cd.items;
  struct Group {
    size_t item;
    size_t count = 0;
    size_t offset = 0;
    size_t filled = 0;
  };
  std::vector<Group> groups;
  std::vector<int> groupOf(items.size(), -1);
  // First item of the current run of equal queue and sorting order. Groups led by an item before
  // it are closed, which keeps a draw from jumping across orders.
  size_t bandStart = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    const DrawItem& item = items[i];
    if (item.kind != DrawKind::Particles) continue;
    if (items[bandStart].queue != item.queue || items[bandStart].sortingOrder != item.sortingOrder) bandStart = i;
    int g = -1;
    // Only identity models can join, because a merged draw has a single model matrix; a locally
    // simulated system keeps its own draw.
    if (item.model == Mat4{1.0f})
      for (size_t k = groups.size(); k-- > 0;) {
        const DrawItem& lead = items[groups[k].item];
        if (groups[k].item < bandStart) break;
        if (lead.material == item.material && lead.shape == item.shape && lead.model == Mat4{1.0f}) {
          g = static_cast<int>(k);
          break;
        }
      }
    if (g < 0) {
      g = static_cast<int>(groups.size());
      groups.push_back(Group{i});
    }
    groupOf[i] = g;
    groups[static_cast<size_t>(g)].count += item.count;
  }
  // Offsets start after what earlier cameras have packed. Draws A of 3, B of 2 and A of 4
  // particles, on an empty list, give A offset 0 and count 7, and B offset 7 and count 2.
  size_t total = packed.size();
  for (Group& g : groups) {
    g.offset = total;
    total += g.count;
  }
  packed.resize(total);
  // Copies in draw order; `filled` places each system behind the group's earlier ones, so the
  // second A above starts at 3.
  for (size_t i = 0; i < items.size(); ++i) {
    if (groupOf[i] < 0) continue;
    Group& g = groups[static_cast<size_t>(groupOf[i])];
    const DrawItem& item = items[i];
    std::copy_n(particles.begin() + static_cast<std::ptrdiff_t>(item.first), item.count,
                packed.begin() + static_cast<std::ptrdiff_t>(g.offset + g.filled));
    g.filled += item.count;
  }
  for (const Group& g : groups) {
    items[g.item].first = g.offset;
    items[g.item].count = g.count;
  }
  // Joined items are dropped only now, because the groups refer to items by their index before
  // compaction.
  size_t out = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    const bool joined = groupOf[i] >= 0 && groups[static_cast<size_t>(groupOf[i])].item != i;
    if (!joined) items[out++] = std::move(items[i]);
  }
  items.resize(out);
}

}  // namespace

void RenderModule::BuildFrame(FrameDraw& frame, int width, int height) {
  frame.cameras.clear();
  frame.generated.clear();
  frame.particles.clear();
  frame.lights.clear();
  const float aspect = static_cast<float>(std::max(1, width)) / static_cast<float>(std::max(1, height));
  // Lights beyond the first MaxLights in the list are left out.
  for (Light* l : _lights) {
    if (frame.lights.size() >= FrameDraw::MaxLights) break;
    frame.lights.push_back({l->transform().Forward(), l->color * l->intensity});
  }
  frame.ambient = RenderSettings::AmbientLight();
  frame.time = Time::GameTime();
  frame.renderScale = GraphicsSettings::RenderScale();
  frame.particleScale = GraphicsSettings::ParticleScale();
  frame.hdr = GraphicsSettings::Hdr();
  frame.overlay = &Overlay::Batches();

  for (Camera* c : Camera::AllCameras()) {
    CameraDraw& cd = frame.cameras.emplace_back();
    const Transform& t = c->transform();
    cd.view = c->WorldToCameraMatrix();
    cd.projection = c->ProjectionMatrix(aspect);
    cd.position = t.Position();
    cd.forward = t.Forward();
    cd.orthographic = c->orthographic;
    cd.clearFlags = c->clearFlags;
    cd.background = c->backgroundColor;
    const CameraView view{c, Frustum::FromMatrix(cd.projection * cd.view)};
    Renderer::DrawContext context{frame, cd, t.Right(), t.Up()};
    for (Renderer* r : _renderers)
      if (SeenBy(view, *r, r->Bounds())) r->CollectDraws(context);
    auto& items = cd.items;
    // Queues below the midpoint between geometry and transparent count as opaque, where sorting
    // order and depth are ignored. Above it, sorting order comes first, then the farther item. The
    // stable sort leaves ties in collection order.
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
      if (a.queue != b.queue) return a.queue < b.queue;
      if (a.queue < (Shader::QueueGeometry + Shader::QueueTransparent) / 2) {
        // Opaque: group by material and mesh to save state changes.
        if (a.material != b.material) return a.material < b.material;
        return a.mesh.get() < b.mesh.get();
      }
      if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
      return a.viewDepth > b.viewDepth;  // back to front
    });
  }
  // Every camera's particle draws share the frame's instance list; merging repacks it.
  if (!frame.particles.empty()) {
    _packedParticles.clear();
    for (CameraDraw& cd : frame.cameras) MergeParticleDraws(cd, frame.particles, _packedParticles);
    frame.particles.swap(_packedParticles);
  }
}

void RenderModule::Draw() {
  int w = 0, h = 0;
  _backend->OutputSize(w, h);
  BuildFrame(_frame, w, h);
  _backend->Draw(_frame);
  ++_framesDrawn;
}

void RenderModule::Render() {
  // A request holds for one Render call only: the flag is cleared below whether or not a frame is
  // drawn.
  const bool draw = _backend && (!_drawOnRequest || _drawRequested);
  _drawRequested = false;
  _lastFrameDrawn = draw;
  if (draw) {
    Draw();
    _heldOverlay.clear();
    Overlay::Clear();
  } else {
    // The interface fills the overlay anew every frame; a skipped frame's is kept for a late draw.
    _heldOverlay = Overlay::Take();
  }
}

// The held overlay goes back before Draw, because BuildFrame takes its pointer to the current
// batches. Marking the frame as drawn makes a second call do nothing until another frame is
// skipped.
void RenderModule::DrawLastFrame() {
  if (!_backend || _lastFrameDrawn) return;
  Overlay::Restore(std::move(_heldOverlay));
  _heldOverlay.clear();
  Draw();
  Overlay::Clear();
  _lastFrameDrawn = true;
}

}  // namespace engine
