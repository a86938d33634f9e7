/*
 * Builds, checks and stores triangle meshes, whether set from code, loaded from JSON or generated
 * as a cube or quad. The setters refuse a channel whose length does not match the vertices and
 * indices that point past them; a refusal logs an error and leaves the mesh as it was. Vertices
 * therefore go in first, then normals, uv and triangles. An accepted change to these raises the
 * revision, which tells the renderer to upload again. Loading skips the setters and runs the
 * checks itself.
 */
#include "platform/render/mesh.h"

#include <stdexcept>

#include "platform/core/log.h"
#include "platform/core/resource_files.h"
#include "platform/core/resources.h"
#include "platform/json/json_text.h"
#include "platform/reflect/asset_fields.h"
#include "platform/reflect/codec_containers.h"
#include "platform/reflect/codec_math.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace platform::render {
namespace {

// Each check gives the reason a channel is refused, or "" when it fits. The
// setters log the reason; the asset loader throws it, naming the file.
template <class V>
std::string ChannelProblem(const char* channel, const std::vector<V>& values, size_t vertexCount) {
  // An empty channel means the mesh has none, so it fits any vertex count. With 4 vertices, 0 or 4
  // normals pass and 3 do not.
  if (values.empty() || values.size() == vertexCount) return {};
  return std::string("Mesh.") + channel +
         " is out of bounds. The supplied array needs to be the same size as the Mesh.vertices array.";
}

std::string TrianglesProblem(const std::vector<int>& triangles, size_t vertexCount) {
  if (triangles.size() % 3 != 0)
    return "Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.";
  // With 4 vertices the valid indices are 0 to 3. A single 4 or -1 refuses the whole list, since
  // RecalculateNormals reads vertices through these indices without checking them.
  for (int index : triangles)
    if (index < 0 || static_cast<size_t>(index) >= vertexCount)
      return "Failed setting triangles. Some indices are referencing out of bounds vertices. IndexCount: " +
             std::to_string(triangles.size()) + ", VertexCount: " + std::to_string(vertexCount);
  return {};
}

// The mirror of TrianglesProblem, for vertices that change under existing triangles: a quad whose
// triangles use index 3 cannot shrink to 3 vertices until those triangles are replaced or cleared.
std::string VerticesProblem(const std::vector<int>& triangles, size_t vertexCount) {
  for (int index : triangles)
    if (static_cast<size_t>(index) >= vertexCount)
      return "Mesh.vertices is too small. The supplied vertex array has less vertices than are referenced by the "
             "triangles array.";
  return {};
}

std::shared_ptr<Object> LoadMeshFile(const std::filesystem::path& file, const std::string& path) {
  auto text = resource_files::ReadFile(file);
  if (!text) throw std::runtime_error("cannot be read");
  reflect::Json json;
  try {
    json = platform::json::ParseJsonText(*text);
  } catch (const reflect::Json::parse_error& e) {
    throw std::runtime_error(std::string("malformed JSON: ") + e.what());
  } catch (const platform::json::JsonDepthError& e) {
    throw std::runtime_error(std::string("malformed JSON: ") + e.what());
  }
  // Read raw first, then check the channels against each other: the reflected
  // fields bypass the setters.
  Mesh raw;
  reflect::ReadAssetFields(json, raw, path);
  for (const std::string& problem : {ChannelProblem("normals", raw.normals(), raw.vertices().size()),
                                     ChannelProblem("uv", raw.uv(), raw.vertices().size()),
                                     TrianglesProblem(raw.triangles(), raw.vertices().size())})
    if (!problem.empty()) throw std::runtime_error(problem);
  auto mesh = Mesh::Instantiate(raw);
  mesh->SetName(file.stem().string());
  // Normals in the file win and are computed just when absent. Bounds are not a reflected field,
  // so each load computes them.
  if (mesh->normals().empty()) mesh->RecalculateNormals();
  mesh->RecalculateBounds();
  return mesh;
}

// The initialiser runs for its side effect, registering the loader during static initialisation;
// the bool exists to have something to initialise.
[[maybe_unused]] const bool kLoaderRegistered = [] {
  Resources::RegisterLoader(typeid(Mesh), {".json"}, &LoadMeshFile);
  return true;
}();

}  // namespace

