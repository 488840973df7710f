// The organisation chart's tree: the rows of a data source read once, checked for loops of managers,
// shaped into a forest and laid out as boxes and connector lines in twips. Everything here is linear
// in the number of rows: one pass indexes the rows by their id and lists each manager's reports in
// row order, one colouring pass finds any loop of managers, and measuring and placing each walk the
// forest once, without recursion.
//
// The tree: a person's id is the text of the id cell; a row's reports are the rows whose manager
// cell equals that id, in row order; a row is a root when its manager cell is Empty or Null or names
// no row's id, roots in row order. A person (an id) gets one box, whose texts come from the last row
// of the id; should rows share an id, the person is placed where the walk meets it first.
#pragma once

#include "orgelement.h"
#include "result.h"
#include "variant.h"

#include <QLineF>
#include <QList>
#include <QRectF>
#include <QString>

#include <vector>

namespace qv::datasource {
class ClsRecordset;
}

namespace qv::charts {

// Layout constants in twips.
inline constexpr qint32 kOrgGap = 300;
inline constexpr qint32 kOrgStub = 150;
inline constexpr qint32 kOrgMarkMargin = 100;
inline constexpr quint32 kOrgMarkHigh = 0x707070;
inline constexpr quint32 kOrgMarkMedium = 0xA0A0A0;
// The error of a loop of managers.
inline constexpr quint32 kOrgCircularError = 0x80040201u;

// The column names the chart reads.
struct OrgColumns {
    QString mainId;
    QString parentId;
    QString firstName;
    QString lastName;
    QString jobTitle;
    QString workPhone;
    QString levelOfInfluence;
};

struct OrgTexts {
    QString firstName;
    QString lastName;
    QString jobTitle;
    QString workPhone;
};

// The cells of every row, row 1 first.
struct OrgRows {
    QList<QString> ids;
    QList<QString> parents;           // the manager cell as text ("" for Empty and Null)
    std::vector<char> parentMissing;  // the manager cell is Empty or Null
    QList<OrgTexts> texts;            // filled by readOrgTexts
    [[nodiscard]] qsizetype size() const { return ids.size(); }
};

// Reads the id and manager cells. A missing column fails after the data source reported it; an id
// cell holding Null fails with "Invalid use of Null".
[[nodiscard]] Result<OrgRows> readOrgRows(qv::datasource::ClsRecordset& rs, const OrgColumns& columns);
// Reads the four box texts of every row (Empty and Null as the empty text).
[[nodiscard]] Status readOrgTexts(qv::datasource::ClsRecordset& rs, const OrgColumns& columns, OrgRows& rows);

// The forest of people in placing order: a manager after all its reports.
struct OrgShape {
    struct Node {
        qint32 person = 0;
        qint32 depth = 0;
        qint32 firstChild = -1; // node numbers of the first and last report placed, -1 for a leaf
        qint32 lastChild = -1;
    };
    std::vector<Node> nodes;
    QList<QString> personIds;          // per person
    std::vector<qint32> personLastRow; // per person: the last row (0-based) holding the id
    std::vector<qint32> rowOffsets;    // per person p: its rows are personRows[rowOffsets[p] .. rowOffsets[p+1])
    std::vector<qint32> personRows;
    qint64 leaves = 0;
    qint32 maxDepth = -1;
};

// The rows and the forest of one build.
struct OrgData {
    OrgRows rows;
    OrgShape shape;
};
// Reads the id and manager cells, checks the chains of managers before anything is measured, then
// reads the texts. No data source gives no rows.
[[nodiscard]] Result<OrgData> prepareOrgData(qv::datasource::ClsRecordset* rs, const OrgColumns& columns);

// Builds the forest; fails with kOrgCircularError (text 711) when a chain of managers loops.
[[nodiscard]] Result<OrgShape> buildOrgShape(const OrgRows& rows);

// The common box size: the largest natural size of the template over every row's texts at fontSize
// (0 by 0 without rows). The template keeps the last row's texts.
struct OrgBoxSize {
    qint32 width = 0;
    qint32 height = 0;
};
[[nodiscard]] OrgBoxSize measureOrgBoxes(OrgElement& templ, const OrgRows& rows, float fontSize);

// The tree's extent for a box size: TreeWidth (the right edge of the last leaf) and TreeHeight (the
// bottom of the lowest box).
struct OrgExtent {
    qint64 treeWidth = 0;
    qint64 treeHeight = 0;
};
[[nodiscard]] OrgExtent measureOrgShape(const OrgShape& shape, OrgBoxSize box);

// A placed chart: the boxes (box i has Index i + 1), the connectors and the level marks, in twips.
struct OrgLayout {
    struct Mark {
        QRectF rect;
        quint32 color = 0;
    };
    OrgBoxSize box;
    OrgExtent extent;
    std::vector<OrgElement> boxes;
    std::vector<QLineF> connectors;
    std::vector<Mark> marks;
};

// Places every person as a copy of the template sized box.width x box.height; px is the twips per
// pixel across (the bar ends one pixel short of its last report's centre).
void placeOrgShape(const OrgShape& shape, const OrgRows& rows, const OrgElement& templ, OrgBoxSize box, double px,
                   OrgLayout& layout);

// Marks the boxes whose person has a row with level high or medium (texts compared letter for
// letter; Empty and Null mark nothing). levels holds the level cell of every row.
void markOrgBoxes(OrgLayout& layout, const OrgShape& shape, const QList<Variant>& levels, const QString& high,
                  const QString& medium);

} // namespace qv::charts
