// The consistency checks of accounts, contacts and expenses on the databases the build makes: the local
// definitions from db/local and a sales database from db/server, read through a data server
// session. Each check passes on them and reports a deliberately broken row.
#include "consistencyfixture.h"

#include "listids.h"

namespace qv::datachecks {
namespace {

// The Find dialog's Verify lists read these texts (the caller adds its condition).
const QString kVerifyAccount = QStringLiteral(
    "SELECT A.F_ACCSNAME, A.F_CREATTIME, U.F_ULOGINNAME, U.F_USURNAME, U.F_UGIVENNAME, U.TEAM_NAME, U.F_UPREFIX, "
    "U.F_UJOBTITLE, U.F_OFFICETEL FROM VW_ACCOUNT A LEFT OUTER JOIN VW_USER U ON A.PRIM_ID = U.F_UID");
const QString kVerifyContact = QStringLiteral(
    "SELECT C.ACC_SNAME, C.F_SURNAME, C.F_GIVENNAME, C.F_CREATTIME, U.F_ULOGINNAME, U.F_USURNAME, U.F_UGIVENNAME, "
    "U.TEAM_NAME, U.F_UPREFIX, U.F_UJOBTITLE, U.F_OFFICETEL FROM VW_CONTACT C LEFT OUTER JOIN VW_USER U ON "
    "C.PRIM_ID = U.F_UID");

// Where each view's controller reads its rows: "frame:" a server frame, "table:" a table or view,
// "select:" a SELECT text.
QList<ViewSource> sources()
{
    const QString select = QStringLiteral("select:");
    return {
        {QStringLiteral("AccountsMyAccounts"), QStringLiteral("frame:AccountMyAccount")},
        {QStringLiteral("AccountsMyTeamAccounts"), QStringLiteral("frame:AccountMyTeamAccount")},
        {QStringLiteral("AccountsAllAccounts"), QStringLiteral("frame:AccountAllAccount")},
        {QStringLiteral("PickAccount"), QStringLiteral("frame:AvailableAccount")},
        {QStringLiteral("ParentAccount"), QStringLiteral("frame:AvailableAccount")},
        {QStringLiteral("SalesTeamMembers"), QStringLiteral("frame:SharingUserList")},
        {QStringLiteral("AllMembers"), QStringLiteral("frame:SysUserList")},
        {QStringLiteral("AccountAddresses"), QStringLiteral("frame:AccountAddress")},
        {QStringLiteral("ContactAddresses"), QStringLiteral("frame:AccountAddress")},
        {QStringLiteral("AccountIndustries"), QStringLiteral("frame:AccountIndustry")},
        {QStringLiteral("AddIndustries"), QStringLiteral("table:TURINDUSTRY")},
        {QStringLiteral("ContactsMyContacts"), QStringLiteral("frame:ContactMyContact")},
        {QStringLiteral("ContactsMyTeamContacts"), QStringLiteral("frame:ContactMyTeamContact")},
        {QStringLiteral("ContactsAllContacts"), QStringLiteral("frame:ContactAllContact")},
        {QStringLiteral("PickContact"), QStringLiteral("frame:AvailableContact")},
        {QStringLiteral("PickManager"), QStringLiteral("frame:AvailableContact")},
        {QStringLiteral("AccountContacts"), QStringLiteral("frame:AccountContact")},
        {QStringLiteral("CompanyInformation"), QStringLiteral("table:VW_ACCOUNT_SELF")},
        {QStringLiteral("CompanyBriefing"), QStringLiteral("frame:AccountInfoOurBriefing")},
        {QStringLiteral("VerifyAccount"), select + kVerifyAccount},
        {QStringLiteral("VerifyContact"), select + kVerifyContact},
        {QStringLiteral("ExpensesMyExpense"), QStringLiteral("frame:ExpenseMyExpenseReport")},
        {QStringLiteral("ExpensesMyTeamExpense"), QStringLiteral("frame:ExpenseMyTeamExpenseReport")},
        {QStringLiteral("ExpensesAllExpense"), QStringLiteral("frame:ExpenseAllExpenseReport")},
        {QStringLiteral("ExpensesAuditExpense"), QStringLiteral("frame:ExpenseAudit")},
        {QStringLiteral("RecycleBinExpenses"), QStringLiteral("frame:RecycleBinExpense")},
        {QStringLiteral("ExpenseItems"), QStringLiteral("frame:ExpenseExpenseDetail")},
        {QStringLiteral("ExpenseItemHotels"), QStringLiteral("frame:ExpenseHotelExpense")},
        // The contacts of an item and of a night share their definitions.
        {QStringLiteral("ChildContacts"), QStringLiteral("frame:ExpenseItemContact")},
        {QStringLiteral("ChildContacts"), QStringLiteral("frame:HotelExpenseContact")},
        // The notes and attachments of every host kind share their definitions (the frames of a kind
        // differ only by their number).
        {QStringLiteral("PublicNotes"), QStringLiteral("frame:AccountNote")},
        {QStringLiteral("PersonalNotes"), QStringLiteral("frame:ContactNote")},
        {QStringLiteral("PublicAttachments"), QStringLiteral("frame:AccountAttachment")},
        {QStringLiteral("PersonalAttachments"), QStringLiteral("frame:ActivityAttachment")},
    };
}

// The tables the controllers write a view's saved fields to.
QList<SaveTarget> targets()
{
    const QString account = QStringLiteral("TBLACCOUNT"), contact = QStringLiteral("TBLCONTACT"),
                  address = QStringLiteral("TBLADDRESS");
    return {
        {QStringLiteral("AccountsMyAccounts"), account},     {QStringLiteral("AccountsMyTeamAccounts"), account},
        {QStringLiteral("AccountsAllAccounts"), account},    {QStringLiteral("CompanyInformation"), account},
        {QStringLiteral("PickAccount"), account},
        {QStringLiteral("ContactsMyContacts"), contact},     {QStringLiteral("ContactsMyTeamContacts"), contact},
        {QStringLiteral("ContactsAllContacts"), contact},    {QStringLiteral("AccountContacts"), contact},
        {QStringLiteral("AccountAddresses"), address},       {QStringLiteral("ContactAddresses"), address},
        {QStringLiteral("AccountIndustries"), QStringLiteral("TBLACCIND")},
        {QStringLiteral("ExpensesMyExpense"), QStringLiteral("TBLEXPNSRPT")},
        {QStringLiteral("ExpensesMyTeamExpense"), QStringLiteral("TBLEXPNSRPT")},
        {QStringLiteral("ExpensesAllExpense"), QStringLiteral("TBLEXPNSRPT")},
        {QStringLiteral("ExpensesAuditExpense"), QStringLiteral("TBLEXPNSRPT")},
        {QStringLiteral("RecycleBinExpenses"), QStringLiteral("TBLEXPNSRPT")},
        {QStringLiteral("ExpenseItems"), QStringLiteral("TBLEXPNSITEM")},
        {QStringLiteral("ExpenseItemHotels"), QStringLiteral("TBLHOTELEPI")},
        {QStringLiteral("ChildContacts"), QStringLiteral("TBLEPIVSCNTCT")},
        {QStringLiteral("PublicNotes"), QStringLiteral("TBLNOTE")},
        {QStringLiteral("PersonalNotes"), QStringLiteral("TBLNOTE")},
        {QStringLiteral("PublicAttachments"), QStringLiteral("TBLATTACHMENT")},
        {QStringLiteral("PersonalAttachments"), QStringLiteral("TBLATTACHMENT")},
    };
}

// Each titles key and the field definitions of the data source its screen binds.
QList<TitleBinding> bindings()
{
    const auto b = [](const char* key, const char* view) {
        return TitleBinding{QString::fromLatin1(key), QString::fromLatin1(view)};
    };
    return {
        b("Accounts", "AccountsMyAccounts"),
        b("Account", "AccountsMyAccounts"),
        b("Contacts", "ContactsMyContacts"),
        b("Contact", "ContactsMyContacts"),
        b("PickAccount", "PickAccount"),
        b("ParentAccount", "ParentAccount"),
        b("SalesTeamMembers", "SalesTeamMembers"),
        b("AllMembers", "AllMembers"),
        b("AccountAddresses", "AccountAddresses"),
        b("ContactAddresses", "ContactAddresses"),
        b("CompanyAddresses", "AccountAddresses"),
        b("AccountIndustries", "AccountIndustries"),
        b("AddIndustries", "AddIndustries"),
        b("PickContact", "PickContact"),
        b("PickManager", "PickManager"),
        b("AccountContacts", "AccountContacts"),
        b("AccountOrganization", "AccountContacts"),
        b("CompanyInformation", "CompanyInformation"),
        b("CompanyBriefing", "CompanyBriefing"),
        b("VerifyAccount", "VerifyAccount"),
        b("VerifyContact", "VerifyContact"),
        b("Expenses", "ExpensesMyExpense"),
        b("Expense", "ExpensesMyExpense"),
        b("AuditExpenses", "ExpensesAuditExpense"),
        b("ExpenseCashAdvance", "ExpensesMyExpense"),
        b("ExpenseTotalAmount", "ExpensesMyExpense"),
        b("ExpensePaidAmount", "ExpensesMyExpense"),
        b("ExpenseItems", "ExpenseItems"),
        b("ExpenseItem", "ExpenseItems"),
        b("ExpenseItemCurrencyAmount", "ExpenseItems"),
        b("ExpenseItemHotels", "ExpenseItemHotels"),
        b("ExpenseItemHotelRoomRate", "ExpenseItemHotels"),
        b("ExpenseItemHotelRoomTax", "ExpenseItemHotels"),
        b("ExpenseItemHotelOtherTaxes", "ExpenseItemHotels"),
        b("ExpenseItemHotelBusinessPhone", "ExpenseItemHotels"),
        b("ExpenseItemHotelPersonalPhone", "ExpenseItemHotels"),
        b("ExpenseItemHotelBreakfast", "ExpenseItemHotels"),
        b("ExpenseItemHotelLunch", "ExpenseItemHotels"),
        b("ExpenseItemHotelDinner", "ExpenseItemHotels"),
        b("ExpenseItemHotelMisc", "ExpenseItemHotels"),
        // The child-row kinds of items (9) and nights (10) show their contacts under this key.
        b("ChildContact", "ChildContacts"),
        b("PublicNotes", "PublicNotes"),
        b("PrivateNotes", "PersonalNotes"),
        b("PublicAttachments", "PublicAttachments"),
        b("PrivateAttachments", "PersonalAttachments"),
    };
}

// The sheet kinds of the account, contact and expense screens, each with the columns its layout binds.
QList<SheetKind> sheets()
{
    return {test::sheetKind("Account", "Account"), test::sheetKind("Contact", "Contact"),
            test::sheetKind("CompanyAccount", "CompanyInformation"),
            test::sheetKind("ShortCompanyAccount", "CompanyInformation"),
            test::sheetKind("Expense", "Expense"),
            test::sheetKind("ExpenseItem", "ExpenseItem")};
}

// The hidden check box that most sheet kinds carry has no column of its own, and the own company's
// two sheets carry a field button without a text box, bound to the user sheet's F_UDUTY, that the
// company data source has no field for (reviewed: neither shows or saves a value).
const QSet<QString> kReviewedTags{QStringLiteral("FORE_SIGNAL"), QStringLiteral("F_UDUTY")};

// The list ids the account, contact and expense controllers, screens and pickers read by, and the
// notes and attachments controllers.
const QList<qint32> kListIds{2, 3, 5, 6, 41, 42, 151, 201, 202, 203, 207, 211, 250, 251, 252, 255, 301, 302, 303, 350, 351, 1602,
                             9, 10, 1501, 1502, 1503, 1504, 1505, 1506, 2001, 104, 105, 204, 205, 304, 305, 405};

class AccountsConsistencyTest : public test::ConsistencyFixture {
protected:
    QList<FieldRow> ourFields() const { return fieldsOf(sources()); }

