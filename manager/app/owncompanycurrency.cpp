// The account key read from TBLSYSINFO goes back into SQL as a quoted text literal, so even a key
// that holds an apostrophe cannot change the statement.
#include "owncompanycurrency.h"

#include "admintexts.h"
#include "frmpickcurrency.h"
#include "mdlprocess.h"
#include "sessionports.h"

#include "messageboxport.h"
#include "modalrun.h"
#include "recordset.h"
#include "sqlliteral.h"

namespace qv::manager {

namespace {

constexpr quint32 kNoOwnCompany = 0x80040001u;

ErrorInfo noOwnCompany()
{
    return ErrorInfo{kNoOwnCompany, QStringLiteral("QueryMyCompanyRS"), AdminTexts::text(1400)};
}

} // namespace

qint32 CheckOwnCompanyCurrency(DataPort& dataCenter, const PickerRunner& runPicker)
{
    // Lets the three kinds of failure report and return in one statement, so no path gives -1
    // without having shown its message.
    const auto fail = [](const ErrorInfo& error) {
        MdlProcess::ReportError(error);
        return qint32(-1);
    };
    Recordset company;
    if (dataCenter.OpenRecordsetByString(company, QStringLiteral("Select F_ACCID From TBLSYSINFO")) < 0)
        return fail(dataCenter.errInfo());
    // With no row in TBLSYSINFO nothing is read from row 0; the default Variant goes into the same
    // test as a key that holds no value.
    const Variant id = company.recordCount() > 0 ? company.value(0, company.fieldIndex(u"F_ACCID")) : Variant();
    if (id.isMissing() || id.displayText().isEmpty())
        return fail(noOwnCompany());
    const QString accountId = id.displayText();

    Recordset account;
    if (dataCenter.OpenRecordsetByString(account, QStringLiteral("Select F_ACCCURRIDX From TBLACCOUNT Where F_ACCID = ")
                                                      + sqlliteral::quoteText(accountId))
        < 0)
        return fail(dataCenter.errInfo());
    // A key that matches no row in TBLACCOUNT ends in the same error as no key at all: either way
    // there is no own company to ask about.
    if (account.recordCount() < 1)
        return fail(noOwnCompany());
    const Variant currency = account.value(0, account.fieldIndex(u"F_ACCCURRIDX"));
    if (!currency.isMissing() && !currency.displayText().isEmpty())
        return 0;

    ui::MessageBoxRequest question;
    question.title = AdminTexts::text(2200);
    question.text = AdminTexts::text(1560);
    question.icon = ui::MessageIcon::Question;
    question.buttons = ui::MessageButtons::OkCancel;
    // Any answer other than Ok counts as Cancel, and the check still ends with 0.
    if (ui::messageBoxPort()->show(question) != ui::MessageAnswer::Ok)
        return 0;
    frmPickCurrency picker(dataCenter);
    // The picker gets its account before its list is loaded and before it runs.
    picker.m_OwnerAccountID = accountId;
    picker.LoadCurrencyStyle();
    // The default argument is an empty function, which tests false and so leads to the modal run.
    if (runPicker)
        runPicker(picker);
    else
        (void)dialogs::runModal(picker);
    return 0;
}

} // namespace qv::manager
