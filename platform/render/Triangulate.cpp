/*
 * Cuts a polygon outline into triangles by clipping off, one at a time, a convex corner whose
 * triangle holds no other remaining point.
 */
#include "platform/render/Triangulate.h"

namespace platform {

namespace {
// Twice the signed area of o, a, b: positive for a counter-clockwise turn in y-up terms, 0 when
// the three are in line.
double cross(Vec2 o, Vec2 a, Vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// A point on an edge counts as inside, since zeros go with either sign.
bool inTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  double d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
  bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
  return !(neg && pos);
}
}  // namespace

std::vector<int> triangulate(const std::vector<Vec2>& pts) {
  std::vector<int> out;
  int n = static_cast<int>(pts.size());
  if (n < 3) return out;
  double area = 0;
  // Twice the signed area, by the shoelace sum: (0,0), (1,0), (0,1) gives 1 and keeps its order,
  // while a sum of 0 or less reverses it.
  for (int i = 0, j = n - 1; i < n; j = i++) area += pts[j].x * pts[i].y - pts[i].x * pts[j].y;
  std::vector<int> idx(n);
  for (int i = 0; i < n; ++i) idx[i] = area > 0 ? i : n - 1 - i;  // work counter-clockwise (in y-up terms)
  int guard = 0;
  // A pass clips one corner or returns, so n points give n - 2 triangles.
  while (idx.size() > 3 && guard++ < n * n) {
    bool clipped = false;
    int m = static_cast<int>(idx.size());
    for (int i = 0; i < m; ++i) {
      int ia = idx[(i + m - 1) % m], ib = idx[i], ic = idx[(i + 1) % m];
      Vec2 a = pts[ia], b = pts[ib], c = pts[ic];
      if (cross(a, b, c) <= 0) continue;  // reflex or flat corner
      bool empty = true;
      for (int k = 0; k < m && empty; ++k) {
        int ik = idx[k];
        if (ik == ia || ik == ib || ik == ic) continue;
        if (inTriangle(pts[ik], a, b, c)) empty = false;
      }
      if (!empty) continue;
      out.insert(out.end(), {ia, ib, ic});
      idx.erase(idx.begin() + i);
      clipped = true;
      break;
    }
    if (!clipped) {
      // Not simple (or only flat corners left): fan the rest rather than drop it.
      for (size_t i = 1; i + 1 < idx.size(); ++i) out.insert(out.end(), {idx[0], idx[i], idx[i + 1]});
      return out;
    }
  }
  if (idx.size() == 3) out.insert(out.end(), {idx[0], idx[1], idx[2]});
  return out;
}

}  // namespace platform
