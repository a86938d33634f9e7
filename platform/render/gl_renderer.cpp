/*
 * Replays a finished FrameList through OpenGL: Create links the shader programs and makes the
 * shared objects, then Draw walks the camera passes and last the overlay canvases. Within a pass
 * the clear comes first, then opaque meshes, transparent meshes, particles and the canvases tied
 * to that camera, each leaning on the depth the opaque meshes left. Meshes and pictures are
 * uploaded on first use, stamped with the frame number and dropped by a periodic sweep once idle.
 * The draw methods share one GL state, so each puts back the depth, culling or winding settings
 * that the next relies on. A GL context must be current for all of it, destruction included.
 */
#include "platform/render/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <stb_image.h>
#include <stb_image_write.h>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/log.h"
#include "platform/render/font.h"
#include "platform/render/gl.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/render/texture_files.h"

namespace platform::render {
namespace {

// Buffers and textures not drawn for this many frames are given back.
constexpr long kEvictAfterFrames = 600;

const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uTexST;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec3 vObject;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv * uTexST.xy + uTexST.zw;
  vObject = aPosition;
  gl_Position = uViewProjection * world;
}
)";

// Two builds of one source: the plain one has no discard, so the rasteriser can
// reject hidden pixels before shading them (llvmpipe only does so without discard);
// the effects build adds the dissolve and the rim for the materials that use them.
const char* kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec3 vObject;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform sampler2D uTexture;
uniform bool uUnlit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform bool uFog;
uniform bool uFogSquared;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform vec3 uEye;
uniform float uDissolve;
uniform float uRim;
uniform vec3 uRimColor;
out vec4 fragColor;

float hash(vec3 p) {
  p = fract(p * 0.3183099 + 0.1);
  p *= 17.0;
  return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
// Value noise in object space, so a dissolving body keeps its pattern as it moves.
float noise(vec3 x) {
  vec3 i = floor(x);
  vec3 f = fract(x);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(mix(hash(i), hash(i + vec3(1, 0, 0)), f.x), mix(hash(i + vec3(0, 1, 0)), hash(i + vec3(1, 1, 0)), f.x), f.y),
             mix(mix(hash(i + vec3(0, 0, 1)), hash(i + vec3(1, 0, 1)), f.x), mix(hash(i + vec3(0, 1, 1)), hash(i + vec3(1, 1, 1)), f.x), f.y), f.z);
}

void main() {
  vec4 base = uColor * texture(uTexture, vUv);
#ifdef EFFECTS
  if (uDissolve > 0.0 && noise(vObject * 6.0) < uDissolve) discard;
#endif
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 rgb = uUnlit ? base.rgb : base.rgb * (uAmbient + uLightColor * max(dot(n, -uLightDirection), 0.0));
  vec3 toEye = uEye - vWorld;
#ifdef EFFECTS
  if (uRim > 0.0) rgb += uRimColor * uRim * pow(1.0 - max(dot(n, normalize(toEye)), 0.0), 3.0);
#endif
  rgb += uEmission;
  if (uFog) {
    float d = length(toEye) * uFogDensity;
    float keep = clamp(uFogSquared ? exp(-d * d) : exp(-d), 0.0, 1.0);
    rgb = mix(uFogColor, rgb, keep);
  }
  fragColor = vec4(rgb, base.a);
}
)";

// A triangle over the whole viewport; each pixel looks up the sky by its view ray.
const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
  vec4 near = uInverseViewProjection * vec4(p, -1.0, 1.0);
  vDirection = far.xyz / far.w - near.xyz / near.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The ray's height picks the colour: y = 0 is pure horizon, y = 1 pure top, y = 0.5 an even mix of
// the two, and negative heights blend towards the bottom in the same way.
const char* kSkyFragment = R"(#version 330 core
in vec3 vDirection;
uniform vec4 uTop;
uniform vec4 uHorizon;
uniform vec4 uBottom;
out vec4 fragColor;
void main() {
  float y = normalize(vDirection).y;
  vec4 c = y >= 0.0 ? mix(uHorizon, uTop, y) : mix(uHorizon, uBottom, -y);
  fragColor = vec4(c.rgb, 1.0);
}
)";

