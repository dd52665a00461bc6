/*
 * Supplies the GLSL text for meshes, particles, the overlay and the full-screen passes. A mesh
 * fragment shader is joined from three pieces: shared uniforms and noise, the mesh inputs, and a
 * body picked by name; the particle fragment shader reuses the first piece. Stages meet through
 * matching in and out names, and Program::Load finds many of the uniforms by the exact names used
 * here, so a rename must be made on both sides.
 */
#include "engine/render/gl/GlShaderSources.h"

namespace engine::gl {
namespace {

// Holds the #version line, which must open a shader, so this piece goes first and the ones after
// it carry none. The light arrays have four slots, so u_LightCount must not exceed 4. Light
// directions point the way the light travels, hence the minus sign in Lighting. Ambient runs from
// 0.6 of u_Ambient on a face looking down to 1.0 on one looking up. Fbm adds four octaves weighted
// 0.5, 0.25, 0.125 and 0.0625; dividing by their sum, 0.9375, brings the result back to 0..1.
const char* Common = R"(#version 330 core
uniform vec3 u_LightDir[4];
uniform vec3 u_LightColor[4];
uniform int u_LightCount;
uniform vec3 u_Ambient;
uniform vec3 u_CameraPos;
uniform vec3 u_CameraForward;
uniform int u_Ortho;
uniform float u_Time;
uniform sampler2D _MainTex;
uniform int u_HasMainTex;

vec3 Lighting(vec3 n) {
  // Hemispheric ambient: a little brighter from above, so low-poly faces read apart.
  vec3 l = u_Ambient * (0.8 + 0.2 * n.y);
  for (int i = 0; i < u_LightCount; ++i) l += u_LightColor[i] * max(dot(n, -u_LightDir[i]), 0.0);
  return l;
}

float Hash(vec3 p) {
  p = fract(p * 0.3183099 + vec3(0.1, 0.2, 0.3));
  p *= 17.0;
  return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

float Noise(vec3 x) {
  vec3 i = floor(x);
  vec3 f = fract(x);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(mix(Hash(i), Hash(i + vec3(1, 0, 0)), f.x), mix(Hash(i + vec3(0, 1, 0)), Hash(i + vec3(1, 1, 0)), f.x), f.y),
             mix(mix(Hash(i + vec3(0, 0, 1)), Hash(i + vec3(1, 0, 1)), f.x), mix(Hash(i + vec3(0, 1, 1)), Hash(i + vec3(1, 1, 1)), f.x), f.y),
             f.z);
}

float Fbm(vec3 p) {
  float v = 0.0, a = 0.5;
  for (int i = 0; i < 4; ++i) {
    v += a * Noise(p);
    p = p * 2.03 + vec3(1.7, 9.2, 3.1);
    a *= 0.5;
  }
  return v / 0.9375;
}
)";

// The inputs must match the outputs of MeshVertexSource. FaceNormal turns the normal towards the
// viewer, so both sides of a triangle are lit. An orthographic camera has parallel view rays, so
// its reversed forward direction serves for every pixel. The length test avoids dividing by zero
// on degenerate triangles. Without a texture MainTex returns white, which leaves the product
// unchanged.
const char* MeshInputs = R"(
in vec3 vWorld;
in vec3 vLocal;
in vec4 vColor;
in vec2 vUv;
out vec4 fragColor;

vec3 FaceNormal() {
  // Per-face normals from screen-space derivatives: every triangle is flat, whatever the mesh's normals say.
  vec3 toCamera = u_Ortho == 1 ? -u_CameraForward : normalize(u_CameraPos - vWorld);
  vec3 c = cross(dFdx(vWorld), dFdy(vWorld));
  float len = length(c);
  if (len < 1e-12) return toCamera;
  vec3 n = c / len;
  return dot(n, toCamera) < 0.0 ? -n : n;
}

vec4 MainTex() { return u_HasMainTex == 1 ? texture(_MainTex, vUv) : vec4(1.0); }
)";

// Emission is added apart from the lighting, so a surface still glows with no light on it. The
// factors multiply, so _Colour has to be white for no tint; left at the OpenGL default of zero it
// turns the surface black, glow included.
const char* Lit = R"(
uniform vec4 _Color;
uniform vec4 _Colour;  // a tint on top of _Color: billboards and painted storeys set it
uniform float _LightIntensity;
uniform float _EmissionAmount;
void main() {
  vec4 base = vColor * _Color * _Colour * MainTex();
  vec3 c = base.rgb * Lighting(FaceNormal()) * _LightIntensity + base.rgb * _EmissionAmount;
  fragColor = vec4(c, 1.0);
}
)";

