#pragma once

// The section writers of the report body. Each appends to the body of the one `ReportWriter`,
// reads the scheme `CurrentScheme` (and the support point `CurrentSupport`) it is given and adds
// its fixed steps to `ReportY`.

#include "app/report/report_writer.h"

namespace lm::report {

// Member data page: sketches, dimensions, gross section, flange part, steel, member, bracing,
// support, local stability, loads heading, then for every scheme its load lines and factors.
void WriteMemberDataSection(ReportWriter &w);
void WriteFlangeProperties(ReportWriter &w);
void WriteYieldStrengths(ReportWriter &w);

// Load-scheme lines of `CurrentScheme`.
void WriteSchemeLines(ReportWriter &w);
void WriteMomentDistribution(ReportWriter &w);
void WriteSupportForces(ReportWriter &w);

// Scheme factor block of `CurrentScheme`.
void WriteSchemeFactors(ReportWriter &w);
void WriteCorrectedMoments(ReportWriter &w);

// Stress checks of the open profiles and of the tube.
void WriteSingleProfileStressChecks(ReportWriter &w);
void WriteDoubleProfileStressChecks(ReportWriter &w);
void WriteStressFormula(ReportWriter &w, int flange);
void WriteFlangeStressCheck(ReportWriter &w, int flange, Quantity sigma);
void WriteShearCheck(ReportWriter &w);
void WriteRhsStressChecks(ReportWriter &w);
void WriteMaxStressCheck(ReportWriter &w, int fibre);
/// Bending with a local transverse force at the support point `CurrentSupport`.
void WriteBendingCripplingCheck(ReportWriter &w);

// Stability checks.
void WriteBendingBucklingCheck(ReportWriter &w);
void WriteLateralTorsionalFormula(ReportWriter &w, int flange);
void WriteCompressionBendingInteraction(ReportWriter &w);
void WriteInteractionFormulaY(ReportWriter &w, std::string_view code);
void WriteInteractionFormulaZ(ReportWriter &w, std::string_view code);
void WriteRhsInteractionChecks(ReportWriter &w);
void WriteRhsInteractionFormula(ReportWriter &w, int plane);

} // namespace lm::report
