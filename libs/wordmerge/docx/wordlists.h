// Numbered lists: a list template of one level and applying it to the paragraphs of a range
// (Range.ListFormat.ApplyListTemplate). Each application starts a new list in the numbering part,
// so its first paragraph shows the level's start number.
#pragma once

#include "wordrange.h"

#include "value/result.h"

#include <QString>

namespace qv::docx {

class WordDocument;

struct ListLevel {
    QString numberFormat = QStringLiteral("%1."); // %1 stands for the number
    int startAt = 1;
    int alignment = 0;          // of the number: 0 left, 1 centre, 2 right
    double numberPosition = 0;  // points from the margin to the number
    double textPosition = 0;    // points from the margin to the text
    double tabPosition = 0;     // points from the margin to the tab after the number
};

struct ListTemplate {
    ListLevel level;
};

// CentimetersToPoints.
[[nodiscard]] double centimetersToPoints(double centimetres);

// Makes every paragraph of the range an item of a new list of the template.
[[nodiscard]] Status applyListTemplate(WordDocument& document, const Range& range, const ListTemplate& list);

} // namespace qv::docx