// The corners arrive already spread along the camera's right and up axes by AddParticles, so there
// is no model matrix here.
const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The uv is remapped from 0..1 to -1..1 to measure the distance from the centre. The alpha factor
// is 1.5 there, 0.75 halfway out and 0 from the rim on, so the quad's corners vanish.
const char* kParticleFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform bool uRound;
uniform vec4 uTint;
out vec4 fragColor;
void main() {
  vec4 c = vColor * uTint * texture(uTexture, vUv);
  // Without a texture a particle is a soft disc rather than a hard square.
  if (uRound) c.a *= clamp(1.0 - length(vUv * 2.0 - 1.0), 0.0, 1.0) * 1.5;
  fragColor = c;
}
)";

// Pixels become clip coordinates: on a screen 1920 wide, x = 0 gives -1, 960 gives 0 and 1920
// gives 1. With w fixed at 1, uDepth reaches the depth test without a perspective divide changing
// it.
const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
uniform float uDepth;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, uDepth, 1.0);
}
)";

// A font atlas has one channel, read as red: it is the glyph's coverage and scales only the alpha,
// leaving the text colour alone. Sprites and the white texel multiply all four channels.
const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform bool uAlphaOnly;
out vec4 fragColor;
void main() {
  vec4 t = texture(uTexture, vUv);
  fragColor = uAlphaOnly ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
}
)";

// Returns 0 on failure and appends the driver's log to `error`, so that several failures add up in
// one message.
GLuint Compile(GLenum kind, const char* source, std::string& error, const char* prelude = nullptr) {
  GLuint s = glCreateShader(kind);
  // GLSL wants #version ahead of any other code. The mesh fragment source has none and gets it
  // from the prelude; the other sources carry their own and pass an empty prelude.
  const char* parts[2] = {prelude ? prelude : "", source};
  glShaderSource(s, 2, parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    error += log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// Compiles both stages before testing either, so one run reports the errors of both. Returns 0
// when a stage or the link fails.
GLuint Link(const char* vs, const char* fs, std::string& error, const char* fragmentPrelude = nullptr) {
  GLuint v = Compile(GL_VERTEX_SHADER, vs, error), f = Compile(GL_FRAGMENT_SHADER, fs, error, fragmentPrelude);
  if (!v || !f) return 0;
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // Deleting an attached shader only marks it: GL frees it when the program that holds it is
  // deleted, so nobody has to keep these ids.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    error += log;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

struct Program {
  GLuint id = 0;
  // Keyed by the literal's address: every name asked for is a string literal, and
  // hashing a pointer costs nothing next to building a string per uniform per draw.
  std::unordered_map<const char*, GLint> uniforms;
  // Looks a location up once per program and remembers it. A name the linked program lacks is
  // remembered as -1, which the glUniform calls silently ignore.
  GLint operator[](const char* name) {
    auto it = uniforms.find(name);
    if (it != uniforms.end()) return it->second;
    return uniforms[name] = glGetUniformLocation(id, name);
  }
};

// One mesh's buffers on the GPU. `revision` is the mesh's revision at the last upload, and
// `lastFrame` the last frame it was bound in, which Evict compares with the current one.
struct GpuMesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  GLsizei indices = 0;
  std::uint64_t revision = 0;
  long lastFrame = 0;
};

// An id of 0 records a picture that could not be loaded, so later draws take white without going
// back to the disk.
struct GpuTexture {
  GLuint id = 0;
  long lastFrame = 0;
};

// Uploads 8-bit pixels whose first row is the bottom of the texture coordinates, builds the
// mipmaps and leaves the new texture bound.
GLuint MakeTexture(int w, int h, GLenum format, const void* pixels, bool repeat) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  // Rows are tightly packed. At GL's default alignment of 4, a one-byte-per-texel row 510 wide
  // would be read as 512 bytes and the picture would slant.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, format == GL_RED ? GL_R8 : GL_RGBA8, w, h, 0, format, GL_UNSIGNED_BYTE, pixels);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return t;
}

void Vec4(GLint at, const glm::vec4& v) { glUniform4fv(at, 1, glm::value_ptr(v)); }
void Vec3(GLint at, const glm::vec3& v) { glUniform3fv(at, 1, glm::value_ptr(v)); }

}  // namespace

