#pragma once
#include <string>

#include "content/city/CityLooks.h"

namespace engine {
class GameObject;
}

/// The destructible parts of a city: storeys and roofs, each an intact BuildingBlock with
/// its pre-broken copy, one-storey huts, and the street blocks.
namespace CityParts {

/// A roof: a wrapper holding the roof block and its pre-broken copy side by side; returns
/// its template name.
std::string RoofTemplate(const std::string& name, const RoofStyle& r, const engine::Vec3& storey);
/// A storey for a BuildingSpawner: a plain root holding the block, whose children are its
/// copy (the spawner moves it under itself) and the next-storey point; returns its name.
std::string StoreyTemplate(const std::string& name, const StoreyStyle& s, const std::string& roof);
/// A one-storey building placed whole (the scatter without types): a wrapper holding the
/// block, its copy and its roof (none when null), so hiding the block leaves the pieces.
engine::GameObject& HutTemplate(const std::string& name, const StoreyStyle& s, const RoofStyle* roof);
/// A street block of the background: its mesh and CityBlock.
engine::GameObject& StreetBlockTemplate(const std::string& name, BlockKind kind, const Palette& p, unsigned seed);

}  // namespace CityParts
