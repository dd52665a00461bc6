/*
 * Recomputes, clears and merges triangle geometry held in parallel arrays. Append and Combine both
 * go through AppendPart, which keeps the optional arrays in step with the vertices, then refresh
 * the bounds and version once at the end. RecalculateBounds leaves the version alone, so code that
 * edits vertices directly must also call MarkChanged.
 */
#include "engine/base/Mesh.h"

#include <algorithm>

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
      // The cross product is twice the triangle's area long, so summing it unnormalised weights
      // large triangles more.
      const Vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
      normals[a] += n;
      normals[b] += n;
      normals[c] += n;
    }
  // A vertex used by no triangle keeps a zero normal, as Normalized does not divide by tiny
  // lengths.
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
  // One empty sub-mesh stays, so Triangles() still works after a clear.
  subMeshes.assign(1, {});
  _bounds = Bounds{};
  MarkChanged();
}

void Mesh::Append(const Mesh& other, const Mat4& matrix, bool mergeSubMeshes) {
  AppendPart(other, matrix, mergeSubMeshes);
  RecalculateBounds();
  MarkChanged();
}

void Mesh::AppendPart(const Mesh& other, const Mat4& matrix, bool mergeSubMeshes) {
  // Taken before any vertex is added: it is both the index offset and the count the old arrays are
  // checked against.
  const auto base = static_cast<std::uint32_t>(vertices.size());
  const bool identity = matrix == Mat4(1.0f);
  // The inverse transpose keeps normals perpendicular under uneven scale: scaling x by 2 turns
  // (1,1,0) into (0.5,1,0) before normalising.
  const Mat3 normalMatrix = glm::transpose(glm::inverse(Mat3(matrix)));
  const bool wantColors = !colors.empty() || base == 0 || !other.colors.empty();
  // Vertices that had no colour become white once colours are wanted.
  if (wantColors && colors.size() < base) colors.resize(base, Color::White());
  const bool wantNormals = !other.normals.empty() && (base == 0 || normals.size() == base);
  const bool wantUvs = !other.uvs.empty() && uvs.size() == base;
  const size_t n = other.vertices.size();
  if (identity) {
    // The combined mesh itself goes in unmoved: copied whole.
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    if (wantNormals) normals.insert(normals.end(), other.normals.begin(), other.normals.end());
  } else {
    vertices.reserve(base + n);
    for (size_t i = 0; i < n; ++i) vertices.push_back(Vec3(matrix * Vec4(other.vertices[i], 1.0f)));
    if (wantNormals)
      for (size_t i = 0; i < n; ++i) normals.push_back(Normalized(normalMatrix * other.normals[i]));
  }
  if (wantColors) {
    const size_t given = std::min(n, other.colors.size());
    colors.insert(colors.end(), other.colors.begin(), other.colors.begin() + static_cast<std::ptrdiff_t>(given));
    colors.resize(base + n, Color::White());
  }
  if (wantUvs) uvs.insert(uvs.end(), other.uvs.begin(), other.uvs.end());
  // Normals are kept only if both sides have them; a partial array would break the one-per-vertex
  // rule.
  if (!wantNormals) normals.clear();
  if (!uvs.empty() && uvs.size() != vertices.size()) uvs.clear();
  for (size_t s = 0; s < other.subMeshes.size(); ++s) {
    const size_t target = mergeSubMeshes ? 0 : s;
    if (subMeshes.size() <= target) subMeshes.resize(target + 1);
    auto& out = subMeshes[target];
    out.reserve(out.size() + other.subMeshes[s].size());
    // With 4 vertices already present, the part's index 2 becomes 6.
    for (auto idx : other.subMeshes[s]) out.push_back(base + idx);
  }
}

std::shared_ptr<Mesh> Mesh::Combine(const std::vector<CombineInstance>& parts, bool mergeSubMeshes) {
  auto out = std::make_shared<Mesh>();
  size_t total = 0;
  for (auto& p : parts)
    if (p.mesh) total += p.mesh->vertices.size();
  out->vertices.reserve(total);
  out->colors.reserve(total);
  // Null meshes are skipped. Without merging, sub-mesh s of every part is gathered into sub-mesh s
  // of the result.
  for (auto& p : parts)
    if (p.mesh) out->AppendPart(*p.mesh, p.matrix, mergeSubMeshes);
  out->RecalculateBounds();
  out->MarkChanged();
  return out;
}

}  // namespace engine
