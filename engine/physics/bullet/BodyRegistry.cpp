/*
 * Turns Rigidbody components into Bullet bodies and keeps the two in step. Enabling a component
 * takes a pooled record, ties it to its transform's link and marks it dirty; the Bullet body is
 * made later, at a sync. Building takes the body out of the world, gathers the shapes of its solid
 * colliders, works out mass and inertia, makes or reuses the Bullet body and puts it back. Bullet
 * holds the pose of the centre-of-mass frame, so poses are converted through comPos and comRot in
 * both directions. Triggers stay separate objects that are moved along with the body.
 */
#include "engine/physics/bullet/BodyRegistry.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/ColliderRegistry.h"
#include "engine/physics/bullet/JointDriver.h"
#include "engine/physics/bullet/PhysicsWorld.h"
#include "engine/physics/bullet/ShapeBuilder.h"
#include "engine/physics/bullet/TransformSync.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine::detail {

namespace {

// A body sleeps once it stays slower than this for PhysicsWorld::SleepSeconds (its whole pile must).
constexpr float SleepLinear = 0.15f;  // m/s
constexpr float SleepAngular = 0.2f;  // rad/s

bool Near(const Vec3& a, const Vec3& b) { return glm::all(glm::lessThan(glm::abs(a - b), Vec3(1e-5f))); }
// The absolute value makes q and -q equal, since both stand for the same rotation. The limit lets
// through about 0.0009 rad of difference.
bool Near(const Quat& a, const Quat& b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-7f; }

}  // namespace

/// The outcome of the mass step: the inertia about the principal axes, and whether the
/// body can use its one collider's shape as it is.
struct BodyRegistry::MassFrame {
  btVector3 inertia{1, 1, 1};
  // True lets MakeShape skip the compound: the shape's origin then coincides with the centre of
  // mass.
  bool direct = false;
};

// One empty shape is shared by the bodies that have no colliders, so no body may own or free it.
BodyRegistry::BodyRegistry(PhysicsWorld& world) : _world(world), _emptyShape(new btEmptyShape()) {}

BodyRegistry::~BodyRegistry() = default;

// The record is taken at the first enable and survives a disable, so a later enable finds its
// Bullet body again. The link has to name the body before ClaimColliders runs, because the claim
// asks FindOwner whether this body is now the nearest one.
void BodyRegistry::Enabled(Rigidbody& r) {
  _world.EnsureRegistered();
  BodyState*& state = r._state.Get();
  if (!state) {
    state = &_records.Take();
    state->component = &r;
    state->info.kind = ObjectInfo::Kind::Body;
    state->info.body = state;
  }
  BodyState& b = *state;
  if (b.present) return;
  b.present = true;
  b.link = &_world.Syncer().LinkOf(r.transform());
  b.link->body = &b;
  ClaimColliders(b, r.transform());
  _world.Syncer().MarkBodyDirty(b);
}

// Takes over colliders that so far belonged to a body further up or to the static world. The walk
// also goes below nested bodies; there FindOwner names the nearer body and the collider is left
// alone. Colliders already pending are skipped, as they look up their owner when placed.
void BodyRegistry::ClaimColliders(BodyState& b, Transform& t) {
  if (auto* link = static_cast<TransformLink*>(t.PhysicsLink())) {
    // A copy, so that detaching and queueing colliders cannot disturb the loop.
    const auto colliders = link->colliders;
    for (ColliderState* s : colliders)
      if (s->present && !s->pending && s->owner != &b && TransformSync::FindOwner(t) == &b) {
        _world.ColliderRecords().Detach(*s);
        _world.Syncer().MarkPending(*s);
      }
  }
  for (Transform* child : t.Children()) ClaimColliders(b, *child);
}

// Lets go of the colliders without Detach, which would erase from the lists being walked and mark
// this body dirty again. With replace false, at scene teardown, nothing is queued for a new place.
void BodyRegistry::LeaveColliders(BodyState& b, bool replace) {
  // Its colliders find another place: a body further up, or the static world.
  for (auto* list : {&b.solids, &b.triggers})
    for (ColliderState* s : *list) {
      s->owner = nullptr;
      _world.ColliderRecords().RemoveStandalone(*s);
      if (replace && s->present) {
        // It stays where the body left it, so what rested on the body keeps resting.
        s->leftBody = !s->component->IsTrigger();
        _world.Syncer().MarkPending(*s);
      }
    }
  b.solids.clear();
  b.children.clear();
  b.triggers.clear();
}

