// The Word merge-field panel a .docx file of a combined document opens in: the client's one opening
// of the merge-field editor (MdlWordMergeFieldsProcess), reached from one place so that a test or
// a host can put another in through ClsNodeFile::setMergeFieldsOpener.
#pragma once

#include <QString>

namespace qv::attachments {

// Opens fileName in the merge-field panel of the client's Word merge object, offering the merge
// objects that condition selects ("ObjectType='ContractList'"). 0 open, -1 failed (reported).
[[nodiscard]] qint32 openNodeMergeFields(const QString& condition, const QString& fileName);

} // namespace qv::attachments
