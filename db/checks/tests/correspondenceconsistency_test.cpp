// The consistency checks of correspondence on the databases the build makes: the request, recipient
// and template definitions against their frames and tables, the list ids, the message-template
// placeholders against the lists each send reads, and the merge fields against the request and
// recipient lists. Each check passes on them and reports a deliberately broken row.
#include "consistencyfixture.h"

#include "listids.h"

namespace qv::datachecks {
namespace {

// The part after "from"'s prefix is what columnsOf reads: for
// "frame:PersonalCorrespondenceRequest" it cuts the first six characters and opens the frame
// PersonalCorrespondenceRequest with the filter 1 = 0, so columns come back without rows.
const auto source = [](const char* view, const char* from) {
    return ViewSource{QString::fromLatin1(view), QString::fromLatin1(from)};
};

// This list steers several things at once: fieldsOf keeps only the definitions whose view is named
// here, check1 looks up columns through it, and bindings() derives the title keys from it. View
// names are compared exactly, so each must be spelled as the definitions spell it; a name that
// matches no definition adds no rows to the checks.
QList<ViewSource> sources()
{
    return {
        source("Correspondence", "frame:PersonalCorrespondenceRequest"),
        source("CorrespondenceRecipients", "frame:PersonalCorrespondenceRecipient"),
        source("CorrespondencePersonalTemplates", "frame:PersonalCorrespondenceTemplate"),
        source("CorrespondencePublicTemplates", "frame:PublicCorrespondenceTemplate"),
        source("PickCorresopndenceTemplates", "frame:AvailableCorrespondenceTemplate"),
    };
}

// A new recipient is a new contact; the picker saves nothing.
QList<SaveTarget> targets()
{
    // A view left out here has no table to save to, so a saved field of it is reported, as the
    // PickCorresopndenceTemplates case in the second test shows. Both template views share one
    // table and therefore one key.
    return {
        {QStringLiteral("Correspondence"), QStringLiteral("TBLCRSPD")},
        {QStringLiteral("CorrespondenceRecipients"), QStringLiteral("TBLCONTACT")},
        {QStringLiteral("CorrespondencePersonalTemplates"), QStringLiteral("TBLCRSPDTMPLT")},
        {QStringLiteral("CorrespondencePublicTemplates"), QStringLiteral("TBLCRSPDTMPLT")},
    };
}

// Each view's titles are stored under the view's own name, so the view serves as both halves of
// the binding. A view added to sources() is bound without a change here.
QList<TitleBinding> bindings()
{
    QList<TitleBinding> out;
    for (const ViewSource& s : sources())
        out << TitleBinding{s.view, s.view};
    return out;
}

// The list ids the correspondence controllers and pickers read by (41: the recipients' contact picker).
const QList<qint32> kListIds{8, 41, 1301, 1302, 1303, 1304};

// The list each message-template object's send reads, and the list each merge object's values come from.
const QHash<QString, QString> kPlaceholderLists{
    {QStringLiteral("Contact"), QStringLiteral("ContactsMyContacts")},
    {QStringLiteral("Opportunity"), QStringLiteral("OpportunitiesMyOpportunities")},
    {QStringLiteral("Activity"), QStringLiteral("ActivityMyActivities")},
    {QStringLiteral("Account"), QStringLiteral("AccountsMyAccounts")},
    {QStringLiteral("Receipent"), QStringLiteral("CorrespondenceRecipients")},
    {QStringLiteral("HostContact"), QStringLiteral("OpportunitityContacts")},
};
// Four of the five objects draw on the recipients' list; only CorrOpportunity reads the request
// itself. The values are also used as title keys in the language check of the first test, so a new
// list here widens that check too.
const QHash<QString, QString> kMergeLists{
    {QStringLiteral("CorrOpportunity"), QStringLiteral("Correspondence")},
    {QStringLiteral("CorrContact"), QStringLiteral("CorrespondenceRecipients")},
    {QStringLiteral("ContactAccount"), QStringLiteral("CorrespondenceRecipients")},
    {QStringLiteral("RecipientGrid"), QStringLiteral("CorrespondenceRecipients")},
    {QStringLiteral("RecipientList"), QStringLiteral("CorrespondenceRecipients")},
};

// The fields the recipients' contact picker copies from a picked contact into a new recipient.
const QStringList kAddContactMap{
    "F_SURNAME", "F_GIVENNAME", "F_JOBTITLE", "F_PREFIX", "F_OFFICETEL", "F_OFFICEFAX", "F_HOMETEL", "F_ASSTEL",
    "F_MOBILETEL", "F_EMAIL", "F_CNTADDRID", "O_ADDR_COUNTRY", "O_ADDR_PROVINCE", "O_ADDR_CITY", "O_ADDR_DETAIL",
    "O_ADDR_POSTALCODE", "F_NICKNAME", "F_SPOUSENAME", "MANAGER_GIVENNAME", "MANAGER_SURNAME", "F_ANNUAL",
    "F_ASSNAME", "F_BIRTHDAY", "F_DEPT", "F_ACCID", "ACC_SNAME", "ACC_NAME", "SENIOR_SNAME", "ACC_CURR_CODE",
    "ACC_IND_NAME", "ACC_FAX", "ACC_TEL", "ACC_STATUS", "ACC_TYPE", "ACC_URL", "ACC_ADDR_COUNTRY",
    "ACC_ADDR_PROVINCE", "ACC_ADDR_CITY", "ACC_ADDR_DETAIL", "ACC_ADDR_POSTALCODE", "F_DCNTCTUNUSED1",
    "F_FCNTCTUNUSED1", "F_FCNTCTUNUSED2", "F_FCNTCTUNUSED3", "F_SCNTCTUNUSED1", "F_SCNTCTUNUSED2",
    "F_SCNTCTUNUSED3", "F_SCNTCTUNUSED4", "F_SCNTCTUNUSED5", "F_SCNTCTUNUSED6", "F_SCNTCTUNUSED7",
    "F_SCNTCTUNUSED8", "F_SCNTCTUNUSED9", "F_SCNTCTUNUSED10"};

// Adds the placeholder and merge rows to the shared fixture. The check helpers take their field
// rows as an argument, so the same call runs on the built definitions in one test and on a spoiled
// copy in the other.
class CorrespondenceConsistencyTest : public test::ConsistencyFixture {
protected:
    void SetUp() override
    {
        // The base goes first because it builds Base.idb, which is opened again below.
        ConsistencyFixture::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function. Without this test the
        // code below would go on with a database that may not have been built.
        if (HasFatalFailure())
            return;
        // The base's own connection to this file is local to its SetUp, so a second one is opened
        // here, read-only since the checks only read.
        db::Connection::Options options;
        options.path = QDir(m_fixture.home()).filePath(QStringLiteral("Base.idb"));
        options.readOnly = true;
        auto opened = db::Connection::open(options);
        ASSERT_TRUE(opened.ok());
        // The inner join leaves out a field whose HostID matches no object. The fixed order
        // matters because the problems found are compared as ordered lists.
        auto placeholders = opened.value()->query(QStringLiteral(
            "SELECT O.ReplaceObjectName, F.RDisplayName, F.RFieldName, F.RAdditiveName FROM ReplaceField AS F "
            "INNER JOIN ReplaceObject AS O ON O.ReplaceObjectID = F.HostID ORDER BY F.ReplaceFieldID"));
        ASSERT_TRUE(placeholders.ok()) << placeholders.error().description.toStdString();
        m_placeholders = placeholderRows(placeholders.value());
        // Only fields of 'AutoCorr' objects with IsValid equal to -1 are taken; any other value,
        // or null, keeps a field out of the check.
        auto merge = opened.value()->query(QStringLiteral(
            "SELECT O.ObjectName, F.Name, F.FieldName, F.AdditionFields FROM MergeFields AS F INNER JOIN MergeObject "
            "AS O ON O.ObjectID = F.HostID WHERE O.ObjectType = 'AutoCorr' AND F.IsValid = -1 ORDER BY F.FieldID"));
        ASSERT_TRUE(merge.ok()) << merge.error().description.toStdString();
        m_merge = mergeFieldRows(merge.value());
    }

