// The appointment's field editors against a running data server: where the duration editor starts,
// when the stage list opens, what the account picker empties, the first of two contacts of one
// surname, an unknown account handed back as the picker or the plain list by the user's right, an
// emptied contact with and without an opportunity, the repeat frequency by name, the one-shot
// account filter of the contact picker, and nothing for SR_NO or in query mode.
#include "calendarfixture.h"

#include "mdlprocessform.h"
#include "pickconditions.h"
#include "popform.h"
#include "popformregistry.h"
#include "poplaunchers.h"
#include "popupservices.h"

#include <QApplication>

namespace qv::calendar::test {
namespace {

using screens::MdlProcessForm;
using screens::PopFieldPairList;

// A pop-up that keeps what the launchers gave it and never stays on screen.
class RecordedPop : public screens::PopForm {
public:
    RecordedPop(const QString& name, QStringList* log, QWidget* parent) : PopForm(parent), m_log(log)
    {
        setObjectName(name);
    }

protected:
    void Form_Load() override {}
    void showEvent(QShowEvent*) override
    {
        *m_log << objectName();
        QMetaObject::invokeMethod(this, &QWidget::hide, Qt::QueuedConnection);
    }

private:
    QStringList* m_log;
};

const char* const kNull = "<null>";
using Values = QList<std::pair<const char*, QString>>;

class CalendarFieldsTest : public CalendarTest {
protected:
    void SetUp() override
    {
        CalendarTest::SetUp();
        if (HasFatalFailure())
            return;
        for (const char* pop :
             {"FrmPopPick", "FrmPopPickNew", "FrmPopText", "FrmPopDateTime", "FrmPopListID", "FrmPopListText"}) {
            const QString name = QLatin1String(pop);
            screens::PopFormRegistry::registerForm(name, [this, name](QWidget* parent) {
                auto* p = new RecordedPop(name, &opened, parent);
                m_pops << p;
                return p;
            });
        }
        popups::setPopupRights(&m_rights);
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLSALEMETHOD (F_SMETHODIDX, F_SMETHODNAME, F_ISPRIMARY) "
                                           "VALUES (1, 'Solution selling', 1)")));
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLSALESTAGE (F_SSTAGEIDX, F_SMETHODIDX, F_SSTAGEORDER, "
                                           "F_SSTAGENAME) VALUES (11, 1, 1, 'Qualify'), (12, 1, 2, 'Propose')")));
        m_acme = addAccount(QStringLiteral("Acme"), kRunner);
        m_other = addAccount(QStringLiteral("Other"), kRunner);
        m_first = addContact(QStringLiteral("Smith"), m_acme, QStringLiteral("Ann"));
        m_second = addContact(QStringLiteral("Smith"), m_other, QStringLiteral("Ben"));
        m_outside = addContact(QStringLiteral("Jones"), m_other, QStringLiteral("Cy"));
        openOn(2, 2026, 3, 10);
    }
    void TearDown() override
    {
        for (QWidget* pop : m_pops)
            delete pop;
        m_pops.clear();
        MdlProcessForm::resetForTests();
        screens::PopFormRegistry::clear();
        popups::setPopupRights(nullptr);
        CalendarTest::TearDown();
    }

    QString addContact(const QString& surname, const QString& account, const QString& given)
    {
        const QString id = QStringLiteral("ct-%1").arg(++m_contacts);
        EXPECT_TRUE(execute(QStringLiteral("INSERT INTO TBLCONTACT (F_CNTCTID, F_SURNAME, F_GIVENNAME, F_ACCID) "
                                           "VALUES ('%1', '%2', '%3', '%4')")
                                .arg(id, surname, given, account)));
        EXPECT_TRUE(execute(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('%1', %2, 1)")
                                .arg(id)
                                .arg(kRunner)));
        return id;
    }
    // A new appointment with these values.
    void fresh(const Values& values = {})
    {
        if (ds().EditStatus() == Enum_EditStatus::E_AddNew) {
            ASSERT_FALSE(ds().UndoRecord());
        }
        ASSERT_FALSE(ds().NewRecord());
        for (const auto& [name, v] : values)
            set(name, v);
    }
    void set(const char* name, const QString& v)
    {
        ClsFields* f = RecordController::fieldOf(ds(), QLatin1String(name));
        ASSERT_NE(f, nullptr) << name;
        EXPECT_FALSE(f->SetValue(v == QLatin1String(kNull) ? Variant::null() : Variant::fromString(v), 0)) << name;
    }
    QString value(const char* name)
    {
        const Variant v = RecordController::valueOf(ds(), QLatin1String(name));
        return v.isMissing() ? QString::fromLatin1(kNull) : v.displayText();
    }
    // Types text as the controls do: the field holds the text, then the event.
    void typed(const char* name, const QString& text)
    {
        const Enum_EditStatus status = ds().EditStatus();
        if (RecordController::fieldOf(ds(), QLatin1String(name)) && status != Enum_EditStatus::E_Query
            && status != Enum_EditStatus::E_Nothing)
            set(name, text.isEmpty() ? QString::fromLatin1(kNull) : text);
        bool cancel = false;
        controls::User user;
        qint32 mode = 0;
        m_frm = nullptr;
        controls::Rect rect{1000, 1000, 3000, 1300};
        m_cal.TextEvents(&m_parent, QLatin1String(name), text, rect, cancel, user, m_frm, mode);
        m_handled = user.Handled;
        EXPECT_FALSE(cancel);
        EXPECT_EQ(mode, 0);
    }
    QStringList pressed(const char* name)
    {
        QApplication::processEvents();
        opened.clear();
        controls::Rect rect{1000, 1000, 3000, 1300};
        m_cal.ButtonEvents(QLatin1String(name), rect, &m_parent);
        return opened;
    }
    [[nodiscard]] screens::PopForm* handedBack() const { return dynamic_cast<screens::PopForm*>(m_frm); }
    [[nodiscard]] screens::PopForm* last() const
    {
        for (qsizetype i = m_pops.size() - 1; i >= 0 && !opened.isEmpty(); --i) {
            if (m_pops[i]->objectName() == opened.last())
                return m_pops[i];
        }
        return nullptr;
    }
    static QString time(int h, int m)
    {
        return Variant::fromDate(dates::fromDateTime(QDate(), QTime(h, m)).value()).displayText();
    }

    QWidget m_parent;
    accounts::test::FakeRights m_rights;
    QStringList opened;
    QList<screens::PopForm*> m_pops;
    QWidget* m_frm = nullptr;
    bool m_handled = false;
    int m_contacts = 0;
    QString m_acme, m_other, m_first, m_second, m_outside;
};

