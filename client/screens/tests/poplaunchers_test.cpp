// The launchers: which members each one sets and in which order (m_ParentForm after them, the
// master record's key last), shared instances used again, new instances for the pickers, the
// audit check in front of the audit pop-up, and the modal input box's text in and out.
#include "fakepopups.h"
#include "poplaunchers.h"
#include "popformregistry.h"

#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "language.h"
#include "userright/mdlprocessoperation.h"

#include <gtest/gtest.h>

#include <QObject>

namespace qv::screens::test {
namespace {

// The audit status the check reads: rows of F_AUDITSTIDX, none for a lost record.
class AuditSource : public userright::UserRightSource {
public:
    Result<qint32> myUid() override { return 5; }
    // Ignores the query text and returns at most one row. The column is there even when the row is
    // not, so a lost record looks like a successful query without a match.
    qint32 openRecordsetByString(Recordset& rows, const QString&) override
    {
        Recordset rs(QList<FieldInfo>{FieldInfo{QStringLiteral("F_AUDITSTIDX"), VarType::Empty}});
        // Tests whether a status is present, not its value: status 0 still gives a row, and only
        // an empty optional stands for the lost record.
        if (status)
            (void)rs.appendRow({Variant::fromLong(*status)});
        rows = rs;
        return 0;
    }
    ErrorInfo lastError() override { return {}; }
    std::optional<qint32> status;
};

// Collects the messages of the audit check as text, so a test can tell them from the boxes that go
// through ErrorReporter.
class RecordingRightsPort : public userright::RightsCheckPort {
public:
    qint32 controllerState(qint32) override { return 0; }
    qint32 userId() override { return 5; }
    qint32 userTeamId() override { return 1; }
    void showErrMessage(const QString& title, qint32, const QString& description) override
    {
        shown << title + QStringLiteral(": ") + description;
    }
    void showDCenterError(const QString& where, const ErrorInfo&) override { shown << where; }
    QStringList shown;
};

const QStringList kFormNames{"FrmPopText",     "FrmPopDateTime", "FrmPopListText",  "FrmPopListID",
                             "FrmPopPick",     "FrmPopPickNew",  "FrmPopAdd",       "FrmPopAddNew",
                             "FrmPopNewDelete", "FrmPopNothing", "FrmPopCurrency",  "FrmPopAppointment",
                             "FrmPopAudit",    "FrmPopInputText"};

// Registers a FakePop factory for the form names above. The fakes write the members they are given
// to one shared log, in order, and the tests compare that log with the expected sequence.
class PopLaunchersTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The messages expected in the audit test are the English ones, so the language must not
        // depend on the machine.
        text::setLanguageOverride(text::Language::English);
        MdlProcessForm::resetForTests();
        PopFormRegistry::clear();
        for (const QString& name : kFormNames) {
            // The factory runs later, when a launcher asks for the form, so it keeps its own copy
            // of the name.
            PopFormRegistry::registerForm(name, [this, name](QWidget* parent) {
                auto* form = new FakePop(name, &m_log, parent);
                // A tool window stays a window of its own although it has a parent; a plain child
                // widget would be drawn inside the parent.
                form->setWindowFlags(Qt::Tool);
                // The answer is copied when the form is made, so a test has to set m_modalAnswer
                // before it calls the launcher.
                form->modalAnswer = m_modalAnswer;
                m_made << form;
                return form;
            });
        }
        // Stands in for running the dialog, so that an error box doesn't block the test waiting
        // for a click. Error boxes are kept as "title | description", other boxes by title alone.
        dialogs::ErrorReporter::instance().setBoxRunner([this](QDialog& box) {
            if (auto* err = qobject_cast<dialogs::FrmShowErr*>(&box))
                m_boxes << box.windowTitle() + QStringLiteral(" | ") + err->description();
            else
                m_boxes << box.windowTitle();
        });
        m_parent.show();
    }
    void TearDown() override
    {
        // The runner captures this fixture and the operations are a local of one test; neither may
        // stay registered after the test ends.
        dialogs::ErrorReporter::instance().setBoxRunner({});
        MdlProcessForm::setOperations(nullptr);
        // A pop-up opened from another one is its child and is deleted with it. The QPointer is
        // then null, and deleting null does nothing.
        for (const QPointer<FakePop>& form : m_made)
            delete form.data();
        PopFormRegistry::clear();
        MdlProcessForm::resetForTests();
        text::setLanguageOverride(std::nullopt);
    }

