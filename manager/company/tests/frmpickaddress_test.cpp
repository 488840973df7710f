// The address picker over a stand-in session: its set-up and rights, the row saves and the
// statements they send, the primary flag (written at once, the others cleared, nothing written for
// notices nobody chose), the delete question and the hand-back into the opener's record.
#include "companytestsupport.h"

#include "frmpickaddress.h"

#include "clsgridtitles.h"
#include "clsgridusercommands.h"
#include "clsrecordset.h"
#include "grid.h"
#include "language.h"
#include "pickresult.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"
#include "twipsscale.h"

#include <gtest/gtest.h>

namespace qv::manager::company {
namespace {

using datasource::Enum_EditStatus;
using testing::AddressRow;
using testing::BoxRecorder;
using testing::CompanyData;

const QString kPrimary = QStringLiteral("F_ISPRIMARY");

// The picker is given m_data and the address of m_parent, so both must outlive it. Statements
// collect in m_log, which the tests clear between steps to look at one step's writes alone.
class FrmPickAddressTest : public ::testing::Test {
protected:
    // Pins the language, since most tests compare English message texts. The opener's record gets
    // one row holding "before", so a test can tell a street left alone from one that was
    // overwritten with an empty text.
    void SetUp() override
    {
        text::setLanguageOverride(text::Language::English);
        m_parent.UserOpenMode = datasource::Enum_UserMode::U_User;
        if (auto* f = m_parent.Add(QStringLiteral("M_ADDR_DETAIL")))
            f->FieldType = datasource::Enum_FieldType::F_Text;
        m_parent.setRows(1);
        (void)m_parent.Item(QStringLiteral("M_ADDR_DETAIL"))->SetValue(Variant::fromString(QStringLiteral("before")), 1);
    }
    void TearDown() override
    {
        // The picker goes first, while the opener's record and the session it points to still
        // exist.
        m_picker.reset();
        // The override outlives the fixture, so it is taken back here; otherwise the next test
        // would inherit it.
        text::setLanguageOverride(std::nullopt);
    }

    // Builds a loaded picker and may be called again within a test, which replaces the former one;
    // references taken from that one are then dead. The default rights allow everything: in the
    // rights test 2 stands behind adding, 4 behind changing and 8 behind deleting.
    frmPickAddress& picker(const QList<AddressRow>& rows, const QSet<qint32>& allowed = {1, 2, 4, 8})
    {
        m_data.rights->allowed = allowed;
        m_data.reads[testing::kSelectAddresses] = testing::addressRows(rows);
        m_picker = std::make_unique<frmPickAddress>(m_data, m_data.rights.get());
        // Owner and opener are set before the load, so that the picker has them from its first
        // read on. The owner turns up later as F_ACCID in the expected statements.
        m_picker->m_OwnerAccountID = testing::kOwner;
        m_picker->rsParent = &m_parent;
        m_picker->LoadAddressStyle();
        // Whatever the load logged is dropped, so writes() starts empty for the test's own
        // actions.
        m_log.clear();
        return *m_picker;
    }
    // Valid only after picker(), as m_picker is null until then.
    datasource::ClsRecordset& rs() { return *m_picker->rsPickAddress(); }
    // The primary flag of each row in list order: -1 for a missing value, 1 for any number other
    // than zero, 0 for the rest, including a value that does not read as a number. Two rows with
    // the second ticked give {0, 1}.
    QList<int> flags()
    {
        QList<int> out;
        for (qint32 row = 1; row <= rs().Rows(); ++row) {
            const Variant v = rs().Item(kPrimary)->GetValue(row);
            out << (v.isMissing() ? -1 : (v.toDouble().valueOr(0) != 0 ? 1 : 0));
        }
        return out;
    }
    QString parentStreet() { return m_parent.Item(QStringLiteral("M_ADDR_DETAIL"))->GetValue(1).displayText(); }
    QStringList writes() const { return testing::writesOf(m_log); }

