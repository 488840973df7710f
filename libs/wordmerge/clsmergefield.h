// ClsMergeField: one merge field, a value that a correspondence template can receive. It holds its
// key, the name users and documents see (which may never become empty), the record-set column and
// format that produce its value, and the value text of the last fill.
#pragma once

#include "mergeenums.h"

#include "value/result.h"

#include <QString>

namespace qv::wordmerge {

class ClsMergeField {
public:
    [[nodiscard]] QString name() const { return m_name; }
    void setName(const QString& value) { m_name = value; }
    [[nodiscard]] qint32 wdIndex() const { return m_wdIndex; }
    void setWdIndex(qint32 value) { m_wdIndex = value; }
    [[nodiscard]] QString displayName() const { return m_displayName; }
    // Fails (number 1, source "DisplayName") for empty text and keeps the old name.
    [[nodiscard]] Status setDisplayName(const QString& value);
    [[nodiscard]] QString fieldName() const { return m_fieldName; }
    void setFieldName(const QString& value) { m_fieldName = value; }
    [[nodiscard]] QString fieldValue() const { return m_fieldValue; }
    void setFieldValue(const QString& value) { m_fieldValue = value; }
    [[nodiscard]] QString otherFieldsName() const { return m_otherFieldsName; }
    void setOtherFieldsName(const QString& value) { m_otherFieldsName = value; }
    [[nodiscard]] QString otherFieldsValue() const { return m_otherFieldsValue; }
    void setOtherFieldsValue(const QString& value) { m_otherFieldsValue = value; }
    [[nodiscard]] qint32 fieldType() const { return m_fieldType; }
    void setFieldType(qint32 value) { m_fieldType = value; }
    [[nodiscard]] qint32 fieldLength() const { return m_fieldLength; }
    void setFieldLength(qint32 value) { m_fieldLength = value; }
    [[nodiscard]] bool display() const { return m_display; }
    void setDisplay(bool value) { m_display = value; }
    [[nodiscard]] qint32 numType() const { return m_numType; }
    void setNumType(qint32 value) { m_numType = value; }
    [[nodiscard]] qint32 dateType() const { return m_dateType; }
    void setDateType(qint32 value) { m_dateType = value; }
    [[nodiscard]] QString format() const { return m_format; }
    void setFormat(const QString& value) { m_format = value; }

private:
    QString m_name;
    qint32 m_wdIndex = 0;
    QString m_displayName;
    QString m_fieldName;
    QString m_fieldValue;
    QString m_otherFieldsName;
    QString m_otherFieldsValue;
    qint32 m_fieldType = F_Other;
    qint32 m_fieldLength = 0;
    bool m_display = false;
    qint32 m_numType = N_Integer;
    qint32 m_dateType = D_YMDHNS;
    QString m_format;
};

} // namespace qv::wordmerge