const char* Unlit = R"(
uniform vec4 _Color;
void main() {
  vec4 base = vColor * _Color * MainTex();
  fragColor = vec4(base.rgb, 1.0);
}
)";

// The colour is not multiplied by alpha here, so the blend state has to do it. A float target does
// not clamp alpha itself, so the clamp keeps an _Opacity above 1 from giving a blend weight
// outside 0..1.
const char* Transparent = R"(
uniform vec4 _Color;
uniform float _Opacity;
uniform float _LightIntensity;
uniform float _EmissionAmount;
void main() {
  vec4 base = vColor * _Color * MainTex();
  vec3 c = base.rgb * Lighting(FaceNormal()) * _LightIntensity + base.rgb * _EmissionAmount;
  fragColor = vec4(c, clamp(base.a * _Opacity, 0.0, 1.0));
}
)";

// The colour is already scaled by its strength, so blending needs only to add it, and black adds
// nothing. Alpha 0.8 with _Opacity 1 and _Transition 0.25 gives 0.8 * 0.75 = 0.6.
const char* Additive = R"(
uniform vec4 _Color;
uniform float _Opacity;
uniform float _Transition;
void main() {
  // _Transition fades the glow out: 0 shows it whole, 1 leaves nothing (beams switching off).
  vec4 base = vColor * _Color * MainTex();
  float shown = clamp(base.a * _Opacity, 0.0, 1.0) * (1.0 - clamp(_Transition, 0.0, 1.0));
  fragColor = vec4(base.rgb * shown, 1.0);
}
)";

// The tiny offset keeps normalize away from a zero vector at the dome's centre. Directions below
// the horizon clamp to h = 0 and show plain _Color1. Density sets the noise level where cloud
// starts: 0.6 gives an edge of 0.4, so noise of 0.51 is halfway up the 0.22 ramp and, high in the
// sky, blends in 0.5 * 0.9 = 0.45 of cloud.
const char* Sky = R"(
uniform vec4 _Color1;
uniform vec4 _Color2;
uniform float _Cloud_Density;
void main() {
  // A dome: _Color1 at the horizon, _Color2 overhead, by the direction from the dome's centre.
  vec3 d = normalize(vLocal + vec3(0.0, 1e-4, 0.0));
  float h = clamp(d.y, 0.0, 1.0);
  vec3 sky = mix(_Color1.rgb, _Color2.rgb, smoothstep(0.0, 1.0, pow(h, 0.7)));
  vec3 p = d * vec3(2.2, 5.0, 2.2) + vec3(u_Time * 0.012, 0.0, u_Time * 0.004);
  float n = Fbm(p);
  float density = clamp(_Cloud_Density, 0.0, 1.0);
  float edge = 1.0 - density;
  float cover = smoothstep(edge, edge + 0.22, n) * smoothstep(0.02, 0.18, h) * step(0.001, density);
  vec3 cloud = mix(vec3(1.0), _Color1.rgb, 0.25) * (0.9 + 0.1 * n);
  sky = mix(sky, cloud, cover * 0.9);
  fragColor = vec4(sky * vColor.rgb, 1.0);
}
)";

// Vertex colour is a mask here, not a tint: green is wetness, alpha scales opacity, red and blue
// go unused. A mesh without colours is white from GpuMesh::Upload and so counts as fully wet.
// Ripples scale the light between 0.82 and 1.18, and a _Flow of 0 freezes them. Full wetness adds
// 0.15 to alpha, so 0.6 becomes 0.75.
const char* Water = R"(
uniform vec4 _Color;
uniform vec4 _Colour;
uniform float _Flow;
uniform float _Transition;
uniform float _Opacity;
uniform float _LightIntensity;
void main() {
  // _Transition blends the clean colour (_Color) into the muddy one (_Colour); _Flow drives the ripples.
  vec4 base = mix(_Color, _Colour, clamp(_Transition, 0.0, 1.0));
  float t = u_Time * _Flow;
  vec3 p = vec3(vWorld.x * 0.45 + vWorld.z * 0.3 + t * 0.6, vWorld.y * 1.6 + vWorld.z * 0.45, t * 0.35);
  float r = Fbm(p);
  vec3 c = base.rgb * Lighting(FaceNormal()) * _LightIntensity;
  c *= 0.82 + 0.36 * r;
  c += vec3(0.22) * smoothstep(0.7, 0.88, r) * _LightIntensity;
  // The wet mark: vertex green marks soaked ground at the water's edge, darker and more opaque.
  float wet = clamp(vColor.g, 0.0, 1.0);
  c = mix(c, c * 0.55, wet);
  float a = clamp(base.a * _Opacity * vColor.a + wet * 0.15, 0.0, 1.0);
  fragColor = vec4(c, a);
}
)";