// The presence flag and the link go first, so the body is no longer registered when its colliders
// look for a new owner. The body leaves the world before it drops its colliders, because its
// Bullet shape still uses theirs.
void BodyRegistry::Disabled(Rigidbody& r) {
  BodyState* b = r._state.Get();
  if (!b || !b->present) return;
  b->present = false;
  if (b->link) {
    b->link->body = nullptr;
    _world.Syncer().ReleaseLink(*b->link);
    b->link = nullptr;
  }
  TakeOut(*b);
  LeaveColliders(*b, true);
}

void BodyRegistry::Forget(Rigidbody& r, bool alive) {
  BodyState* b = r._state.Get();
  if (!b) return;
  if (b->present && alive) {
    Disabled(r);
  } else if (b->present) {
    // Torn down with its scene: leave Bullet, touch nothing of the object.
    b->present = false;
    if (b->link) {
      b->link->body = nullptr;
      _world.Syncer().ReleaseLink(*b->link, false);
      b->link = nullptr;
    }
    TakeOut(*b);
    LeaveColliders(*b, false);
  }
  // Joints and the sync queue must drop their pointers before the record goes back to the pool,
  // where another component can take it.
  _world.Joints().BodyForgotten(*b);
  _world.Syncer().Forget(*b);
  _records.Give(*b);  // frees its Bullet body and compound shape
  r._state.Get() = nullptr;
}

void BodyRegistry::Rebuild(Rigidbody& r) {
  if (BodyState* b = r._state.Get(); b && b->present) _world.Syncer().MarkBodyDirty(*b);
}

// Does nothing before the first build, since Build applies the same settings itself.
void BodyRegistry::SettingsChanged(Rigidbody& r) {
  if (BodyState* b = r._state.Get(); b && b->rb && b->built) ApplySettings(*b);
}

// May run a whole world sync, so a getter that goes through here can build other waiting bodies
// too.
BodyState* BodyRegistry::Live(const Rigidbody& r) {
  BodyState* b = r._state.Get();
  if (!b || !b->present) return nullptr;
  if (b->dirty || !b->inWorld) _world.Sync();
  return b->inWorld ? b : nullptr;
}

// Removes in constant time by moving the last body into the gap, so the order of the list is not
// stable. With A, B, C and A leaving, C goes to slot 0 and gets index 0. Joints hear of it while
// the body is still in the world.
void BodyRegistry::TakeOut(BodyState& b) {
  if (!b.inWorld) return;
  _world.Joints().BodyLeaving(b);
  _world.World().removeRigidBody(b.rb.get());
  b.inWorld = false;
  BodyState* last = _inWorld.back();
  _inWorld[static_cast<size_t>(b.index)] = last;
  last->index = b.index;
  _inWorld.pop_back();
  // Has to come after the swap: when the body is itself the last one, last->index has just written
  // its old index back.
  b.index = -1;
}

void BodyRegistry::PutIn(BodyState& b) {
  if (b.inWorld) return;
  _world.World().addRigidBody(b.rb.get());
  b.inWorld = true;
  b.index = static_cast<int>(_inWorld.size());
  _inWorld.push_back(&b);
}

// Expresses the shape's world pose in the body's unscaled frame, so the offset is in world metres.
// A body at (10, 0, 0) without rotation and a shape at (12, 0, 0) give (2, 0, 0).
void BodyRegistry::MemberPose(const BodyState& b, const ColliderState& s, Vec3& position, Quat& rotation) {
  Vec3 p;
  Quat q;
  ColliderRegistry::ShapePose(s, p, q);
  const Transform& bt = b.component->transform();
  const Quat inv = glm::conjugate(bt.Rotation());
  position = inv * (p - bt.Position());
  rotation = glm::normalize(inv * q);
}

// Undoes the centre-of-mass offset that Teleport and MakeRigidBody multiply in. The rotation must
// be recovered first, because the position step turns comPos by it. With comPos (0, 1, 0), no
// rotation and Bullet's origin at height 5, the transform is at height 4.
void BodyRegistry::Pose(const BodyState& b, Vec3& position, Quat& rotation) {
  const btTransform& w = b.rb->getWorldTransform();
  position = ToVec3(w.getOrigin());
  rotation = ToQuat(w.getRotation());
  if (!b.comIdentity) {
    rotation = glm::normalize(rotation * glm::conjugate(b.comRot));
    position -= rotation * b.comPos;
  }
}