    // Declared before m_data, which is constructed over it; swapping the two would hand m_data a
    // list that does not exist yet.
    QStringList m_log;
    CompanyData m_data{m_log};
    datasource::ClsRecordset m_parent;
    // Declared last, so it is destroyed first even if TearDown did not run.
    std::unique_ptr<frmPickAddress> m_picker;
};

// A logged statement reads as table, assignments, an empty part and the condition, separated by
// bars. Tests append " AND F_ADDRID <> 'A2'" where the row being made primary has to be spared by
// the clearing.
const QString kClearOthers = QStringLiteral("Update TBLADDRESS | F_ISPRIMARY = 0 |  | F_ACCID = 'OWN-1' AND F_ISPRIMARY = 1");

TEST_F(FrmPickAddressTest, SetUpInBothLanguages)
{
    struct Case {
        text::Language language;
        QString caption;
        QString gridCaption;
        QStringList columns;
        QString font;
        float size;
    };
    // Texts are compared exactly, so the blank at the end of "Primary " counts. The font name and
    // size change with the language as well, not just the captions.
    const Case cases[] = {
        {text::Language::English, QStringLiteral("Pick Address"), QStringLiteral("Address"),
         {QStringLiteral("Primary "), QStringLiteral("Country"), QStringLiteral("Province"), QStringLiteral("City"),
          QStringLiteral("Street"), QStringLiteral("Phone number"), QStringLiteral("Fax number"), QStringLiteral("Zip code")},
         QStringLiteral("MS Sans Serif"), 8},
        {text::Language::Chinese, QStringLiteral("选择地址"), QStringLiteral("地址"),
         {QStringLiteral("主要的"), QStringLiteral("国家/地区"), QStringLiteral("省/自治区"), QStringLiteral("城市"),
          QStringLiteral("街道"), QStringLiteral("电话"), QStringLiteral("传真"), QStringLiteral("邮编")},
         QStringLiteral("宋体"), 9},
    };
    // The order of the grid's columns from left to right, the same in both languages.
    const QStringList names = {QStringLiteral("F_ISPRIMARY"),  QStringLiteral("F_ADDRCOUNTRY"), QStringLiteral("F_ADDRPROVINCE"),
                               QStringLiteral("F_ADDRCITY"),   QStringLiteral("F_ADDRDETAIL"),  QStringLiteral("F_ADDRTEL"),
                               QStringLiteral("F_ADDRFAX"),    QStringLiteral("F_POSTALCODE")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        // Has to come before picker(), which loads the captions and column names in the language
        // set at that moment.
        text::setLanguageOverride(c.language);
        frmPickAddress& p = picker({{QStringLiteral("A1"), 1, QStringLiteral("Main St")}});
        EXPECT_EQ(p.windowTitle(), c.caption);
        EXPECT_EQ(p.gridAddress()->Caption(), c.gridCaption);
        // The expected size goes through the same twips conversion as the window, so the check
        // does not depend on the screen's resolution.
        EXPECT_EQ(p.size(), QSize(ui::twipsToPixels(7320), ui::twipsToPixels(3360)));
        EXPECT_FALSE(p.gridAddress()->MultiSelect());
        EXPECT_FALSE(p.gridAddress()->EnableSum());
        EXPECT_EQ(p.gridAddress()->FontName(), c.font);
        EXPECT_EQ(p.gridAddress()->FontSize(), c.size);
        auto& titles = p.gridAddress()->GridTitles();
        // An assertion and not an expectation, because the loop below asks for titles 1 to 8 by
        // number.
        ASSERT_EQ(titles.Count(), 8);
        // Titles count from 1 and the lists here from 0: title 1 is compared with names[0],
        // F_ISPRIMARY.
        for (qint32 i = 1; i <= 8; ++i) {
            const auto title = titles.Item(Variant::fromLong(i));
            ASSERT_TRUE(title != nullptr);
            EXPECT_EQ(title->Name, names[i - 1]);
            EXPECT_EQ(title->DisplayName, c.columns[i - 1]);
            EXPECT_EQ(title->Width, 100);
        }
        // Nine fields against eight columns: the key F_ADDRID is field 1 and has no title, so the
        // user does not see it.
        ASSERT_EQ(rs().Count(), 9);
        EXPECT_EQ(rs().fieldAt(1)->Name, QStringLiteral("F_ADDRID"));
        EXPECT_EQ(rs().fieldAt(1)->FieldType, datasource::Enum_FieldType::F_Other);
        EXPECT_TRUE(rs().fieldAt(2)->IsMain);
        EXPECT_EQ(rs().fieldAt(2)->FieldType, datasource::Enum_FieldType::F_Boolean);
        EXPECT_EQ(rs().Rows(), 1);
        // The pick result is reached through a free function and not through the picker, so a
        // freshly loaded picker must show it as not done, whatever an earlier one left there.
        EXPECT_EQ(pickResult().PickDone, false);
    }
}

TEST_F(FrmPickAddressTest, TheRightsSwitchTheCommandsAndTheEditing)
{
    struct Case {
        QSet<qint32> allowed;
        QStringList commands;
        bool add, remove, change;
    };
    const QString n = QStringLiteral("New"), d = QStringLiteral("Delete"), c = QStringLiteral("Close");
    // Right 1 alone leaves just Close. Right 4 adds no command, it only opens the cells for
    // editing, so {1, 4} shows the same single command as {1} but differs in the last flag.
    const Case cases[] = {
        {{1}, {c}, false, false, false},
        {{1, 2}, {n, c}, true, false, false},
        {{1, 8}, {d, c}, false, true, false},
        {{1, 4}, {c}, false, false, true},
        {{1, 2, 4, 8}, {n, d, c}, true, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.commands.join(u' ').toStdString());
        frmPickAddress& p = picker({{QStringLiteral("A1"), 1, QStringLiteral("Main St")}}, k.allowed);
        QStringList commands;
        const auto& all = p.gridAddress()->GridUserCommands();
        for (qint32 i = 1; i <= all.Count(); ++i)
            commands << all.Item(Variant::fromLong(i)).value()->Name();
        EXPECT_EQ(commands, k.commands);
        EXPECT_EQ(p.gridAddress()->EditAddNew(), k.add);
        EXPECT_EQ(p.gridAddress()->EditDelete(), k.remove);
        EXPECT_EQ(p.gridAddress()->EditModify(), k.change);
        EXPECT_FALSE(p.gridAddress()->EditCopy());
        // Takes the message boxes that a refused edit may raise, so that none waits for a user.
        BoxRecorder boxes;
        // Modify and NewRecord answer true when they are refused, hence the negated rights. With
        // {1, 4} Modify gives false and NewRecord true.
        EXPECT_EQ(rs().Modify(QStringLiteral("F_ADDRCITY"), Variant::fromString(QStringLiteral("X"))), !k.change);
        EXPECT_EQ(rs().NewRecord(), !k.add);
        (void)rs().UndoRecord();
    }
}

TEST_F(FrmPickAddressTest, ANewRowNeedsOneText)
{
    frmPickAddress& p = picker({});
    BoxRecorder boxes;
    p.UserCommand(QStringLiteral("New"));
    ASSERT_EQ(rs().EditStatus(), Enum_EditStatus::E_AddNew);
    // The data source marks the first row of an empty list primary; that flag is no text.
    EXPECT_EQ(flags(), QList<int>{1});
    // Save answers true when the row was refused, the reverse of a success flag.
    EXPECT_TRUE(p.gridAddress()->Save());
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].kind, QStringLiteral("information"));
    EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("Error"));
    EXPECT_EQ(boxes.shown[0].description, QStringLiteral("At least one field value of address can not be null."));
    // The text check comes before any statement: not even a transaction was begun.
    EXPECT_TRUE(writes().isEmpty());
    EXPECT_EQ(rs().EditStatus(), Enum_EditStatus::E_AddNew);
    // The window stays open on the row.
    p.UserCommand(QStringLiteral("Close"));
    EXPECT_TRUE(writes().isEmpty());
    EXPECT_EQ(parentStreet(), QStringLiteral("before"));

    // One text is enough; the others go in as NULL and the first address becomes primary.
    ASSERT_FALSE(rs().Modify(QStringLiteral("F_ADDRCITY"), Variant::fromString(QStringLiteral("Xi'an"))));
    // Two transactions follow. The first clears the flag of the owner's other addresses and
    // inserts the row with flag 1; its clearing spares no key, as the new row is not in the table
    // yet. The second writes the flag again for the saved key NEW-1. The apostrophe in Xi'an is
    // doubled in the statement.
    EXPECT_FALSE(p.gridAddress()->Save());
    EXPECT_EQ(writes(), (QStringList{
                            QStringLiteral("BeginTrans"),
                            kClearOthers,
                            QStringLiteral("Insert TBLADDRESS | F_ADDRID, F_ACCID, F_ADDRCOUNTRY, F_ADDRPROVINCE, F_ADDRCITY, "
                                           "F_ADDRDETAIL, F_ADDRTEL, F_ADDRFAX, F_POSTALCODE, F_ISPRIMARY | 'NEW-1', 'OWN-1', "
                                           "NULL, NULL, 'Xi''an', NULL, NULL, NULL, NULL, 1 | NEW-1"),
                            QStringLiteral("CommitTrans"),
                            QStringLiteral("BeginTrans"),
                            kClearOthers + QStringLiteral(" AND F_ADDRID <> 'NEW-1'"),
                            QStringLiteral("Update TBLADDRESS | F_ISPRIMARY=1 |  | F_ADDRID='NEW-1'"),
                            QStringLiteral("CommitTrans"),
                        }));
    // Row 0 means the current row. The key made for the insert has to be in the list, or later
    // statements could not name the row.
    EXPECT_EQ(rs().Item(QStringLiteral("F_ADDRID"))->GetValue(0).displayText(), QStringLiteral("NEW-1"));
}

