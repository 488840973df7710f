// The evaluator of computed fields: one expression over other fields of the same row (such as the
// product of a quantity and a price), read by the two-stack operator-precedence method. Operators
// are & + - * / and parentheses; an operand is a number, the Name of a field of the data source
// (case counted) or any other word, which stands for itself. Blanks do not matter. A missing
// operand (Empty or Null) is skipped by & + - and makes * and / answer Null.
//
// Failures are shown in a message box captioned by the step that failed and answer no value
// (Empty), so the computed cell becomes empty. Work over many rows (opening, refreshing) gathers its
// failures in a BatchReport and shows one box for the whole load instead of one per row.
#pragma once

#include "variant.h"

#include <QString>
#include <QtGlobal>

namespace qv::datasource {
class ClsRecordset;
}

namespace qv::datasource::MdlCompute {

// The value of Expression for Row of Source, or Empty after a failure that has been reported.
[[nodiscard]] qv::Variant Exp_Reduced(const QString& Expression, qint32 Row, const ClsRecordset& Source);

// While one exists on this thread, evaluation failures are counted instead of shown; the outermost
// one shows the first failure (and how many rows failed) once, when it ends.
class BatchReport {
public:
    BatchReport();
    ~BatchReport();
    BatchReport(const BatchReport&) = delete;
    BatchReport& operator=(const BatchReport&) = delete;

private:
    bool m_outermost = false;
};

} // namespace qv::datasource::MdlCompute