// Owns every GL object of the renderer. `meshes` and `textures` grow on demand and are swept by
// Evict; the programs, the white texel, the font atlases and the shared buffers live until
// destruction.
struct GlRenderer::Impl {
  Program plainMesh, effectsMesh, sky, particle, ui;
  GLuint skyVao = 0;
  GLuint dynamicVao = 0, dynamicVbo = 0;  // particles and UI, refilled per batch list
  GLuint skinnedVao = 0, skinnedVbo = 0, skinnedEbo = 0;
  GLuint white = 0;
  GLuint fonts[2] = {0, 0};
  std::unordered_map<int, GpuMesh> meshes;  // by the mesh's instance id
  std::unordered_map<std::string, GpuTexture> textures;
  std::vector<std::string> missingTextures;  // reported once each
  long frame = 0;
  std::vector<float> scratch;

  // Also runs when Create gives up halfway. Ids still at 0 are fine then, since GL's delete calls
  // ignore 0.
  ~Impl() {
    for (auto& [id, m] : meshes) Release(m);
    for (auto& [name, t] : textures) glDeleteTextures(1, &t.id);
    glDeleteTextures(1, &white);
    glDeleteTextures(2, fonts);
    for (GLuint p : {plainMesh.id, effectsMesh.id, sky.id, particle.id, ui.id}) glDeleteProgram(p);
    GLuint vaos[] = {skyVao, dynamicVao, skinnedVao};
    glDeleteVertexArrays(3, vaos);
    GLuint buffers[] = {dynamicVbo, skinnedVbo, skinnedEbo};
    glDeleteBuffers(3, buffers);
  }

