// TFrameInfo: one frame, a named query that clients open by the name of their data source
// (one row of SYSTBLQUERYINFO). Texts are trimmed of blanks when loaded.
#pragma once

#include <QString>

namespace qv::observa {

struct TFrameInfo {
    QString Name;
    qint32 ID = 0;
    QString Select_Source;  // select list and source
    QString InnerCondition; // the frame's own condition
    QString MRIDCondition;  // the condition that ties the frame to one master record

    friend bool operator==(const TFrameInfo&, const TFrameInfo&) = default;
};

} // namespace qv::observa