    QList<FieldRow> ourFields() const { return fieldsOf(sources()); }
    // Appends to a copy, so m_fields stays as built and one broken row cannot leak into the next
    // check.
    QList<FieldRow> withRow(const FieldRow& extra) const
    {
        QList<FieldRow> rows = ourFields();
        rows << extra;
        return rows;
    }
    // The lambda needs this object because columnsOf asks the logged-in session. It yields no
    // value when the source cannot be opened, which differs from a source that lacks one column.
    QStringList check1(const QList<FieldRow>& fields)
    {
        return missingDataFields(fields, sources(), [this](const QString& s) { return columnsOf(s); });
    }
    // shapeOf reads the columns from the server database and the key from SYSTBLCONTENT; the key
    // stays empty when the table has no row there.
    QStringList check2(const QList<FieldRow>& fields)
    {
        return badSavedFields(fields, targets(), [this](const QString& t) { return shapeOf(t); });
    }
    // One call per id column, since each call takes a single one; the two template views share
    // F_CRSPDTMPLTID and go together. Problems are joined in the order request, recipients,
    // templates.
    static QStringList check6(const QList<FieldRow>& fields)
    {
        return savedDisplayColumns(fields, {QStringLiteral("Correspondence")}, QStringLiteral("F_CRSPDID"))
               + savedDisplayColumns(fields, {QStringLiteral("CorrespondenceRecipients")}, QStringLiteral("F_CNTCTID"))
               + savedDisplayColumns(fields,
                                     {QStringLiteral("CorrespondencePersonalTemplates"),
                                      QStringLiteral("CorrespondencePublicTemplates")},
                                     QStringLiteral("F_CRSPDTMPLTID"));
    }
    // Gives the check a plain function to resolve ids by; for example 8 resolves to
    // AvailableCorrespondenceTemplate.
    static std::optional<QString> frameOf(qint32 id) { return client::ListIds::frameOf(id); }

