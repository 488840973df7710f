// The question goes through the program's message-box port and the refusal through its error
// reporter, so that tests answer and record them.
#include "categoryrows.h"

#include "categoriestexts.h"

#include "mdldatacenter.h"
#include "messageboxport.h"
#include "recordcontroller.h"
#include "recordset.h"
#include "sqlliteral.h"

namespace qv::categories::categoryrows {

QString keyText(const Variant& key)
{
    if (key.isMissing())
        return {};
    return key.displayText();
}

bool mayDelete(const QString& column, const Variant& key, int referencedText, const QString& failSource)
{
    const QString id = keyText(key);
    if (id.isEmpty())
        return true;
    client::MdlDataCenter* dc = records::recordServices().dataCenter;
    // Without a session the references cannot be looked up, so the deletion is refused, and no
    // message is shown.
    if (!dc)
        return false;
    // The column name goes into the condition as it stands, so callers must pass a fixed name such
    // as F_CATID; only the key is quoted.
    Recordset rows;
    if (dc->DCenterOpenRecordsetByString(rows, QStringLiteral("SELECT * FROM TBLRECCAT WHERE ") + column + u'='
                                                   + sqlliteral::quoteText(id))
        != 0) {
        dc->ShowDCenterError(failSource);
        return false;
    }
    // One referencing row is enough. The rule is shown in place of the question, so the user gets
    // no chance to answer Yes for a row that is still named.
    if (rows.isOpen() && rows.recordCount() > 0) {
        showRule(CategoriesTexts::text(referencedText));
        return false;
    }
    return confirmDeletion();
}

// Only Yes counts; any other answer keeps the row.
bool confirmDeletion()
{
    // 4 (Yes, No) + 64 (information icon).
    return ui::messageBoxPort()->showStyle(CategoriesTexts::text(CategoriesTexts::DeleteQuestion), 68,
                                           CategoriesTexts::text(CategoriesTexts::Delete))
        == ui::MessageAnswer::Yes;
}

void showRule(const QString& message)
{
    records::RecordController::showInformation(CategoriesTexts::text(CategoriesTexts::Error), message);
}

} // namespace qv::categories::categoryrows
