// The forest is built by an explicit-stack walk that meets people in the order a depth-first
// descent over the rows would, so boxes are numbered and placed as children before their managers,
// children and roots in row order. Ids index a hash once; nothing scans the rows per person.
#include "orgtree.h"

#include "charterror.h"
#include "charttexts.h"
#include "clsfields.h"
#include "clsrecordset.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace qv::charts {

namespace {

// Turns rows of ids and manager ids into a placed chart. prepareOrgData reads the ids, has
// buildOrgShape check them and order the people, then reads the texts; measureOrgBoxes finds one
// size for all boxes, and placeOrgShape makes boxes and connectors, to which markOrgBoxes adds its
// marks. The steps are tied together by indices: a node names its person and its children by
// number, a person leads to its rows, and box i belongs to node i. Rows, shape and layout must
// therefore come from the same data, and the texts must be read before boxes are measured or
// placed.
ErrorInfo missingColumn(const QString& name)
{
    // The data source has shown its own report; reading through the missing column fails.
    return ErrorInfo::make(91, QStringLiteral("Object variable or With block variable not set (%1)").arg(name));
}

// Turns a null column into an error, so callers may use value() without testing the pointer.
Result<qv::datasource::ClsFields*> orgTreeColumn(qv::datasource::ClsRecordset& rs, const QString& name)
{
    qv::datasource::ClsFields* f = rs.Item(name);
    if (!f)
        return missingColumn(name);
    return f;
}

// Counting-sort lists: for each key k its values in input order, at values[offsets[k] ..
// offsets[k + 1]).
struct Lists {
    std::vector<qint32> offsets;
    std::vector<qint32> values;
};

// Every key must lie in 0 .. keys - 1. With 3 keys and the pairs (2, 7), (0, 8), (2, 9), the
// offsets become 0, 1, 1, 3 and the values 8, 7, 9; key 1 has an empty range.
Lists groupBy(qint32 keys, const std::vector<std::pair<qint32, qint32>>& keyValue)
{
    Lists l;
    // Counts go one slot after their key, so that the running sum turns them directly into start
    // positions.
    l.offsets.assign(size_t(keys) + 1, 0);
    for (const auto& kv : keyValue)
        ++l.offsets[size_t(kv.first) + 1];
    for (size_t k = 1; k < l.offsets.size(); ++k)
        l.offsets[k] += l.offsets[k - 1];
    l.values.resize(keyValue.size());
    // Write positions are a copy, because the offsets themselves are returned and must stay at the
    // starts.
    std::vector<qint32> next(l.offsets.begin(), l.offsets.end() - 1);
    for (const auto& kv : keyValue)
        l.values[size_t(next[size_t(kv.first)]++)] = kv.second;
    return l;
}

// True when following managers from some person comes back to a person already on the way: every
// row leads from its id to the id its manager cell names (Empty and Null read as the empty text).
bool hasLoop(qint32 persons, const Lists& managers)
{
    // White is not visited, Grey is on the path being followed, Black is finished with no loop
    // beyond it.
    enum : char { White, Grey, Black };
    std::vector<char> colour(size_t(persons), White);
    struct Frame {
        qint32 person;
        qint32 next;
    };
    std::vector<Frame> stack;
    for (qint32 start = 0; start < persons; ++start) {
        if (colour[size_t(start)] != White)
            continue;
        colour[size_t(start)] = Grey;
        stack.push_back({start, managers.offsets[size_t(start)]});
        while (!stack.empty()) {
            Frame& f = stack.back();
            if (f.next < managers.offsets[size_t(f.person) + 1]) {
                // The position advances before anything is pushed, since push_back may move the
                // frames and leave f dangling. Meeting a Grey person closes a loop, which includes
                // a person named as their own manager.
                const qint32 m = managers.values[size_t(f.next++)];
                if (colour[size_t(m)] == Grey)
                    return true;
                if (colour[size_t(m)] == White) {
                    colour[size_t(m)] = Grey;
                    stack.push_back({m, managers.offsets[size_t(m)]});
                }
                continue;
            }
            // Later starts and paths that reach this person stop here, so each manager link is
            // followed at most once.
            colour[size_t(f.person)] = Black;
            stack.pop_back();
        }
    }
    return false;
}

} // namespace