TEST_F(FrmPickAddressTest, ASavedRowEditedToNoTextIsRefusedAndAChangeIsWrittenWithItsFlag)
{
    frmPickAddress& p = picker({{QStringLiteral("A1"), 1, QStringLiteral("Main St")}, {QStringLiteral("A2"), 0, QStringLiteral("Side St")}});
    BoxRecorder boxes;
    // The street is the only text A1 has, so emptying it leaves the row without any.
    ASSERT_FALSE(rs().Modify(QStringLiteral("F_ADDRDETAIL"), Variant::null()));
    EXPECT_TRUE(p.gridAddress()->Save());
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].description, QStringLiteral("At least one field value of address can not be null."));
    EXPECT_TRUE(writes().isEmpty());
    // The refused edit is still pending on the same row, so giving it a text again is enough for
    // the next Save to pass.
    ASSERT_FALSE(rs().Modify(QStringLiteral("F_ADDRDETAIL"), Variant::fromString(QStringLiteral("King's Road"))));
    EXPECT_FALSE(p.gridAddress()->Save());
    // Every text column is sent, also those not edited, with NULL for an empty one. The flag
    // stands last, so the two checks below can append 1 or 0 and the key to this common start.
    const QString update = QStringLiteral("Update TBLADDRESS | F_ADDRCOUNTRY = NULL, F_ADDRPROVINCE = NULL, F_ADDRCITY = NULL, "
                                          "F_ADDRDETAIL = 'King''s Road', F_ADDRTEL = NULL, F_ADDRFAX = NULL, F_POSTALCODE = NULL, "
                                          "F_ISPRIMARY = ");
    // A1 is primary, so its update shares a transaction with the clearing of the others.
    EXPECT_EQ(writes(), (QStringList{QStringLiteral("BeginTrans"), kClearOthers + QStringLiteral(" AND F_ADDRID <> 'A1'"),
                                     update + QStringLiteral("1 |  | F_ADDRID = 'A1'"), QStringLiteral("CommitTrans")}));
    // A row that is not primary is one update of its own.
    m_log.clear();
    rs().setAbsolutePosition(2);
    ASSERT_FALSE(rs().Modify(QStringLiteral("F_ADDRDETAIL"), Variant::fromString(QStringLiteral("King's Road"))));
    EXPECT_FALSE(p.gridAddress()->Save());
    EXPECT_EQ(writes(), QStringList{update + QStringLiteral("0 |  | F_ADDRID = 'A2'")});
}

