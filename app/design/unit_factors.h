#pragma once

namespace lm::design {

/// Unit factors between what the engineer types and reads (kN, kNm, cm², cm⁴) and the internal
/// units (N, N·mm, mm², mm⁴). Single precision, as the data model computes.
inline constexpr float kNewtonsPerKilonewton = 1000.0f; ///< kN -> N
inline constexpr float kKilonewtonsPerNewton = 0.001f;  ///< N -> kN
inline constexpr float kNmmPerKNm = 1.0e6f;             ///< kNm -> N·mm
inline constexpr float kKNmPerNmm = 1.0e-6f;            ///< N·mm -> kNm
inline constexpr float kKNmmPerKNm = 1000.0f;           ///< kNm -> kN·mm
inline constexpr float kMm2PerCm2 = 100.0f;             ///< cm² -> mm²
inline constexpr float kMm3PerCm3 = 1000.0f;            ///< cm³ -> mm³
inline constexpr float kMm4PerCm4 = 10000.0f;           ///< cm⁴ -> mm⁴
inline constexpr float kMm6PerCm6 = 1.0e6f;             ///< cm⁶ -> mm⁶

} // namespace lm::design