void BodyRegistry::Teleport(BodyState& b, const Vec3& position, const Quat& rotation) {
  const btTransform w = ToBt(position, rotation) * ToBt(b.comPos, b.comRot);
  // Both transforms are set, so Bullet does not interpolate from the place the body left.
  b.rb->setWorldTransform(w);
  b.rb->setInterpolationWorldTransform(w);
  b.rb->activate(true);
  if (b.inWorld) _world.World().updateSingleAabb(b.rb.get());
  // The earlier value is restored rather than false, so a teleport made during a write-back does
  // not end it.
  const bool wasWriting = _world.writingBack;
  _world.writingBack = true;  // the children follow; nothing for the sink to report
  b.component->transform().SetWorldPoseSilently(position, rotation);
  _world.writingBack = wasWriting;
  // Triggers are objects of their own in Bullet and do not move with the body's shape.
  for (ColliderState* t : b.triggers) _world.ColliderRecords().UpdateTrigger(*t);
}

// Bodies without gravity and kinematic ones keep the zero set by ApplySettings. Bodies outside the
// world get the current value when they are built.
void BodyRegistry::ApplyGravity(const Vec3& g) {
  // Bullet skips sleeping bodies; they would wake with the old gravity.
  for (BodyState* b : _inWorld)
    if (b->component->UseGravity() && !b->component->IsKinematic()) b->rb->setGravity(ToBt(g));
}

// A body that Bullet has marked as ready to sleep but not yet put to sleep still counts as awake.
int BodyRegistry::AwakeCount() const {
  int n = 0;
  for (const BodyState* b : _inWorld) n += b->rb->isActive() ? 1 : 0;
  return n;
}

// ---------------------------------------------------------------------------------------
// Building a body, in named steps.

void BodyRegistry::Build(BodyState& b) {
  // Cleared even for an absent body, which Enabled marks again when it returns.
  b.dirty = false;
  if (!b.present) return;
  Rigidbody& r = *b.component;
  // The steps depend on this order: the body must be out of the world while its shape and mass
  // change, the children must be known before mass and shape, and info must be filled in before
  // PutIn, so the body enters with its current layers.
  TakeOut(b);
  CollectChildren(b);
  const float mass = std::max(r.Mass(), 1e-7f);
  const MassFrame frame = MassProperties(b, mass);
  const BulletPtr<btCompoundShape> old = std::move(b.compound);  // freed once the body has left it
  btCollisionShape* shape = MakeShape(b, frame.direct);
  MakeRigidBody(b, shape, mass, ToVec3(frame.inertia));
  b.built = true;
  ApplySettings(b);
  b.info.layer = r.gameObject().Layer();
  b.info.excludeLayers = ExcludedBy(b);
  b.info.listens = PhysicsWorld::HasContactReceiver(r.gameObject());
  // The solids share the body's one info, so a contact receiver on any of their objects makes the
  // whole body listen.
  for (ColliderState* s : b.solids)
    if (!b.info.listens && &s->component->gameObject() != &r.gameObject() &&
        PhysicsWorld::HasContactReceiver(s->component->gameObject()))
      b.info.listens = true;
  PutIn(b);
  b.rb->activate(true);
  for (ColliderState* s : b.triggers) _world.ColliderRecords().UpdateTrigger(*s);
}

// The masks are joined because Bullet sees the solids as one object: masks 4 and 8 give 12 for the
// whole body.
std::uint32_t BodyRegistry::ExcludedBy(const BodyState& b) {
  std::uint32_t layers = 0;
  for (const ColliderState* s : b.solids) layers |= s->component->ExcludeLayers();
  return layers;
}

// Children are the solids that have a shape, in the same order; the first one later gives the body
// its friction and bounciness. Solids without a shape stay in the solids list and add neither mass
// nor form.
void BodyRegistry::CollectChildren(BodyState& b) {
  b.children.clear();
  for (ColliderState* s : b.solids) {
    if (ShapeBuilder::NeedsBuild(*s, true)) ShapeBuilder::Build(*s, true);
    if (!s->shape) continue;
    MemberPose(b, *s, s->localPos, s->localRot);
    b.children.push_back(s);
  }
}