  static void Release(GpuMesh& m) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
  }

  // Interleaved position, normal, uv: eight floats a vertex.
  static void Interleave(const std::vector<glm::vec3>& p, const std::vector<glm::vec3>& n,
                         const std::vector<glm::vec2>& uv, std::vector<float>& out) {
    // `out` is reused between uploads and keeps its capacity. Three vertices take 24 floats, the
    // third starting at float 16; a vertex without a normal points up and one without a uv gets
    // (0, 0).
    out.resize(p.size() * 8);
    for (size_t i = 0; i < p.size(); ++i) {
      float* v = &out[i * 8];
      v[0] = p[i].x, v[1] = p[i].y, v[2] = p[i].z;
      const glm::vec3 nn = i < n.size() ? n[i] : glm::vec3(0, 1, 0);
      v[3] = nn.x, v[4] = nn.y, v[5] = nn.z;
      const glm::vec2 t = i < uv.size() ? uv[i] : glm::vec2(0);
      v[6] = t.x, v[7] = t.y;
    }
  }

  // The stride is 32 bytes, with the normal at byte 12 and the uv at byte 24, matching Interleave.
  // Both the vertex array and its vertex buffer must be bound first, because each pointer call
  // records the buffer bound at that moment.
  static void MeshLayout() {
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 8 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 8 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 8 * sizeof(float), reinterpret_cast<void*>(6 * sizeof(float)));
  }

  // Binds the mesh's buffers, uploading them when new or changed; the index count.
  GLsizei BindMesh(const Mesh& m) {
    // Creates an empty entry for an unknown mesh. Its zero `vao` forces the first upload, whatever
    // revision the mesh reports.
    GpuMesh& g = meshes[m.GetInstanceID()];
    if (!g.vao || g.revision != m.revision()) {
      if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ebo);
      }
      // The vertex array has to be bound before the index buffer, since that binding is stored in
      // it. In the other order the indices would attach to whichever vertex array was bound
      // before.
      glBindVertexArray(g.vao);
      Interleave(m.vertices(), m.normals(), m.uv(), scratch);
      glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch.size() * sizeof(float)), scratch.data(),
                   GL_STATIC_DRAW);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.triangles().size() * sizeof(int)),
                   m.triangles().data(), GL_STATIC_DRAW);
      MeshLayout();
      g.indices = static_cast<GLsizei>(m.triangles().size());
      g.revision = m.revision();
    } else {
      glBindVertexArray(g.vao);
    }
    g.lastFrame = frame;
    return g.indices;
  }

  // Poses the mesh on the CPU and uploads the result at each call. All skinned meshes share this
  // one set of buffers, so a mesh must be drawn before the next is bound. Uvs and triangles come
  // from the mesh, as the pose changes only positions and normals.
  GLsizei BindSkinned(const SkinnedMeshRenderer& r, const Mesh& m) {
    std::vector<glm::vec3> positions, normals;
    r.CurrentPose(positions, normals);
    if (!skinnedVao) {
      glGenVertexArrays(1, &skinnedVao);
      glGenBuffers(1, &skinnedVbo);
      glGenBuffers(1, &skinnedEbo);
    }
    glBindVertexArray(skinnedVao);
    Interleave(positions, normals, m.uv(), scratch);
    glBindBuffer(GL_ARRAY_BUFFER, skinnedVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch.size() * sizeof(float)), scratch.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, skinnedEbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.triangles().size() * sizeof(int)),
                 m.triangles().data(), GL_STREAM_DRAW);
    MeshLayout();
    return static_cast<GLsizei>(m.triangles().size());
  }

  // The texture of a resources path; white when it is missing (reported once).
  GLuint Texture(const std::string& name) {
    if (name.empty()) return white;
    auto it = textures.find(name);
    if (it != textures.end()) {
      it->second.lastFrame = frame;
      return it->second.id ? it->second.id : white;
    }
    // Starts as a failed entry stamped with this frame; only a successful load below gives it an
    // id.
    GpuTexture t{0, frame};
    if (auto file = FindTextureFile(name)) {
      int w = 0, h = 0, n = 0;
      // Asks for four channels whatever the file holds, which is why the sizes below count 4 bytes
      // a pixel.
      if (unsigned char* data = stbi_load(file->string().c_str(), &w, &h, &n, 4)) {
        // Pictures are stored top row first; texture coordinates start at the bottom.
        std::vector<unsigned char> flipped(static_cast<size_t>(w) * h * 4);
        // Row y takes source row h - 1 - y: with three rows, row 0 gets row 2, row 1 stays and row
        // 2 gets row 0.
        for (int y = 0; y < h; ++y)
          std::copy_n(data + static_cast<size_t>(h - 1 - y) * w * 4, w * 4,
                      flipped.data() + static_cast<size_t>(y) * w * 4);
        stbi_image_free(data);
        // Repeats at the edges, so a material's texture scale above 1 tiles the picture.
        t.id = MakeTexture(w, h, GL_RGBA, flipped.data(), true);
      } else {
        Debug::LogError("The picture " + file->string() + " could not be read: " + stbi_failure_reason());
      }
    } else if (std::find(missingTextures.begin(), missingTextures.end(), name) == missingTextures.end()) {
      // This list outlives eviction. A missing picture's entry in `textures` can be swept and
      // looked up again later, and the name here keeps the warning from returning.
      missingTextures.push_back(name);
      Debug::LogWarning("The picture \"" + name + "\" is missing from the resources; it draws plain.");
    }
    textures.emplace(name, t);
    return t.id ? t.id : white;
  }

  // Uploads a face's atlas on first use; any value other than kBold means the regular face. Font
  // textures are outside the maps Evict walks, so they stay.
  GLuint Font(int face) {
    const int i = face == FontAtlas::kBold ? 1 : 0;
    if (!fonts[i]) {
      const FontAtlas& atlas = FontAtlas::Get(i);
      if (!atlas.ok()) return white;
      fonts[i] = MakeTexture(atlas.width(), atlas.height(), GL_RED, atlas.pixels().data(), false);
    }
    return fonts[i];
  }

  // Drops what has been idle for more than kEvictAfterFrames. Something last drawn in frame 100
  // survives the sweep at 660 (560 idle) and goes at 720 (620 idle). If it is drawn again,
  // BindMesh or Texture simply uploads it anew.
  void Evict() {
    for (auto it = meshes.begin(); it != meshes.end();) {
      if (frame - it->second.lastFrame > kEvictAfterFrames) {
        Release(it->second);
        it = meshes.erase(it);
      } else {
        ++it;
      }
    }
    for (auto it = textures.begin(); it != textures.end();) {
      if (frame - it->second.lastFrame > kEvictAfterFrames) {
        glDeleteTextures(1, &it->second.id);
        it = textures.erase(it);
      } else {
        ++it;
      }
    }
  }

  // Paints the gradient behind everything, so it has to run before the pass's meshes.
  void DrawSky(const CameraPass& pass) {
    glUseProgram(sky.id);
    glm::mat4 view = pass.view;
    view[3] = glm::vec4(0, 0, 0, 1);  // the sky is infinitely far: direction only
    glUniformMatrix4fv(sky["uInverseViewProjection"], 1, GL_FALSE,
                       glm::value_ptr(glm::inverse(pass.projection * view)));
    Vec4(sky["uTop"], pass.sky.top);
    Vec4(sky["uHorizon"], pass.sky.horizon);
    Vec4(sky["uBottom"], pass.sky.bottom);
    glDisable(GL_DEPTH_TEST);
    // The triangle winds counterclockwise while front faces are set to clockwise, so culling would
    // remove it.
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glBindVertexArray(skyVao);
    // No vertex buffer is read: gl_VertexID turns 0, 1 and 2 into (-1, -1), (3, -1) and (-1, 3),
    // which covers the viewport. The core profile still requires a bound vertex array, hence the
    // empty skyVao.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
  }

  // Sets what stays the same for a whole pass and leaves the program in use. Uniform values belong
  // to one program, so each mesh program needs its own call.
  static void PassUniforms(Program& mesh, const CameraPass& pass) {
    glUseProgram(mesh.id);
    const glm::mat4 viewProjection = pass.projection * pass.view;
    glUniformMatrix4fv(mesh["uViewProjection"], 1, GL_FALSE, glm::value_ptr(viewProjection));
    Vec3(mesh["uLightDirection"], pass.lightDirection);
    Vec3(mesh["uLightColor"], pass.lightColor);
    Vec3(mesh["uAmbient"], pass.ambient);
    glUniform1i(mesh["uFog"], pass.fog ? 1 : 0);
    glUniform1i(mesh["uFogSquared"], pass.fogSquared ? 1 : 0);
    Vec3(mesh["uFogColor"], pass.fogColor);
    glUniform1f(mesh["uFogDensity"], pass.fogDensity);
    Vec3(mesh["uEye"], pass.eye);
    glUniform1i(mesh["uTexture"], 0);
  }

  void DrawMeshes(const CameraPass& pass, const std::vector<MeshDraw>& draws, bool transparent) {
    if (draws.empty()) return;
    PassUniforms(effectsMesh, pass);
    // The plain program comes last so that it is the one in use, as `current` assumes below.
    // Swapped, the first plain draws would run with the effects program.
    PassUniforms(plainMesh, pass);
    Program* current = &plainMesh;
    glActiveTexture(GL_TEXTURE0);
    if (transparent) {
      glEnable(GL_BLEND);
      // Transparent surfaces are still tested against the opaque depth but write none, so they
      // cannot hide one another and the back-to-front order decides the blend.
      glDepthMask(GL_FALSE);
    } else {
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
    }
    // Draws of one material in a row (the common case: shared materials) set its
    // properties once; the winding is set only when it changes.
    const Material* lastMaterial = nullptr;
    // Needed because null is also a valid material: without it a first draw with no material would
    // equal `lastMaterial` and skip its uniforms.
    bool first = true;
    // Mirrors GL's current winding, so it must change together with glFrontFace.
    GLenum winding = GL_CW;
    glFrontFace(winding);
    for (const MeshDraw& d : draws) {
      const Material* m = d.material;
      const float dissolve = m ? Clamp01(m->GetFloat("_Dissolve")) : 0.0f;
      const float rimStrength = m ? std::max(0.0f, m->GetFloat("_Rim")) : 0.0f;
      // Chosen for each draw: a dissolve of 0.3 or any rim above 0 takes the effects build, and
      // all else stays on the build without discard.
      Program& mesh = (dissolve > 0.0f || rimStrength > 0.0f) ? effectsMesh : plainMesh;
      const bool programChanged = &mesh != current;
      if (programChanged) {
        glUseProgram(mesh.id);
        current = &mesh;
      }
      // A program switch forces the properties to be set again even for the same material, since
      // the other program holds its own values.
      if (first || programChanged || m != lastMaterial) {
        first = false;
        lastMaterial = m;
        const Color color = m && m->HasProperty("_Color") ? m->GetColor("_Color") : Color::white();
        Vec4(mesh["uColor"], color.ToVec4());
        const Color emission = m ? m->GetColor("_EmissionColor") : Color::clear();
        Vec3(mesh["uEmission"], {emission.r, emission.g, emission.b});
        const glm::vec4 st =
            m && m->HasProperty("_MainTex_ST") ? m->GetColor("_MainTex_ST").ToVec4() : glm::vec4(1, 1, 0, 0);
        Vec4(mesh["uTexST"], st);
        glBindTexture(GL_TEXTURE_2D, m ? Texture(m->GetTexture("_MainTex")) : white);
        glUniform1i(mesh["uUnlit"], d.look.unlit ? 1 : 0);
        if (&mesh == &effectsMesh) {
          glUniform1f(mesh["uDissolve"], dissolve);
          glUniform1f(mesh["uRim"], rimStrength);
          const Color rim = m && m->HasProperty("_RimColor") ? m->GetColor("_RimColor") : Color::white();
          Vec3(mesh["uRimColor"], {rim.r, rim.g, rim.b});
        }
        // Additive draws add their alpha-weighted colour to what is there; the others also fade
        // what is there by one minus alpha. Opaque draws have blending off.
        if (transparent) glBlendFunc(GL_SRC_ALPHA, d.look.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
      }
      glUniformMatrix4fv(mesh["uModel"], 1, GL_FALSE, glm::value_ptr(d.model));
      // The inverse transpose keeps normals perpendicular under uneven scale: stretching x by 2
      // halves the normal's x. The fragment shader restores the length.
      const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(d.model)));
      glUniformMatrix3fv(mesh["uNormalMatrix"], 1, GL_FALSE, glm::value_ptr(normalMatrix));
      // A mirrored object turns its triangles' winding over.
      const GLenum want = glm::determinant(glm::mat3(d.model)) < 0 ? GL_CCW : GL_CW;
      if (want != winding) glFrontFace(winding = want);
      // Binding also selects the index buffer, so the null pointer in the draw below means its
      // first index.
      const GLsizei count = d.skinned ? BindSkinned(*d.skinned, *d.mesh) : BindMesh(*d.mesh);
      glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
    }
    // glClear obeys the depth mask: left off, the next camera could not clear its depth.
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CW);
  }

  // Replaces the shared buffer's whole content and leaves it bound. Particles and UI use different
  // vertex layouts in the same vertex array, so the caller must set the attribute pointers after
  // each call.
  void Dynamic(const void* data, size_t bytes) {
    glBindVertexArray(dynamicVao);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_STREAM_DRAW);
  }

  // Uploads the pass's particles once and draws each batch as a range of them. It comes after the
  // meshes so that solid objects hide the particles behind them.
  void DrawParticles(const CameraPass& pass) {
    if (pass.particleBatches.empty()) return;
    glUseProgram(particle.id);
    glUniformMatrix4fv(particle["uViewProjection"], 1, GL_FALSE, glm::value_ptr(pass.projection * pass.view));
    glUniform1i(particle["uTexture"], 0);
    Dynamic(pass.particleVertices.data(), pass.particleVertices.size() * sizeof(ParticleVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                          reinterpret_cast<void*>(offsetof(ParticleVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                          reinterpret_cast<void*>(offsetof(ParticleVertex, color)));
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    // The quads run counterclockwise along the camera's right and up, which counts as a back face
    // here.
    glDisable(GL_CULL_FACE);
    for (const ParticleBatch& b : pass.particleBatches) {
      const Material* m = b.material;
      const std::string texture = m ? m->GetTexture("_MainTex") : std::string();
      glBindTexture(GL_TEXTURE_2D, Texture(texture));
      // Decided by the name alone: a named picture that cannot be found draws as a plain white
      // square, not as a disc.
      glUniform1i(particle["uRound"], texture.empty() ? 1 : 0);
      const Color tint = m && m->HasProperty("_Color") ? m->GetColor("_Color") : Color::white();
      Vec4(particle["uTint"], tint.ToVec4());
      glBlendFunc(GL_SRC_ALPHA, b.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
      glDrawArrays(GL_TRIANGLES, b.first, b.count);
    }
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
  }

  // The canvases of one target: overlay ones (pass -1) over the whole screen with
  // no depth test, or a camera's canvases in its viewport behind what is nearer.
  void DrawUi(const FrameList& frame, int target, const CameraPass* pass) {
    // Leaves before touching any state or uploading vertices when no batch belongs to this target.
    if (std::none_of(frame.uiBatches.begin(), frame.uiBatches.end(),
                     [&](const UiBatch& b) { return b.pass == target; }))
      return;
    Rect area{0, 0, static_cast<float>(frame.width), static_cast<float>(frame.height)};
    if (pass) area = pass->viewport;
    glViewport(static_cast<GLint>(area.x), static_cast<GLint>(area.y), static_cast<GLsizei>(area.width),
               static_cast<GLsizei>(area.height));
    glUseProgram(ui.id);
    // The whole frame's size even for a camera's canvas: its positions are in screen pixels, and
    // the viewport set above squeezes them into the camera's area.
    glUniform2f(ui["uScreen"], static_cast<float>(frame.width), static_cast<float>(frame.height));
    glUniform1i(ui["uTexture"], 0);
    // The entire vertex list goes up for each target, because a batch's `first` counts from the
    // start of that list.
    Dynamic(frame.uiVertices.data(), frame.uiVertices.size() * sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, color)));
    if (pass) {
      // Tested against the scene but not written: the canvas's own layers all lie on
      // one plane and paint in their draw order.
      glEnable(GL_DEPTH_TEST);
      // A canvas at exactly the depth of a surface still shows; the test is set back to GL_LESS at
      // the end.
      glDepthFunc(GL_LEQUAL);
      glDepthMask(GL_FALSE);
    } else {
      glDisable(GL_DEPTH_TEST);
    }
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha gets its own factors so that coverage adds up properly: half-transparent over an empty
    // pixel leaves 0.5, where the colour factors would leave 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Canvas pixels to window pixels: the identity for overlays, into the viewport
    // for a camera's canvases.
    const float sx = frame.width > 0 ? area.width / static_cast<float>(frame.width) : 1.0f;
    const float sy = frame.height > 0 ? area.height / static_cast<float>(frame.height) : 1.0f;
    for (const UiBatch& b : frame.uiBatches) {
      if (b.pass != target) continue;
      const bool font = b.kind == UiTextureKind::Font;
      glBindTexture(GL_TEXTURE_2D, font ? Font(b.font) : b.kind == UiTextureKind::Sprite ? Texture(b.sprite) : white);
      glUniform1i(ui["uAlphaOnly"], font ? 1 : 0);
      // Turns window depth 0..1 into clip depth -1..1, so 0.75 becomes 0.5.
      glUniform1f(ui["uDepth"], pass ? b.depth * 2.0f - 1.0f : 0.0f);
      if (b.clipped) {
        glEnable(GL_SCISSOR_TEST);
        // glScissor counts window pixels and ignores the viewport, so the mask is moved and scaled
        // by hand. It is rounded outwards to keep partly covered pixels: with the area at 100 and
        // a scale of 0.5, a mask from 31 to 61 covers 115.5 to 130.5 and cuts at 115 and 131.
        const auto x0 = static_cast<GLint>(std::floor(area.x + b.clip.xMin() * sx));
        const auto y0 = static_cast<GLint>(std::floor(area.y + b.clip.yMin() * sy));
        const auto x1 = static_cast<GLint>(std::ceil(area.x + b.clip.xMax() * sx));
        const auto y1 = static_cast<GLint>(std::ceil(area.y + b.clip.yMax() * sy));
        // A negative size is a GL error that would leave the previous batch's cut in force; an
        // empty mask gets size 0 and draws nothing.
        glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
      } else {
        glDisable(GL_SCISSOR_TEST);
      }
      glDrawArrays(GL_TRIANGLES, b.first, b.count);
    }
    // Draw sets the depth function, depth test and culling once a frame, so the next camera's
    // meshes count on finding them restored here.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
  }
};

// The constructor and destructor are defined here because unique_ptr needs the complete Impl to
// delete it.
GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}
GlRenderer::~GlRenderer() = default;