    [[nodiscard]] QStringList logOf(const QString& name) const
    {
        QStringList members;
        // The space after the name matters: without it, the entries of FrmPopPickNew would also
        // count as those of FrmPopPick.
        for (const QString& line : m_log)
            if (line.startsWith(name + QLatin1Char(' ')))
                members << line.mid(name.size() + 1);
        return members;
    }

    QStringList m_log;
    QStringList m_boxes;
    QList<QPointer<FakePop>> m_made;
    std::function<void(FakePop&)> m_modalAnswer;
    QWidget m_parent;
    // Stays null: the tests check that the launchers set the member, and when, not what it points
    // to.
    datasource::ClsRecordset* m_ds = nullptr;
    QObject m_controller;
    // Must not be all zero, so that an anchor which was taken can be told from one that was left
    // alone.
    const PopRect m_rect{1500, 3000, 4500, 3300};
    const PopFieldPairList m_pairs{{"F_CURRIDX", "F_CURRIDX"}, {"CURR_SIGN", "F_CURRSIGN"}};
};

TEST_F(PopLaunchersTest, EachLauncherSetsItsMembersInOrder)
{
    const QString ds = QStringLiteral("m_DataSource");
    struct Case {
        const char* form;
        // A failed ASSERT inside one of these functions leaves only that function; the checks in
        // the loop below still run.
        std::function<void()> launch;
        QStringList members;
        bool shown;
    };
    // Given as a number, it reaches the pick pop-up as the text "42". It is set after
    // m_ParentForm, the last step before the load.
    const Variant master = Variant::fromLong(42);
    const Case cases[] = {
        {"FrmPopText", [&] { ASSERT_NE(ShowPopText(&m_parent, m_rect, m_ds, "F_NAME", Variant::fromString("x")), nullptr); },
         {ds, "m_FieldName", "m_Value", "m_ParentForm", "load"}, true},
        {"FrmPopDateTime", [&] { ASSERT_EQ(ShowPopDateTime(&m_parent, m_rect, m_ds, "F_DATE", {}), 0); },
         {ds, "m_FieldName", "m_Value", "m_ParentForm", "load"}, true},
        {"FrmPopListText",
         [&] { ASSERT_EQ(ShowPopListText(&m_parent, m_rect, m_ds, "F_CITY", {}, "TUCCITY", "F_CITYNAME"), 0); },
         {ds, "m_FieldName", "m_Value", "m_ViewByString", "m_ViewByFieldName", "m_ParentForm", "load"}, true},
        {"FrmPopListID",
         [&] { ASSERT_EQ(ShowPopListID(&m_parent, m_rect, m_ds, "F_TYPEIDX", "TYPE", {}, "TURTYPE", "F_IDX", "F_NAME"), 0); },
         {ds, "m_FieldIDName", "m_FieldName", "m_Value", "m_ViewByString", "m_ViewByFieldIDName", "m_ViewByFieldName",
          "m_ParentForm", "load"},
         true},
        {"FrmPopPick",
         [&] {
             ASSERT_EQ(ShowPopPick(&m_parent, m_rect, m_ds, "F_ACCID", {}, "F_ACCID", "PickAccount", m_pairs, "",
                                   7, "F_SHARED=1", master),
                       0);
         },
         {ds, "m_FieldIDName", "m_IDValue", "m_ViewByFieldIDName", "m_ColumnsName", "PopFieldPairs", "m_ViewByString",
          "m_ViewByColumnsName", "m_ViewByCondition", "m_ParentForm", "m_ViewByMasterRecordID", "load"},
         true},
        {"FrmPopPickNew",
         [&] { ASSERT_EQ(ShowPopPickNew(&m_parent, m_ds, m_rect, "F_CTID", {}, "PickContact", m_pairs), 0); },
         {ds, "m_FieldIDName", "m_IDValue", "m_ColumnsName", "PopFieldPairs", "m_ParentForm", "load"}, true},
        {"FrmPopAdd",
         [&] {
             ASSERT_EQ(ShowPopAdd(&m_parent, m_rect, m_ds, "F_PRDID", "F_PRDID", "AddProduct", m_pairs, "", 9, "",
                                  master, true, false),
                       0);
         },
         {ds, "m_FieldIDName", "m_ViewByFieldIDName", "m_ColumnsName", "PopFieldPairs", "m_ViewByString",
          "m_ViewByColumnsName", "m_ViewByCondition", "m_UpdateLast", "m_Repeat", "m_ParentForm",
          "m_ViewByMasterRecordID", "load"},
         true},
        {"FrmPopAddNew",
         [&] {
             // A null master key is not passed on: m_ViewByMasterRecordID is missing from the
             // expected members, unlike in the FrmPopAdd case above.
             ASSERT_EQ(ShowPopAddNew(&m_parent, m_rect, m_ds, "F_PRDID", "F_PRDID", "AddProduct", m_pairs, "", 9, "",
                                     Variant::null(), true),
                       0);
         },
         {ds, "m_FieldIDName", "m_ViewByFieldIDName", "m_ColumnsName", "PopFieldPairs", "m_ViewByString",
          "m_ViewByColumnsName", "m_ViewByCondition", "m_UpdateLast", "m_ParentForm", "load"},
         true},
        {"FrmPopNewDelete",
         [&] { ASSERT_EQ(ShowPopNewDelete(&m_parent, m_rect, 31, "F_ADDRID", &m_controller, m_pairs), 0); },
         {"m_FieldIDName", "m_ColumnsName", "PopFieldPairs", "m_ParentDataSource", "m_ParentForm", "load"}, true},
        {"FrmPopNothing", [&] { ASSERT_EQ(ShowPopNothing(&m_parent, m_rect, "ViewNotes", "", 12, ""), 0); },
         {"m_ColumnsName", "m_ViewByString", "m_ViewByColumnsName", "m_ViewByCondition", "m_ParentForm", "load"}, true},
        {"FrmPopCurrency", [&] { ASSERT_EQ(ShowPopCurrency(&m_parent, m_rect, m_ds, "PickCurrency", &m_controller, true), 0); },
         {ds, "m_ClsColumnsDataSource", "m_ColumnsName", "Edit", "m_ParentForm", "load"}, true},
        {"FrmPopAppointment", [&] { ASSERT_EQ(ShowPopAppointment(&m_parent, m_ds, "Appointment", &m_controller), 0); },
         {ds, "m_ClsColumnsDataSource", "m_ColumnsName", "m_ParentForm", "load"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        m_log.clear();
        c.launch();
        const QString name = QString::fromLatin1(c.form);
        // Compares the whole list, so an extra, missing or swapped member fails. The "load" at the
        // end shows that the members are set before the form loads.
        EXPECT_EQ(logOf(name), c.members);
        ASSERT_FALSE(m_made.isEmpty());
        // The rows use different form names, so no shared instance is met again and the newest
        // form belongs to this row.
        FakePop* form = m_made.last();
        EXPECT_EQ(form->objectName(), name);
        EXPECT_EQ(form->isVisible(), c.shown);
        EXPECT_EQ(form->m_ParentForm, &m_parent);
        EXPECT_TRUE(MdlProcessForm::PopFrms().contains(form));
    }
    // What the members hold: the pick's master key as text, the pairs copied, the anchor taken.
    const FakePop* pick = nullptr;
    for (const auto& f : m_made)
        if (f && f->objectName() == QStringLiteral("FrmPopPick"))
            pick = f;
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(pick->m_ViewByMasterRecordID, QStringLiteral("42"));
    EXPECT_EQ(pick->m_ViewByColumnsName, 7);
    // PopFieldPairs is static and shared by the launchers. Those that take pairs are all given
    // m_pairs here, so the value holds whichever ran last.
    EXPECT_EQ(MdlProcessForm::PopFieldPairs, m_pairs);
}

TEST_F(PopLaunchersTest, LoadLaunchersLoadWithoutShowing)
{
    PopForm* list = LoadPopListID(&m_parent, m_rect, m_ds, "F_TYPEIDX", "TYPE", {}, "TURTYPE", "F_IDX", "F_NAME");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isLoaded());
    EXPECT_FALSE(list->isVisible());
    // Loading comes last here too; the form is ready but stays hidden until someone shows it.
    EXPECT_EQ(logOf("FrmPopListID").last(), QStringLiteral("load"));

    m_log.clear();
    PopForm* pick = LoadPopPick(&m_parent, m_rect, m_ds, "F_ACCID", {}, "F_ACCID", "PickAccount", m_pairs, "", 7, "");
    ASSERT_NE(pick, nullptr);
    EXPECT_FALSE(pick->isVisible());
    EXPECT_FALSE(logOf("FrmPopPick").contains("m_ViewByMasterRecordID")); // not given

    m_log.clear();
    // The text field and its value are optional extras. They are set before m_ParentForm, not
    // after it like the master key.
    PopForm* pickNew = LoadPopPickNew(&m_parent, m_rect, m_ds, "F_CTID", {}, "PickContact", m_pairs, "F_CTNAME",
                                      Variant::fromString("Li"));
    ASSERT_NE(pickNew, nullptr);
    EXPECT_EQ(logOf("FrmPopPickNew"), (QStringList{"m_DataSource", "m_FieldIDName", "m_IDValue", "m_ColumnsName",
                                                   "PopFieldPairs", "m_TextFieldName", "m_TextValue", "m_ParentForm",
                                                   "load"}));
    EXPECT_EQ(pickNew->m_TextValue.toString().value(), QStringLiteral("Li"));
    // Loaded pop-ups are listed in the order they were opened, even though none of them was shown.
    EXPECT_EQ(MdlProcessForm::PopFrms(), (QList<QWidget*>{list, pick, pickNew}));
}

TEST_F(PopLaunchersTest, SharedPopUpsAreUsedAgainAndPickersAreNew)
{
    ASSERT_EQ(ShowPopListText(&m_parent, m_rect, m_ds, "F_CITY", {}, "TUCCITY", "F_CITYNAME"), 0);
    // The second call differs in field, table and anchor, so values left over from the first would
    // show up below.
    ASSERT_EQ(ShowPopListText(&m_parent, {10, 20, 30, 40}, m_ds, "F_STATE", {}, "TUCSTATE", "F_STATENAME"), 0);
    ASSERT_EQ(m_made.size(), 1);
    EXPECT_EQ(m_made[0]->m_FieldName, QStringLiteral("F_STATE"));
    EXPECT_EQ(MdlProcessForm::PopAnchorRect, (PopRect{10, 20, 30, 40}));
    // The log was not cleared between the two calls, so a count of 1 means that the second call
    // sets the members again but does not load again.
    EXPECT_EQ(logOf("FrmPopListText").count(QStringLiteral("load")), 1);

    // A pick pop-up opened from a pick pop-up: two windows at once.
    ASSERT_EQ(ShowPopPick(&m_parent, m_rect, m_ds, "F_ACCID", {}, "F_ACCID", "PickAccount", m_pairs, "", 7, ""), 0);
    FakePop* first = m_made.last();
    // The first picker is the parent this time. A shared instance would have to be its own parent,
    // which is why pickers need a new window per call.
    ASSERT_EQ(ShowPopPick(first, m_rect, m_ds, "F_CTID", {}, "F_CTID", "PickContact", m_pairs, "", 8, ""), 0);
    FakePop* second = m_made.last();
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->parentWidget(), first);
    // Index 0 is the shared list pop-up, which is still registered, so the two pickers follow from
    // index 1.
    EXPECT_EQ(MdlProcessForm::PopFrms().mid(1), (QList<QWidget*>{first, second}));
}

