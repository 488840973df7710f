// The add pop-ups: marked rows or the current row into a target, the repeat check, the tags that
// tell the target's owner what was added, saving, the query-mode refusal and the modal user picker.
#include "gridpopuptestsupport.h"

#include "frmpopadd.h"
#include "modalnotice.h"
#include "poplaunchers.h"

#include <QAbstractEventDispatcher>
#include <QLabel>
#include <QTimer>
#include <QWindow>

#include <array>
#include <cstring>

namespace qv::popups::test {
namespace {

using datasource::Enum_SelectRow;
using datasource::Enum_SelectState;

// The target starts with one row, user 103 (carol), who is also the third row of the list that
// users() supplies. The duplicate checks and the expected row counts rest on that overlap.
class AddTest : public GridPopupTest {
protected:
    void SetUp() override
    {
        GridPopupTest::SetUp();
        makeRecord(target, {"F_UID", "F_ULOGINNAME", "F_USURNAME"}, &owner);
        // makeRecord declares every field as text, while the list's F_UID values are longs, so the
        // key is turned into an integer field before it gets a value.
        numericKey(target);
        put(target, "F_UID", Variant::fromLong(103), 1);
        put(target, "F_ULOGINNAME", text("carol"), 1);
    }

    // Opens the pop-up through its launcher over list 5, the users, and runs its set-up.
    // ShowPopAddNew takes no repeat argument, so repeat has no effect when addNew is true.
    FrmPopAdd* openAdd(bool addNew = false, bool repeat = false, bool updateLast = false)
    {
        const QList<screens::PopFieldPair> map{{"F_ULOGINNAME", "F_ULOGINNAME"}, {"F_USURNAME", "F_USURNAME"}};
        const qint16 opened = addNew
            ? screens::ShowPopAddNew(&host, {}, &target, QStringLiteral("F_UID"), QStringLiteral("F_UID"),
                                     QStringLiteral("AllMembers"), map, QString(), 5, QString(), Variant(), updateLast)
            : screens::ShowPopAdd(&host, {}, &target, QStringLiteral("F_UID"), QStringLiteral("F_UID"),
                                  QStringLiteral("AllMembers"), map, QString(), 5, QString(), Variant(), repeat,
                                  updateLast);
        // 0 only says that the launcher succeeded; newest() can still give null when the set-up
        // has closed the form.
        EXPECT_EQ(opened, 0);
        FrmPopAdd* form = newest<FrmPopAdd>();
        // Every user, as after a find with an empty text.
        if (form) {
            // RefreshDataSource answers false on success. The condition passed above is empty, so
            // the rows are fetched here; tests that pass "F_UID <> 0" position the list without
            // this step.
            EXPECT_FALSE(form->EventDataSource()->RefreshDataSource());
        }
        return form;
    }

    static void numericKey(ClsRecordset& rs)
    {
        ClsFields* key = fieldOf(&rs, QStringLiteral("F_UID"));
        key->FieldType = Enum_FieldType::F_Numeral;
        key->NumType = Enum_NumType::N_Integer;
    }

    // Collects the keys as display texts in row order. Rows count from 1, so an empty target gives
    // an empty list.
    QStringList targetKeys()
    {
        QStringList keys;
        for (qint32 row = 1; row <= target.Rows(); ++row)
            keys << valueIn(target, "F_UID", row).displayText();
        return keys;
    }