TEST_F(FrmPickAddressTest, TickingASavedRowWritesItAtOnceAndClearsTheOthers)
{
    frmPickAddress& p = picker({{QStringLiteral("A1"), 1, QStringLiteral("Main St")}, {QStringLiteral("A2"), 0, QStringLiteral("Side St")}});
    (void)p;
    rs().setAbsolutePosition(2);
    ASSERT_FALSE(rs().Modify(kPrimary, Variant::fromBoolean(true)));
    // The others are cleared before the new flag is set, and both are in one transaction, so a
    // failure between them cannot leave the owner without a primary address.
    const QStringList tick = {QStringLiteral("BeginTrans"), kClearOthers + QStringLiteral(" AND F_ADDRID <> 'A2'"),
                              QStringLiteral("Update TBLADDRESS | F_ISPRIMARY=1 |  | F_ADDRID='A2'"), QStringLiteral("CommitTrans")};
    EXPECT_EQ(writes(), tick);
    EXPECT_EQ(flags(), (QList<int>{0, 1}));
    // The flag starts no pending change of its own.
    EXPECT_EQ(rs().EditStatus(), Enum_EditStatus::E_Default);

    // Clicking the ticked flag leaves it ticked and writes it again.
    m_log.clear();
    // The flag moves by ticking another row and cannot be switched off here: false is asked for,
    // yet the row stays at 1.
    ASSERT_FALSE(rs().Modify(kPrimary, Variant::fromBoolean(false)));
    EXPECT_EQ(flags(), (QList<int>{0, 1}));
    EXPECT_EQ(writes(), tick);

    // A refused write is shown and taken back in the database; the list keeps the tick.
    m_log.clear();
    BoxRecorder boxes;
    // The first update clears the others, the second sets the flag of A1. The second is refused,
    // so the log shows the clearing and then the rollback, while the refused statement itself is
    // not in it. Modify still answers false.
    m_data.failNext(QStringLiteral("Update"), 2);
    rs().setAbsolutePosition(1);
    ASSERT_FALSE(rs().Modify(kPrimary, Variant::fromBoolean(true)));
    EXPECT_EQ(writes(), (QStringList{QStringLiteral("BeginTrans"), kClearOthers + QStringLiteral(" AND F_ADDRID <> 'A1'"),
                                     QStringLiteral("RollbackTrans")}));
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("DataCenter.Update"));
}