TEST_F(PopLaunchersTest, AMissingFormFailsWithoutAMessage)
{
    // An empty factory replaces the fake from SetUp, so the launcher gets no form. Launchers that
    // return a number answer -1, ShowPopText returns null, and no box appears.
    PopFormRegistry::registerForm(QStringLiteral("FrmPopPick"), {});
    PopFormRegistry::registerForm(QStringLiteral("FrmPopText"), {});
    EXPECT_EQ(ShowPopPick(&m_parent, m_rect, m_ds, "F_ACCID", {}, "F_ACCID", "PickAccount", m_pairs, "", 7, ""), -1);
    EXPECT_EQ(ShowPopText(&m_parent, m_rect, m_ds, "F_NAME", {}), nullptr);
    EXPECT_TRUE(m_boxes.isEmpty());
}

TEST_F(PopLaunchersTest, TheAuditPopUpOpensOnlyForASubmittedRecord)
{
    userright::PersonalInformation user;
    AuditSource source;
    RecordingRightsPort port;
    userright::MdlProcessOperation operations(user, source, port);
    // The operations refer to the three locals above, which therefore have to live as long as the
    // launches in this test. TearDown takes the pointer out again.
    MdlProcessForm::setOperations(&operations);
    const Variant id = Variant::fromString(QStringLiteral("A1"));

    struct Case {
        const char* name;
        std::optional<qint32> status;
        // The answer does not say whether a pop-up opened: a lost record gives 0, just like a
        // successful launch, and only its message tells them apart.
        qint16 answer;
        QStringList boxes;
        QStringList checkMessages;
        bool opened;
    };
    const Case cases[] = {
        {"not submitted", 0, -1, {"Error | The record can not be requested audit !"}, {}, false},
        {"lost record", std::nullopt, 0, {}, {"QueryUserRequestAudit: The record which you search have lost !"}, false},
        {"to be audited", 1, 0, {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_boxes.clear();
        port.shown.clear();
        // Forms from an earlier row must not count, because an empty list is what shows that this
        // row opened nothing.
        m_made.clear();
        m_log.clear();
        // Starts from zero so that the row can show whether the launcher took the anchor.
        MdlProcessForm::PopAnchorRect = {};
        // The check queries the source at launch, so the status has to be in place before
        // ShowPopAudit is called.
        source.status = c.status;
        EXPECT_EQ(ShowPopAudit(&m_parent, m_rect, QStringLiteral("TBLPROPOSAL"), id), c.answer);
        EXPECT_EQ(m_boxes, c.boxes);
        EXPECT_EQ(port.shown, c.checkMessages);
        EXPECT_EQ(!m_made.isEmpty(), c.opened);
        if (c.opened) {
            EXPECT_EQ(logOf("FrmPopAudit"), (QStringList{"m_TableName", "m_RecID", "m_RetVal", "m_ParentForm", "load"}));
            EXPECT_EQ(m_made[0]->m_RecID, QStringLiteral("A1"));
            EXPECT_EQ(m_made[0]->m_RetVal, 1);
            EXPECT_EQ(MdlProcessForm::PopAnchorRect, m_rect);
        } else {
            // A refused launch leaves the anchor untouched, so the check has to run before the
            // anchor is stored.
            EXPECT_TRUE(MdlProcessForm::PopAnchorRect.isZero());
        }
    }
}

TEST_F(PopLaunchersTest, TheInputBoxGivesTheTextOnlyOnOk)
{
    struct Case {
        const char* name;
        // Plays the user while the box is open. Here m_ClickOK = false goes with result 0 and the
        // typed text, and true with -1. The last row leaves the flag alone and still expects -1,
        // so closing the box counts as a cancel.
        std::function<void(FakePop&)> answer;
        qint16 result;
        QString text;
    };
    const Case cases[] = {
        {"OK", [](FakePop& box) { box.m_UserText = QStringLiteral("typed"); box.m_ClickOK = false; }, 0,
         QStringLiteral("typed")},
        {"Cancel", [](FakePop& box) { box.m_ClickOK = true; }, -1, QStringLiteral("before")},
        {"closed after typing", [](FakePop& box) { box.m_UserText = QStringLiteral("half"); }, -1,
         QStringLiteral("before")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reaches the box only through the factory, at the moment the form is made. The rows can
        // differ only because each call makes a new box.
        m_modalAnswer = c.answer;
        m_log.clear();
        const PopRect anchor{1, 2, 3, 4};
        // The input box has no anchor of its own; the check at the end of the loop makes sure that
        // it leaves the one of an open pop-up alone.
        MdlProcessForm::PopAnchorRect = anchor;
        // Goes in as the initial text and comes back changed only when the result is 0. After a
        // cancel the caller still has "before", even if something was typed.
        QString text = QStringLiteral("before");
        EXPECT_EQ(ShowPopInputText(&m_parent, QStringLiteral("Query name:"), text, 20), c.result);
        EXPECT_EQ(text, c.text);
        // The box runs modally, so "modal" and "closed" take the place of "load", and m_ParentForm
        // is not set.
        EXPECT_EQ(logOf("FrmPopInputText"), (QStringList{"Caption", "m_UserText", "m_TextSize", "modal", "closed"}));
        EXPECT_EQ(MdlProcessForm::PopAnchorRect, anchor);
    }
}

} // namespace
} // namespace qv::screens::test

namespace qv::screens::test {
namespace {

TEST(PopRectOf, AControlsRectangleIsTheAnchor)
{
    // The four numbers carry over in the same order, with no change to a width or height. They all
    // differ, so two swapped edges would fail the comparison.
    EXPECT_EQ(popRectOf(controls::Rect{150, 300, 1650, 600}), (PopRect{150, 300, 1650, 600}));
}

} // namespace
} // namespace qv::screens::test