TEST_F(CalendarFieldsTest, ButtonsOpenTheirEditorsWithWhatTheAppointmentHolds)
{
    // The duration starts at half an hour, or at the appointment's own.
    fresh();
    set("ACT_DURATION", kNull);
    ASSERT_EQ(pressed("ACT_DURATION"), QStringList{QStringLiteral("FrmPopDateTime")});
    EXPECT_EQ(last()->m_Value.displayText(), time(0, 30));
    set("ACT_DURATION", time(1, 15));
    ASSERT_EQ(pressed("ACT_DURATION"), QStringList{QStringLiteral("FrmPopDateTime")});
    EXPECT_EQ(last()->m_Value.displayText(), time(1, 15));

    // The appointment's own dates, texts and lists; SR_NO and fields without an editor open nothing.
    const struct {
        const char* field;
        const char* pop;
    } editors[] = {
        {"F_ACTESDATE", "FrmPopDateTime"}, {"F_ACTEETIME", "FrmPopDateTime"}, {"F_ACTREPTEDATE", "FrmPopDateTime"},
        {"F_ACTNAME", "FrmPopText"},       {"F_ACTTYPE", "FrmPopListText"},   {"F_CMPLTRATIO", "FrmPopListText"},
        {"FR_NAME", "FrmPopListID"},       {"SR_NO", nullptr},                {"ACT_STATUS", nullptr},
        {"F_ACTALMTIME", nullptr},
    };
    for (const auto& e : editors) {
        const QStringList shown = pressed(e.field);
        EXPECT_EQ(shown, e.pop ? QStringList{QLatin1String(e.pop)} : QStringList()) << e.field;
    }
    // The frequencies in their code order.
    ASSERT_EQ(pressed("FR_NAME"), QStringList{QStringLiteral("FrmPopListID")});
    EXPECT_EQ(last()->m_ViewByString, QStringLiteral("select * from TURREPTFRQNCY order by F_REPTIDX"));
    EXPECT_EQ(last()->m_FieldIDName, QStringLiteral("F_ACTREPTIDX"));
    EXPECT_EQ(last()->m_ViewByFieldIDName, QStringLiteral("F_REPTIDX"));
    EXPECT_EQ(last()->m_ViewByFieldName, QStringLiteral("F_REPTNAME"));

    // The stages: nothing before an opportunity's method, nothing in query mode; the list with a
    // blank before "order by".
    fresh();
    EXPECT_TRUE(pressed("STAGE_NAME").isEmpty());
    set("OPP_SMETHODIDX", QStringLiteral("1"));
    ASSERT_EQ(pressed("STAGE_NAME"), QStringList{QStringLiteral("FrmPopListID")});
    EXPECT_EQ(last()->m_ViewByString,
              QStringLiteral("select * from VW_SALESTAGE where F_SMETHODIDX=1 order by F_SSTAGEORDER"));
    ASSERT_FALSE(ds().UndoRecord());
    ASSERT_FALSE(ds().NewQuery());
    EXPECT_TRUE(pressed("STAGE_NAME").isEmpty());
    ASSERT_FALSE(ds().CancelQuery());
}

