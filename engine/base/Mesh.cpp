#include "engine/base/Mesh.h"

namespace engine {

size_t Mesh::TriangleIndexCount() const {
  size_t n = 0;
  for (auto& s : subMeshes) n += s.size();
  return n;
}

void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vec3{0.0f});
  for (auto& tris : subMeshes)
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
      const auto a = tris[i], b = tris[i + 1], c = tris[i + 2];
      if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
      const Vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
      normals[a] += n;
      normals[b] += n;
      normals[c] += n;
    }
  for (auto& n : normals) n = Normalized(n);
  MarkChanged();
}

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    _bounds = Bounds{};
    return;
  }
  Vec3 mn = vertices[0], mx = vertices[0];
  for (auto& v : vertices) {
    mn = glm::min(mn, v);
    mx = glm::max(mx, v);
  }
  _bounds = Bounds::FromMinMax(mn, mx);
}

void Mesh::Clear() {
  vertices.clear();
  colors.clear();
  normals.clear();
  uvs.clear();
  subMeshes.assign(1, {});
  _bounds = Bounds{};
  MarkChanged();
}

void Mesh::Append(const Mesh& other, const Mat4& matrix, bool mergeSubMeshes) {
  const auto base = static_cast<std::uint32_t>(vertices.size());
  const Mat3 normalMatrix = glm::transpose(glm::inverse(Mat3(matrix)));
  const bool wantColors = !colors.empty() || base == 0 || !other.colors.empty();
  if (wantColors && colors.size() < base) colors.resize(base, Color::White());
  const bool wantNormals = !other.normals.empty() && (base == 0 || normals.size() == base);
  for (size_t i = 0; i < other.vertices.size(); ++i) {
    vertices.push_back(Vec3(matrix * Vec4(other.vertices[i], 1.0f)));
    if (wantColors) colors.push_back(i < other.colors.size() ? other.colors[i] : Color::White());
    if (wantNormals) normals.push_back(Normalized(normalMatrix * other.normals[i]));
    if (!other.uvs.empty() && uvs.size() == base + i) uvs.push_back(other.uvs[i]);
  }
  if (!wantNormals) normals.clear();
  if (!uvs.empty() && uvs.size() != vertices.size()) uvs.clear();
  for (size_t s = 0; s < other.subMeshes.size(); ++s) {
    const size_t target = mergeSubMeshes ? 0 : s;
    if (subMeshes.size() <= target) subMeshes.resize(target + 1);
    for (auto idx : other.subMeshes[s]) subMeshes[target].push_back(base + idx);
  }
  RecalculateBounds();
  MarkChanged();
}

std::shared_ptr<Mesh> Mesh::Combine(const std::vector<CombineInstance>& parts, bool mergeSubMeshes) {
  auto out = std::make_shared<Mesh>();
  size_t total = 0;
  for (auto& p : parts)
    if (p.mesh) total += p.mesh->vertices.size();
  out->vertices.reserve(total);
  out->colors.reserve(total);
  for (auto& p : parts)
    if (p.mesh) out->Append(*p.mesh, p.matrix, mergeSubMeshes);
  return out;
}

}  // namespace engine
