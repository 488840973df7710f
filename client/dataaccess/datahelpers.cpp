// The three reads go through the facade's text read and report through ShowDCenterError, whose
// rule (the session's error wins over a local one) decides what the user sees. A missing row is a
// local error of its own, as reading a field of an empty result was in the system.
#include "datahelpers.h"

#include "mdldatacenter.h"
#include "sqlliteral.h"

#include "messageboxport.h"
#include "recordset.h"

namespace qv::client {

using sqlliteral::quoteText;
namespace {

// Answers small lookup questions through MdlDataCenter and drives the closing of the controllers'
// data sources. Each lookup runs at most one SELECT into a local Recordset and turns the outcome
// into its return value, so nothing is kept between calls. The closing half does not use the
// reads: CloseOrder joins two fixed name lists, leaving out the main entry that matches the title,
// and CloseOtherRecordsets hands the names one by one to the RecordsetOwners it was given.
const QString kHelperClientSource = QStringLiteral("QUORVEL Sales System - Client");
// Expense report type of hotel costs.
constexpr qint32 kHotelReportType = 9;

// Gives an error found on the client the same shape as one from a read, so that ShowDCenterError
// can take either.
ErrorInfo localError(quint32 number, const QString& description)
{
    return ErrorInfo{number, kHelperClientSource, description};
}

// The main screens' titles and the controller each keeps open while its title is shown.
struct KeptController {
    const char* title;
    QStringList instances;
};

// The order here is the order of closing. A name must match what the RecordsetOwners
// implementation knows, letter for letter: by that interface's contract an unknown instance is
// nothing to close, so a misspelt one would raise no error.
const QList<KeptController>& mainControllers()
{
    static const QList<KeptController> list{
        {"Opportunities", {QStringLiteral("ClsOpportunity")}},
        {"Accounts", {QStringLiteral("ClsAccount")}},
        {"Contacts", {QStringLiteral("ClsContact")}},
        {"Activities", {QStringLiteral("ClsActivity")}},
        {"Calendar", {QStringLiteral("ClsCalendar")}},
        {"Categories", {QStringLiteral("ClsHostCategory")}},
        {"CompanyInformation", {QStringLiteral("clsCompanyAccount")}},
        {"Expenses", {QStringLiteral("ClsExpense"), QStringLiteral("ClsExpenseItems")}},
    };
    return list;
}

// These 34 names are added whatever the title is, after the main ones, so a failed close among the
// main controllers keeps them from being reached.
const QStringList& sharedControllers()
{
    static const QStringList list{
        QStringLiteral("ClsForcasts"),
        QStringLiteral("ClsForcastsChat"),
        QStringLiteral("ClsSalesMethods"),
        QStringLiteral("ClsSalesStages"),
        QStringLiteral("ClsCorrespondence"),
        QStringLiteral("ClsCorrespondenceTemplate.Personal"),
        QStringLiteral("ClsCorrespondenceTemplate.Public"),
        QStringLiteral("ClsCorrRecipients"),
        QStringLiteral("ClsCategoriesOpportunity"),
        QStringLiteral("ClsCategoriesAccount"),
        QStringLiteral("ClsCategoriesContact"),
        QStringLiteral("ClsCategoriesCategory.Personal"),
        QStringLiteral("ClsCategoriesCategory.Public"),
        QStringLiteral("ClsCategoryValues"),
        QStringLiteral("ClsCalendarSharedMembers"),
        QStringLiteral("ClsExpenseItemHotels"),
        QStringLiteral("ClsCompanyBriefing"),
        QStringLiteral("ClsAttachment.Public"),
        QStringLiteral("ClsAttachment.Personal"),
        QStringLiteral("ClsNote.Public"),
        QStringLiteral("ClsNote.Personal"),
        QStringLiteral("ClsHostCategory"),
        QStringLiteral("ClsHostContact"),
        QStringLiteral("ClsHostOpportunity"),
        QStringLiteral("ClsCalendarActivityList"),
        QStringLiteral("ClsSalesTeam"),
        QStringLiteral("ClsAddress"),
        QStringLiteral("ClsAccountIndustry"),
        QStringLiteral("ClsChildContact"),
        QStringLiteral("ClsOpportunity.Picker"),
        QStringLiteral("ClsAccount.Picker"),
        QStringLiteral("ClsContact.Picker"),
        QStringLiteral("ClsPickCategory"),
        QStringLiteral("ClsPickCategroyValue"),
    };
    return list;
}

} // namespace

qint16 GetPrimarySalesMethod(MdlDataCenter& dataCenter, Variant& SalesMethodIndex, Variant& SalesMethodName)
{
    Recordset rs;
    if (dataCenter.DCenterOpenRecordsetByString(rs, QStringLiteral("select * from VW_SALEMETHOD where F_ISPRIMARY=1"))
        == 0) {
        // On an empty result valueOrError gives an error instead of a value; that is how a missing
        // primary method is noticed, without a row count.
        const Result<Variant> index = rs.valueOrError(u"F_SMETHODIDX");
        const Result<Variant> name = rs.valueOrError(u"F_SMETHODNAME");
        // Both fields must be readable before either output is written, so an index is never
        // handed out without its name.
        if (index.ok() && name.ok()) {
            SalesMethodIndex = index.value();
            SalesMethodName = name.value();
            return 0;
        }
    }
    SalesMethodIndex = Variant::null();
    SalesMethodName = Variant::null();
    return -1;
}

bool GetIsExpenstHotel(MdlDataCenter& dataCenter, const QString& ExpenseItemTypeIndex)
{
    if (ExpenseItemTypeIndex.isEmpty())
        return false;
    const QString name = QStringLiteral("GetIsExpenstHotel");
    // The index goes into the text as a number: anything else would change the statement.
    bool isNumber = false;
    // Only the parsed number reaches the statement: " 12 " becomes 12 and "007" becomes 7, while
    // "12a", "1.5", a text of blanks or a value beyond 64 bits fails and is reported.
    const qint64 index = ExpenseItemTypeIndex.trimmed().toLongLong(&isNumber);
    if (!isNumber) {
        dataCenter.ShowDCenterError(name, localError(err::TypeMismatch,
                                                     ErrorInfo::standardDescription(err::TypeMismatch)));
        return false;
    }
    Recordset rs;
    if (dataCenter.DCenterOpenRecordsetByString(
            rs, QStringLiteral("select * from VW_EXPNSTYPE where  F_EPITYPEIDX=") + QString::number(index))
        != 0) {
        dataCenter.ShowDCenterError(name);
        return false;
    }
    const Result<Variant> type = rs.valueOrError(u"F_EPIRPTTYPEIDX");
    if (!type.ok()) {
        dataCenter.ShowDCenterError(name, type.error());
        return false;
    }
    // A report type that cannot be read as a number gives False without a message, unlike the
    // missing row above.
    const Result<double> number = type.value().toDouble();
    return number.ok() && number.value() == kHotelReportType;
}

bool HaveExpenstHotels(MdlDataCenter& dataCenter, const QString& ExpenseItemID)
{
    Recordset rs;
    if (dataCenter.DCenterOpenRecordsetByString(
            rs, QStringLiteral("select * from VW_HOTELEPI where  F_EPIID=") + quoteText(ExpenseItemID))
        != 0) {
        dataCenter.ShowDCenterError(QStringLiteral("HaveExpenstHotels"));
        return false;
    }
    // No rows is an ordinary answer here, not an error, so nothing is shown for it.
    return rs.recordCount() > 0;
}

QStringList CloseOrder(const QString& TitleName)
{
    QStringList order;
    for (const KeptController& main : mainControllers()) {
        // The match is case-sensitive. "Expenses" drops two of the nine main names, leaving 7 + 34
        // = 41 in the result; a title not in the list, such as an empty one, drops none and gives
        // all 43.
        if (TitleName != QLatin1String(main.title))
            order << main.instances;
    }
    return order << sharedControllers();
}

void CloseOtherRecordsets(RecordsetOwners& owners, const QString& TitleName)
{
    for (const QString& instance : CloseOrder(TitleName)) {
        const Status closed = owners.MyCloseRecordset(instance);
        if (!closed.ok()) {
            const ErrorInfo& e = closed.error();
            (void)ui::messageBoxPort()->showStyle(QStringLiteral("Error:") + e.displayNumber() + QStringLiteral("\r\n")
                                                      + e.description,
                                                  0, e.source);
            // What was closed before the failure is not opened again: if the third name fails, the
            // first two stay closed.
            return;
        }
    }
}

} // namespace qv::client
