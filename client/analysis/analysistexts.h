// The numbered texts of the analysis data, in the language in use.
#pragma once

#include <QString>

namespace qv::analysis {

class AnalysisTexts {
public:
    enum Id : int {
        Language = 0,
        Error = 100,
        MainIndustryAnalysis = 133,
        StateAnalysis = 134,
        TypeAnalysis = 136,
        SalesAnalysis = 236,
        SourceAnalysis = 237,
        OrganizationAnalysis = 244,
        SalesPipelineAnalysis = 245,
        Company = 235,
        Team = 292,
        All = 293,
        Personal = 294,
    };
    [[nodiscard]] static QString text(int id);
};

} // namespace qv::analysis