    ClsRecordset target;
    RecordOwner owner;
};

// Rows 1 to 5 are users 101 to 105. The run adds 101 and 102 and then meets 103, which the target
// holds already, so 104 and 105 are not reached and the target ends with 1 + 2 = 3 rows.
TEST_F(AddTest, MarkedRowsAreAddedAndSavedUntilOneIsAlreadyThere)
{
    QPointer<FrmPopAdd> add = openAdd();
    ASSERT_TRUE(add);
    EXPECT_TRUE(add->Grid1()->MultiSelect());
    ClsRecordset* list = add->EventDataSource();
    ASSERT_EQ(list->Rows(), 6);
    for (qint32 row = 1; row <= 5; ++row)
        ASSERT_FALSE(list->SysSetMutliSelectRows(true, row, Enum_SelectRow::Ctrl));
    // The command is meant to work on marked rows here, so the test goes no further unless the
    // list is in multiple selection.
    ASSERT_EQ(list->SelectState(), Enum_SelectState::S_Multi);

    focusGrid(add);
    command(add, "Add");
    EXPECT_TRUE(add && add->isVisible());
    // The first two are added and saved, the third (already in the list) stops the run.
    EXPECT_EQ(targetKeys().size(), 3);
    EXPECT_TRUE(targetKeys().contains(QStringLiteral("101")));
    EXPECT_TRUE(targetKeys().contains(QStringLiteral("102")));
    EXPECT_FALSE(targetKeys().contains(QStringLiteral("104")));
    // Both added rows are saved although updateLast is false: neither is the last marked row, and
    // nothing stays pending when the run stops.
    EXPECT_EQ(owner.saves, 2);
    EXPECT_EQ(target.EditStatus(), Enum_EditStatus::E_Default);
    // A run stopped by a duplicate leaves the tag empty, even though two rows went in before it.
    EXPECT_EQ(target.Tag, QString());
    ASSERT_EQ(infoBoxes.size(), 1);
    EXPECT_TRUE(infoBoxes[0].contains(QStringLiteral("The selected record has already been added to the list.")))
        << infoBoxes[0].toStdString();
    // The box runner records the window title first, so the start of the text is the title of the
    // box.
    EXPECT_TRUE(infoBoxes[0].startsWith(QStringLiteral("Users")));
}

// Each case adds the same list row twice. User 101 goes in twice with repeat and once without it,
// through either launcher; row 7 has a null key and goes in twice even without repeat.
TEST_F(AddTest, RepeatAllowsAKeyTwiceAndANullKeyIsNeverADuplicate)
{
    struct Case {
        bool addNew;
        bool repeat;
        qint32 position; // the list row added twice
        int added;
    };
    // The six users are followed by a seventh row whose key is null. The list has to be replaced
    // before a pop-up opens and reads it.
    Recordset withNull = users();
    (void)withNull.appendRow({Variant::null(), text("nobody"), text("None"), text(""), text(""), text(""),
                              Variant::null(), text(""), Variant::null()});
    port.lists.insert(5, withNull);
    const Case cases[] = {{false, true, 1, 2}, {false, false, 1, 1}, {true, false, 1, 1}, {false, false, 7, 2}};
    for (const Case& c : cases) {
        // A new, empty target for each case keeps the row count and the tag free of the case
        // before.
        ClsRecordset fresh;
        RecordOwner freshOwner;
        makeRecord(fresh, {"F_UID", "F_ULOGINNAME", "F_USURNAME"}, &freshOwner, 0);
        numericKey(fresh);
        // The pop-up is opened anew for each attempt, so the second one has to find the duplicate
        // in the target's rows and not in anything the first form remembered.
        for (int attempt = 0; attempt < 2; ++attempt) {
            const qint16 opened = c.addNew
                ? screens::ShowPopAddNew(&host, {}, &fresh, QStringLiteral("F_UID"), QStringLiteral("F_UID"),
                                         QStringLiteral("AllMembers"), {}, QString(), 5, QStringLiteral("F_UID <> 0"),
                                         Variant(), true)
                : screens::ShowPopAdd(&host, {}, &fresh, QStringLiteral("F_UID"), QStringLiteral("F_UID"),
                                      QStringLiteral("AllMembers"), {}, QString(), 5, QStringLiteral("F_UID <> 0"),
                                      Variant(), c.repeat, true);
            ASSERT_EQ(opened, 0);
            QPointer<FrmPopAdd> add = newest<FrmPopAdd>();
            ASSERT_TRUE(add);
            add->EventDataSource()->setAbsolutePosition(c.position);
            focusGrid(add);
            command(add, "Add");
            // The form may have closed or been freed by the command, hence the guarded pointer.
            // One that is still open is closed, so that the next attempt starts without it.
            if (add && add->isVisible()) {
                focusGrid(add);
                command(add, "Close");
            }
        }
        EXPECT_EQ(fresh.Rows(), c.added) << c.addNew << c.repeat << c.position;
        // The tag speaks for the last attempt: a refused second add leaves it empty although the
        // first one added a row.
        EXPECT_EQ(fresh.Tag, c.added == 2 ? QStringLiteral("AddRecord") : QString());
    }
}

// Row 4 is dave. With updateLast false the new row stays in E_AddNew with no save; with true it is
// saved once and the status returns to E_Default.
TEST_F(AddTest, TheCurrentRowStaysPendingUnlessTheLastIsSaved)
{
    for (const bool updateLast : {false, true}) {
        ClsRecordset fresh;
        RecordOwner freshOwner;
        makeRecord(fresh, {"F_UID", "F_ULOGINNAME", "F_USURNAME"}, &freshOwner, 0);
        numericKey(fresh);
        ASSERT_EQ(screens::ShowPopAdd(&host, {}, &fresh, QStringLiteral("F_UID"), QStringLiteral("F_UID"),
                                      QStringLiteral("AllMembers"), {{"F_ULOGINNAME", "F_ULOGINNAME"}}, QString(), 5,
                                      QStringLiteral("F_UID <> 0"), Variant(), false, updateLast),
                  0);
        QPointer<FrmPopAdd> add = newest<FrmPopAdd>();
        ASSERT_TRUE(add);
        add->EventDataSource()->setAbsolutePosition(4);
        EXPECT_EQ(add->AddRecord(), 0);
        EXPECT_EQ(fresh.Rows(), 1);
        EXPECT_EQ(valueIn(fresh, "F_ULOGINNAME"), text("dave"));
        EXPECT_EQ(fresh.Tag, QStringLiteral("AddRecord"));
        EXPECT_EQ(fresh.EditStatus(), updateLast ? Enum_EditStatus::E_Default : Enum_EditStatus::E_AddNew);
        EXPECT_EQ(freshOwner.saves, updateLast ? 1 : 0);
        // Closed inside the loop because the form was opened on fresh, which goes out of scope at
        // the end of each pass.
        focusGrid(add);
        command(add, "Close");
    }
}

TEST_F(AddTest, ARefusedKeyUndoesTheNewRow)
{
    QPointer<FrmPopAdd> add = openAdd();
    ASSERT_TRUE(add);
    // Set after the pop-up is open, so that the refusal meets the write of the key during the add.
    owner.refusedFields = {QStringLiteral("F_UID")};
    add->EventDataSource()->setAbsolutePosition(1);
    EXPECT_EQ(add->AddRecord(), -1);
    // Still the one row from the set-up: the row begun for the add was taken back, and no edit is
    // left pending.
    EXPECT_EQ(target.Rows(), 1);
    EXPECT_EQ(target.EditStatus(), Enum_EditStatus::E_Default);
    EXPECT_EQ(target.Tag, QString());

    // A target that makes no new row: nothing is written into the rows it has.
    owner.refusedFields.clear();
    // Here the refusal comes one step earlier, before a row exists. Had the add gone on, it would
    // have written user 101 over the current row, so the key must still read 103.
    owner.refuseNew = true;
    EXPECT_EQ(add->AddRecord(), -1);
    EXPECT_EQ(targetKeys(), QStringList{QStringLiteral("103")});
}

// New adds nothing from the list: the target grows from one row to two, the second is left
// pending, and the tag reads NewRecord where an add would leave AddRecord.
TEST_F(AddTest, NewStartsAWholeNewRecordInTheTargetAndCloses)
{
    QPointer<FrmPopAdd> add = openAdd(true);
    ASSERT_TRUE(add);
    // Counted before the command, so that the last check can tell a row started in the target from
    // one started in the pop-up's own list.
    const qint32 offered = add->EventDataSource()->Rows();
    focusGrid(add);
    command(add, "New");
    // Closing may free the form at once or just hide it, so either state passes.
    EXPECT_TRUE(!add || !add->isVisible());
    EXPECT_EQ(target.Rows(), 2);
    EXPECT_EQ(target.EditStatus(), Enum_EditStatus::E_AddNew);
    EXPECT_EQ(target.Tag, QStringLiteral("NewRecord"));
    if (add) {
        EXPECT_EQ(add->EventDataSource()->Rows(), offered);
    }
}

TEST_F(AddTest, ATargetInQueryModeShowsTheRefusalAndNoWindow)
{
    ASSERT_FALSE(target.NewQuery());
    // The launcher still answers 0 for a target in query mode. The refusal shows in the missing
    // form and the one recorded message box.
    ASSERT_EQ(screens::ShowPopAdd(&host, {}, &target, QStringLiteral("F_UID"), QStringLiteral("F_UID"),
                                  QStringLiteral("AllMembers"), {}, QString(), 5, QString(), Variant(), false, false),
              0);
    EXPECT_EQ(newest<FrmPopAdd>(), nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(screens::MdlProcessForm::PopFrms().isEmpty());
    ASSERT_EQ(boxes->records().size(), 1);
    EXPECT_EQ(boxes->records()[0].request.text, FrmPopAdd::queryModeText());
    // The refusal comes before any list is read, so the port has seen no call.
    EXPECT_TRUE(port.listCalls.isEmpty());
}

// Acts on the modal picker once its wait has begun (bounded: the picker is hidden after a second).
void whenModalShown(std::function<void(FrmPopAdd*)> act)
{
    // pickUsers does not return until the picker closes, so the action must be scheduled
    // beforehand; the timer then fires inside the picker's own wait.
    auto* timer = new QTimer;
    // The lambda is not mutable, so the count lives behind a shared pointer. 200 tries at 5 ms
    // make the limit of one second.
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, act = std::move(act)] {
        auto* add = qobject_cast<FrmPopAdd*>(screens::MdlProcessForm::PopFrms().value(0));
        if (add && add->isVisible() && add->isModal()) {
            // Stopped before act runs, because act processes events itself and another tick would
            // start it a second time.
            timer->stop();
            timer->deleteLater();
            act(add);
            if (add->isVisible())
                add->hide(); // ends the wait; the test has failed already
        } else if (++*tries > 200) {
            timer->stop();
            timer->deleteLater();
            if (add)
                add->hide();
        }
    });
    timer->start(5);
}

TEST_F(AddTest, TheModalUserPickerAnswersTheUsersAdded)
{
    whenModalShown([this](FrmPopAdd* add) {
        // The form is reached through the timer and not through newest(), so its set-up has to be
        // run by hand before the grid is examined.
        add->Form_Activate();
        EXPECT_FALSE(add->Grid1()->MultiSelect());
        EXPECT_EQ(add->Tag, QStringLiteral("Modal"));
        for (const auto& title : add->Grid1()->GridTitles().NewEnum())
            EXPECT_FALSE(title->DisplayCommand);
        EXPECT_FALSE(add->EventDataSource()->RefreshDataSource());
        // Row 2 is bob, user 102, the one answer expected below.
        add->EventDataSource()->setAbsolutePosition(2);
        focusGrid(add);
        EXPECT_EQ(add->AddRecord(), 0);
        // Hiding the picker ends the wait in pickUsers, which then returns what was added.
        add->closeByCommand();
        EXPECT_FALSE(add->isVisible());
    });
    const QList<PickedUser> picked = pickUsers(&host, true, true);
    ASSERT_EQ(picked.size(), 1);
    EXPECT_EQ(picked[0].uid.displayText(), QStringLiteral("102"));
    EXPECT_EQ(picked[0].loginName, text("bob"));

    // Closed without adding: nobody.
    whenModalShown([](FrmPopAdd* add) {
        focusGrid(add);
        add->closeByCommand();
        EXPECT_FALSE(add->isVisible());
    });
    EXPECT_TRUE(pickUsers(&host, false, false).isEmpty());
}

// The picker of sharing and hand-over keeps the screens behind it from changing the record it was
// opened for, and says so: a click on the window behind (as the X server reports it) is answered
// with the picker raised and its tip, and the users picked afterwards are still taken.
TEST_F(AddTest, AClickBehindTheUserPickerIsAnsweredAndThePickGoesOn)
{
    // The host must be shown first: its windowHandle() is null until a native window exists, and
    // the faked event needs that window's id.
    host.show();
    // The number of notices runs on through the whole process, so the test compares the difference
    // and not the total.
    const int before = screens::ModalNotice::given();
    QString tip;
    whenModalShown([this, &tip](FrmPopAdd* add) {
        // A core X event is 32 bytes long: the type is in byte 0, the button in byte 1 and the
        // window that receives the event at offset 12. The values are copied in bytewise because
        // the buffer is plain char.
        std::array<char, 32> press{};
        const quint8 code = 4; // a core ButtonPress of button 1 in the host's window
        const quint8 button = 1;
        const auto window = quint32(host.windowHandle()->winId());
        std::memcpy(press.data(), &code, 1);
        std::memcpy(press.data() + 1, &button, 1);
        std::memcpy(press.data() + 12, &window, 4);
        qintptr result = 0;
        (void)QAbstractEventDispatcher::instance()->filterNativeEvent(QByteArrayLiteral("xcb_generic_event_t"),
                                                                      press.data(), &result);
        QApplication::processEvents();
        // The tip is copied out while the picker is open, since its label may be gone once
        // pickUsers returns. A missing or hidden label leaves the text empty and fails the check
        // below.
        if (const auto* label = add->findChild<QLabel*>(QString::fromLatin1(screens::ModalNotice::kTipName)))
            tip = label->isVisible() ? label->text() : QString();
        EXPECT_TRUE(add->isVisible()) << "the picker stays open for its answer";
        // The set-up and the pick come after the click, which shows that the notice did not end
        // the wait or spoil the answer.
        add->Form_Activate();
        EXPECT_FALSE(add->EventDataSource()->RefreshDataSource());
        add->EventDataSource()->setAbsolutePosition(2);
        focusGrid(add);
        EXPECT_EQ(add->AddRecord(), 0);
        add->closeByCommand();
    });
    const QList<PickedUser> picked = pickUsers(&host, true, true);
    // One press must give exactly one notice.
    EXPECT_EQ(screens::ModalNotice::given() - before, 1);
    EXPECT_FALSE(tip.isEmpty());
    ASSERT_EQ(picked.size(), 1);
    EXPECT_EQ(picked[0].uid.displayText(), QStringLiteral("102"));
}

} // namespace
} // namespace qv::popups::test