// Needs a current GL context. On failure it returns null and, if `error` is given, fills it with
// the collected logs of all programs; the ones that did link are freed with `r`.
std::unique_ptr<GlRenderer> GlRenderer::Create(std::string* error) {
  std::unique_ptr<GlRenderer> r(new GlRenderer());
  Impl& g = *r->impl_;
  std::string problems;
  g.plainMesh.id = Link(kMeshVertex, kMeshFragment, problems, "#version 330 core\n");
  g.effectsMesh.id = Link(kMeshVertex, kMeshFragment, problems, "#version 330 core\n#define EFFECTS 1\n");
  g.sky.id = Link(kSkyVertex, kSkyFragment, problems);
  g.particle.id = Link(kParticleVertex, kParticleFragment, problems);
  g.ui.id = Link(kUiVertex, kUiFragment, problems);
  if (!g.plainMesh.id || !g.effectsMesh.id || !g.sky.id || !g.particle.id || !g.ui.id) {
    if (error) *error = "the shaders did not build: " + problems;
    return nullptr;
  }
  glGenVertexArrays(1, &g.skyVao);
  glGenVertexArrays(1, &g.dynamicVao);
  glGenBuffers(1, &g.dynamicVbo);
  const unsigned char white[4] = {255, 255, 255, 255};
  // A single white texel multiplies to no change, so untextured draws use the same shaders as
  // textured ones.
  g.white = MakeTexture(1, 1, GL_RGBA, white, true);
  return r;
}

