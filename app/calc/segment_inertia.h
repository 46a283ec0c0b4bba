#pragma once

// Second moments of thin straight segments added to running sums, the copies of the wall model
// relative to an effective centroid, and the two trace writers of the passes. Wall-model axes
// (x horizontal, y vertical), mm; angles in radians; second moments mm4, single precision.

#include "app/calc/calc_context.h"

#include <string>

namespace lm::calc {

/// Adds the segment (x1, y1)-(x2, y2) of direction theta and thickness `Thickness` to Jx (about
/// the horizontal axis), Jy (about the vertical axis) and Jxy.
void AddSegmentInertia(const design::DesignData &d,
                       float x1,
                       float y1,
                       float x2,
                       float y2,
                       float theta,
                       float &Jx,
                       float &Jy,
                       float &Jxy);

/// The same with the length signed by m_p (+1 adds, -1 takes the segment away) and the thickness
/// tlok: Jx += (c ybar^2 + c^3 sin^2 / 12) t, Jxy += (c^3 sin cos / 12 + c xbar ybar) t,
/// Jy += (c xbar^2 + c^3 cos^2 / 12) t with c = m_p L.
void Oblicz10(float x1,
              float y1,
              float x2,
              float y2,
              float Tetai,
              float &Jx0,
              float &Jy0,
              float &Jxy0,
              Int16 m_p,
              float tlok);

/// `RelativeGeometryMy` from `ElementGeometry` for the elements of one profile, coordinates less
/// (x0, y0).
void CopyElementsRelativeMy(design::DesignData &d, float x0, float y0);

/// `RelativeGeometryMz` from `ElementGeometry` for every element of the section.
void CopyElementsRelativeMz(design::DesignData &d, float x0, float y0);

/// Caption line, then a, b, c, d ("######0.000") to `Iteracje.lmx`.
void WriteTraceLineReal(
    CalcContext &c, const std::string &caption, float a, float b, float e, float f);

/// Caption line, then a, b, c, d ("######0") to `Anal_uszt.lmx`.
void WriteTraceLineInt(
    CalcContext &c, const std::string &caption, Int16 a, Int16 b, Int16 e, Int16 f);

} // namespace lm::calc