TEST_F(FrmPickAddressTest, AnUndoOrADeleteWritesNoFlagNobodyChose)
{
    frmPickAddress& p = picker({{QStringLiteral("A1"), 1, QStringLiteral("Main St")},
                                {QStringLiteral("A2"), 0, QStringLiteral("Side St")},
                                {QStringLiteral("A3"), 0, QStringLiteral("Back St")}});
    // No answer is queued for the delete question, and the deletion below still goes through.
    ui::ScopedMessageBoxPort boxes(std::make_shared<ui::RecordingMessageBoxPort>());
    // An edit of another row, ticked and then undone.
    rs().setAbsolutePosition(3);
    // A pending city and a tick on the same row: the tick sends the flag alone, and the city stays
    // out of the statement.
    ASSERT_FALSE(rs().Modify(QStringLiteral("F_ADDRCITY"), Variant::fromString(QStringLiteral("C"))));
    ASSERT_FALSE(rs().Modify(kPrimary, Variant::fromBoolean(true)));
    const QStringList tick = {QStringLiteral("BeginTrans"), kClearOthers + QStringLiteral(" AND F_ADDRID <> 'A3'"),
                              QStringLiteral("Update TBLADDRESS | F_ISPRIMARY=1 |  | F_ADDRID='A3'"), QStringLiteral("CommitTrans")};
    EXPECT_EQ(writes(), tick);
    // Cleared so that the next check sees what the undo writes and nothing of the tick.
    m_log.clear();
    (void)rs().UndoRecord();
    EXPECT_TRUE(writes().isEmpty());
    // Deleting the primary row (A3): the data source makes another row its main row; nothing is
    // written for it.
    p.UserCommand(QStringLiteral("Delete"));
    EXPECT_FALSE(p.gridAddress()->Save());
    // One plain delete without a transaction, and no update that would make A1 or A2 primary.
    EXPECT_EQ(writes(), QStringList{QStringLiteral("Delete TBLADDRESS | F_ADDRID = 'A3'")});
    EXPECT_EQ(rs().Rows(), 2);
}

