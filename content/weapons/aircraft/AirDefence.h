#pragma once
#include "engine/base/Math.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

/// The air defence's content: the SAM site placed with a city, its missile and their effects.
namespace AirDefence {

/// The SAM missile's burst and the destroyed site's, both pooled effects.
engine::GameObject& SAMMissileBlast(engine::Scene& store);
engine::GameObject& SAMSiteBlast(engine::Scene& store);
/// The homing missile a site fires (copied unpooled).
engine::GameObject& SAMMissileTemplate(engine::Scene& store);

/// Registers the templates above with engine::Templates (once).
void RegisterTemplates();

/// A SAM site standing on the ground at `at`, in the city template's own coordinates: a
/// sandbagged base, a turntable and a twin-rail launcher.
engine::GameObject& AddSAMSite(engine::Scene& store, engine::GameObject& city, const engine::Vec3& at);

}  // namespace AirDefence