Result<OrgRows> readOrgRows(qv::datasource::ClsRecordset& rs, const OrgColumns& columns)
{
    const auto ids = orgTreeColumn(rs, columns.mainId);
    if (!ids)
        return ids.error();
    const auto parents = orgTreeColumn(rs, columns.parentId);
    if (!parents)
        return parents.error();
    const qint32 n = rs.Rows();
    OrgRows rows;
    rows.ids.reserve(n);
    rows.parents.reserve(n);
    rows.parentMissing.reserve(size_t(n));
    // The recordset counts rows from 1 and the lists from 0, so row r lands at r - 1.
    for (qint32 r = 1; r <= n; ++r) {
        const Variant id = ids.value()->GetValue(r);
        if (id.isNull())
            return ErrorInfo::make(err::InvalidUse);
        rows.ids.append(id.displayText());
        const Variant parent = parents.value()->GetValue(r);
        // Kept beside the text because NullToText drops the difference between a missing cell and
        // an empty text, which buildOrgShape needs.
        rows.parentMissing.push_back(parent.isMissing() ? 1 : 0);
        rows.parents.append(NullToText(parent));
    }
    return rows;
}

Status readOrgTexts(qv::datasource::ClsRecordset& rs, const OrgColumns& columns, OrgRows& rows)
{
    qv::datasource::ClsFields* f[4] = {};
    const QString* names[4] = {&columns.firstName, &columns.lastName, &columns.jobTitle, &columns.workPhone};
    // All four columns are looked up before the old texts are cleared, so a missing column leaves
    // rows.texts as it was.
    for (int i = 0; i < 4; ++i) {
        const auto c = orgTreeColumn(rs, *names[i]);
        if (!c)
            return c.error();
        f[i] = c.value();
    }
    rows.texts.clear();
    rows.texts.reserve(rows.size());
    // Runs over the rows read earlier, so the recordset must still hold the same ones in the same
    // order.
    for (qint32 r = 1; r <= qint32(rows.size()); ++r) {
        rows.texts.append({NullToText(f[0]->GetValue(r)), NullToText(f[1]->GetValue(r)), NullToText(f[2]->GetValue(r)),
                           NullToText(f[3]->GetValue(r))});
    }
    return {};
}

