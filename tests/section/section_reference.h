#pragma once

// A second, independent way to the gross-section properties, for the tests only: the mid-line is
// built as exact straight lines and circular arcs by a turtle walk from the profile's dimensions,
// each arc cut into thousands of pieces, and every property is integrated in double precision
// with the general (non-principal) formulas of thin-walled open-section theory.

#include <cmath>
#include <vector>

namespace lm::section::testing {

struct Pt
{
    double x = 0, y = 0;
};

/// A mid-line traced as a fine polyline.
class Path
{
public:
    Path(double x, double y, double heading)
        : m_heading(heading)
    {
        m_pts.push_back({x, y});
    }

    Path &line(double length)
    {
        const Pt p = m_pts.back();
        m_pts.push_back({p.x + length * std::cos(m_heading), p.y + length * std::sin(m_heading)});
        return *this;
    }

    Path &lineTo(double x, double y, double headingAfter)
    {
        m_pts.push_back({x, y});
        m_heading = headingAfter;
        return *this;
    }

    /// A circular arc of mid-line radius r turning by `sweep` (positive to the left).
    Path &arc(double r, double sweep)
    {
        const Pt p = m_pts.back();
        const double side = sweep >= 0 ? 1.0 : -1.0;
        const Pt c{p.x - side * r * std::sin(m_heading), p.y + side * r * std::cos(m_heading)};
        const int pieces = 4000;
        for (int i = 1; i <= pieces; ++i) {
            const double h = m_heading + sweep * i / pieces;
            m_pts.push_back({c.x + side * r * std::sin(h), c.y - side * r * std::cos(h)});
        }
        m_heading += sweep;
        return *this;
    }

    const std::vector<Pt> &points() const { return m_pts; }