TEST_F(FrmPickAddressTest, TheDeleteQuestion)
{
    frmPickAddress& p = picker({{QStringLiteral("A1"), 1, QStringLiteral("Main St")}, {QStringLiteral("A2"), 0, QStringLiteral("Side St")}});
    // Held by the test as well as by the scope, so that the questions asked can be read back.
    auto port = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort scoped(port);
    // An unsaved row goes without a question and without a write.
    p.UserCommand(QStringLiteral("New"));
    ASSERT_EQ(rs().Rows(), 3);
    p.UserCommand(QStringLiteral("Delete"));
    EXPECT_TRUE(port->records().isEmpty());
    EXPECT_FALSE(p.gridAddress()->Save());
    EXPECT_EQ(rs().Rows(), 2);
    EXPECT_TRUE(writes().isEmpty());
    // A saved one asks text 145; Cancel keeps it.
    rs().setAbsolutePosition(2);
    // Queued beforehand, as the question is asked and answered inside UserCommand.
    port->enqueueAnswer(ui::MessageAnswer::Cancel);
    p.UserCommand(QStringLiteral("Delete"));
    // Still one record in all: deleting the unsaved row earlier added none.
    ASSERT_EQ(port->records().size(), 1);
    EXPECT_EQ(port->records()[0].request.text, QStringLiteral("Are you sure you want to delete this record ?"));
    EXPECT_EQ(port->records()[0].request.buttons, ui::MessageButtons::OkCancel);
    EXPECT_EQ(rs().Rows(), 2);
    EXPECT_FALSE(p.gridAddress()->Save());
    EXPECT_TRUE(writes().isEmpty());
    // The cancelled deletion left row 2 current, so the same command now removes A2.
    port->enqueueAnswer(ui::MessageAnswer::Ok);
    p.UserCommand(QStringLiteral("Delete"));
    EXPECT_FALSE(p.gridAddress()->Save());
    EXPECT_EQ(writes(), QStringList{QStringLiteral("Delete TBLADDRESS | F_ADDRID = 'A2'")});
    EXPECT_EQ(rs().Rows(), 1);
}

TEST_F(FrmPickAddressTest, TheHandBack)
{
    struct Case {
        const char* name;
        QList<AddressRow> rows;
        Enum_EditStatus parentBefore;
        QString street;
        Enum_EditStatus parentAfter;
        bool done;
    };
    // With flags 0, 1, 1 the first ticked row wins and "Two" is handed back, not "Three". An empty
    // street still counts as a pick and overwrites "before". Without a ticked row the opener's
    // value and status stay as they were.
    const Case cases[] = {
        {"the first primary row's street", {{QStringLiteral("A1"), 0, QStringLiteral("One")}, {QStringLiteral("A2"), 1, QStringLiteral("Two")},
                                            {QStringLiteral("A3"), 1, QStringLiteral("Three")}},
         Enum_EditStatus::E_Default, QStringLiteral("Two"), Enum_EditStatus::E_Modify, true},
        {"an empty street", {{QStringLiteral("A1"), 1, QStringLiteral("NULL")}}, Enum_EditStatus::E_Default, QString(),
         Enum_EditStatus::E_Modify, true},
        {"an opener already adding keeps its status", {{QStringLiteral("A1"), 1, QStringLiteral("One")}},
         Enum_EditStatus::E_AddNew, QStringLiteral("One"), Enum_EditStatus::E_AddNew, true},
        {"no primary row", {{QStringLiteral("A1"), 0, QStringLiteral("One")}}, Enum_EditStatus::E_Default,
         QStringLiteral("before"), Enum_EditStatus::E_Default, false},
        {"no rows", {}, Enum_EditStatus::E_Default, QStringLiteral("before"), Enum_EditStatus::E_Default, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (void)m_parent.Item(QStringLiteral("M_ADDR_DETAIL"))->SetValue(Variant::fromString(QStringLiteral("before")), 1);
        // Set for each case, since an earlier hand-back may have left the opener's record in
        // E_Modify.
        m_parent.setEditStatus(c.parentBefore);
        frmPickAddress& p = picker(c.rows);
        p.UserCommand(QStringLiteral("Close"));
        EXPECT_EQ(parentStreet(), c.street);
        EXPECT_EQ(m_parent.EditStatus(), c.parentAfter);
        EXPECT_EQ(pickResult().PickDone, c.done);
        // Closing without a primary address is neither a pick nor a cancellation, so both results
        // are false then.
        EXPECT_FALSE(pickResult().PickCancelled);
        EXPECT_TRUE(writes().isEmpty());
    }
}

} // namespace
} // namespace qv::manager::company