// Sets the frame that Bullet simulates (comPos, comRot) and returns the inertia about its axes. A
// custom centre of mass replaces the computed position in each of the three cases.
BodyRegistry::MassFrame BodyRegistry::MassProperties(BodyState& b, float mass) const {
  // Volumes weight the children; Bullet simulates the centre-of-mass frame.
  const Rigidbody& r = *b.component;
  MassFrame frame;
  if (b.children.empty()) {
    b.comPos = r._customCenterOfMass ? r._centerOfMass : Vec3(0.0f);
    b.comRot = QuatIdentity;
    // The inertia of a solid cube with 1 m sides: 6 kg gives 1 kg·m² about each axis.
    frame.inertia = btVector3(1, 1, 1) * (mass / 6.0f);
  } else if (b.children.size() == 1) {
    ColliderState& s = *b.children[0];
    // The collider's shape can serve unwrapped only if the body's centre lies at the shape's
    // origin; a custom centre elsewhere needs a compound around it.
    frame.direct = !r._customCenterOfMass || Near(r._centerOfMass, s.localPos);
    b.comPos = frame.direct ? s.localPos : r._centerOfMass;
    b.comRot = s.localRot;
    s.shape->calculateLocalInertia(mass, frame.inertia);
  } else {
    double volume = 0.0;
    for (ColliderState* s : b.children) volume += s->volume;
    Vec3 com(0.0f);
    // With volumes 1 and 3 and a mass of 8 kg, the children weigh 2 and 6 kg, and the centre lies
    // three quarters of the way to the larger one.
    for (ColliderState* s : b.children) com += s->localPos * static_cast<float>(s->volume / volume);
    btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (ColliderState* s : b.children) {
      const float m = mass * static_cast<float>(s->volume / volume);
      btVector3 local;
      s->shape->calculateLocalInertia(m, local);
      const btMatrix3x3 rot(ToBt(s->localRot));
      btMatrix3x3 diag(local.x(), 0, 0, 0, local.y(), 0, 0, 0, local.z());
      // Turns the child's inertia from its own axes into the body's, where the tensors can be
      // added.
      tensor = tensor + rot * diag * rot.transpose();
      const btVector3 d = ToBt(s->localPos - com);
      const btScalar d2 = d.length2();
      // Parallel axis theorem: moves the child's inertia to the common centre. A 2 kg child 1 m
      // away along x adds nothing about x and 2 kg·m² about y and z.
      for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k) tensor[i][k] += m * ((i == k ? d2 : 0) - d[i] * d[k]);
    }
    btMatrix3x3 principal;
    principal.setIdentity();
    // Bullet takes inertia as three numbers, so the frame is turned until the tensor is diagonal.
    // That rotation becomes comRot.
    tensor.diagonalize(principal, btScalar(1e-5), 20);
    frame.inertia = btVector3(tensor[0][0], tensor[1][1], tensor[2][2]);
    btQuaternion q;
    principal.getRotation(q);
    b.comPos = r._customCenterOfMass ? r._centerOfMass : com;
    b.comRot = glm::normalize(ToQuat(q));
  }
  // Bullet reads an inertia of zero as an axis that cannot turn, so a tiny floor is kept: 1e-5 for
  // a body of 10 kg.
  frame.inertia.setMax(btVector3(1, 1, 1) * (mass * 1e-6f));
  b.comIdentity = b.comPos == Vec3(0.0f) && Near(b.comRot, QuatIdentity);
  b.inertia = ToVec3(frame.inertia);
  return frame;
}

// Ownership differs by case: a direct shape belongs to the collider, the empty one to the registry
// and the compound to the body. The compound only points at its children's shapes, so a collider's
// shape must outlive its use there.
btCollisionShape* BodyRegistry::MakeShape(BodyState& b, bool direct) {
  if (direct) return b.children[0]->shape;
  if (b.children.empty()) return _emptyShape.get();
  b.compound.reset(new btCompoundShape(true, static_cast<int>(b.children.size())));
  // Child poses are relative to the centre-of-mass frame, which is the compound's origin.
  const btTransform toCom = ToBt(b.comPos, b.comRot).inverse();
  for (ColliderState* s : b.children) b.compound->addChildShape(toCom * ToBt(s->localPos, s->localRot), s->shape);
  return b.compound.get();
}

