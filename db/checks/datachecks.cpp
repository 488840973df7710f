// Names compare without regard to case, as the data source and the database look them up.
#include "datachecks.h"

#include <QHash>

namespace qv::datachecks {
namespace {

// Folds a name for comparison: " f_accid " becomes "F_ACCID". Both sides of a comparison have to
// pass through it, since the sets built below hold only folded names.
QString upper(const QString& text) { return text.trimmed().toUpper(); }

// A column that the recordset lacks reads as an empty string instead of failing, so a wrong column
// name here surfaces later as empty names in the rows.
QString cell(const Recordset& rs, int row, const char* name)
{
    const int col = rs.fieldIndex(QString::fromLatin1(name));
    return col < 0 ? QString() : rs.value(row, col).displayText();
}

// True for any number but zero, so 1 and -1 both count as set. A missing column, a null, an empty
// value and one that does not convert to a number all read as false.
bool flag(const Recordset& rs, int row, const char* name)
{
    const int col = rs.fieldIndex(QString::fromLatin1(name));
    if (col < 0)
        return false;
    const Variant value = rs.value(row, col);
    return !value.isNull() && !value.isEmpty() && value.toLong().valueOr(0) != 0;
}

// The upper-cased field names of each view.
QHash<QString, QSet<QString>> namesByView(const QList<FieldRow>& fields)
{
    // Only the field name is folded. The view stays as spelled and is the hash key, so callers
    // must look it up in the same case.
    QHash<QString, QSet<QString>> names;
    for (const FieldRow& f : fields)
        names[f.view].insert(upper(f.name));
    return names;
}

QSet<QString> upperSet(const QStringList& names)
{
    QSet<QString> set;
    for (const QString& n : names)
        set.insert(upper(n));
    return set;
}

} // namespace

QList<FieldRow> fieldRows(const Recordset& viewFields)
{
    QList<FieldRow> rows;
    // The braces fill FieldRow by position: view, name, isData, saveToDB. Swapping the two flags
    // would still compile and would exchange what checks (1) and (2) look at. Names keep their
    // spelling, so that problem lines quote them as stored.
    for (int row = 0; row < viewFields.recordCount(); ++row)
        rows.append({cell(viewFields, row, "ViewName"), cell(viewFields, row, "Name"),
                     flag(viewFields, row, "IsData"), flag(viewFields, row, "SaveToDB")});
    return rows;
}

QList<TitleRow> titleRows(const Recordset& viewTitles)
{
    QList<TitleRow> rows;
    // The ColumnName column supplies the titles key and Name the field's name; the order has to
    // follow the members of TitleRow, as all four are strings.
    for (int row = 0; row < viewTitles.recordCount(); ++row)
        rows.append({cell(viewTitles, row, "ColumnName"), cell(viewTitles, row, "Name"),
                     cell(viewTitles, row, "EnglishDisplayName"), cell(viewTitles, row, "ChineseDisplayName")});
    return rows;
}

// Groups the sources by view first, then walks the fields once and looks each data field up in
// every source of its view. Columns are read on demand through columnsOf, at most once per source.
QStringList missingDataFields(const QList<FieldRow>& fields, const QList<ViewSource>& sources,
                              const ColumnsOf& columnsOf)
{
    QStringList problems;
    // A view may be read from several sources (the contacts of an item and of a night): each must
    // answer its data fields.
    QHash<QString, QStringList> sourcesOf;
    for (const ViewSource& s : sources)
        sourcesOf[s.view].append(s.source);
    QHash<QString, std::optional<QSet<QString>>> columns;
    for (const FieldRow& f : fields) {
        // This test stands before the isData test, so a view that has only local fields must be
        // listed as well.
        if (!sourcesOf.contains(f.view)) {
            problems << QStringLiteral("%1: no source is known for the view").arg(f.view);
            // The empty entry makes the view count as known from here on; its later fields then
            // loop over no sources and add no further lines.
            sourcesOf.insert(f.view, QStringList()); // once per view
            continue;
        }
        if (!f.isData)
            continue;
        for (const QString& source : sourcesOf.value(f.view)) {
            // An empty source marks a view as listed while leaving its columns unchecked.
            if (source.isEmpty())
                continue;
            if (!columns.contains(source)) {
                const auto read = columnsOf(source);
                // A failed read is stored as nullopt, so contains() is true next time and the read
                // is not repeated. If two views share an unreadable source, only the first one met
                // is named in a problem.
                columns.insert(source, read ? std::optional<QSet<QString>>(upperSet(*read)) : std::nullopt);
                if (!read)
                    problems << QStringLiteral("%1: its source %2 cannot be read").arg(f.view, source);
            }
            const auto& known = columns.value(source);
            if (known && !known->contains(upper(f.name)))
                problems << QStringLiteral("%1.%2: not a column of %3").arg(f.view, f.name, source);
        }
    }
    // A field that occurs twice in the rows, or a source listed twice for one view, would
    // otherwise give the same line again.
    problems.removeDuplicates();
    return problems;
}

bool isServerKeptColumn(const QString& column)
{
    // The entries must be in upper case, because the lookup below uses the folded name. The two
    // prefixes cover whole groups of columns, so "acl_x" is matched without an entry of its own.
    static const QSet<QString> kept{QStringLiteral("F_CREATORID"), QStringLiteral("F_CREATTIME"),
                                    QStringLiteral("F_MRMPSNID"),  QStringLiteral("F_MRMTIME"),
                                    QStringLiteral("F_MDFCOUNT"),  QStringLiteral("F_SHARED"),
                                    QStringLiteral("F_LOCKED"),    QStringLiteral("F_RECID"),
                                    // the audit state and the requester of an expense report
                                    QStringLiteral("F_AUDITSTIDX"), QStringLiteral("F_ABANDONED"),
                                    QStringLiteral("F_SUBMITPSNID"), QStringLiteral("F_SUBMITTIME"),
                                    QStringLiteral("F_AUDITRULEID"), QStringLiteral("F_ARNAME"),
                                    QStringLiteral("F_ARDESCRIPT"), QStringLiteral("F_AUDITTIME"),
                                    QStringLiteral("F_EPREQID")};
    const QString name = upper(column);
    return kept.contains(name) || name.startsWith(QLatin1String("ACL_")) || name.startsWith(QLatin1String("PRIM_"));
}

// Works on the saved fields only: finds the view's table, reads its shape once through shapeOf,
// then tests the field against the columns, the key and the server-kept names.
QStringList badSavedFields(const QList<FieldRow>& fields, const QList<SaveTarget>& targets, const ShapeOf& shapeOf)
{
    QStringList problems;
    QHash<QString, QString> targetOf;
    // insert replaces an earlier entry, so a view has one target and the last one listed counts.
    for (const SaveTarget& t : targets)
        targetOf.insert(t.view, t.table);
    QHash<QString, std::optional<TableShape>> shapes;
    for (const FieldRow& f : fields) {
        if (!f.saveToDB)
            continue;
        // A view without a target and one listed with an empty table name both give an empty
        // string here and are reported alike.
        const QString table = targetOf.value(f.view);
        if (table.isEmpty()) {
            problems << QStringLiteral("%1.%2: saved, but the view saves to no table").arg(f.view, f.name);
            continue;
        }
        if (!shapes.contains(table))
            shapes.insert(table, shapeOf(table));
        const auto& shape = shapes.value(table);
        // An unreadable table gives this line for each saved field of the view; removeDuplicates
        // at the end leaves one.
        if (!shape) {
            problems << QStringLiteral("%1: its table %2 cannot be read").arg(f.view, table);
            continue;
        }
        // The key is compared only once the field is known to be a column, and an empty key, as
        // for a composite one, matches nothing.
        if (!upperSet(shape->columns).contains(upper(f.name)))
            problems << QStringLiteral("%1.%2: saved, but not a column of %3").arg(f.view, f.name, table);
        else if (!shape->key.isEmpty() && upper(shape->key) == upper(f.name))
            problems << QStringLiteral("%1.%2: the key of %3 is saved").arg(f.view, f.name, table);
        // Independent of the test above, so one field can give two lines: a saved F_SHARED on a
        // table without that column is both no column and server-kept.
        if (isServerKeptColumn(f.name))
            problems << QStringLiteral("%1.%2: a column the server keeps is saved").arg(f.view, f.name);
    }
    problems.removeDuplicates();
    return problems;
}

// Needs no database read: it judges by the name alone, with one key for all the listed views. With
// the key F_ACCID, a saved "f_accid" is reported as the key, ACC_SNAME as a display column, and
// F_ACCSNAME passes.
QStringList savedDisplayColumns(const QList<FieldRow>& fields, const QSet<QString>& views, const QString& key)
{
    QStringList problems;
    for (const FieldRow& f : fields) {
        if (!f.saveToDB || !views.contains(f.view))
            continue;
        const QString name = upper(f.name);
        if (name == upper(key))
            problems << QStringLiteral("%1.%2: the key is saved").arg(f.view, f.name);
        else if (!name.startsWith(QLatin1String("F_")))
            problems << QStringLiteral("%1.%2: a display column is saved").arg(f.view, f.name);
    }
    return problems;
}

// The prefix test respects case and goes by the key alone, so a key such as ParentAccount is
// passed over even if its screen picks a record.
QStringList pickersWithoutFields(const QList<TitleRow>& titles, const QList<FieldRow>& fields)
{
    QStringList problems;
    const auto names = namesByView(fields);
    QSet<QString> reported;
    for (const TitleRow& t : titles) {
        if (!t.key.startsWith(QLatin1String("Pick")))
            continue;
        if (!names.contains(t.key)) {
            // Without any fields each title of the picker would be reported; the set reduces that
            // to one line per key. Where fields exist, each unmatched title gets its own line.
            if (!reported.contains(t.key))
                problems << QStringLiteral("%1: the picker has titles and no fields").arg(t.key);
            reported.insert(t.key);
        } else if (!names.value(t.key).contains(upper(t.name))) {
            problems << QStringLiteral("%1.%2: no field of the picker").arg(t.key, t.name);
        }
    }
    return problems;
}

// Runs in passes that build on each other: the bindings fill viewOf, the titles are checked
// through it and recorded in keysWithTitles, then keys without titles are found, and last the
// sheet tags are checked.
QStringList strayTitles(const QList<TitleRow>& titles, const QList<FieldRow>& fields,
                        const QList<TitleBinding>& bindings, const QList<SheetKind>& sheets,
                        const QSet<QString>& reviewedTags)
{
    QStringList problems;
    const auto names = namesByView(fields);
    QHash<QString, QString> viewOf;
    for (const TitleBinding& b : bindings) {
        viewOf.insert(b.titlesKey, b.fieldsView);
        if (!names.contains(b.fieldsView))
            problems << QStringLiteral("%1: its data source %2 has no fields").arg(b.titlesKey, b.fieldsView);
    }
    QSet<QString> keysWithTitles;
    for (const TitleRow& t : titles) {
        // Titles under a key that no binding lists are outside this check and give no problem.
        if (!viewOf.contains(t.key))
            continue;
        // Recorded before the name is tested: a key whose titles are all stray still has titles
        // and is not reported as lacking them.
        keysWithTitles.insert(t.key);
        if (!names.value(viewOf.value(t.key)).contains(upper(t.name)))
            problems << QStringLiteral("%1.%2: no field of %3").arg(t.key, t.name, viewOf.value(t.key));
    }
    for (const TitleBinding& b : bindings) {
        if (!keysWithTitles.contains(b.titlesKey))
            problems << QStringLiteral("%1: no titles").arg(b.titlesKey);
    }
    // The reviewed tags are folded like the field names. A tag on this list is excused for all
    // sheet kinds, not just for one.
    QSet<QString> reviewed;
    for (const QString& tag : reviewedTags)
        reviewed.insert(upper(tag));
    for (const SheetKind& s : sheets) {
        if (!viewOf.contains(s.titlesKey)) {
            problems << QStringLiteral("%1: its titles key %2 is bound to no data source").arg(s.kind, s.titlesKey);
            continue;
        }
        // value() returns a temporary set, which the const reference keeps alive to the end of the
        // loop body. A view without fields gives an empty set, so each tag that is not reviewed is
        // reported.
        const QSet<QString>& bound = names.value(viewOf.value(s.titlesKey));
        for (const QString& tag : s.tags) {
            if (!bound.contains(upper(tag)) && !reviewed.contains(upper(tag)))
                problems << QStringLiteral("%1: the tag %2 has no field of %3").arg(s.kind, tag, viewOf.value(s.titlesKey));
        }
    }
    return problems;
}

// Sorts each id's frame by two memberships. In the dictionary only, or awaiting only, is fine; in
// neither is a problem; in both means that the awaiting entry is out of date.
QStringList unresolvedListIds(const QList<qint32>& ids, const std::function<std::optional<QString>(qint32)>& frameOf,
                              const QSet<QString>& frames, const QSet<QString>& awaiting)
{
    QSet<QString> known;
    for (const QString& f : frames)
        known.insert(upper(f));
    QSet<QString> waiting;
    for (const QString& f : awaiting)
        waiting.insert(upper(f));
    QStringList problems;
    // A set, because several ids may resolve to the same frame, which should be reported once. An
    // awaiting frame that none of the ids resolves to is not noticed here.
    QSet<QString> builtNow;
    for (qint32 id : ids) {
        const auto frame = frameOf(id);
        if (!frame || frame->isEmpty())
            problems << QStringLiteral("list id %1: no frame name").arg(id);
        else if (known.contains(upper(*frame)) && waiting.contains(upper(*frame)))
            builtNow.insert(*frame);
        else if (!known.contains(upper(*frame)) && !waiting.contains(upper(*frame)))
            problems << QStringLiteral("list id %1: the frame %2 is not in the dictionary").arg(id).arg(*frame);
    }
    // The order of a QSet is unspecified, so the names are sorted to keep the answer the same from
    // run to run.
    QStringList built = builtNow.values();
    built.sort();
    for (const QString& frame : built)
        problems << QStringLiteral("the frame %1 is built now: it no longer awaits its tables").arg(frame);
    return problems;
}

const QSet<QString>& framesAwaitingTheirTables()
{
    static const QSet<QString> names = [] {
        // The text is split at single blanks, so each literal but the last must end with one.
        // Without it two names would fuse, as in "BriefingCompareCategoryContract", and a double
        // blank would add an empty name.
        const QStringList list =
            QString::fromLatin1(
                "AccountInfoCompetitorBriefing AccountMyAccountStateStatistic "
                "AccountMyTeamAccountStateStatistic AvailableCompetitorProduct BriefingCompare "
                "CategoryContract CategoryProposal "
                "CategoryQuote CompetitorAllCompetitor CompetitorProductAllProduct "
                "PriceAdjust PriceProductCost PriceUser ProductCompare ProductDefect ProductFeature ProductPackage "
                "ProductPkgItem ProductSpecification ProductTemplate "
                "QuotePublicTerm QuotePublicTermTemplate")
                .split(u' ');
        return QSet<QString>(list.cbegin(), list.cend());
    }();
    return names;
}

// The select and condition texts are not folded or trimmed here, as familyDrift compares them
// character by character.
QList<FrameText> frameTexts(const Recordset& frames)
{
    QList<FrameText> rows;
    for (int row = 0; row < frames.recordCount(); ++row)
        rows << FrameText{cell(frames, row, "F_QINAME"), cell(frames, row, "F_QI_Select_Source"),
                          cell(frames, row, "F_QI_InnerCondition")};
    return rows;
}

QList<FamilyMember> familyMembers(const Recordset& members)
{
    QList<FamilyMember> rows;
    // Five strings filled by position: frame, family, body, scopeCondition, addition. The compiler
    // would not notice an exchange of two of them.
    for (int row = 0; row < members.recordCount(); ++row)
        rows << FamilyMember{cell(members, row, "F_QINAME"), cell(members, row, "F_QBNAME"),
                             cell(members, row, "F_QB_Select_Source"), cell(members, row, "F_QS_Condition"),
                             cell(members, row, "F_QM_Filter")};
    return rows;
}

// With the scope "A = 1" and the addition "B = 2" the result is "A = 1 AND B = 2"; with one part
// empty it is the other part unchanged, and with both empty it is empty.
QString memberCondition(const FamilyMember& member)
{
    if (member.scopeCondition.isEmpty())
        return member.addition;
    if (member.addition.isEmpty())
        return member.scopeCondition;
    return member.scopeCondition + QStringLiteral(" AND ") + member.addition;
}

QStringList familyDrift(const QList<FrameText>& frames, const QList<FamilyMember>& members)
{
    // Holds pointers into the caller's list, which stay valid because the list is not changed
    // during the call. Of two frames with the same folded name the later one is found.
    QHash<QString, const FrameText*> byName;
    for (const FrameText& f : frames)
        byName.insert(upper(f.name), &f);
    QSet<QString> generated;
    QStringList problems;
    for (const FamilyMember& m : members) {
        // Collected in this pass for the second half of the check, which tells generated frames
        // from loose ones by it.
        generated.insert(upper(m.frame));
        const FrameText* frame = byName.value(upper(m.frame));
        if (!frame) {
            problems << QStringLiteral("%1 (%2): not in the dictionary").arg(m.frame, m.family);
            continue;
        }
        // An exact comparison: a difference in case or in a single blank counts as drift, unlike
        // with names.
        if (frame->selectSource != m.body)
            problems << QStringLiteral("%1: its select is not the one of %2").arg(m.frame, m.family);
        // The message below takes its texts in one arg call, so a "%1" inside a condition is not
        // mistaken for a place marker.
        const QString condition = memberCondition(m);
        if (frame->innerCondition != condition)
            problems << QStringLiteral("%1: its filter is \"%2\", its scope and addition make \"%3\"")
                            .arg(m.frame, frame->innerCondition, condition);
    }
    // Frames that share a select, in dictionary order; a group with a frame outside the families is
    // a copy written by hand.
    QList<QString> selects;
    // The hash has no dependable order, so selects keeps each text at its first appearance and the
    // problems follow the dictionary.
    QHash<QString, QStringList> namesBySelect;
    for (const FrameText& f : frames) {
        // Must come before the append below, since operator[] creates the entry and contains()
        // would then be true for every frame.
        if (!namesBySelect.contains(f.selectSource))
            selects << f.selectSource;
        namesBySelect[f.selectSource] << f.name;
    }
    for (const QString& select : selects) {
        const QStringList& names = namesBySelect.value(select);
        if (names.size() < 2)
            continue;
        QStringList loose;
        // Suppose A, B and C share a select and only A and B are family members: C is loose, and
        // the line names all three and then C. A group made up of members alone is accepted.
        for (const QString& name : names) {
            if (!generated.contains(upper(name)))
                loose << name;
        }
        if (!loose.isEmpty())
            problems << QStringLiteral("%1 share one select; not made from a family: %2")
                            .arg(names.join(QStringLiteral(", ")), loose.join(QStringLiteral(", ")));
    }
    return problems;
}

QStringList brokenSaveRules(const QList<FieldRow>& fields, const QList<SaveRule>& rules)
{
    // The saved flag of each field, by view and upper-cased name.
    QHash<QString, QHash<QString, bool>> saved;
    // If a view has the same field name twice, the flag of the later row counts.
    for (const FieldRow& f : fields)
        saved[f.view].insert(upper(f.name), f.saveToDB);
    QStringList problems;
    for (const SaveRule& rule : rules) {
        const QHash<QString, bool> view = saved.value(rule.view);
        // A view that is not in the rows comes back as an empty hash; it gets one line instead of
        // one per column of the rule.
        if (view.isEmpty()) {
            problems << QStringLiteral("%1: no fields").arg(rule.view);
            continue;
        }
        for (const QString& column : rule.mustSave) {
            if (!view.contains(upper(column)))
                problems << QStringLiteral("%1.%2: no field, but it must be saved").arg(rule.view, column);
            else if (!view.value(upper(column)))
                problems << QStringLiteral("%1.%2: not saved, but it must be").arg(rule.view, column);
        }
        // value() answers false for a name that is absent, so a column without a field satisfies
        // this part, whereas the must-save part reports it.
        for (const QString& column : rule.mustNotSave) {
            if (view.value(upper(column)))
                problems << QStringLiteral("%1.%2: saved, but it must not be").arg(rule.view, column);
        }
    }
    return problems;
}

QList<PlaceholderRow> placeholderRows(const Recordset& rows)
{
    QList<PlaceholderRow> out;
    // Filled by position in the order object, display, field, additive.
    for (int row = 0; row < rows.recordCount(); ++row)
        out << PlaceholderRow{cell(rows, row, "ReplaceObjectName"), cell(rows, row, "RDisplayName"),
                              cell(rows, row, "RFieldName"), cell(rows, row, "RAdditiveName")};
    return out;
}

QList<MergeFieldRow> mergeFieldRows(const Recordset& rows)
{
    QList<MergeFieldRow> out;
    for (int row = 0; row < rows.recordCount(); ++row)
        out << MergeFieldRow{cell(rows, row, "ObjectName"), cell(rows, row, "Name"), cell(rows, row, "FieldName"),
                             cell(rows, row, "AdditionFields")};
    return out;
}

// Finds the view through the object's name, which has to match the key in viewOf exactly, and then
// looks up both field names without regard to case.
QStringList strayPlaceholders(const QList<PlaceholderRow>& placeholders, const QList<FieldRow>& fields,
                              const QHash<QString, QString>& viewOf)
{
    const auto names = namesByView(fields);
    QStringList problems;
    for (const PlaceholderRow& p : placeholders) {
        const QString view = viewOf.value(p.object);
        if (view.isEmpty()) {
            problems << QStringLiteral("%1: no list is known for the object").arg(p.object);
            continue;
        }
        // Either name may be blank and is then skipped, so a placeholder that names no field at
        // all passes once its object has a view.
        for (const QString& field : {p.field, p.additive}) {
            if (!field.trimmed().isEmpty() && !names.value(view).contains(upper(field)))
                problems << QStringLiteral("%1 %2: %3 is no field of %4").arg(p.object, p.display, field, view);
        }
    }
    // An unknown object gives the same line for each of its placeholders; one remains.
    problems.removeDuplicates();
    return problems;
}

QStringList strayMergeFields(const QList<MergeFieldRow>& mergeFields, const QList<FieldRow>& fields,
                             const QHash<QString, QString>& viewOf)
{
    const auto names = namesByView(fields);
    QStringList problems;
    for (const MergeFieldRow& m : mergeFields) {
        const QString view = viewOf.value(m.object);
        if (view.isEmpty()) {
            problems << QStringLiteral("%1: no list is known for the object").arg(m.object);
            continue;
        }
        // The row's own column is always looked up, even when it is empty; only blank additions
        // are left out.
        QStringList columns{m.field};
        if (!m.additions.trimmed().isEmpty())
            columns += m.additions.split(u'+');
        // as_const keeps the range-based for from detaching the Qt list, which would copy it if it
        // were shared.
        for (const QString& column : std::as_const(columns)) {
            if (!names.value(view).contains(upper(column)))
                problems << QStringLiteral("%1.%2: %3 is no field of %4").arg(m.object, m.name, column.trimmed(), view);
        }
    }
    problems.removeDuplicates();
    return problems;
}

} // namespace qv::datachecks