    Pt end() const { return m_pts.back(); }

private:
    std::vector<Pt> m_pts;
    double m_heading;
};

struct Properties
{
    double A = 0, cx = 0, cy = 0;
    double Iy = 0, Iz = 0, Iyz = 0; ///< about the centroid: int y^2, int x^2, int x y
    double It = 0, alpha = 0;
    double xs = 0, ys = 0; ///< shear centre relative to the centroid
    double Iw = 0;
};

/// Open single profile: all properties along one unbranched mid-line of thickness t.
inline Properties OpenSection(const Path &path, double t)
{
    const auto &p = path.points();
    Properties r;
    double sx = 0, sy = 0;
    for (std::size_t i = 1; i < p.size(); ++i) {
        const double L = std::hypot(p[i].x - p[i - 1].x, p[i].y - p[i - 1].y);
        r.A += t * L;
        sx += t * L * (p[i].x + p[i - 1].x) / 2;
        sy += t * L * (p[i].y + p[i - 1].y) / 2;
        r.It += L * t * t * t / 3;
    }
    r.cx = sx / r.A;
    r.cy = sy / r.A;
    std::vector<Pt> q(p.size());
    for (std::size_t i = 0; i < p.size(); ++i)
        q[i] = {p[i].x - r.cx, p[i].y - r.cy};

    // Sectorial coordinate about the centroid, zero at the first point.
    double Iwx = 0, Iwy = 0, w = 0;
    for (std::size_t i = 1; i < q.size(); ++i) {
        const Pt a = q[i - 1], b = q[i];
        const double L = std::hypot(b.x - a.x, b.y - a.y);
        const double wb = w + (a.x * b.y - b.x * a.y);
        r.Iy += t * L * (a.y * a.y + a.y * b.y + b.y * b.y) / 3;
        r.Iz += t * L * (a.x * a.x + a.x * b.x + b.x * b.x) / 3;
        r.Iyz += t * L * (2 * a.x * a.y + a.x * b.y + b.x * a.y + 2 * b.x * b.y) / 6;
        Iwx += t * L * (2 * w * a.x + w * b.x + wb * a.x + 2 * wb * b.x) / 6;
        Iwy += t * L * (2 * w * a.y + w * b.y + wb * a.y + 2 * wb * b.y) / 6;
        w = wb;
    }
    r.alpha = r.Iyz == 0 ? 0.0 : -0.5 * std::atan(2 * r.Iyz / (r.Iy - r.Iz));
    // The shear centre makes the sectorial coordinate about it orthogonal to x and y.
    const double det = r.Iz * r.Iy - r.Iyz * r.Iyz;
    r.xs = (r.Iz * Iwy - r.Iyz * Iwx) / det;
    r.ys = (r.Iyz * Iwy - r.Iy * Iwx) / det;

    double sw = 0, sww = 0;
    w = 0;
    for (std::size_t i = 1; i < q.size(); ++i) {
        const Pt a = q[i - 1], b = q[i];
        const double L = std::hypot(b.x - a.x, b.y - a.y);
        const double wb = w + ((a.x - r.xs) * (b.y - r.ys) - (b.x - r.xs) * (a.y - r.ys));
        sw += t * L * (w + wb) / 2;
        sww += t * L * (w * w + w * wb + wb * wb) / 3;
        w = wb;
    }
    r.Iw = sww - sw * sw / r.A;
    return r;
}

/// Closed single cell (the tube): Bredt's torsion constant, no warping.
inline Properties ClosedCell(const Path &path, double t)
{
    Properties r = OpenSection(path, t);
    const auto &p = path.points();
    double twiceArea = 0, perimeter = 0;
    for (std::size_t i = 1; i < p.size(); ++i) {
        twiceArea += p[i - 1].x * p[i].y - p[i].x * p[i - 1].y;
        perimeter += std::hypot(p[i].x - p[i - 1].x, p[i].y - p[i - 1].y);
    }
    r.It = twiceArea * twiceArea / (perimeter / t);
    r.xs = r.ys = 0;
    r.Iw = 0;
    return r;
}

/// Back-to-back pair of the open profile `first`, whose web mid-line lies at x = t/2 and runs
/// between the heights yTop and yBottom (its ends, where the flange branches start), mirrored
/// about x = 0. The two webs act as one web on the axis; each branch joins it by a connector of
/// length t/2. `topBranch` and `bottomBranch` run from the web's ends to the lip tips.
inline Properties Pair(const Path &first,
                       const Path &topBranch,
                       const Path &bottomBranch,
                       double yTop,
                       double yBottom,
                       double t)
{
    Properties one = OpenSection(first, t);
    Properties r;
    r.A = 2 * one.A;
    r.cx = 0;
    r.cy = one.cy;
    r.Iy = 2 * one.Iy;
    r.Iz = 2 * (one.Iz + one.A * one.cx * one.cx);
    r.It = 2 * one.It;
    r.alpha = 0;
    // Sectorial coordinate about the pole (0, zs) on the axis; along the web on the axis it
    // does not change. The shear centre's height makes int w x dA vanish.
    auto branchIntegrals = [&](const Path &branch,
                               double yJoin,
                               double zs,
                               double mirror,
                               double &wx,
                               double &w2,
                               double &w1) {
        std::vector<Pt> pts{{0, yJoin}};
        for (const Pt &p : branch.points())
            pts.push_back({mirror * p.x, p.y});
        double w = 0;
        for (std::size_t i = 1; i < pts.size(); ++i) {
            const Pt a{pts[i - 1].x, pts[i - 1].y - r.cy}, b{pts[i].x, pts[i].y - r.cy};
            const double L = std::hypot(b.x - a.x, b.y - a.y);
            if (L == 0)
                continue;
            const double wb = w + (a.x * (b.y - zs) - b.x * (a.y - zs));
            wx += t * L * (2 * w * a.x + w * b.x + wb * a.x + 2 * wb * b.x) / 6;
            w2 += t * L * (w * w + w * wb + wb * wb) / 3;
            w1 += t * L * (w + wb) / 2;
            w = wb;
        }
    };
    auto sums = [&](double zs, double &wx, double &w2, double &w1) {
        wx = w2 = w1 = 0;
        for (double mirror : {1.0, -1.0}) {
            branchIntegrals(topBranch, yTop, zs, mirror, wx, w2, w1);
            branchIntegrals(bottomBranch, yBottom, zs, mirror, wx, w2, w1);
        }
    };
    // int w x dA is linear in zs: solve from two trial poles.
    double wx0, wx1, w2, w1;
    sums(0, wx0, w2, w1);
    sums(1, wx1, w2, w1);
    r.xs = 0;
    r.ys = -wx0 / (wx1 - wx0);
    sums(r.ys, wx0, w2, w1);
    r.Iw = w2 - w1 * w1 / r.A;
    return r;
}

} // namespace lm::section::testing