void BodyRegistry::MakeRigidBody(BodyState& b, btCollisionShape* shape, float mass, const Vec3& inertia) {
  Rigidbody& r = *b.component;
  const bool kinematic = r.IsKinematic();
  const btScalar bulletMass = kinematic ? 0 : mass;
  const btVector3 bulletInertia = kinematic ? btVector3(0, 0, 0) : ToBt(inertia);
  // An existing Bullet body is reused, so its velocities and the pointers to it survive a rebuild.
  // The component's stored velocities are used only when the body is first made.
  if (!b.rb) {
    btRigidBody::btRigidBodyConstructionInfo info(bulletMass, nullptr, shape, bulletInertia);
    b.rb.reset(new btRigidBody(info));
    b.rb->setUserPointer(&b.info);
    b.rb->setLinearVelocity(ToBt(r._velocity));
    b.rb->setAngularVelocity(ToBt(r._angularVelocity));
  } else {
    b.rb->setCollisionShape(shape);
    b.rb->setMassProps(bulletMass, bulletInertia);
  }
  int flags = b.rb->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  // Bullet marks a body of mass 0 static, and a static body is left out of the sleep
  // bookkeeping: a kinematic one would then stay awake for ever and keep waking every
  // body resting against it, so a pile touching it could never sleep.
  if (kinematic) flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
  b.rb->setCollisionFlags(flags);
  b.rb->updateInertiaTensor();
  b.rb->setDamping(0, 0);  // drag is ours, by the rule in Rigidbody.h
  b.rb->setSleepingThresholds(SleepLinear, SleepAngular);
  const Transform& t = r.transform();
  // The pose comes from the transform, so a rebuild puts the body where its object stands.
  const btTransform w = ToBt(t.Position(), t.Rotation()) * ToBt(b.comPos, b.comRot);
  b.rb->setWorldTransform(w);
  b.rb->setInterpolationWorldTransform(w);
}

// Runs after each build and again on a settings change, so it sets both sides of each switch and
// leaves nothing from the earlier state.
void BodyRegistry::ApplySettings(BodyState& b) {
  Rigidbody& r = *b.component;
  btRigidBody& rb = *b.rb;
  const bool kinematic = r.IsKinematic();
  // A negative threshold on the component selects the default.
  rb.setSleepingThresholds(r._sleepLinear >= 0.0f ? r._sleepLinear : SleepLinear,
                           r._sleepAngular >= 0.0f ? r._sleepAngular : SleepAngular);
  if (r.UseGravity() && !kinematic) {
    rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(ToBt(_world.Gravity()));
  } else {
    // Without this flag, addRigidBody would give a dynamic body the world's gravity again.
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(btVector3(0, 0, 0));
  }
  const RigidbodyConstraints c = r.Constraints();
  using RC = RigidbodyConstraints;
  const btVector3 linear(HasAny(c, RC::FreezePositionX) ? 0 : 1, HasAny(c, RC::FreezePositionY) ? 0 : 1,
                         HasAny(c, RC::FreezePositionZ) ? 0 : 1);
  const btVector3 angular(HasAny(c, RC::FreezeRotationX) ? 0 : 1, HasAny(c, RC::FreezeRotationY) ? 0 : 1,
                          HasAny(c, RC::FreezeRotationZ) ? 0 : 1);
  rb.setLinearFactor(linear);
  rb.setAngularFactor(angular);
  // The factors only stop new motion, so speed already present on a frozen axis is removed here:
  // (3, 2, 0) with Y frozen becomes (3, 0, 0).
  rb.setLinearVelocity(rb.getLinearVelocity() * linear);
  rb.setAngularVelocity(rb.getAngularVelocity() * angular);
  if (r.CollisionDetection() == CollisionDetectionMode::Continuous) {
    btVector3 mn, mx;
    rb.getCollisionShape()->getAabb(btTransform::getIdentity(), mn, mx);
    const btVector3 size = mx - mn;
    // The thinnest side decides when Bullet sweeps the body. At 0.2 m, a step longer than 0.1 m is
    // swept with a sphere of radius 0.08 m. The 0.01 floor keeps the threshold above zero, which
    // would switch sweeping off.
    const btScalar smallest = std::max(btScalar(0.01), std::min({size.x(), size.y(), size.z()}));
    rb.setCcdMotionThreshold(smallest * btScalar(0.5));
    rb.setCcdSweptSphereRadius(smallest * btScalar(0.4));
  } else {
    rb.setCcdMotionThreshold(0);
    rb.setCcdSweptSphereRadius(0);
  }
  if (!b.children.empty()) {
    // Bullet has one friction and one bounciness per body, so the first child decides;
    // MaterialChanged follows the same rule.
    rb.setFriction(b.children[0]->component->Friction());
    rb.setRestitution(b.children[0]->component->Bounciness());
  }
}

}  // namespace engine::detail