TEST_F(CalendarFieldsTest, PickersEmptyTheStageAndFilterByTheAppointmentsAccountOnce)
{
    popups::PickConditions& conditions = popups::PickConditions::instance();
    // The account picker empties method and stage at once, picked or not; the account stays.
    fresh({{"F_ACCID", m_acme},
           {"ACC_SNAME", "Acme"},
           {"OPP_SMETHODIDX", "1"},
           {"F_STAGEIDX", "12"},
           {"STAGE_NAME", "Propose"}});
    ASSERT_EQ(pressed("ACC_SNAME"), QStringList{QStringLiteral("FrmPopPickNew")});
    EXPECT_EQ(last()->m_ColumnsName.displayText(), QStringLiteral("2"));
    EXPECT_TRUE(last()->m_TextFieldName.isEmpty()) << "no new row from a button";
    for (const char* gone : {"OPP_SMETHODIDX", "F_STAGEIDX", "STAGE_NAME"})
        EXPECT_EQ(value(gone), kNull) << gone;
    EXPECT_EQ(value("F_ACCID"), m_acme);

    // The contact picker of an appointment with an account: that account's contacts, names only.
    ASSERT_EQ(pressed("CONTACT_SURNAME"), QStringList{QStringLiteral("FrmPopPickNew")});
    EXPECT_EQ(conditions.PickContactAccountID, m_acme);
    EXPECT_EQ(MdlProcessForm::PopFieldPairs,
              (PopFieldPairList{{"CONTACT_SURNAME", "F_SURNAME"}, {"CONTACT_GIVENNAME", "F_GIVENNAME"}}));
    // Without an account: every contact, and the contact brings its account.
    fresh();
    ASSERT_EQ(pressed("CONTACT_SURNAME"), QStringList{QStringLiteral("FrmPopPickNew")});
    EXPECT_TRUE(conditions.PickContactAccountID.isEmpty());
    EXPECT_EQ(MdlProcessForm::PopFieldPairs, (PopFieldPairList{{"CONTACT_SURNAME", "F_SURNAME"},
                                                               {"CONTACT_GIVENNAME", "F_GIVENNAME"},
                                                               {"F_ACCID", "F_ACCID"},
                                                               {"ACC_SNAME", "ACC_SNAME"}}));
    // The opportunity picker writes its account, opportunity and stage, filtered by the account.
    fresh({{"F_ACCID", m_other}});
    ASSERT_EQ(pressed("OPP_NAME"), QStringList{QStringLiteral("FrmPopPickNew")});
    EXPECT_EQ(conditions.PickOpportunityAccountID, m_other);
    EXPECT_EQ(MdlProcessForm::PopFieldPairs.size(), 7);
    conditions.PickContactAccountID.clear();
    conditions.PickOpportunityAccountID.clear();
}