std::shared_ptr<Mesh> Mesh::Create(std::string name) {
  auto mesh = std::make_shared<Mesh>();
  mesh->SetName(std::move(name));
  return mesh;
}

std::shared_ptr<Mesh> Mesh::Instantiate(const Mesh& source) {
  auto mesh = Create(source.name());
  mesh->vertices_ = source.vertices_;
  mesh->normals_ = source.normals_;
  mesh->uv_ = source.uv_;
  mesh->triangles_ = source.triangles_;
  mesh->bounds_ = source.bounds_;
  mesh->boneWeights_ = source.boneWeights_;
  mesh->bindposes_ = source.bindposes_;
  mesh->blendShapes_ = source.blendShapes_;
  return mesh;
}

std::shared_ptr<Mesh> Mesh::CreateCube() {
  // One quad of four vertices per face, so that each face keeps its own flat normal.
  // (u, v) span the face with cross(u, v) = n: the triangles (0, 1, 2) and (2, 1, 3)
  // then wind so that their face normal is the outward one.
  struct Face {
    glm::vec3 n, u, v;
  };
  static const Face kFaces[] = {
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
      {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
  };
  std::vector<glm::vec3> vertices, normals;
  std::vector<glm::vec2> uv;
  std::vector<int> triangles;
  for (const Face& f : kFaces) {
    const int first = static_cast<int>(vertices.size());
    const glm::vec3 centre = f.n * 0.5f;
    // The low bit of corner moves along u and the high bit along v. On the +x face, corner 1 has a
    // = 0.5 and b = -0.5, giving (0.5, 0.5, -0.5) with uv (1, 0).
    for (int corner = 0; corner < 4; ++corner) {
      const float a = (corner & 1) ? 0.5f : -0.5f;
      const float b = (corner & 2) ? 0.5f : -0.5f;
      vertices.push_back(centre + f.u * a + f.v * b);
      normals.push_back(f.n);
      uv.emplace_back(a + 0.5f, b + 0.5f);
    }
    for (int i : {0, 1, 2, 2, 1, 3}) triangles.push_back(first + i);
  }
  auto mesh = Create("Cube");
  mesh->SetVertices(std::move(vertices));
  mesh->SetNormals(std::move(normals));
  mesh->SetUv(std::move(uv));
  mesh->SetTriangles(std::move(triangles));
  return mesh;
}

std::shared_ptr<Mesh> Mesh::CreateQuad() {
  auto mesh = Create("Quad");
  mesh->SetVertices({{-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}});
  mesh->SetNormals(std::vector<glm::vec3>(4, glm::vec3(0.0f, 0.0f, -1.0f)));
  mesh->SetUv({{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}});
  // Winds the quad to face -z like its normals: for 0, 2, 1 the edges (0, 1, 0) and (1, 0, 0)
  // cross to (0, 0, -1).
  mesh->SetTriangles({0, 2, 1, 2, 3, 1});
  return mesh;
}

void Mesh::SetVertices(std::vector<glm::vec3> vertices) {
  if (auto problem = VerticesProblem(triangles_, vertices.size()); !problem.empty()) {
    Debug::LogError(problem);
    return;
  }
  // Resizing rather than dropping the other channels keeps "empty or the vertex
  // count" true while a caller sets the channels one after the other.
  if (!normals_.empty()) normals_.resize(vertices.size(), glm::vec3(0.0f));
  // Growing from 4 to 6 vertices keeps the first four uvs and adds two of (0, 0); an absent
  // channel stays absent.
  if (!uv_.empty()) uv_.resize(vertices.size(), glm::vec2(0.0f));
  vertices_ = std::move(vertices);
  ++revision_;
}

void Mesh::SetNormals(std::vector<glm::vec3> normals) {
  if (auto problem = ChannelProblem("normals", normals, vertices_.size()); !problem.empty()) {
    Debug::LogError(problem);
    return;
  }
  normals_ = std::move(normals);
  ++revision_;
}

void Mesh::SetUv(std::vector<glm::vec2> uv) {
  if (auto problem = ChannelProblem("uv", uv, vertices_.size()); !problem.empty()) {
    Debug::LogError(problem);
    return;
  }
  uv_ = std::move(uv);
  ++revision_;
}

void Mesh::SetTriangles(std::vector<int> triangles) {
  if (auto problem = TrianglesProblem(triangles, vertices_.size()); !problem.empty()) {
    Debug::LogError(problem);
    return;
  }
  triangles_ = std::move(triangles);
  ++revision_;
  // Indices pass only once the vertices are set, so a mesh built in that order gets its bounds
  // here without a separate call.
  RecalculateBounds();
}

void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  uv_.clear();
  triangles_.clear();
  bounds_ = Bounds();
  // The revision moves forward even here; going back to a starting value could make a changed mesh
  // look already uploaded.
  ++revision_;
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  // Starts from a real vertex, not from zero, so a mesh lying wholly away from the origin does not
  // get bounds stretched to reach it.
  glm::vec3 lo = vertices_.front(), hi = lo;
  for (const auto& v : vertices_) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  bounds_.SetMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
  // The unnormalised cross product is twice the face's area along its normal, so
  // summing it weights each face by its area without computing the area.
  std::vector<glm::vec3> sums(vertices_.size(), glm::vec3(0.0f));
  // Writing the test as i + 2 < size avoids size() - 2, which would wrap round to a huge value on
  // an empty list.
  for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    const auto a = static_cast<size_t>(triangles_[i]);
    const auto b = static_cast<size_t>(triangles_[i + 1]);
    const auto c = static_cast<size_t>(triangles_[i + 2]);
    const glm::vec3 face = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    sums[a] += face;
    sums[b] += face;
    sums[c] += face;
  }
  // Divided by the length, not through Normalized: its 1e-5 floor would zero the
  // normals of a small but sound mesh, whose cross products are tiny.
  for (auto& n : sums) {
    const float length = glm::length(n);
    // A vertex in no triangle, or only in zero-area ones, has a zero sum; it gets a zero normal
    // instead of a division by zero.
    n = length > 0.0f ? n / length : glm::vec3(0.0f);
  }
  normals_ = std::move(sums);
  ++revision_;
}

