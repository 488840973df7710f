/*
 * Hands condition and file name unchanged to the client's merge-field editor and returns its
 * answer.
 */
#include "nodefilemerge.h"

#include "mdlwordmergefieldsprocess.h"

namespace qv::attachments {

qint32 openNodeMergeFields(const QString& condition, const QString& fileName)
{
    return correspondence::MdlWordMergeFieldsProcess::OpenWordMergeFields(condition, fileName);
}

} // namespace qv::attachments