void GlRenderer::Draw(const FrameList& frame) {
  Impl& g = *impl_;
  // Counted up before any drawing, so that whatever is bound below is stamped with this frame.
  ++g.frame;
  glViewport(0, 0, frame.width, frame.height);
  // glClear is limited by both the scissor and the depth mask, so they are reset before the whole
  // window is cleared.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  // With no camera the screen is black, as the engine shows it.
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // The engine's left-handed frame mirrors into GL's: its front faces wind clockwise.
  glFrontFace(GL_CW);
  for (size_t index = 0; index < frame.passes.size(); ++index) {
    const CameraPass& pass = frame.passes[index];
    const auto x = static_cast<GLint>(pass.viewport.x), y = static_cast<GLint>(pass.viewport.y);
    const auto w = static_cast<GLsizei>(pass.viewport.width), h = static_cast<GLsizei>(pass.viewport.height);
    // A camera without area skips its own canvases too, as they are drawn at the end of the same
    // pass.
    if (w <= 0 || h <= 0) continue;
    glViewport(x, y, w, h);
    // glClear ignores the viewport. Without the scissor, the second camera of a split screen would
    // wipe the half the first has just drawn.
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    switch (pass.clear) {
      case CameraClearFlags::Skybox:
        // The colour needs no clearing, since the sky paints every pixel of the viewport.
        glClear(GL_DEPTH_BUFFER_BIT);
        g.DrawSky(pass);
        break;
      case CameraClearFlags::SolidColor:
        glClearColor(pass.background.r, pass.background.g, pass.background.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
      // Keeps the picture of the cameras before it and draws over it regardless of their depth.
      // With Nothing the old depth stays too, so nearer things from earlier cameras still hide
      // this one's.
      case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
      case CameraClearFlags::Nothing: break;
    }
    glDisable(GL_SCISSOR_TEST);
    g.DrawMeshes(pass, pass.opaque, false);
    g.DrawMeshes(pass, pass.transparent, true);
    g.DrawParticles(pass);
    g.DrawUi(frame, static_cast<int>(index), &pass);
  }
  // Overlays have no pass and come last, so they cover every camera; the call also sets the
  // viewport back to the full window.
  g.DrawUi(frame, -1, nullptr);
  glBindVertexArray(0);
  if (g.frame % 60 == 0) g.Evict();
}

// Reads the back buffer as RGBA with the top row first. Call it after Draw and before the buffers
// are swapped, since a swap leaves the back buffer's content undefined.
std::vector<std::uint8_t> GlRenderer::ReadPixels(int width, int height) const {
  std::vector<std::uint8_t> rows(static_cast<size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // GL reads from the bottom; pictures start at the top.
  std::vector<std::uint8_t> out(rows.size());
  const size_t stride = static_cast<size_t>(width) * 4;
  // For a height of 3, output row 0 takes GL's row 2, row 1 stays and row 2 takes row 0.
  for (int y = 0; y < height; ++y)
    std::copy_n(rows.data() + static_cast<size_t>(height - 1 - y) * stride, stride,
                out.data() + static_cast<size_t>(y) * stride);
  // The window's alpha is not part of the picture.
  for (size_t i = 3; i < out.size(); i += 4) out[i] = 255;
  return out;
}

// Expects tightly packed rows with the top one first, as ReadPixels returns them. A 2 x 2 picture
// needs at least 16 bytes; a shorter buffer is refused, so the encoder never reads past its end.
bool WritePng(const std::string& file, int width, int height, const std::vector<std::uint8_t>& rgba) {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
    Debug::LogError("No picture to write to " + file);
    return false;
  }
  if (!stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4)) {
    Debug::LogError("The screenshot could not be written to " + file);
    return false;
  }
  return true;
}

}  // namespace platform::render
