// The consistency checks of activities and the calendar on the databases the build makes: the local
// definitions from db/local and a sales database from db/server, read through a data server
// session. Each check passes on them and reports a deliberately broken row.
#include "datachecks.h"

#include "datacenter.h"
#include "datahostfixture.h"
#include "listids.h"
#include "localdatabase.h"
#include "localtemplate.h"
#include "sheetlayout.h"

#include "calleridentity.h"
#include "db/connection.h"
#include "tobservator.h"

#include <gtest/gtest.h>

#include <QDir>

namespace qv::datachecks {
namespace {

using datahost::CallerIdentity;
using datahost::DataCenter;
using datahost::test::DataHostFixture;

// The seven activity lists, each with its frame.
const QList<ViewSource> kActivityLists{
    {QStringLiteral("ActivityMyActivities"), QStringLiteral("frame:ActivityMyActivity")},
    {QStringLiteral("ActivityMyAssignedActivities"), QStringLiteral("frame:ActivityMyAssignedActivity")},
    {QStringLiteral("ActivityMyTeamActivities"), QStringLiteral("frame:ActivityMyTeamActivity")},
    {QStringLiteral("ActivityAllActivities"), QStringLiteral("frame:ActivityAllActivity")},
    {QStringLiteral("OpportunityActivities"), QStringLiteral("frame:OpportunityActivity")},
    {QStringLiteral("AccountActivities"), QStringLiteral("frame:AccountActivity")},
    {QStringLiteral("ContactActivities"), QStringLiteral("frame:ContactActivity")},
};

// Where each view's controller reads its rows: "frame:" a server frame, "table:" a table or view.
QList<ViewSource> sources()
{
    QList<ViewSource> list = kActivityLists;
    list << ViewSource{QStringLiteral("Calendar"), QStringLiteral("frame:Calendar")}
         << ViewSource{QStringLiteral("CalendarSharedMembers"), QStringLiteral("table:VW_USER")}
         // The assignment reads the activity afresh and copies it and its public attachments.
         << ViewSource{QStringLiteral("TBLACTIVITY"), QStringLiteral("table:TBLACTIVITY")}
         << ViewSource{QStringLiteral("TBLATTACHMENT"), QStringLiteral("frame:ActivityAttachment")};
    return list;
}

// A copy writes its key itself: its target carries the prefix, and its key is not held against it.
const QString kCopy = QStringLiteral("copy:");

// The tables the controllers write a view's saved fields to.
QList<SaveTarget> targets()
{
    QList<SaveTarget> list;
    for (const ViewSource& s : kActivityLists)
        list << SaveTarget{s.view, QStringLiteral("TBLACTIVITY")};
    list << SaveTarget{QStringLiteral("Calendar"), QStringLiteral("TBLACTIVITY")}
         << SaveTarget{QStringLiteral("TBLACTIVITY"), kCopy + QStringLiteral("TBLACTIVITY")}
         << SaveTarget{QStringLiteral("TBLATTACHMENT"), kCopy + QStringLiteral("TBLATTACHMENT")};
    return list;
}

// Each titles key and the field definitions of the data source its grid or sheet binds.
QList<TitleBinding> bindings()
{
    const auto b = [](const char* key, const char* view) {
        return TitleBinding{QString::fromLatin1(key), QString::fromLatin1(view)};
    };
    return {
        b("Activities", "ActivityMyActivities"),
        b("Activity", "ActivityMyActivities"),
        b("OpportunityActivities", "OpportunityActivities"),
        b("AccountActivities", "AccountActivities"),
        b("ContactActivities", "ContactActivities"),
        b("Calendar", "Calendar"),
        b("Appointment", "Calendar"),
        // The agenda's two grids: the to-do list's definitions and the user's own contacts.
        b("CalendarActivityList", "ActivityMyActivities"),
        b("CalcendarContactList", "ContactsMyContacts"),
        b("CalendarSharedMembers", "CalendarSharedMembers"),
    };
}

// The activity sheet's columns come from its layout; the appointment pop-up has a layout of its own
// (appointmentsheet.cpp) with these columns.
QList<SheetKind> sheets()
{
    const QStringList appointment =
        QString::fromLatin1("F_ACTNAME F_ACTTYPE F_ACTCOMMENT F_ACTPSTIME F_ACTPETIME F_ACTPLANLOAD F_ACTREALLOAD "
                            "F_CMPLTRATIO F_ACTESDATE F_ACTESTIME ACT_DURATION F_ACTEETIME F_ACTNEEDALRM F_ACTNEEDREPT "
                            "FR_NAME F_ACTREPTEDATE CONTACT_SURNAME CONTACT_GIVENNAME ACC_SNAME OPP_NAME")
            .split(u' ');
    return {{QStringLiteral("Activity"), QStringLiteral("Activity"),
             sheets::SheetLayout::forKind(QStringLiteral("Activity")).boundTags()},
            {QStringLiteral("Appointment"), QStringLiteral("Appointment"), appointment}};
}

// The hidden check box that most sheet kinds carry has no column of its own (reviewed).
const QSet<QString> kReviewedTags{QStringLiteral("FORE_SIGNAL")};

// The list ids the activity and calendar controllers and screens read by.
const QList<qint32> kListIds{108, 208, 307, 401, 402, 403, 404, 405, 1203, 1204, 1205, 1251};

QStringList upperList(const QStringList& names)
{
    QStringList out;
    for (const QString& n : names)
        out << n.toUpper();
    return out;
}

class ActivitiesConsistencyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        const QString local = QDir(m_fixture.home()).filePath(QStringLiteral("Base.idb"));
        const Status built =
            qv::schema::testing::LocalTemplate::build(local, localdb::sqlFilesOf(QStringLiteral(QUORVEL_LOCALDB_DIR)));
        ASSERT_TRUE(built.ok()) << built.error().description.toStdString();
        auto fields = localdb::readViewFields(local);
        ASSERT_TRUE(fields.ok()) << fields.error().description.toStdString();
        m_fields = fieldRows(fields.value());
        db::Connection::Options options;
        options.path = local;
        options.readOnly = true;
        auto opened = db::Connection::open(options);
        ASSERT_TRUE(opened.ok());
        auto titles = opened.value()->query(QStringLiteral("SELECT * FROM ViewTitles ORDER BY ColumnName, Ordinal"));
        ASSERT_TRUE(titles.ok());
        m_titles = titleRows(titles.value());

