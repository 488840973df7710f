#include "nodefilemerge.h"

#include "attachmentstexts.h"

#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"

namespace qv::attachments {

qint32 openNodeMergeFields(const QString& condition, const QString& fileName)
{
    (void)condition;
    (void)fileName;
    qint32 number = 0;
    QString text = QStringLiteral("The merge-field panel is not available.");
    dialogs::ErrorReporter::instance().ShowErrMessage(QStringLiteral("OpenWordMergeFields"), number, text);
    return -1;
}

} // namespace qv::attachments
