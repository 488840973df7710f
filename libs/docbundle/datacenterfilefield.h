// DataCenterFileField: the library's LongDataField over the session's FileField proxy. Blocks cross
// as byte arrays here and as Variants on the wire; answers and errors are the server's.
#pragma once

#include "docbundle/longdatafield.h"

#include <memory>

namespace qv::proxy {
class LongDataField;
}

namespace qv::docbundle {

class DataCenterFileField final : public LongDataField {
public:
    explicit DataCenterFileField(std::shared_ptr<proxy::LongDataField> field);
    ~DataCenterFileField() override;

    [[nodiscard]] qint32 InitLoading(const QString& TableName, const QString& RecordID, const QString& FieldName,
                                     qint32 BlockSize) override;
    [[nodiscard]] qint32 Load(QByteArray& Buffer) override;
    qint32 AbortLoading() override;
    [[nodiscard]] qint32 InitSaving(const QString& TableName, const QString& RecordID,
                                    const QString& FieldName) override;
    [[nodiscard]] qint32 Save(const QByteArray& Buffer, qint32 BytesToWrite) override;
    [[nodiscard]] qint32 SubmitSaving() override;
    qint32 AbortSaving() override;
    [[nodiscard]] qint32 Duplicate(const QString& TableName, const QString& FieldName, const QString& SourceID,
                                   const QString& TargetID) override;

private:
    std::shared_ptr<proxy::LongDataField> m_field;
};

} // namespace qv::docbundle