        // The frames are read whole: the reader holds every right.
        ASSERT_TRUE(m_fixture.execute(datahost::test::DataHostFixture::everyRight(QString::number(datahost::test::kAlice))))
            << m_fixture.error().description.toStdString();
        m_server = m_fixture.connection();
        ASSERT_TRUE(m_server);
        auto observator = m_fixture.makeObservator();
        m_session = std::make_unique<DataCenter>(
            CallerIdentity{CallerIdentity::Kind::Local, datahost::test::kDomain, QStringLiteral("alice")},
            [observator] { return observator; });
        ASSERT_EQ(m_session->Login(), 0) << m_session->ErrInfo()->Description().toStdString();
    }

    // The definitions of the listed views, and of the views the titles borrow when asked.
    QList<FieldRow> ourFields(bool withBorrowed = false) const
    {
        QSet<QString> ours;
        for (const ViewSource& s : sources())
            ours.insert(s.view);
        if (withBorrowed)
            ours.insert(QStringLiteral("ContactsMyContacts"));
        QList<FieldRow> rows;
        for (const FieldRow& f : m_fields) {
            if (ours.contains(f.view))
                rows << f;
        }
        return rows;
    }

    std::optional<QStringList> columnsOf(const QString& source)
    {
        Recordset rs;
        qint32 answer = -1;
        if (source.startsWith(QLatin1String("frame:")))
            answer = m_session->OpenRecordset(rs, source.mid(6), QStringLiteral("NONE"), QStringLiteral("1 = 0"));
        else if (source.startsWith(QLatin1String("table:")))
            answer = m_session->OpenRecordsetByString(rs, QStringLiteral("SELECT * FROM ") + source.mid(6)
                                                              + QStringLiteral(" WHERE 1 = 0"));
        if (answer != 0)
            return std::nullopt;
        QStringList names;
        for (const FieldInfo& f : rs.fields())
            names << f.name;
        return names;
    }