    QStringList check1(const QList<FieldRow>& fields)
    {
        return missingDataFields(fields, sources(), [this](const QString& s) { return columnsOf(s); });
    }
    QStringList check2(const QList<FieldRow>& fields)
    {
        return badSavedFields(fields, targets(), [this](const QString& t) { return shapeOf(t); });
    }
    QStringList check3(const QList<TitleRow>& titles, const QList<SheetKind>& kinds)
    {
        return strayTitles(titles, ourFields(), bindings(), kinds, kReviewedTags);
    }
    static std::optional<QString> frameOf(qint32 id) { return client::ListIds::frameOf(id); }
};

TEST_F(AccountsConsistencyTest, TheBuiltDatabasesPassEveryCheck)
{
    const QList<FieldRow> fields = ourFields();
    ASSERT_GT(fields.size(), 300);
    EXPECT_EQ(check1(fields), QStringList());
    EXPECT_EQ(check2(fields), QStringList());
    EXPECT_EQ(check3(m_titles, sheets()).join(u'|').toStdString(), "");
    EXPECT_EQ(unresolvedListIds(kListIds, frameOf, frames()), QStringList());
}

TEST_F(AccountsConsistencyTest, EachCheckReportsABrokenRow)
{
    const auto withRow = [this](const FieldRow& extra) {
        QList<FieldRow> rows = ourFields();
        rows << extra;
        return rows;
    };
    const QString accounts = QStringLiteral("AccountsMyAccounts");

    // (1) a data field that its frame does not answer, and a view nobody reads.
    EXPECT_EQ(check1(withRow({accounts, QStringLiteral("F_NOSUCHCOLUMN"), true, false})),
              QStringList{QStringLiteral("AccountsMyAccounts.F_NOSUCHCOLUMN: not a column of frame:AccountMyAccount")});
    EXPECT_EQ(check1(withRow({QStringLiteral("Orphan"), QStringLiteral("F_ACCID"), true, false})),
              QStringList{QStringLiteral("Orphan: no source is known for the view")});
    EXPECT_EQ(check1(withRow({QStringLiteral("ExpenseItems"), QStringLiteral("F_NOSUCHCOLUMN"), true, false})),
              QStringList{QStringLiteral("ExpenseItems.F_NOSUCHCOLUMN: not a column of frame:ExpenseExpenseDetail")});
    // The contacts of a night have no item key: both sources of the view are read.
    EXPECT_EQ(check1(withRow({QStringLiteral("ChildContacts"), QStringLiteral("F_EPIID"), true, false})),
              QStringList{QStringLiteral("ChildContacts.F_EPIID: not a column of frame:HotelExpenseContact")});
    // A field that is not read from the rows may be anything.
    EXPECT_EQ(check1(withRow({accounts, QStringLiteral("LOCAL_MARK"), false, false})), QStringList());

    // (2) the key, a stamp, the shared flag and a column of another table saved.
    struct Saved {
        const char* view;
        const char* name;
        const char* problem;
    };
    const Saved saved[] = {
        {"AccountsMyAccounts", "F_ACCID", "AccountsMyAccounts.F_ACCID: the key of TBLACCOUNT is saved"},
        {"ContactsMyContacts", "F_CREATTIME", "ContactsMyContacts.F_CREATTIME: a column the server keeps is saved"},
        {"AccountsAllAccounts", "F_SHARED", "AccountsAllAccounts.F_SHARED: a column the server keeps is saved"},
        {"AccountAddresses", "F_SURNAME", "AccountAddresses.F_SURNAME: saved, but not a column of TBLADDRESS"},
        {"ParentAccount", "F_ACCSNAME", "ParentAccount.F_ACCSNAME: saved, but the view saves to no table"},
        {"ExpensesMyExpense", "F_EPREQID", "ExpensesMyExpense.F_EPREQID: a column the server keeps is saved"},
        {"ExpensesAuditExpense", "F_AUDITSTIDX", "ExpensesAuditExpense.F_AUDITSTIDX: a column the server keeps is saved"},
        {"ExpenseItems", "F_EPIID", "ExpenseItems.F_EPIID: the key of TBLEXPNSITEM is saved"},
        {"ExpenseItemHotels", "EPICURR_CODE", "ExpenseItemHotels.EPICURR_CODE: saved, but not a column of TBLHOTELEPI"},
    };
    for (const Saved& k : saved) {
        const QStringList found =
            check2(withRow({QString::fromLatin1(k.view), QString::fromLatin1(k.name), true, true}));
        EXPECT_TRUE(found.contains(QString::fromLatin1(k.problem))) << k.view << "." << k.name << ": "
                                                                    << found.join(u'|').toStdString();
    }

    // (3) a stray title, and a sheet tag without a field that nobody reviewed.
    QList<TitleRow> titles = m_titles;
    titles << TitleRow{QStringLiteral("Accounts"), QStringLiteral("F_STRAY"), QStringLiteral("Stray"),
                       QStringLiteral("多余")};
    EXPECT_EQ(check3(titles, sheets()),
              QStringList{QStringLiteral("Accounts.F_STRAY: no field of AccountsMyAccounts")});
    titles = m_titles;
    titles << TitleRow{QStringLiteral("ChildContact"), QStringLiteral("F_EPIID"), QStringLiteral("Item"), QStringLiteral("项目")};
    EXPECT_EQ(check3(titles, sheets()), QStringList{QStringLiteral("ChildContact.F_EPIID: no field of ChildContacts")});
    QList<SheetKind> kinds = sheets();
    kinds.front().tags << QStringLiteral("FORE_VALUE");
    EXPECT_EQ(check3(m_titles, kinds),
              QStringList{QStringLiteral("Account: the tag FORE_VALUE has no field of AccountsMyAccounts")});
    kinds = sheets();
    kinds.back().tags << QStringLiteral("TTCURR_NAME");
    EXPECT_EQ(check3(m_titles, kinds),
              QStringList{QStringLiteral("ExpenseItem: the tag TTCURR_NAME has no field of ExpenseItems")});

    // (4) a frame row that is gone.
    QSet<QString> known = frames();
    known.remove(QStringLiteral("AccountIndustry"));
    EXPECT_EQ(unresolvedListIds(kListIds, frameOf, known),
              QStringList{QStringLiteral("list id 252: the frame AccountIndustry is not in the dictionary")});
    EXPECT_EQ(unresolvedListIds({608}, frameOf, known), QStringList{QStringLiteral("list id 608: no frame name")});
    known.remove(QStringLiteral("ExpenseHotelExpense"));
    EXPECT_EQ(unresolvedListIds({1506, 9}, frameOf, known),
              QStringList{QStringLiteral("list id 1506: the frame ExpenseHotelExpense is not in the dictionary")});
}

} // namespace
} // namespace qv::datachecks
