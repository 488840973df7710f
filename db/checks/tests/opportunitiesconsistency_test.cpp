// The consistency checks of opportunities, sales methods and forecasts on the databases the build
// makes: the local definitions from db/local and a sales database from db/server, read through a
// data server session. Each check passes on them and reports a deliberately broken row.
#include "consistencyfixture.h"

#include "listids.h"

namespace qv::datachecks {
namespace {

// Where each view's controller reads its rows.
QList<ViewSource> sources()
{
    const auto s = [](const char* view, const char* source) {
        return ViewSource{QString::fromLatin1(view), QString::fromLatin1(source)};
    };
    return {
        s("OpportunitiesMyOpportunities", "frame:OpportunityMyOpportunity"),
        s("OpportunitiesMyTeamOpportunities", "frame:OpportunityMyTeamOpportunity"),
        s("OpportunitiesAllOpportunities", "frame:OpportunityAllOpportunity"),
        s("PickOpportunity", "frame:AvailableOpportunity"),
        s("AddOpportunity", "frame:AvailableOpportunity"),
        s("AccountOpportunities", "frame:AccountOpportunity"),
        s("OpportunitySalesTeamMembers", "frame:OpportunitySharingUserList"),
        s("OpportunityAddresses", "frame:AccountAddress"),
        s("ContactOpportunitities", "frame:ContactOpportunity"),
        s("OpportunitityContacts", "frame:OpportunityContact"),
        s("AddContact", "frame:AvailableContact"),
        s("SalesMethods", "table:VW_SALEMETHOD"),
        s("SalesStages", "table:VW_SALEQUOTA_USER"),
        s("ForcastStat", "table:VW_OPPFCSTAT"),
        s("OpportunityRevenue", "frame:OpportunityMyOpportunity"),
    };
}

// The tables the controllers write a view's saved fields to; the stages, quotas and forecast
// snapshots are written column by column and save nothing through the flags.
QList<SaveTarget> targets()
{
    const QString opportunity = QStringLiteral("TBLOPPORTUNITY");
    return {
        {QStringLiteral("OpportunitiesMyOpportunities"), opportunity},
        {QStringLiteral("OpportunitiesMyTeamOpportunities"), opportunity},
        {QStringLiteral("OpportunitiesAllOpportunities"), opportunity},
        {QStringLiteral("AccountOpportunities"), opportunity},
        {QStringLiteral("ContactOpportunitities"), opportunity},
        {QStringLiteral("OpportunitityContacts"), QStringLiteral("TBLCONTACT")},
        {QStringLiteral("OpportunityAddresses"), QStringLiteral("TBLADDRESS")},
        {QStringLiteral("SalesMethods"), QStringLiteral("TBLSALEMETHOD")},
    };
}

// The views whose saved fields go to TBLOPPORTUNITY (check 6).
const QSet<QString> kOpportunityViews{
    QStringLiteral("OpportunitiesMyOpportunities"), QStringLiteral("OpportunitiesMyTeamOpportunities"),
    QStringLiteral("OpportunitiesAllOpportunities"), QStringLiteral("AccountOpportunities"),
    QStringLiteral("ContactOpportunitities")};

QList<TitleBinding> bindings()
{
    const auto b = [](const char* key, const char* view) {
        return TitleBinding{QString::fromLatin1(key), QString::fromLatin1(view)};
    };
    return {
        b("Opportunities", "OpportunitiesMyOpportunities"),
        b("Opportunity", "OpportunitiesMyOpportunities"),
        b("AccountOpportunities", "AccountOpportunities"),
        b("ContactOpportunity", "ContactOpportunitities"),
        b("OpportunityContact", "OpportunitityContacts"),
        b("OpportunityOrganization", "OpportunitityContacts"),
        b("SalesMethods", "SalesMethods"),
        b("SalesStages", "SalesStages"),
        b("ForcastStat", "ForcastStat"),
        b("PickOpportunity", "PickOpportunity"),
        b("AddOpportunity", "AddOpportunity"),
        b("OpportunitySalesTeamMembers", "OpportunitySalesTeamMembers"),
        b("OpportunityAddresses", "OpportunityAddresses"),
        b("AddContact", "AddContact"),
    };
}

QList<SheetKind> sheets() { return {test::sheetKind("Opportunity", "Opportunity")}; }

// The list ids the opportunity controllers, screens and pickers read by.
const QList<qint32> kListIds{1, 5, 41, 42, 101, 102, 103, 107, 150, 151, 209, 308};

class OpportunitiesConsistencyTest : public test::ConsistencyFixture {
protected:
    QList<FieldRow> ourFields() const { return fieldsOf(sources()); }
    QList<FieldRow> withRow(const FieldRow& extra) const
    {
        QList<FieldRow> rows = ourFields();
        rows << extra;
        return rows;
    }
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
        return strayTitles(titles, ourFields(), bindings(), kinds, {});
    }
    static QStringList check6(const QList<FieldRow>& fields)
    {
        return savedDisplayColumns(fields, kOpportunityViews, QStringLiteral("F_OPPID"));
    }
    static std::optional<QString> frameOf(qint32 id) { return client::ListIds::frameOf(id); }
};

TEST_F(OpportunitiesConsistencyTest, TheBuiltDatabasesPassEveryCheck)
{
    const QList<FieldRow> fields = ourFields();
    ASSERT_GT(fields.size(), 250);
    EXPECT_EQ(check1(fields), QStringList());
    EXPECT_EQ(check2(fields), QStringList());
    EXPECT_EQ(check3(m_titles, sheets()), QStringList());
    EXPECT_EQ(unresolvedListIds(kListIds, frameOf, frames(), framesAwaitingTheirTables()), QStringList());
    EXPECT_EQ(check6(fields), QStringList());

    // Every title of the keys has both languages.
    QSet<QString> keys;
    for (const TitleBinding& b : bindings())
        keys.insert(b.titlesKey);
    for (const TitleRow& t : std::as_const(m_titles)) {
        if (keys.contains(t.key)) {
            EXPECT_TRUE(!t.english.isEmpty() && !t.chinese.isEmpty()) << t.key.toStdString() << "." << t.name.toStdString();
        }
    }
}

TEST_F(OpportunitiesConsistencyTest, EachCheckReportsABrokenRow)
{
    // (1) a field the frame does not answer.
    EXPECT_EQ(check1(withRow({QStringLiteral("OpportunitityContacts"), QStringLiteral("F_OPPNAME"), true, false})),
              QStringList{QStringLiteral("OpportunitityContacts.F_OPPNAME: not a column of frame:OpportunityContact")});

    // (2) the contacts of an opportunity save only contact columns: a link column, a column of the
    // opportunity and the contact's key are refused.
    struct Saved {
        const char* view;
        const char* name;
        const char* problem;
    };
    const Saved saved[] = {
        {"OpportunitityContacts", "F_CNTCTROLE", "OpportunitityContacts.F_CNTCTROLE: saved, but not a column of TBLCONTACT"},
        {"OpportunitityContacts", "F_OPPCLSDATE", "OpportunitityContacts.F_OPPCLSDATE: saved, but not a column of TBLCONTACT"},
        {"OpportunitityContacts", "F_CNTCTID", "OpportunitityContacts.F_CNTCTID: the key of TBLCONTACT is saved"},
        {"SalesMethods", "F_SMETHODIDX", "SalesMethods.F_SMETHODIDX: the key of TBLSALEMETHOD is saved"},
        {"SalesStages", "F_QUOTA", "SalesStages.F_QUOTA: saved, but the view saves to no table"},
    };
    for (const Saved& k : saved) {
        const QStringList found = check2(withRow({QString::fromLatin1(k.view), QString::fromLatin1(k.name), true, true}));
        EXPECT_TRUE(found.contains(QString::fromLatin1(k.problem))) << k.view << "." << k.name << ": "
                                                                    << found.join(u'|').toStdString();
    }

    // (3) a title without a field, and a sheet tag without one.
    QList<TitleRow> titles = m_titles;
    titles << TitleRow{QStringLiteral("SalesStages"), QStringLiteral("F_STRAY"), QStringLiteral("Stray"),
                       QStringLiteral("多余")};
    EXPECT_EQ(check3(titles, sheets()), QStringList{QStringLiteral("SalesStages.F_STRAY: no field of SalesStages")});
    QList<SheetKind> kinds = sheets();
    kinds.front().tags << QStringLiteral("OPP_NOSUCHTAG");
    EXPECT_EQ(check3(m_titles, kinds),
              QStringList{QStringLiteral("Opportunity: the tag OPP_NOSUCHTAG has no field of OpportunitiesMyOpportunities")});

    // (4) a frame row that is gone, and a frame built while still listed as awaiting its tables.
    QSet<QString> known = frames();
    known.remove(QStringLiteral("ContactOpportunity"));
    EXPECT_EQ(unresolvedListIds(kListIds, frameOf, known, framesAwaitingTheirTables()),
              QStringList{QStringLiteral("list id 308: the frame ContactOpportunity is not in the dictionary")});
    EXPECT_EQ(unresolvedListIds(kListIds, frameOf, frames(), {QStringLiteral("OpportunityContact")}),
              QStringList{QStringLiteral("the frame OpportunityContact is built now: it no longer awaits its tables")});

    // (6) the key, a member's forecast, an owner or access-list column and a joined name saved.
    const Saved display[] = {
        {"OpportunitiesMyOpportunities", "F_OPPID", "OpportunitiesMyOpportunities.F_OPPID: the key is saved"},
        {"AccountOpportunities", "FORE_REVENUE", "AccountOpportunities.FORE_REVENUE: a display column is saved"},
        {"OpportunitiesAllOpportunities", "PRIM_LOGINNAME",
         "OpportunitiesAllOpportunities.PRIM_LOGINNAME: a display column is saved"},
        {"ContactOpportunitities", "ACL_UID", "ContactOpportunitities.ACL_UID: a display column is saved"},
        {"OpportunitiesMyTeamOpportunities", "SSTAGE_NAME",
         "OpportunitiesMyTeamOpportunities.SSTAGE_NAME: a display column is saved"},
    };
    for (const Saved& k : display)
        EXPECT_EQ(check6(withRow({QString::fromLatin1(k.view), QString::fromLatin1(k.name), true, true})),
                  QStringList{QString::fromLatin1(k.problem)})
            << k.view << "." << k.name;
    // A view outside the opportunity tables may save what its own table holds.
    EXPECT_EQ(check6(withRow({QStringLiteral("SalesMethods"), QStringLiteral("F_SMETHODNAME"), true, true})),
              QStringList());
}

} // namespace
} // namespace qv::datachecks
