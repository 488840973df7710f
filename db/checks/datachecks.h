// Consistency checks between the client's local definitions (ViewFields, ViewTitles), the record
// sheets' field tags, the client's list ids and the server database (frames, tables, views). Each
// check is a pure function of the rows and of what the caller reads from the databases, and answers
// one line per problem found (empty: consistent), so a test runs it on the built databases and on a
// deliberately broken copy alike.
#pragma once

#include "recordset.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace qv::datachecks {

// One ViewFields row, as far as the checks read it.
struct FieldRow {
    QString view;
    QString name;
    bool isData = false;
    bool saveToDB = false;
};

// One ViewTitles row, as far as the checks read it.
struct TitleRow {
    QString key;
    QString name;
    QString english;
    QString chinese;
};

[[nodiscard]] QList<FieldRow> fieldRows(const Recordset& viewFields);
[[nodiscard]] QList<TitleRow> titleRows(const Recordset& viewTitles);

// The rows of a view that its controller reads: a server frame, a table or view, or a SELECT text.
struct ViewSource {
    QString view;
    QString source;
};
// The columns a source answers; nothing when it cannot be read (reported as a problem).
using ColumnsOf = std::function<std::optional<QStringList>(const QString& source)>;

// (1) Every IsData field of each listed view is a column of its source, and every view that has
// rows in the table is listed.
[[nodiscard]] QStringList missingDataFields(const QList<FieldRow>& fields, const QList<ViewSource>& sources,
                                            const ColumnsOf& columnsOf);

// The table a view's controller writes its saved fields to.
struct SaveTarget {
    QString view;
    QString table;
};
// A table's columns and its single key column (empty for a composite key).
struct TableShape {
    QStringList columns;
    QString key;
};
using ShapeOf = std::function<std::optional<TableShape>(const QString& table)>;

// Columns a client save never writes whatever the table: the creator and modifier stamps, the
// update count, the shared and locked flags, the audit state, an expense report's requester, and
// the access list's display columns.
[[nodiscard]] bool isServerKeptColumn(const QString& column);

// (2) Every SaveToDB field is a column of its view's target table, never the table's key or a
// server-kept column; a view without a target saves nothing.
[[nodiscard]] QStringList badSavedFields(const QList<FieldRow>& fields, const QList<SaveTarget>& targets,
                                         const ShapeOf& shapeOf);

// (6) No listed view saves its table's key or a display column: a name without the F_ prefix is a
// joined or computed column (FORE_*, PRIM_*, ACL_*, ACC_SNAME, ...), never one of the table's own.
[[nodiscard]] QStringList savedDisplayColumns(const QList<FieldRow>& fields, const QSet<QString>& views,
                                              const QString& key);

// A titles key and the field definitions of the data source its grid or sheet binds.
struct TitleBinding {
    QString titlesKey;
    QString fieldsView;
};
// A record sheet kind: the titles key it is shown with and the columns its controls are bound to.
struct SheetKind {
    QString kind;
    QString titlesKey;
    QStringList tags;
};

// (3) Every title of a listed key names a field of the bound data source, every listed key has
// titles, and every tag of a sheet kind has a field there or stands on the reviewed list.
[[nodiscard]] QStringList strayTitles(const QList<TitleRow>& titles, const QList<FieldRow>& fields,
                                      const QList<TitleBinding>& bindings, const QList<SheetKind>& sheets,
                                      const QSet<QString>& reviewedTags);

// (4) Every list id resolves to a frame name that the server's dictionary holds, or to one of the
// awaiting names (frames whose tables no step builds yet); an awaiting name that the dictionary holds
// is reported too, so the awaiting list only shrinks.
[[nodiscard]] QStringList unresolvedListIds(const QList<qint32>& ids,
                                            const std::function<std::optional<QString>(qint32)>& frameOf,
                                            const QSet<QString>& frames, const QSet<QString>& awaiting = {});

// The frames of the list-id table whose tables (categories, competitors, correspondence, product
// packages, ...) are not part of the sales database yet.
[[nodiscard]] const QSet<QString>& framesAwaitingTheirTables();

// A frame of the dictionary as the family check reads it (SYSTBLQUERYINFO).
struct FrameText {
    QString name;
    QString selectSource;
    QString innerCondition;
};
// A frame generated from a family (SYSTBLQUERYMEMBER): the family's select, the condition of the
// frame's scope (empty for none) and what the frame adds to it.
struct FamilyMember {
    QString frame;
    QString family;
    QString body;
    QString scopeCondition;
    QString addition;
};
// Columns F_QINAME, F_QI_Select_Source, F_QI_InnerCondition.
[[nodiscard]] QList<FrameText> frameTexts(const Recordset& frames);
// Columns F_QINAME, F_QBNAME, F_QB_Select_Source, F_QS_Condition, F_QM_Filter.
[[nodiscard]] QList<FamilyMember> familyMembers(const Recordset& members);

// The own filter a member's row carries: the scope's condition and the addition joined by " AND ",
// or whichever of the two is not empty.
[[nodiscard]] QString memberCondition(const FamilyMember& member);

// (5) Every frame of a family is in the dictionary with exactly its family's select and the filter
// that its scope and addition make, and no frame outside the families shares its select with another
// frame (a copy that a change of the family would miss).
[[nodiscard]] QStringList familyDrift(const QList<FrameText>& frames, const QList<FamilyMember>& members);

// What a view must and must not save, beyond check (2): the columns a controller's save writes by
// itself, and those a copy of the record has to carry.
struct SaveRule {
    QString view;
    QStringList mustSave;
    QStringList mustNotSave;
};

// (6) Every view of a rule has each of its must-save columns as a saved field and none of its
// must-not-save columns saved.
[[nodiscard]] QStringList brokenSaveRules(const QList<FieldRow>& fields, const QList<SaveRule>& rules);

// One ReplaceField row with its object's name (ReplaceObjectName).
struct PlaceholderRow {
    QString object;
    QString display;
    QString field;
    QString additive;
};
// One valid MergeFields row with its object's name (MergeObject.ObjectName).
struct MergeFieldRow {
    QString object;
    QString name;
    QString field;
    QString additions;
};
// Columns ReplaceObjectName, RDisplayName, RFieldName, RAdditiveName.
[[nodiscard]] QList<PlaceholderRow> placeholderRows(const Recordset& rows);
// Columns ObjectName, Name, FieldName, AdditionFields.
[[nodiscard]] QList<MergeFieldRow> mergeFieldRows(const Recordset& rows);

// (7) Every placeholder's field and additive field is a field of the view its object's send reads
// (viewOf: object name to view), and every object has a view.
[[nodiscard]] QStringList strayPlaceholders(const QList<PlaceholderRow>& placeholders, const QList<FieldRow>& fields,
                                            const QHash<QString, QString>& viewOf);

// (8) Every merge field's column and its "+"-joined addition columns are fields of the list its
// object's values come from (viewOf: object name to view), and every object has a list.
[[nodiscard]] QStringList strayMergeFields(const QList<MergeFieldRow>& mergeFields, const QList<FieldRow>& fields,
                                           const QHash<QString, QString>& viewOf);

// A picker reads its fields and its titles by one name: every titles key of a picker (Pick...) has
// field definitions of that name, and each of its titles names one of them.
[[nodiscard]] QStringList pickersWithoutFields(const QList<TitleRow>& titles, const QList<FieldRow>& fields);

} // namespace qv::datachecks
