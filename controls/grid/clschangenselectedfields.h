// The field and value pairs that the user chose in the change-selected-records dialog, in the order
// chosen and keyed by field name (letter case not counted). The dialog clears and fills it; the host
// reads it when the grid raises ChangenSelectedRecordset and writes the values into the selected rows.
#pragma once

#include "keyedlist.h"

#include "result.h"
#include "variant.h"

#include <QList>
#include <QString>

#include <memory>

namespace qv::grid {

struct ClsChangenSelectedField {
    QString FieldName; // the data-source field; the key
    QString Value;     // the new value as typed
};

class ClsChangenSelectedFields {
public:
    // One collection per owner: copies would share the items behind each other's back.
    ClsChangenSelectedFields() = default;
    ClsChangenSelectedFields(const ClsChangenSelectedFields&) = delete;
    ClsChangenSelectedFields& operator=(const ClsChangenSelectedFields&) = delete;

    // By field name or position from 1; an absent one is the caller's error.
    [[nodiscard]] qv::Result<std::shared_ptr<ClsChangenSelectedField>> Item(const qv::Variant& vntIndexKey) const;
    [[nodiscard]] qint32 Count() const { return m_fields.count(); }
    [[nodiscard]] QList<std::shared_ptr<ClsChangenSelectedField>> NewEnum() const { return m_fields.items(); }

    // For the grid's dialog only. Add appends a pair (unkeyed when FieldName is empty); a field
    // already in it shows a box titled with the error's source and answers nullptr.
    std::shared_ptr<ClsChangenSelectedField> Add(const QString& FieldName, const QString& Value);
    [[nodiscard]] qv::Status Remove(const qv::Variant& vntIndexKey) { return m_fields.remove(vntIndexKey); }
    void Clear();

private:
    KeyedList<ClsChangenSelectedField> m_fields;
};

} // namespace qv::grid