    std::optional<TableShape> shapeOf(const QString& target)
    {
        const bool copy = target.startsWith(kCopy);
        const QString table = copy ? target.mid(kCopy.size()) : target;
        auto columns = m_server->query(QStringLiteral("SELECT name FROM pragma_table_info(?1)"),
                                       {Variant::fromString(table)});
        auto key = m_server->query(QStringLiteral("SELECT F_RECIDFIELD FROM SYSTBLCONTENT WHERE F_TBLNAME = ?1"),
                                   {Variant::fromString(table)});
        if (!columns.ok() || !key.ok() || columns.value().recordCount() == 0)
            return std::nullopt;
        TableShape shape;
        for (int row = 0; row < columns.value().recordCount(); ++row)
            shape.columns << columns.value().value(row, 0).displayText();
        if (!copy && key.value().recordCount() > 0)
            shape.key = key.value().value(0, 0).displayText();
        return shape;
    }

    QSet<QString> frames()
    {
        auto rows = m_server->query(QStringLiteral("SELECT F_QINAME FROM SYSTBLQUERYINFO"));
        QSet<QString> names;
        for (int row = 0; rows.ok() && row < rows.value().recordCount(); ++row)
            names << rows.value().value(row, 0).displayText();
        return names;
    }

    // The rules the saves rely on: the activity lists leave the key and the work amounts (the save
    // writes those itself), the to-do list also the assignment; the calendar besides the day, the
    // repeat end and the actor; a copied activity carries every column but the stamps, a copied
    // attachment its key, host and file but not the file's size and type.
    std::vector<SaveRule> saveRules()
    {
        const QStringList listKept{QStringLiteral("F_ACTID"), QStringLiteral("F_ACTPLANLOAD"),
                                   QStringLiteral("F_ACTREALLOAD")};
        std::vector<SaveRule> rules;
        for (const ViewSource& s : kActivityLists) {
            QStringList kept = listKept;
            if (s.view == QLatin1String("ActivityMyActivities"))
                kept << QStringLiteral("F_ACTASSTYPEIDX") << QStringLiteral("F_ACTASSPSNID");
            rules.push_back({s.view, {}, kept});
        }
        rules.push_back({QStringLiteral("Calendar"), {},
                         listKept + QStringList{QStringLiteral("F_ACTASSTYPEIDX"), QStringLiteral("F_ACTASSPSNID"),
                                                QStringLiteral("F_ACTESDATE"), QStringLiteral("F_ACTREPTEDATE"),
                                                QStringLiteral("F_ACTORID")}});
        QStringList copied;
        if (const auto shape = shapeOf(QStringLiteral("TBLACTIVITY"))) {
            for (const QString& column : shape->columns) {
                if (!isServerKeptColumn(column))
                    copied << column;
            }
        }
        EXPECT_TRUE(upperList(copied).contains(QStringLiteral("F_ACTORID")));
        rules.push_back({QStringLiteral("TBLACTIVITY"), copied, {}});
        rules.push_back({QStringLiteral("TBLATTACHMENT"),
                         {QStringLiteral("F_ATTCHID"), QStringLiteral("F_HOSTRECID"), QStringLiteral("F_FILEID")},
                         {QStringLiteral("FILE__SIZE"), QStringLiteral("FILE__TYPE")}});
        return rules;
    }

    QList<FrameText> frameRows()
    {
        auto rows = m_server->query(
            QStringLiteral("SELECT F_QINAME, F_QI_Select_Source, F_QI_InnerCondition FROM SYSTBLQUERYINFO ORDER BY F_QINAME"));
        EXPECT_TRUE(rows.ok());
        return rows.ok() ? frameTexts(rows.value()) : QList<FrameText>();
    }

