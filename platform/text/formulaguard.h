// The apostrophe that keeps a spreadsheet from running a cell's text as a formula, put on by the
// exports of delimited text and taken off by the import, so a value comes back as it went out.
//
// A spreadsheet runs a text that begins with "=" or "@", or with "+" or "-" followed by something
// other than a number or a phone number ("+49 89 123456", "-7.5", "+(0)89-12 34" stay as they are);
// tabs and line breaks in front are looked past, since some readers trim them. Such a text gets one
// apostrophe in front. So that taking it off can never change a value, a text that already begins
// with an apostrophe followed by a guarded text is guarded too, and the import removes one
// apostrophe only where the rest is a text the export would have guarded.
#pragma once

#include <QString>
#include <QStringView>

namespace qv::text {

// Whether an export puts the guard in front of this text.
[[nodiscard]] bool needsFormulaGuard(QStringView text);

// The text as a delimited export writes it: the apostrophe in front where it needs one.
[[nodiscard]] QString addFormulaGuard(const QString& text);

// The text as it was before addFormulaGuard; any other text unchanged.
[[nodiscard]] QString removeFormulaGuard(const QString& text);

} // namespace qv::text