    // Both lists hold the rows as built; a test that needs a broken row copies them first.
    QList<PlaceholderRow> m_placeholders;
    QList<MergeFieldRow> m_merge;
};

TEST_F(CorrespondenceConsistencyTest, TheBuiltDatabasesPassEveryCheck)
{
    const QList<FieldRow> fields = ourFields();
    // A check over no rows finds no problems, so the minimum sizes here and below keep an empty
    // read from counting as a pass.
    ASSERT_GT(fields.size(), 100);
    EXPECT_EQ(check1(fields), QStringList());
    EXPECT_EQ(check2(fields), QStringList());
    // The two empty arguments stand for sheet kinds and reviewed tags: no sheet is bound to these
    // views in this test, and no tag is excused.
    EXPECT_EQ(strayTitles(m_titles, fields, bindings(), {}, {}), QStringList());
    EXPECT_EQ(unresolvedListIds(kListIds, frameOf, frames(), framesAwaitingTheirTables()), QStringList());
    EXPECT_EQ(check6(fields), QStringList());
    ASSERT_GT(m_placeholders.size(), 50);
    // All definitions are passed, not just ourFields(), because placeholders point to lists
    // outside sources(), such as ContactsMyContacts and AccountsMyAccounts.
    EXPECT_EQ(strayPlaceholders(m_placeholders, m_fields, kPlaceholderLists), QStringList());
    ASSERT_GT(m_merge.size(), 60);
    EXPECT_EQ(strayMergeFields(m_merge, m_fields, kMergeLists), QStringList());

    // The contact picker's map: every field is one the picker reads and one the recipient keeps.
    QSet<QString> picked;
    QSet<QString> kept;
    // AddContact is not among sources(), so its fields have to be gathered from the full m_fields.
    for (const FieldRow& f : std::as_const(m_fields)) {
        if (f.view == u"AddContact")
            picked.insert(f.name);
        if (f.view == u"CorrespondenceRecipients")
            kept.insert(f.name);
    }
    // Adding a name to the map or dropping one must change this number as well.
    EXPECT_EQ(kAddContactMap.size(), 54);
    for (const QString& name : kAddContactMap) {
        EXPECT_TRUE(picked.contains(name)) << "AddContact lacks " << name.toStdString();
        EXPECT_TRUE(kept.contains(name)) << "CorrespondenceRecipients lacks " << name.toStdString();
    }

    // Every title of the keys has both languages.
    for (const TitleRow& t : std::as_const(m_titles)) {
        // m_titles holds the titles of every view, so this narrows them to the request, the
        // recipients and any key containing "Templates", which takes in the picker's too.
        if (kMergeLists.values().contains(t.key) || t.key.contains(u"Templates")) {
            EXPECT_TRUE(!t.english.isEmpty() && !t.chinese.isEmpty()) << t.key.toStdString() << "." << t.name.toStdString();
        }
    }
}

// Expecting the exact list shows both that the broken row is found and that nothing else is
// reported, which holds only while the built rows themselves pass.
TEST_F(CorrespondenceConsistencyTest, EachCheckReportsABrokenRow)
{
    // (1), (2), (6): a field the frame lacks; a joined name, the key and a stamp saved.
    EXPECT_EQ(check1(withRow({QStringLiteral("CorrespondenceRecipients"), QStringLiteral("OPP_NAME"), true, false})),
              QStringList{QStringLiteral(
                  "CorrespondenceRecipients.OPP_NAME: not a column of frame:PersonalCorrespondenceRecipient")});
    struct Saved {
        const char* view;
        const char* name;
        const char* problem;
    };
    // The cases reach four different answers of the check: a column the table lacks (twice), the
    // table's key, a column the server keeps, and a view without a table.
    const Saved saved[] = {
        {"Correspondence", "DLVRMTHD_NAME", "Correspondence.DLVRMTHD_NAME: saved, but not a column of TBLCRSPD"},
        {"CorrespondenceRecipients", "F_CRSPDID", "CorrespondenceRecipients.F_CRSPDID: saved, but not a column of TBLCONTACT"},
        {"CorrespondencePublicTemplates", "F_CRSPDTMPLTID",
         "CorrespondencePublicTemplates.F_CRSPDTMPLTID: the key of TBLCRSPDTMPLT is saved"},
        {"Correspondence", "F_CREATORID", "Correspondence.F_CREATORID: a column the server keeps is saved"},
        {"PickCorresopndenceTemplates", "F_FILEID", "PickCorresopndenceTemplates.F_FILEID: saved, but the view saves to no table"},
    };
    for (const Saved& k : saved) {
        // The last flag marks the added row as saved. The result is searched for the message
        // rather than compared whole, so a further message does not fail the case.
        const QStringList found = check2(withRow({QString::fromLatin1(k.view), QString::fromLatin1(k.name), true, true}));
        EXPECT_TRUE(found.contains(QString::fromLatin1(k.problem))) << k.view << "." << k.name << ": "
                                                                    << found.join(u'|').toStdString();
    }
    // ACC_SNAME belongs to the recipients' view, so the second of check6's three calls reports it
    // and the other two add nothing.
    EXPECT_EQ(check6(withRow({QStringLiteral("CorrespondenceRecipients"), QStringLiteral("ACC_SNAME"), true, true})),
              QStringList{QStringLiteral("CorrespondenceRecipients.ACC_SNAME: a display column is saved")});

    // (4) a frame row that is gone.
    QSet<QString> known = frames();
    // Only the local copy of the names loses the frame; the dictionary is untouched. List id 8
    // still resolves to that name, which is then not found among the known ones.
    known.remove(QStringLiteral("AvailableCorrespondenceTemplate"));
    EXPECT_EQ(unresolvedListIds(kListIds, frameOf, known, framesAwaitingTheirTables()),
              QStringList{QStringLiteral("list id 8: the frame AvailableCorrespondenceTemplate is not in the dictionary")});

    // (7) a placeholder naming a field its list lacks, as its own field and as the one put in front,
    // and an object without a list.
    QList<PlaceholderRow> placeholders = m_placeholders;
    // The Account row's own field F_ACCSNAME does exist in AccountsMyAccounts, so only its second
    // field, F_SURNAME, is reported. Quote is no key of kPlaceholderLists, so its message names
    // the object and no field.
    placeholders << PlaceholderRow{QStringLiteral("Receipent"), QStringLiteral("«Opportunity»"),
                                   QStringLiteral("OPP_NAME"), QString()}
                 << PlaceholderRow{QStringLiteral("Account"), QStringLiteral("«Owner»"), QStringLiteral("F_ACCSNAME"),
                                   QStringLiteral("F_SURNAME")}
                 << PlaceholderRow{QStringLiteral("Quote"), QStringLiteral("«No»"), QStringLiteral("F_QTLNO"), QString()};
    EXPECT_EQ(strayPlaceholders(placeholders, m_fields, kPlaceholderLists),
              (QStringList{QStringLiteral("Receipent «Opportunity»: OPP_NAME is no field of CorrespondenceRecipients"),
                           QStringLiteral("Account «Owner»: F_SURNAME is no field of AccountsMyAccounts"),
                           QStringLiteral("Quote: no list is known for the object")}));

    // (8) a merge field absent from its list, directly and as an addition.
    QList<MergeFieldRow> merge = m_merge;
    // Additions are joined by a plus sign and judged one by one: of "F_SURNAME+F_MIDDLENAME" only
    // F_MIDDLENAME is reported, as the recipients' list has F_SURNAME and F_GIVENNAME.
    merge << MergeFieldRow{QStringLiteral("CorrOpportunity"), QStringLiteral("OppName"), QStringLiteral("F_OPPNAME"), {}}
          << MergeFieldRow{QStringLiteral("RecipientGrid"), QStringLiteral("Name"), QStringLiteral("F_GIVENNAME"),
                           QStringLiteral("F_SURNAME+F_MIDDLENAME")};
    EXPECT_EQ(strayMergeFields(merge, m_fields, kMergeLists),
              (QStringList{QStringLiteral("CorrOpportunity.OppName: F_OPPNAME is no field of Correspondence"),
                           QStringLiteral("RecipientGrid.Name: F_MIDDLENAME is no field of CorrespondenceRecipients")}));
}

} // namespace
} // namespace qv::datachecks