Result<OrgShape> buildOrgShape(const OrgRows& rows)
{
    OrgShape shape;
    const qint32 n = qint32(rows.size());
    QHash<QString, qint32> personOf;
    personOf.reserve(n);
    std::vector<qint32> rowPerson(static_cast<size_t>(n));
    for (qint32 r = 0; r < n; ++r) {
        // Rows with the same id are one person, numbered at the first row and remembered with the
        // last. Ids 7, 8, 7 give persons 0, 1, 0, and person 0 has 2 as its last row, from which
        // placeOrgShape takes the texts.
        auto it = personOf.constFind(rows.ids[r]);
        if (it == personOf.cend()) {
            it = personOf.insert(rows.ids[r], qint32(shape.personIds.size()));
            shape.personIds.append(rows.ids[r]);
            shape.personLastRow.push_back(r);
        }
        rowPerson[size_t(r)] = it.value();
        shape.personLastRow[size_t(it.value())] = r;
    }
    const qint32 persons = qint32(shape.personIds.size());

    // Reports by manager, managers by person, the rows of each person.
    std::vector<std::pair<qint32, qint32>> reportOf;
    std::vector<std::pair<qint32, qint32>> managerOf;
    std::vector<std::pair<qint32, qint32>> rowOf;
    std::vector<char> rootRow(size_t(n), 0);
    for (qint32 r = 0; r < n; ++r) {
        const auto manager = personOf.constFind(rows.parents[r]);
        const bool named = manager != personOf.cend();
        // A missing cell whose empty text matches an id counts here, but not as a report below, so
        // the loop check sees a link that the tree does not have.
        if (named)
            managerOf.emplace_back(rowPerson[size_t(r)], manager.value());
        // A manager id that no row carries makes the row a root, just like a missing cell.
        rootRow[size_t(r)] = rows.parentMissing[size_t(r)] || !named;
        if (!rows.parentMissing[size_t(r)] && named)
            reportOf.emplace_back(manager.value(), r);
        rowOf.emplace_back(rowPerson[size_t(r)], r);
    }
    // Has to come before the walk: two people who manage each other, with one row each, have no
    // root row and would drop out of the chart without a report.
    if (hasLoop(persons, groupBy(persons, managerOf)))
        return ErrorInfo::make(kOrgCircularError, chartText(711));
    const Lists reports = groupBy(persons, reportOf);
    Lists personRows = groupBy(persons, rowOf);
    shape.rowOffsets = std::move(personRows.offsets);
    shape.personRows = std::move(personRows.values);

    // Gives each person one node. Someone listed under two managers stays with the one the walk
    // reaches first.
    std::vector<char> met(size_t(persons), 0);
    struct Frame {
        qint32 person;
        qint32 depth;
        qint32 next;
        qint32 first = -1;
        qint32 last = -1;
    };
    std::vector<Frame> stack;
    shape.nodes.reserve(size_t(persons));
    for (qint32 r = 0; r < n; ++r) {
        const qint32 root = rowPerson[size_t(r)];
        if (!rootRow[size_t(r)] || met[size_t(root)])
            continue;
        met[size_t(root)] = 1;
        stack.push_back({root, 0, reports.offsets[size_t(root)]});
        while (!stack.empty()) {
            Frame& f = stack.back();
            if (f.next < reports.offsets[size_t(f.person) + 1]) {
                const qint32 child = rowPerson[size_t(reports.values[size_t(f.next++)])];
                if (met[size_t(child)])
                    continue;
                met[size_t(child)] = 1;
                // Taken before push_back, after which f may no longer be valid.
                const qint32 depth = f.depth + 1;
                stack.push_back({child, depth, reports.offsets[size_t(child)]});
                continue;
            }
            // A node is numbered once its reports are done, so children have lower numbers than
            // their manager. For A with reports B and C the nodes are B 0, C 1, A 2, and A has
            // first 0 and last 1.
            const qint32 node = qint32(shape.nodes.size());
            shape.nodes.push_back({f.person, f.depth, f.first, f.last});
            // A manager whose reports were all placed elsewhere has no child here and counts as a
            // leaf.
            if (f.first < 0)
                ++shape.leaves;
            shape.maxDepth = std::max(shape.maxDepth, f.depth);
            stack.pop_back();
            if (!stack.empty()) {
                Frame& manager = stack.back();
                if (manager.first < 0)
                    manager.first = node;
                manager.last = node;
            }
        }
    }
    return shape;
}

Result<OrgData> prepareOrgData(qv::datasource::ClsRecordset* rs, const OrgColumns& columns)
{
    OrgData d;
    // No recordset is an empty chart, not an error.
    if (!rs)
        return d;
    auto rows = readOrgRows(*rs, columns);
    if (!rows)
        return rows.error();
    d.rows = std::move(rows).value();
    auto shape = buildOrgShape(d.rows);
    if (!shape)
        return shape.error();
    d.shape = std::move(shape).value();
    // Comes last, so a loop is reported before any text column is looked up.
    if (const Status s = readOrgTexts(*rs, columns, d.rows); !s)
        return s.error();
    return d;
}

OrgBoxSize measureOrgBoxes(OrgElement& templ, const OrgRows& rows, float fontSize)
{
    // Must precede the widths, which are measured with the template's current fonts. The template
    // keeps this size afterwards, and placeOrgShape copies its boxes from it.
    templ.setFontSize(fontSize);
    OrgBoxSize size;
    if (rows.texts.isEmpty())
        return size;
    // Only the widths depend on the texts; the template takes the last row's texts once.
    for (const OrgTexts& t : rows.texts)
        size.width = std::max(size.width, templ.naturalWidthOf(t.firstName, t.lastName, t.jobTitle, t.workPhone));
    const OrgTexts& last = rows.texts.last();
    templ.setTexts(last.firstName, last.lastName, last.jobTitle, last.workPhone);
    size.height = templ.GetHeight();
    return size;
}

// Gives the extent without placing anything and has to agree with what placeOrgShape adds up.
// Three leaves 1500 wide take 4500 and three gaps; two levels 900 high take 1800 and two gaps.
OrgExtent measureOrgShape(const OrgShape& shape, OrgBoxSize box)
{
    OrgExtent e;
    e.treeWidth = shape.leaves * (qint64(box.width) + kOrgGap);
    if (shape.maxDepth >= 0)
        e.treeHeight = kOrgGap + qint64(shape.maxDepth) * (box.height + kOrgGap) + box.height;
    return e;
}

