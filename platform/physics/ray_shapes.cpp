/*
 * Intersects the segment between two points with a sphere, box or capsule in closed form.
 * RayTestPrimitive moves the segment into the shape's frame, picks the solver by shape type and
 * turns the resulting normal back to world space. The capsule solver reuses the sphere solver for
 * its caps. A segment that starts inside a shape, or on its surface, reports no hit.
 */
#include "platform/physics/ray_shapes.h"

#include <algorithm>
#include <cmath>

namespace platform::physics_detail {
namespace {

// Smallest t in (0, 1] with |o + t d - c| = r, the origin outside; false otherwise.
bool RaySphere(const btVector3& o, const btVector3& d, const btVector3& c, btScalar r, btScalar& t, bool& inside) {
  btVector3 m = o - c;
  btScalar cc = m.dot(m) - r * r;
  inside = cc <= 0;
  if (inside) return false;
  btScalar a = d.dot(d);
  btScalar b = m.dot(d);
  // With the origin outside, b > 0 puts both roots behind it; a is zero for a zero-length ray and
  // would divide by zero below.
  if (b > 0 || a <= 0) return false;  // pointing away
  btScalar disc = b * b - a * cc;
  if (disc < 0) return false;
  // The near root. For r = 1, o = (-3, 0, 0), d = (4, 0, 0): a = 16, b = -12, cc = 8, disc = 16,
  // so t = 0.5.
  t = (-b - std::sqrt(disc)) / a;
  return t >= 0 && t <= 1;
}

// Clips the segment against the three pairs of faces; the last pair entered gives the fraction and
// the normal.
bool RayBox(const btVector3& o, const btVector3& d, const btVector3& h, btScalar& t, btVector3& normal) {
  if (std::abs(o.x()) <= h.x() && std::abs(o.y()) <= h.y() && std::abs(o.z()) <= h.z()) return false;  // inside
  btScalar tmin = 0, tmax = 1;
  int axis = -1;
  btScalar sign = 0;
  for (int i = 0; i < 3; ++i) {
    // Parallel to this pair of faces: dividing would blow up, and only the origin's position
    // decides.
    if (std::abs(d[i]) < 1e-12f) {
      if (o[i] < -h[i] || o[i] > h[i]) return false;
      continue;
    }
    btScalar inv = 1 / d[i];
    btScalar t1 = (-h[i] - o[i]) * inv, t2 = (h[i] - o[i]) * inv;
    btScalar s = -1;
    if (t1 > t2) {
      std::swap(t1, t2);
      s = 1;
    }
    if (t1 > tmin) {
      tmin = t1;
      axis = i;
      sign = s;
    }
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  if (axis < 0) return false;
  t = tmin;
  normal = btVector3(0, 0, 0);
  normal[axis] = sign;
  return true;
}

// A capsule along local `up` with half segment `hh`: the nearest of its cylinder and caps.
bool RayCapsule(const btVector3& o, const btVector3& d, int up, btScalar hh, btScalar r, btScalar& t,
                btVector3& normal) {
  btVector3 a(0, 0, 0), b(0, 0, 0);
  a[up] = -hh;
  b[up] = hh;
  // Inside: distance from the origin to the segment within the radius.
  btScalar along = std::clamp(o[up], -hh, hh);
  btVector3 nearest(0, 0, 0);
  nearest[up] = along;
  if ((o - nearest).length2() <= r * r) return false;

  bool found = false;
  // Beyond any valid fraction, so the first hit found replaces it.
  btScalar best = 2;
  // The side: the ray against the infinite cylinder, kept within the segment.
  int i = (up + 1) % 3, j = (up + 2) % 3;
  btScalar qa = d[i] * d[i] + d[j] * d[j];
  btScalar qb = o[i] * d[i] + o[j] * d[j];
  btScalar qc = o[i] * o[i] + o[j] * o[j] - r * r;
  if (qa > 1e-12f) {
    btScalar disc = qb * qb - qa * qc;
    if (disc >= 0) {
      btScalar tc = (-qb - std::sqrt(disc)) / qa;
      btScalar y = o[up] + d[up] * tc;
      if (tc >= 0 && tc <= 1 && y >= -hh && y <= hh) {
        best = tc;
        normal = o + d * tc;
        normal[up] = 0;
        found = true;
      }
    }
  }
  // Whole spheres are enough: the half of each inside the cylinder lies behind the capsule's
  // surface, so the nearest hit is on the outside.
  for (const btVector3& cap : {a, b}) {
    btScalar tc = 0;
    bool in = false;
    if (RaySphere(o, d, cap, r, tc, in) && tc < best) {
      best = tc;
      normal = o + d * tc - cap;
      found = true;
    }
  }
  if (!found) return false;
  t = best;
  normal.normalize();
  return true;
}

}  // namespace

bool RayTestPrimitive(const btCollisionShape& shape, const btTransform& pose, const btVector3& from,
                      const btVector3& to, bool& hit, RayShapeHit& result) {
  int type = shape.getShapeType();
  // Here hit and result stay untouched, so the return value must be checked before hit.
  if (type != SPHERE_SHAPE_PROXYTYPE && type != BOX_SHAPE_PROXYTYPE && type != CAPSULE_SHAPE_PROXYTYPE) return false;
  // Into the shape's frame.
  btTransform inverse = pose.inverse();
  btVector3 o = inverse * from;
  // Rotated but not normalized, which keeps t a fraction of from..to.
  btVector3 d = inverse.getBasis() * (to - from);
  btScalar t = 0;
  btVector3 normal(0, 0, 0);
  hit = false;
  if (type == SPHERE_SHAPE_PROXYTYPE) {
    bool inside = false;
    btScalar r = static_cast<const btSphereShape&>(shape).getRadius();
    if (RaySphere(o, d, btVector3(0, 0, 0), r, t, inside)) {
      normal = (o + d * t) / r;
      hit = true;
    }
  } else if (type == BOX_SHAPE_PROXYTYPE) {
    hit = RayBox(o, d, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), t, normal);
  } else {
    const auto& capsule = static_cast<const btCapsuleShape&>(shape);
    hit = RayCapsule(o, d, capsule.getUpAxis(), capsule.getHalfHeight(), capsule.getRadius(), t, normal);
  }
  if (hit) {
    // Written only on a hit.
    result.fraction = t;
    result.normal = pose.getBasis() * normal;
  }
  return true;
}

}  // namespace platform::physics_detail