const char* Lava = R"(
uniform vec4 _Color;
uniform vec4 _Colour;
uniform float _Flow;
uniform float _Height;
uniform float _EmissionAmount;
uniform float _LightIntensity;
void main() {
  vec3 rock = (vColor * _Color).rgb * Lighting(FaceNormal()) * _LightIntensity;
  // The lava's front: from the top (local y = _Height) down to the foot (y = 0) as _Flow
  // goes from 0 to 1. Below the crater's lip it runs in streams around the cone, each
  // reaching its own way down.
  float h = max(_Height, 1e-3);
  float down = (h - vLocal.y) / h;
  float around = atan(vLocal.z, vLocal.x);
  float channel = Noise(vec3(around * 2.6, vLocal.y * 0.12, 0.5));
  float stream = smoothstep(0.48, 0.56, channel);
  float reach = clamp(_Flow, 0.0, 1.0) * (0.6 + 0.5 * Noise(vec3(around * 1.3, 2.0, 0.0)));
  float front = 1.0 - smoothstep(reach - 0.05, reach, down);
  float lip = 1.0 - smoothstep(0.08, 0.14, down);
  float lava = max(stream, lip) * front * step(0.001, _Flow);
  // Crust and glow crawl downhill with game time.
  float crust = Fbm(vec3(vLocal.x * 1.3, vLocal.y * 1.3 + u_Time * 1.1, vLocal.z * 1.3));
  vec3 glow = _Colour.rgb * (0.75 + 0.6 * crust) * _EmissionAmount;
  glow = mix(glow, glow * 0.35, smoothstep(0.62, 0.8, crust));
  fragColor = vec4(mix(rock, glow, lava), 1.0);
}
)";

}  // namespace

// Locations 0 to 2 match the layout set in GpuMesh::Upload; a mat4 attribute takes four locations,
// so aModel fills 3 to 6. vLocal stays untransformed for Sky and Lava, while FaceNormal and Water
// read vWorld.
std::string MeshVertexSource() {
  return R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;  // per instance (a constant for generated geometry)
uniform mat4 u_View;
uniform mat4 u_Proj;
out vec3 vWorld;
out vec3 vLocal;
out vec4 vColor;
out vec2 vUv;
void main() {
  vec4 w = aModel * vec4(aPosition, 1.0);
  vWorld = w.xyz;
  vLocal = aPosition;
  vColor = aColor;
  vUv = aUv;
  gl_Position = u_Proj * u_View * w;
}
)";
}

// Names are matched exactly, case included. An unknown one gives an empty string, so the caller
// can tell it from a real source.
std::string MeshFragmentSource(const std::string& name) {
  const char* body = nullptr;
  if (name == "Lit") body = Lit;
  if (name == "Unlit") body = Unlit;
  if (name == "Transparent") body = Transparent;
  if (name == "Additive") body = Additive;
  if (name == "Sky") body = Sky;
  if (name == "Water") body = Water;
  if (name == "Lava") body = Lava;
  if (!body) return {};
  return std::string(Common) + MeshInputs + body;
}

// Corners run from -1 to 1, so the extra 0.5 makes iPositionSize.w the full side: size 2 puts
// corner (1, 1) at offset (1, 1). Only the centre goes through u_Model, so its scale moves
// particles apart without enlarging them. The quad faces the viewer as long as u_Right and u_Up
// are the camera's axes.
std::string ParticleVertexSource() {
  return R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPositionSize;
layout(location = 2) in vec4 iColor;
layout(location = 3) in float iRotation;
uniform mat4 u_Model;
uniform mat4 u_View;
uniform mat4 u_Proj;
uniform vec3 u_Right;
uniform vec3 u_Up;
out vec2 vUv;
out vec4 vColor;
void main() {
  float c = cos(iRotation), s = sin(iRotation);
  vec2 q = vec2(c * aCorner.x - s * aCorner.y, s * aCorner.x + c * aCorner.y) * 0.5 * iPositionSize.w;
  vec3 centre = (u_Model * vec4(iPositionSize.xyz, 1.0)).xyz;
  vUv = aCorner * 0.5 + 0.5;
  vColor = iColor;
  gl_Position = u_Proj * u_View * vec4(centre + u_Right * q.x + u_Up * q.y, 1.0);
}
)";
}