    QList<FamilyMember> memberRows()
    {
        auto rows = m_server->query(QStringLiteral(
            "SELECT M.F_QINAME, M.F_QBNAME, B.F_QB_Select_Source, S.F_QS_Condition, M.F_QM_Filter "
            "FROM SYSTBLQUERYMEMBER AS M INNER JOIN SYSTBLQUERYBODY AS B ON B.F_QBNAME = M.F_QBNAME "
            "LEFT JOIN SYSTBLQUERYSCOPE AS S ON S.F_QSNAME = M.F_QSNAME ORDER BY M.F_QINAME"));
        EXPECT_TRUE(rows.ok());
        return rows.ok() ? familyMembers(rows.value()) : QList<FamilyMember>();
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
        return strayTitles(titles, ourFields(true), bindings(), kinds, kReviewedTags);
    }
    QStringList check6(const QList<FieldRow>& fields)
    {
        const std::vector<SaveRule> rules = saveRules();
        return brokenSaveRules(fields, QList<SaveRule>(rules.begin(), rules.end()));
    }
    static std::optional<QString> frameOf(qint32 id) { return client::ListIds::frameOf(id); }

    DataHostFixture m_fixture;
    QList<FieldRow> m_fields;
    QList<TitleRow> m_titles;
    db::Database* m_server = nullptr; // the fixture's connection
    std::unique_ptr<DataCenter> m_session;
};

TEST_F(ActivitiesConsistencyTest, TheBuiltDatabasesPassEveryCheck)
{
    const QList<FieldRow> fields = ourFields();
    ASSERT_GT(fields.size(), 400);
    EXPECT_EQ(check1(fields), QStringList()) << check1(fields).join(u'|').toStdString();
    EXPECT_EQ(check2(fields), QStringList()) << check2(fields).join(u'|').toStdString();
    EXPECT_EQ(check3(m_titles, sheets()), QStringList()) << check3(m_titles, sheets()).join(u'|').toStdString();
    EXPECT_EQ(unresolvedListIds(kListIds, frameOf, frames(), framesAwaitingTheirTables()), QStringList());
    EXPECT_EQ(familyDrift(frameRows(), memberRows()), QStringList());
    EXPECT_EQ(check6(fields), QStringList()) << check6(fields).join(u'|').toStdString();
}