void placeOrgShape(const OrgShape& shape, const OrgRows& rows, const OrgElement& templ, OrgBoxSize box, double px,
                   OrgLayout& layout)
{
    layout.box = box;
    layout.extent = {};
    layout.boxes.clear();
    layout.connectors.clear();
    layout.marks.clear();
    layout.boxes.reserve(shape.nodes.size());
    // A node adds at most three lines: the bar over its reports, the stub up and the stub down.
    layout.connectors.reserve(shape.nodes.size() * 3);
    const double W = box.width;
    const double H = box.height;
    std::vector<double> lefts(shape.nodes.size());
    // One pass is enough because children precede their manager, so their lefts are known when the
    // manager is centred.
    for (size_t i = 0; i < shape.nodes.size(); ++i) {
        const OrgShape::Node& n = shape.nodes[i];
        const bool manager = n.firstChild >= 0;
        const double top = kOrgGap + double(n.depth) * (H + kOrgGap);
        double left;
        if (manager) {
            // Centred over the first and last report.
            left = (lefts[size_t(n.firstChild)] + lefts[size_t(n.lastChild)]) / 2;
        } else {
            // The width so far is also the next free place: the first leaf starts at one gap, the
            // second at two gaps and one box width.
            layout.extent.treeWidth += kOrgGap;
            left = double(layout.extent.treeWidth);
            layout.extent.treeWidth += box.width;
        }
        layout.extent.treeHeight = std::max(layout.extent.treeHeight, qint64(top + H));

        OrgElement& b = layout.boxes.emplace_back(templ);
        b.Index = qint32(i + 1);
        b.Tag = shape.personIds[n.person];
        // Comes before setTexts, whose layout centres the labels in the width set here.
        b.resize(W, H);
        const OrgTexts& t = rows.texts[shape.personLastRow[size_t(n.person)]];
        b.setTexts(t.firstName, t.lastName, t.jobTitle, t.workPhone);
        b.move(left, top);
        b.Visible = true;

        const double centre = left + W / 2;
        // With one report, or two ends at the same left, the bar would have no length and is left
        // out.
        if (manager && lefts[size_t(n.firstChild)] != lefts[size_t(n.lastChild)]) {
            const double y = top + H + kOrgStub;
            layout.connectors.emplace_back(lefts[size_t(n.firstChild)] + W / 2, y,
                                           lefts[size_t(n.lastChild)] + W / 2 - px, y);
        }
        if (n.depth > 0)
            layout.connectors.emplace_back(centre, top - kOrgStub, centre, top);
        if (manager)
            layout.connectors.emplace_back(centre, top + H, centre, top + H + kOrgStub);
        // Rounded only for the managers above; the box keeps its exact place. Reports at 100 and
        // 1701 put their manager at 900.5, and 900 is stored.
        lefts[i] = std::nearbyint(left);
    }
}

void markOrgBoxes(OrgLayout& layout, const OrgShape& shape, const QList<Variant>& levels, const QString& high,
                  const QString& medium)
{
    layout.marks.clear();
    // Runs from the last box to the first, so marks of managers come before those of their
    // reports.
    for (size_t i = layout.boxes.size(); i-- > 0;) {
        const qint32 person = shape.nodes[i].person;
        const QRectF r = layout.boxes[i].rect();
        const QRectF marked = r.adjusted(-kOrgMarkMargin, -kOrgMarkMargin, kOrgMarkMargin, kOrgMarkMargin);
        // Looks at all rows of the person: an id with one high and one medium row gets two marks
        // on the same rectangle, in row order.
        for (qint32 k = shape.rowOffsets[size_t(person)]; k < shape.rowOffsets[size_t(person) + 1]; ++k) {
            // Indexed by row, not by person, so levels needs an entry for every row that was read.
            const Variant& level = levels[shape.personRows[size_t(k)]];
            if (level.isMissing())
                continue;
            const QString text = level.displayText();
            // The text must match exactly; a level that is neither gets no mark.
            if (text == high)
                layout.marks.push_back({marked, kOrgMarkHigh});
            else if (text == medium)
                layout.marks.push_back({marked, kOrgMarkMedium});
        }
    }
}

} // namespace qv::charts
