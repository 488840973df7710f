// The Word merge-field panel a .docx file of a combined document opens in: the one place the
// document-node files reach the merge library's panel, so that the program (or a test) can point
// it elsewhere.
#pragma once

#include <QString>

namespace qv::attachments {

// Opens fileName in the merge-field panel of the client's Word merge object, offering the merge
// objects that condition selects ("ObjectType='ContractList'"). 0 open, -1 failed (reported).
[[nodiscard]] qint32 openNodeMergeFields(const QString& condition, const QString& fileName);

} // namespace qv::attachments