TEST_F(CalendarFieldsTest, TypedNamesAreFoundOrHandBackTheirPicker)
{
    // Two contacts of one surname: the first found, no list; it brings its account.
    fresh();
    typed("CONTACT_SURNAME", QStringLiteral("Smith"));
    EXPECT_EQ(m_frm, nullptr);
    EXPECT_FALSE(m_handled);
    EXPECT_TRUE(value("F_CNTCTID") == m_first || value("F_CNTCTID") == m_second) << value("F_CNTCTID").toStdString();
    EXPECT_EQ(value("CONTACT_SURNAME"), QStringLiteral("Smith")) << "the typed text stays";
    const QString account = value("F_CNTCTID") == m_first ? m_acme : m_other;
    EXPECT_EQ(value("F_ACCID"), account);
    // Within an account only its contacts are found.
    fresh({{"F_ACCID", m_acme}});
    typed("CONTACT_SURNAME", QStringLiteral("Smith"));
    EXPECT_EQ(value("F_CNTCTID"), m_first);
    EXPECT_EQ(value("CONTACT_GIVENNAME"), QStringLiteral("Ann"));
    fresh({{"F_ACCID", m_acme}});
    typed("CONTACT_SURNAME", QStringLiteral("Jones"));
    ASSERT_NE(handedBack(), nullptr);
    EXPECT_TRUE(m_handled);
    EXPECT_EQ(popups::PickConditions::instance().PickContactAccountID, m_acme);
    popups::PickConditions::instance().PickContactAccountID.clear();
    // Blanks are looked up as typed: nothing has that surname.
    fresh();
    typed("CONTACT_SURNAME", QStringLiteral("  "));
    EXPECT_TRUE(m_handled);

    // An unknown account: the picker on a new row with the typed name, given the right to create
    // own accounts; else the plain account list. The stage columns go either way.
    for (const bool mayCreate : {true, false}) {
        SCOPED_TRACE(mayCreate);
        if (!mayCreate)
            m_rights.denied << QStringLiteral("2,1,2");
        fresh({{"OPP_SMETHODIDX", "1"}, {"F_STAGEIDX", "12"}, {"STAGE_NAME", "Propose"}});
        typed("ACC_SNAME", QStringLiteral("Nobody"));
        ASSERT_NE(handedBack(), nullptr);
        EXPECT_TRUE(m_handled) << "the control puts the previous name back";
        EXPECT_EQ(m_frm->objectName(), mayCreate ? QStringLiteral("FrmPopPickNew") : QStringLiteral("FrmPopPick"));
        EXPECT_EQ(handedBack()->m_TextValue, mayCreate ? S(QStringLiteral("Nobody")) : Variant());
        EXPECT_EQ(value("STAGE_NAME"), kNull);
        EXPECT_EQ(value("OPP_SMETHODIDX"), kNull);
    }
    m_rights.denied.clear();
    // A known account writes its key.
    fresh();
    typed("ACC_SNAME", QStringLiteral("Other"));
    EXPECT_EQ(value("F_ACCID"), m_other);

    // The repeat frequency by its name, else the frequency list at the appointment's value.
    fresh();
    typed("FR_NAME", QStringLiteral("Weekly"));
    EXPECT_EQ(value("F_ACTREPTIDX"), QStringLiteral("2"));
    EXPECT_EQ(m_frm, nullptr);
    typed("FR_NAME", QStringLiteral("Fortnightly"));
    ASSERT_NE(handedBack(), nullptr);
    EXPECT_EQ(m_frm->objectName(), QStringLiteral("FrmPopListID"));
    EXPECT_EQ(handedBack()->m_ViewByString, QStringLiteral("select * from TURREPTFRQNCY order by F_REPTIDX"));
    // The stage by name within the opportunity's method.
    fresh({{"OPP_SMETHODIDX", "1"}});
    typed("STAGE_NAME", QStringLiteral("Propose"));
    EXPECT_EQ(value("F_STAGEIDX"), QStringLiteral("12"));
}