void Mesh::SetBoneWeights(std::vector<BoneWeight> weights) {
  if (!weights.empty() && weights.size() != vertices_.size()) {
    Debug::LogError(
        "Mesh.boneWeights is out of bounds. The supplied array needs to be the same size as the Mesh.vertices array.");
    return;
  }
  boneWeights_ = std::move(weights);
}

void Mesh::AddBlendShapeFrame(std::string name, std::vector<glm::vec3> deltaVertices,
                              std::vector<glm::vec3> deltaNormals) {
  if (deltaVertices.size() != vertices_.size() || (!deltaNormals.empty() && deltaNormals.size() != vertices_.size())) {
    Debug::LogError("Mesh.AddBlendShapeFrame: the offsets of \"" + name + "\" need one entry per vertex.");
    return;
  }
  blendShapes_.push_back({std::move(name), std::move(deltaVertices), std::move(deltaNormals)});
}

int Mesh::GetBlendShapeIndex(std::string_view name) const {
  // Indices follow the order in which frames were added; if a name was added twice, the first one
  // is found.
  for (size_t i = 0; i < blendShapes_.size(); ++i)
    if (blendShapes_[i].name == name) return static_cast<int>(i);
  return -1;
}

void Mesh::Reflect(reflect::Reflector& r) {
  Object::Reflect(r);
  // LoadMeshFile reads through these names, so renaming one would stop existing mesh files from
  // filling that channel.
  r.Field("vertices", vertices_);
  r.Field("normals", normals_);
  r.Field("uv", uv_);
  r.Field("triangles", triangles_);
}

VANTRELS_REGISTER(Mesh, platform::Object);

}  // namespace platform::render
