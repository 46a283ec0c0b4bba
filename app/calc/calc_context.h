#pragma once

#include "app/design/design_data.h"
#include "app/design/message_box.h"
#include "app/design/trace_file.h"

#include <array>
#include <cstdint>

namespace lm::calc {

using design::Arr;
using design::Arr2;
using design::InertiaTriple;
using design::Int16;

/// Trace-file numbers of the calculation run; every procedure of the run writes by number.
enum TraceNumber : int {
    TraceIterations = 1,    ///< Iteracje.lmx
    TraceStiffenerSect = 2, ///< Anal_uszt.lmx
    TraceSprings = 3,       ///< Wspolusz.lmx
    TraceThickness = 4,     ///< Grubosci.lmx
    TraceResistance = 5,    ///< Wytrzyma.lmx
    TraceBuckling = 6,      ///< Wyboczel.lmx
    TraceShear = 7,         ///< Scinanie.lmx, opened by the shear check itself
    TraceSummary = 8,       ///< Wyniki.txt
};

/// Spring coefficients k11, k22, k12 of a Sigma stiffener pair per scheme 1..6, N/mm2.
struct PairCoefficientTable
{
    Arr<float, 6> k11{};
    Arr<float, 6> k22{};
    Arr<float, 6> k12{};
};

/// Working data of the effective-section passes. It lives as long as the main window (the
/// application object owns it beside DesignData); every pass overwrites what it reads.
/// Coordinates in wall-model axes (x horizontal, y vertical), mm; moments N mm.
struct PassWorkingData
{
    float Mxskoryg = 0; ///< corrected moment about the horizontal axis (the report's My), N mm
    float Myskoryg = 0; ///< corrected moment about the vertical axis (the report's Mz), N mm
    float CentroidShiftX = 0;
    Arr<float, 3> IterationStartCentroidX{}; ///< per force type 1..3
    Arr<float, 3> IterationStartCentroidY{};
    Int16 IterationCountN = 0;  ///< repeats of the N pass of the scheme (at most 10)
    Int16 IterationCountMy = 0; ///< repeats of the My pass (at most 6)
    Int16 IterationCountMz = 0; ///< repeats of the Mz pass (at most 6)

    /// [scheme 1..6][force type 1..3][coordinate 1 P1x, 2 P1y, 3 P2x, 4 P2y][element 1..56].
    std::array<std::array<Arr2<float, 4, 56>, 4>, 7> EffectivePartPoints{};
    Arr<Int16, 56> StartPartSign{};
    Arr<Int16, 56> EndPartSign{};
    Arr<float, 4> RelativePartPoints{}; ///< x1, y1, x2, y2 relative to a centroid

    InertiaTriple IterationInertiaMy; ///< second moments the My pass takes its stresses with
    InertiaTriple IterationInertiaMz; ///< the same for the Mz pass

    Arr<float, 20>
        StiffenerInertia{};           ///< Is of each group about its axis parallel to the wall, mm4
    Arr<float, 10> StiffenerStress{}; ///< stress at each stiffener centroid, N/mm2

    Arr2<float, 6, 2> SpringStiffnessN{};  ///< [scheme][stiffener 1..2], N/mm per mm
    Arr2<float, 6, 2> SpringStiffnessMy{}; ///< [scheme][stiffener 1..2]
    Arr2<float, 6, 4> SpringStiffnessMz{}; ///< passed by the tube's Mz pass; nothing reads it
    PairCoefficientTable PairCoefficientsN;
    PairCoefficientTable PairCoefficientsMy;

    /// Set when a Sigma stiffener pair had no solution and stopped the run.
    bool PairUnsolved = false;
};

/// What every procedure of the run works on: the shared design data, the passes' working data,
/// the run's trace files (by TraceNumber) and the message boxes.
struct CalcContext
{
    design::DesignData &d;
    PassWorkingData &w;
    design::TraceFiles &trace;
    design::MessageBoxes &messages;
};

/// Elastic modulus and Poisson's ratio of steel, N/mm2.
constexpr float kYoungModulus = 210000.0f;
constexpr float kPoisson = 0.3f;

} // namespace lm::calc