// u_Shape matters only without a texture; the soft one at half radius keeps 0.5^1.4, about 0.38,
// of its alpha. Opaque particles are cut out at alpha 0.5, the others drop only nearly invisible
// pixels, and a discarded pixel writes no depth either. Lighting uses the direction back to the
// camera as the normal, so a quad is lit evenly. Additive output is scaled by alpha here, alpha
// output is left to the blend state.
std::string ParticleFragmentSource() {
  return std::string(Common) + R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform vec4 _Color;
uniform float _Opacity;
uniform float _LightIntensity;
uniform int u_Shape;     // 0 soft, 1 disc, 2 square
uniform int u_Lit;       // 0 unlit, 1 lit, 2 dimmed by _LightIntensity only
uniform int u_Blend;     // 0 opaque, 1 alpha, 2 additive
void main() {
  vec4 c = vColor * _Color;
  if (u_HasMainTex == 1) {
    c *= texture(_MainTex, vUv);
  } else {
    float r = length(vUv * 2.0 - 1.0);
    if (u_Shape == 0) c.a *= pow(clamp(1.0 - r, 0.0, 1.0), 1.4);
    else if (u_Shape == 1) c.a *= 1.0 - smoothstep(0.86, 1.0, r);
  }
  c.a = clamp(c.a * _Opacity, 0.0, 1.0);
  if (u_Blend == 0 ? c.a < 0.5 : c.a < 0.002) discard;
  if (u_Lit == 1) c.rgb *= Lighting(-u_CameraForward) * _LightIntensity;
  else if (u_Lit == 2) c.rgb *= _LightIntensity;
  if (u_Blend == 2) fragColor = vec4(c.rgb * c.a, 1.0);
  else if (u_Blend == 0) fragColor = vec4(c.rgb, 1.0);
  else fragColor = c;
}
)";
}

// Positions share the unit of u_Screen and start at the bottom left: on 800 by 600, (0, 0) maps to
// (-1, -1) and (400, 300) to the centre.
std::string OverlayVertexSource() {
  return R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 u_Screen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / u_Screen * 2.0 - 1.0, 0.0, 1.0);
}
)";
}

std::string OverlayFragmentSource() {
  return R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D u_Texture;
uniform int u_HasTexture;
void main() {
  fragColor = u_HasTexture == 1 ? vColor * texture(u_Texture, vUv) : vColor;
}
)";
}

// Ids 0, 1 and 2 give (0, 0), (2, 0) and (0, 2), so vUv runs 0..1 across the visible part. Draw
// three vertices; no buffers are read, but the core profile still needs a vertex array bound.
std::string ResolveVertexSource() {
  return R"(#version 330 core
out vec2 vUv;
void main() {
  // One triangle that covers the screen.
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";
}

// The curve meets the straight part at the knee, so there is no visible step. A peak of 1 maps to
// about 0.91, and (2, 1, 0) becomes about (1.0, 0.5, 0). The early return also keeps black from
// dividing by a zero peak.
std::string ResolveFragmentSource() {
  return R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D u_Scene;
uniform int u_Hdr;
// Colours are authored for the screen, so tones up to the knee stay as they are; above it
// the brightest channel rolls off towards 1 and the others keep their ratio to it, so
// highlights keep their hue instead of clipping to white.
vec3 ToneMap(vec3 c) {
  const float knee = 0.75;
  float peak = max(max(c.r, c.g), c.b);
  if (peak <= knee) return c;
  float mapped = knee + (1.0 - knee) * (1.0 - exp(-(peak - knee) / (1.0 - knee)));
  return c * (mapped / peak);
}
void main() {
  vec3 c = max(texture(u_Scene, vUv).rgb, vec3(0.0));
  fragColor = vec4(u_Hdr == 1 ? ToneMap(c) : clamp(c, 0.0, 1.0), 1.0);
}
)";
}

// Reads the vUv that ResolveVertexSource writes and passes alpha on unchanged, so the blend state
// decides how the layer covers what lies below.
std::string CompositeFragmentSource() {
  return R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D u_Layer;
void main() { fragColor = texture(u_Layer, vUv); }
)";
}

}  // namespace engine::gl