TEST_F(ActivitiesConsistencyTest, EachCheckReportsABrokenRow)
{
    const auto withRow = [this](const FieldRow& extra) {
        QList<FieldRow> rows = ourFields();
        rows << extra;
        return rows;
    };
    // A copy of the definitions with one field's saved flag set.
    const auto withSaved = [this](const char* view, const char* name, bool save) {
        QList<FieldRow> rows = ourFields();
        for (FieldRow& f : rows) {
            if (f.view == QLatin1String(view) && f.name == QLatin1String(name))
                f.saveToDB = save;
        }
        return rows;
    };

    // (1) a data field that its frame does not answer.
    EXPECT_EQ(check1(withRow({QStringLiteral("ContactActivities"), QStringLiteral("F_NOSUCHCOLUMN"), true, false})),
              QStringList{QStringLiteral("ContactActivities.F_NOSUCHCOLUMN: not a column of frame:ContactActivity")});
    EXPECT_EQ(check1(withRow({QStringLiteral("TBLATTACHMENT"), QStringLiteral("ACC_SNAME"), true, false})),
              QStringList{QStringLiteral("TBLATTACHMENT.ACC_SNAME: not a column of frame:ActivityAttachment")});

    // (2) the key, a stamp and a display column saved.
    struct Saved {
        const char* view;
        const char* name;
        const char* problem;
    };
    const Saved saved[] = {
        {"ActivityAllActivities", "F_ACTID", "ActivityAllActivities.F_ACTID: the key of TBLACTIVITY is saved"},
        {"Calendar", "F_CREATORID", "Calendar.F_CREATORID: a column the server keeps is saved"},
        {"AccountActivities", "ACC_SNAME", "AccountActivities.ACC_SNAME: saved, but not a column of TBLACTIVITY"},
        {"CalendarSharedMembers", "F_UID", "CalendarSharedMembers.F_UID: saved, but the view saves to no table"},
    };
    for (const Saved& k : saved) {
        const QStringList found = check2(withSaved(k.view, k.name, true));
        EXPECT_TRUE(found.contains(QString::fromLatin1(k.problem))) << k.view << "." << k.name << ": "
                                                                    << found.join(u'|').toStdString();
    }

    // (3) a stray title, and a sheet tag without a field that nobody reviewed.
    QList<TitleRow> titles = m_titles;
    titles << TitleRow{QStringLiteral("Appointment"), QStringLiteral("F_STRAY"), QStringLiteral("Stray"),
                       QStringLiteral("多余")};
    EXPECT_EQ(check3(titles, sheets()), QStringList{QStringLiteral("Appointment.F_STRAY: no field of Calendar")});
    QList<SheetKind> kinds = sheets();
    kinds.front().tags << QStringLiteral("F_ULOGINNAME");
    EXPECT_EQ(check3(m_titles, kinds),
              QStringList{QStringLiteral("Activity: the tag F_ULOGINNAME has no field of ActivityMyActivities")});

    // (4) a frame row that is gone.
    QSet<QString> known = frames();
    known.remove(QStringLiteral("CalendarSharedList"));
    EXPECT_EQ(unresolvedListIds({1204, 1251}, frameOf, known),
              (QStringList{QStringLiteral("list id 1204: the frame CalendarSharedList is not in the dictionary"),
                           QStringLiteral("list id 1251: the frame CalendarSharedList is not in the dictionary")}));

    // (5) a calendar frame that lost its member filter.
    QList<FrameText> frameList = frameRows();
    for (FrameText& f : frameList) {
        if (f.name == QLatin1String("Calendar"))
            f.innerCondition.clear();
    }
    const QStringList drift = familyDrift(frameList, memberRows());
    ASSERT_EQ(drift.size(), 1) << drift.join(u'|').toStdString();
    EXPECT_TRUE(drift.front().startsWith(QStringLiteral("Calendar: its filter is \"\""))) << drift.front().toStdString();

    // (6) each saved-column rule broken once.
    const Saved rules[] = {
        {"ActivityMyActivities", "F_ACTASSPSNID", "ActivityMyActivities.F_ACTASSPSNID: saved, but it must not be"},
        {"ActivityMyTeamActivities", "F_ACTPLANLOAD", "ActivityMyTeamActivities.F_ACTPLANLOAD: saved, but it must not be"},
        {"Calendar", "F_ACTESDATE", "Calendar.F_ACTESDATE: saved, but it must not be"},
        {"Calendar", "F_ACTORID", "Calendar.F_ACTORID: saved, but it must not be"},
        {"TBLATTACHMENT", "FILE__SIZE", "TBLATTACHMENT.FILE__SIZE: saved, but it must not be"},
    };
    for (const Saved& k : rules)
        EXPECT_EQ(check6(withSaved(k.view, k.name, true)), QStringList{QString::fromLatin1(k.problem)}) << k.view << "." << k.name;
    const Saved unsaved[] = {
        {"TBLACTIVITY", "F_ACTASSTYPEIDX", "TBLACTIVITY.F_ACTASSTYPEIDX: not saved, but it must be"},
        {"TBLACTIVITY", "F_ACTOVERDUE", "TBLACTIVITY.F_ACTOVERDUE: not saved, but it must be"},
        {"TBLATTACHMENT", "F_HOSTRECID", "TBLATTACHMENT.F_HOSTRECID: not saved, but it must be"},
    };
    for (const Saved& k : unsaved)
        EXPECT_EQ(check6(withSaved(k.view, k.name, false)), QStringList{QString::fromLatin1(k.problem)}) << k.view << "." << k.name;
    QList<FieldRow> noKey;
    for (const FieldRow& f : ourFields()) {
        if (!(f.view == QLatin1String("TBLACTIVITY") && f.name == QLatin1String("F_ACTID")))
            noKey << f;
    }
    EXPECT_EQ(check6(noKey), QStringList{QStringLiteral("TBLACTIVITY.F_ACTID: no field, but it must be saved")});
}

} // namespace
} // namespace qv::datachecks
