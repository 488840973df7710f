// ClsMergeFields: one merge group, an ordered collection of merge field records kept under their
// names (letter case not counted), with the group's own names, how it is laid out when inserted
// whole ("Grid" a table, "List" a numbered line), a record set kept for the caller and the switch
// the document fill reads. Records are shared: a record appended to two groups is one record.
// The members that read field definitions from the catalogue's rows are here too.
#pragma once

#include "clsmergefield.h"
#include "mergecollection.h"
#include "mergeenums.h"

#include "recordset.h"
#include "value/result.h"
#include "value/variant.h"

#include <QString>

#include <memory>
#include <optional>

namespace qv::docx {
class Table;
class WordDocument;
} // namespace qv::docx

namespace qv::wordmerge {

class ClsMergeFields {
public:
    using Field = std::shared_ptr<ClsMergeField>;

    // How many merge fields of a document one record fills: rProductField (1) the first only,
    // any other value all of them. Public and unchecked by design.
    qint32 m_ReplaceFieldType = rOtherField;

    [[nodiscard]] QString name() const { return m_name; }
    // Fails (number 1, source "Name") for empty text and keeps the old name.
    [[nodiscard]] Status setName(const QString& value);
    [[nodiscard]] QString displayName() const { return m_displayName; }
    // Fails (number 1, source "Displayname") for empty text and keeps the old name.
    [[nodiscard]] Status setDisplayName(const QString& value);
    [[nodiscard]] std::shared_ptr<Recordset> recordset() const { return m_recordset; }
    // Fails (number -1, source "ZKPWord") for no record set and keeps the old one.
    [[nodiscard]] Status setRecordset(std::shared_ptr<Recordset> value);
    [[nodiscard]] bool isGroup() const { return m_isGroup; }
    void setIsGroup(bool value) { m_isGroup = value; }
    [[nodiscard]] QString groupName() const { return m_groupName; }
    void setGroupName(const QString& value) { m_groupName = value; }
    [[nodiscard]] QString groupType() const { return m_groupType; }
    void setGroupType(const QString& value) { m_groupType = value; }

    // Makes a record from the arguments and adds it at the end under `name`. Fails with the
    // record's display-name error or the collection's key error; the group is then unchanged.
    [[nodiscard]] Result<Field> Add(const QString& name, const QString& displayName, qint32 wdIndex = 0,
                                    const QString& fieldName = {}, const QString& fieldValue = {},
                                    qint32 fieldLength = 0, qint32 fieldType = 0, qint32 numType = 0,
                                    qint32 dateType = 0, const QString& mFormat = {},
                                    const QString& otherFieldsName = {}, const QString& otherFieldsValue = {},
                                    bool display = false);
    // Adds the caller's record itself (not a copy) under its name. Success is the member's False
    // answer; a failure keeps its number and description and has the source "AppendMergeField".
    [[nodiscard]] Status AppendMergeField(const Field& mergeField);
    // The record at a position from 1 (a number) or under a name (a text).
    [[nodiscard]] Result<Field> Item(const Variant& indexKey) const { return m_fields.item(indexKey); }
    [[nodiscard]] qint32 Count() const { return m_fields.count(); }
    // Removes a record; those after it move up one position.
    [[nodiscard]] Status Remove(const Variant& indexKey) { return m_fields.remove(indexKey); }
    // The records in order.
    [[nodiscard]] QList<Field> NewEnum() const { return m_fields.items(); }

    // Copies the definition columns of the record set's current row into the record (a missing
    // or empty cell leaves its property alone). False on success, also at the end of the record
    // set; True after a failure was reported (procedure "SetMergeFieldMessage").
    [[nodiscard]] bool SetMergeFieldMessage(const Recordset& tRecordset, ClsMergeField& mergeField);
    // Adds one record per remaining row with a name, in order, leaving the record set at its end.
    // False on success; True after a failure was reported ("InitMergeFieldsMessage"); records
    // added before the failure stay.
    [[nodiscard]] bool InitMergeFieldsMessage(Recordset& tRecordset);

    // Values from a record set's current row (mergevalues.cpp). The record at Index (from 1) gets
    // the formatted value of its column FieldName, behind the text of its OtherFieldsName columns;
    // a column the record set lacks (letter case counted) leaves the record alone; at the end of
    // the record set the value is empty. False when the call ran to its end; True after a failure
    // was reported (no record set, an index outside 1..Count, a closed record set).
    [[nodiscard]] bool SetMergeFieldValue(const Recordset* tRecordset, qint32 Index);
    // SetMergeFieldValue for every record in order, each failure reported and passed over.
    [[nodiscard]] bool InitMergeFieldsValue(const Recordset* tRecordset);

    // Writing the values into a document (mergefill.cpp). Every MERGEFIELD of the document named
    // like the record at Index (letter case not counted) becomes the record's FieldValue as plain
    // text ("" as one blank), in the look of the field's result; under rProductField only the
    // first one still in the document. False when the call ran to its end; True after a failure
    // was reported.
    [[nodiscard]] bool SetWordMergeFieldValue(docx::WordDocument* vDoc, qint32 Index);
    // SetWordMergeFieldValue for every record in order, each failure reported and passed over.
    [[nodiscard]] bool InitWordMergeFieldsValue(docx::WordDocument* vDoc);
    // The table under the first bookmark named exactly BookmarkName, which is then selected;
    // nullopt when there is none (or after a reported failure).
    [[nodiscard]] std::optional<docx::Table> GetTableRefByBookmark(docx::WordDocument* vDoc, const QString& BookmarkName);

private:
    [[nodiscard]] static bool FieldExists(const Recordset& tRecordset, const QString& name);
    [[nodiscard]] static QString GetOtherFieldsValue(const Recordset& tRecordset, const QString& otherFieldsName);
    [[nodiscard]] static QString GetMergeFieldValue(const Recordset& tRecordset, ClsMergeField& field);
    [[nodiscard]] static bool SetFieldValue(docx::WordDocument* vDoc, qint32 Index, const QString& Value);

    QString m_name;
    QString m_displayName;
    std::shared_ptr<Recordset> m_recordset;
    MergeCollection<ClsMergeField> m_fields;
    bool m_isGroup = false;
    QString m_groupName;
    QString m_groupType;
};

} // namespace qv::wordmerge
