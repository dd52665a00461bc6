/*
 * Deletes Bullet objects where their class definitions are included, because deleting through a
 * pointer to a merely declared type could skip the destructor; triangle meshes go back through
 * ShapeBuilder, which frees them itself.
 */
#include "engine/physics/bullet/PhysicsState.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/bullet/ShapeBuilder.h"

namespace engine::detail {

void BulletDelete::operator()(btRigidBody* p) const { delete p; }
void BulletDelete::operator()(btCompoundShape* p) const { delete p; }
void BulletDelete::operator()(btCollisionShape* p) const { delete p; }
void BulletDelete::operator()(btCollisionObject* p) const { delete p; }
void BulletDelete::operator()(btTypedConstraint* p) const { delete p; }
void BulletDelete::operator()(btJointFeedback* p) const { delete p; }
void BulletDelete::operator()(TriangleMesh* p) const { ShapeBuilder::FreeTriangleMesh(p); }

}  // namespace engine::detail