TEST_F(CalendarFieldsTest, EmptiedFieldsClearWhatHangsOnThemAndNothingElseChanges)
{
    const Values full{{"F_ACCID", "acc"},          {"ACC_SNAME", "Acme"},       {"F_CNTCTID", "ct"},
                      {"CONTACT_SURNAME", "Smith"}, {"CONTACT_GIVENNAME", "Ann"}, {"F_OPPID", "opp"},
                      {"OPP_NAME", "Deal"},         {"OPP_SMETHODIDX", "1"},      {"F_STAGEIDX", "12"},
                      {"STAGE_NAME", "Propose"},    {"F_ACTREPTIDX", "2"},        {"FR_NAME", "Weekly"}};
    const struct {
        const char* name;
        const char* field;
        bool withOpportunity;
        QStringList nulls;
    } cases[] = {
        {"account", "ACC_SNAME", true, {"ACC_SNAME", "F_ACCID", "F_OPPID", "OPP_NAME", "F_STAGEIDX", "STAGE_NAME"}},
        {"contact with an opportunity",
         "CONTACT_SURNAME",
         true,
         {"CONTACT_SURNAME", "F_CNTCTID", "CONTACT_GIVENNAME", "F_OPPID", "OPP_NAME"}},
        {"contact alone", "CONTACT_SURNAME", false, {"CONTACT_SURNAME", "F_CNTCTID", "CONTACT_GIVENNAME"}},
        {"opportunity",
         "OPP_NAME",
         true,
         {"OPP_NAME", "F_OPPID", "F_ACCID", "ACC_SNAME", "F_STAGEIDX", "STAGE_NAME"}},
        {"stage", "STAGE_NAME", true, {"STAGE_NAME", "F_STAGEIDX"}},
        {"frequency", "FR_NAME", true, {"FR_NAME", "F_ACTREPTIDX"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Values values = full;
        if (!c.withOpportunity) {
            // A name without a key: no opportunity, so its name stays.
            values.removeIf([](const auto& p) { return QLatin1String(p.first) == QLatin1String("F_OPPID"); });
        }
        fresh(values);
        typed(c.field, QString());
        EXPECT_EQ(m_frm, nullptr);
        for (const auto& [name, v] : values) {
            const bool gone = c.nulls.contains(QLatin1String(name));
            EXPECT_EQ(value(name), gone ? QString::fromLatin1(kNull) : v) << name;
        }
    }

    // SR_NO, query mode and no record change nothing.
    fresh(full);
    typed("SR_NO", QStringLiteral("Acme"));
    typed("SR_NO", QString());
    for (const auto& [name, v] : full)
        EXPECT_EQ(value(name), v) << name;
    ASSERT_FALSE(ds().UndoRecord());
    ASSERT_FALSE(ds().NewQuery());
    for (const auto& [field, text] : {std::pair{"ACC_SNAME", "Nobody"}, {"CONTACT_SURNAME", ""}}) {
        typed(field, QLatin1String(text));
        EXPECT_EQ(m_frm, nullptr) << field;
        EXPECT_FALSE(m_handled) << field;
    }
    EXPECT_EQ(RecordController::fieldOf(ds(), QStringLiteral("F_ACCID"))->QueryValue, QString());
    ASSERT_FALSE(ds().CancelQuery());
}

} // namespace
} // namespace qv::calendar::test
