#pragma once
#include <string>

namespace engine::gl {

/// GLSL 330 sources of the built-in shaders, by the engine shader's name.
std::string MeshVertexSource();
/// Fragment source for a mesh shader ("Lit", "Unlit", ...); empty for an unknown name.
std::string MeshFragmentSource(const std::string& shaderName);
std::string ParticleVertexSource();
std::string ParticleFragmentSource();
std::string OverlayVertexSource();
std::string OverlayFragmentSource();
std::string ResolveVertexSource();
std::string ResolveFragmentSource();
/// Lays a premultiplied target over the scene (blend one, one minus source alpha).
std::string CompositeFragmentSource();

}  // namespace engine::gl
