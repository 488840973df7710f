// The pick-or-new pop-up over fake controllers kept for pickers: kinds, "New" by right, typed
// text looked for and taken by New, saving before picking and closing.
#include "gridpopuptestsupport.h"

#include "frmpoppicknew.h"
#include "language.h"
#include "pickercontrollers.h"
#include "poplaunchers.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest/QTest>

#include <algorithm>

namespace qv::popups::test {
namespace {

// A picker controller whose list holds the rows it was given, opened from the definitions of its
// titles key and positioned on IDValue.
class FakePicker : public PickerController, public datasource::ClsRecordsetListener {
public:
    // Takes the full row set by value and moves it into the private copy that later opens and
    // finds read from. The picker registers itself as a listener of its own list, so its
    // data-source overrides supply the rows; the owner is added as a second listener and is where
    // tests refuse or count saves.
    FakePicker(const char* view, Recordset rows) : m_view(QString::fromLatin1(view)), m_rows(std::move(rows))
    {
        list.addListener(this);
        list.addListener(&owner);
    }
    qint16 MyOpenRecordset(std::optional<qint32> scope) override
    {
        // A call without a scope is logged as -1 but stored in State as 0, so a test can tell a
        // missing scope from a real zero.
        scopes << scope.value_or(-1);
        State = scope.value_or(0);
        if (list.ReadFieldsInformation(viewFields(), m_view))
            return -1;
        // Set before InitDataSource, so the mode is already in force when the list initialises.
        list.UserOpenMode = datasource::Enum_UserMode::U_User;
        return list.InitDataSource() ? -1 : 0;
    }
    datasource::ClsRecordset* dataSource(int index) const override
    {
        // The method is const but callers need a list they can move and edit, hence the cast. The
        // list stays a member of the picker, so the pointer is borrowed; an index other than 0
        // gives null.
        return index == 0 ? const_cast<ClsRecordset*>(&list) : nullptr;
    }
    // Counts the call and leaves the list as it is, so a test can still inspect it or open it
    // again afterwards.
    void MyCloseRecordset() override { ++closed; }
    void ButtonEvents(const QString& fieldName, controls::Rect&, QWidget* form) override
    {
        buttons << fieldName;
        buttonForms << form;
    }
    void DataSourceInitUser(const QString&, const QString&) override { list.SFRecordset = m_rows; }
    // A find: the rows whose short name holds the text of the condition's pattern.
    void DataSourceRefreshUser(const QString& condition, const QString&) override
    {
        conditions << condition;
        // Takes the text between the quotes, without the per cent signs: a condition holding LIKE
        // '%Acme%' or LIKE 'Acme%' gives Acme. A condition that does not match gives an empty
        // text, which is contained in any name, so the whole list comes back.
        const QRegularExpressionMatch pattern = QRegularExpression(QStringLiteral("LIKE '%?([^'%]*)%'")).match(condition);
        const QString part = pattern.hasMatch() ? pattern.captured(1) : QString();
        const int name = m_rows.fieldIndex(u"F_ACCSNAME");
        // Filters the stored rows, not the rows now shown, so a second find does not narrow the
        // result of the first. Rows without an F_ACCSNAME column, such as the contacts and
        // categories below, are all kept.
        list.SFRecordset = m_rows.filtered([&](const Recordset& rows, int row) {
            return name < 0 || rows.value(row, name).displayText().contains(part, Qt::CaseInsensitive);
        });
    }
    QStringList conditions;
    void DataSourceInit() override
    {
        // Rows count from 1. Without a match the position is left alone; with duplicate keys the
        // last match would win, because the loop does not stop. IDValue A-3 puts the account list
        // on row 3.
        for (qint32 row = 1; row <= list.Rows(); ++row)
            if (valueOf(&list, list.fieldAt(1)->Name, row) == IDValue)
                list.setAbsolutePosition(row);
    }

    ClsRecordset list;
    RecordOwner owner;
    QList<qint32> scopes;
    QStringList buttons;
    QList<QWidget*> buttonForms;
    int closed = 0;

private:
    QString m_view;
    Recordset m_rows;
};

// Registers three fake controllers, one per picker group, and opens pop-ups against a parent
// record whose key starts as A-3. A test sees from that key whether a pop-up wrote to the parent:
// it still reads A-3 when nothing was picked.
class PickNewTest : public GridPopupTest {
protected:
    void SetUp() override
    {
        GridPopupTest::SetUp();
        makeRecord(parent, {"F_PARENTACCID", "PARENT_NAME", "PARENT_CITY"}, &owner);
        put(parent, "F_PARENTACCID", text("A-3"));
        // The registry gets plain pointers to members of this fixture, which must therefore be
        // taken out again in TearDown.
        setPickerController(PickerGroup::Account, &accounts);
        setPickerController(PickerGroup::Contact, &contacts);
        setPickerController(PickerGroup::Category, &categories);
    }
    void TearDown() override
    {
        GridPopupTest::TearDown();
        // The members are destroyed after TearDown returns, so the registrations are cleared here
        // to leave no pointer to a dead controller for the next test.
        setPickerController(PickerGroup::Account, nullptr);
        setPickerController(PickerGroup::Contact, nullptr);
        setPickerController(PickerGroup::Category, nullptr);
    }

    // Passes an empty id, so the pop-up has to take the key from the parent's field. The check is
    // an EXPECT because an ASSERT cannot be used in a function that returns a value; callers test
    // the returned form themselves.
    FrmPopPickNew* openKind(const char* kind)
    {
        EXPECT_EQ(screens::ShowPopPickNew(&host, &parent, anchor(), QStringLiteral("F_PARENTACCID"), Variant(),
                                          QString::fromLatin1(kind),
                                          {{"PARENT_NAME", "F_ACCSNAME"}, {"PARENT_CITY", "M_ADDR_CITY"}}),
                  0);
        return newest<FrmPopPickNew>();
    }

    static QStringList commandNames(FrmPopPickNew* form)
    {
        QStringList names;
        for (const auto& c : form->Grid1()->GridUserCommands().NewEnum())
            names << c->Name();
        return names;
    }

    ClsRecordset parent;
    RecordOwner owner;
    // The member hides the base class function of the same name, so the call that fetches the rows
    // has to be qualified.
    FakePicker accounts{"PickAccount", GridPopupTest::accounts()};
    FakePicker contacts{"PickContact", source({"F_CNTCTID", "F_SURNAME", "ACC_SNAME"},
                                              {{text("C-1"), text("Li"), text("Acme Tools")}})};
    // One controller serves the kinds 152, 758 and 958, which differ in the scope they open it
    // with.
    FakePicker categories{"PickCategory",
                          source({"F_CATID", "F_UID", "F_ISPUBLIC", "F_CATNAME", "F_CATTYPEIDX", "CATTYPE_CNAME",
                                  "CATTYPE_ENAME", "F_CATCOMMENTS"},
                                 {{text("K-1"), Variant::fromLong(1), Variant::fromLong(1), text("Size"),
                                   Variant::fromLong(2), text("客户"), text("Account"), Variant::null()}})};
};

// Opens the kinds one after another and compares the commands, the grid's edit switches and the
// scope that reached the controller. The second case refuses one right for kind 2: New disappears
// while the scope stays 4.
TEST_F(PickNewTest, TheKindChoosesListScopeKeyAndWhetherNewIsOffered)
{
    struct Case {
        const char* kind;
        const char* denied; // module,scope,operation refused
        bool offersNew;
        qint32 scope;
    };
    const Case cases[] = {{"2", "", true, 4}, {"2", "2,1,2", false, 4}, {"3", "", true, 4}, {"152", "", false, 1},
                          {"758", "", false, 6}, {"958", "", false, 8}};
    for (const Case& c : cases) {
        // No denial must become an empty list, not a list holding one empty string.
        rights.denied = QString::fromLatin1(c.denied).isEmpty() ? QStringList() : QStringList{QString::fromLatin1(c.denied)};
        QPointer<FrmPopPickNew> form = openKind(c.kind);
        ASSERT_TRUE(form) << c.kind;
        const QStringList names = commandNames(form);
        EXPECT_EQ(names.contains(QStringLiteral("New")), c.offersNew) << c.kind << " " << names.join(',').toStdString();
        EXPECT_EQ(form->Grid1()->EditAddNew(), c.offersNew) << c.kind;
        EXPECT_EQ(form->Grid1()->EditCopy(), c.offersNew) << c.kind;
        EXPECT_FALSE(form->Grid1()->EditModify());
        FakePicker* picker = QByteArray(c.kind) == "2" ? &accounts : QByteArray(c.kind) == "3" ? &contacts : &categories;
        EXPECT_EQ(picker->scopes.last(), c.scope) << c.kind;
        EXPECT_EQ(picker->IDValue, text("A-3")); // the parent's key, read afresh
        focusGrid(form);
        command(form, "Close");
        EXPECT_TRUE(!form || !form->isVisible());
    }
    // Kinds 2, 152 and 958 closed their lists; the contact list and the contracts' category list stay open.
    EXPECT_EQ(accounts.closed, 2);
    // The counts add up over the whole loop: kind 2 is opened twice, and two of the three category
    // kinds close their list.
    EXPECT_EQ(contacts.closed, 0);
    EXPECT_EQ(categories.closed, 2);
}

TEST_F(PickNewTest, PickWritesTheKindsKeyColumnAndTheMappedColumns)
{
    QPointer<FrmPopPickNew> form = openKind("2");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->keyColumn(), QStringLiteral("F_ACCID"));
    // Positioned on the parent's current key.
    EXPECT_EQ(accounts.list.AbsolutePosition(), 3);
    accounts.list.setAbsolutePosition(2);
    focusGrid(form);
    command(form, "Pick");
    EXPECT_TRUE(!form || !form->isVisible());
    EXPECT_EQ(valueIn(parent, "F_PARENTACCID"), text("A-2"));
    EXPECT_EQ(valueIn(parent, "PARENT_NAME"), text("Bright Foods"));
    EXPECT_EQ(valueIn(parent, "PARENT_CITY"), text("Boston"));
    // The mapped name and city do not appear here although both were written; the key alone went
    // through the owner.
    EXPECT_EQ(owner.modified, QStringList{QStringLiteral("F_PARENTACCID")});
}

// Runs the typed-text opening twice: first closed without New, then with New, a refused save and
// at last an accepted one. The parent's key stays A-3 throughout, since creating a record is not
// picking it.
TEST_F(PickNewTest, ATypedTextIsLookedForAndOnlyNewMakesARecordWithIt)
{
    screens::PopForm* loaded = screens::LoadPopPickNew(&host, anchor(), &parent, QStringLiteral("F_PARENTACCID"), Variant(),
                                              QStringLiteral("2"), {{"PARENT_NAME", "F_ACCSNAME"}},
                                              QStringLiteral("F_ACCSNAME"), text("Acme"));
    ASSERT_NE(loaded, nullptr);
    // Loading builds the pop-up hidden; the caller shows it.
    EXPECT_FALSE(loaded->isVisible());
    loaded->show();
    QPointer<FrmPopPickNew> form = newest<FrmPopPickNew>();
    ASSERT_TRUE(form);
    // Opened for a typed name: the name is looked for, and no record is made.
    EXPECT_NE(accounts.list.EditStatus(), Enum_EditStatus::E_AddNew);
    EXPECT_EQ(form->Grid1()->Txt_Find()->text(), QStringLiteral("Acme"));
    // The combo box shows titles, so the current one is translated back to its field name before
    // comparing.
    EXPECT_EQ(form->Grid1()->GridTitles().GetFieldName(form->Grid1()->Cmb_Find()->currentText()),
              QStringLiteral("F_ACCSNAME"));
    EXPECT_EQ(accounts.list.Rows(), 1) << accounts.conditions.join(u'|').toStdString();
    EXPECT_EQ(valueIn(accounts.list, "F_ACCSNAME"), text("Acme Tools"));
    const int before = accounts.owner.saves;
    focusGrid(form);
    command(form, "Close");
    EXPECT_TRUE(!form || !form->isVisible());
    EXPECT_EQ(accounts.owner.saves, before) << "closing makes nothing";
    EXPECT_EQ(valueIn(parent, "F_PARENTACCID"), text("A-3"));

    // New starts the record with the typed name; a save the controller refuses keeps the pop-up
    // open and writes nothing into the parent.
    loaded = screens::LoadPopPickNew(&host, anchor(), &parent, QStringLiteral("F_PARENTACCID"), Variant(),
                                     QStringLiteral("2"), {{"PARENT_NAME", "F_ACCSNAME"}},
                                     QStringLiteral("F_ACCSNAME"), text(" Acme "));
    ASSERT_NE(loaded, nullptr);
    loaded->show();
    form = newest<FrmPopPickNew>();
    ASSERT_TRUE(form);
    command(form, "New");
    EXPECT_EQ(accounts.list.EditStatus(), Enum_EditStatus::E_AddNew);
    EXPECT_EQ(valueIn(accounts.list, "F_ACCSNAME"), text(" Acme ")) << "as typed";
    accounts.owner.refuseSave = true;
    EXPECT_EQ(form->PickNew(), -1);
    focusGrid(form);
    command(form, "Close");
    EXPECT_TRUE(form && form->isVisible());
    EXPECT_EQ(valueIn(parent, "F_PARENTACCID"), text("A-3"));

    // Saved once it can be: the record asked for is created, not picked.
    accounts.owner.refuseSave = false;
    // Read after the refused attempts, so the check below measures the last Close by itself.
    const int saves = accounts.owner.saves;
    command(form, "Close");
    EXPECT_TRUE(!form || !form->isVisible());
    EXPECT_EQ(accounts.owner.saves, saves + 1);
    EXPECT_EQ(valueIn(parent, "F_PARENTACCID"), text("A-3"));
    // The fixture never gives this column a value, so missing means that nothing was written to
    // it.
    EXPECT_TRUE(valueIn(parent, "PARENT_NAME").isMissing());
}

TEST_F(PickNewTest, ContactRowsTakeNoAccountNameAndTheirButtonsGoToTheController)
{
    QPointer<FrmPopPickNew> form = openKind("3");
    ASSERT_TRUE(form);
    EXPECT_FALSE(fieldOf(&contacts.list, QStringLiteral("ACC_SNAME"))->Edit);
    controls::Rect rect;
    // Called through the listener interface, the way a grid would report a button.
    static_cast<grid::GridListener*>(form.data())->Button(QStringLiteral("ACC_SNAME"), rect);
    EXPECT_EQ(contacts.buttons, QStringList{QStringLiteral("ACC_SNAME")});
    // value(0) yields null on an empty list, so a press that never arrived fails the check instead
    // of reading out of range.
    EXPECT_EQ(contacts.buttonForms.value(0), form.data());
}

} // namespace
} // namespace qv::popups::test

namespace qv::popups::test {
namespace {

// Alt+key in the box; a button's access key clicks it as a short press, which ends when the
// button comes up again: waited for, however late a busy machine runs the press's timer.
void altKey(QWidget* box, Qt::Key key)
{
    // The key may close and delete the box. The guard then turns null and the wait ends at once
    // instead of touching freed buttons.
    const QPointer<QWidget> guard(box);
    QTest::keyClick(box, key, Qt::AltModifier);
    (void)QTest::qWaitFor(
        [&guard] {
            if (!guard)
                return true;
            const QList<QAbstractButton*> buttons = guard->findChildren<QAbstractButton*>();
            return std::none_of(buttons.cbegin(), buttons.cend(), [](const QAbstractButton* b) { return b->isDown(); });
        },
        30000);
}

TEST_F(PickNewTest, EachButtonHasItsOwnAccessKeyInBothLanguagesAndTheKeyboardWalksTheBox)
{
    for (const text::Language language : {text::Language::English, text::Language::Chinese}) {
        SCOPED_TRACE(language == text::Language::Chinese ? "Chinese" : "English");
        // Set before the pop-up is opened, so that its captions are built in this language.
        text::setLanguageOverride(language);
        QPointer<FrmPopPickNew> form = openKind("2");
        ASSERT_TRUE(form);
        // Pick, New, Close, Find and the text to find.
        expectOwnAccessKeys(form, 5);

        // Alt+S goes to the text to find, Alt+P picks the current row.
        focusGrid(form);
        altKey(form, Qt::Key_S);
        EXPECT_EQ(QApplication::focusWidget(), form->Grid1()->Txt_Find());
        accounts.list.setAbsolutePosition(2);
        // Alt+S left the focus in the find text, so it goes back to the grid before the next key.
        focusGrid(form);
        altKey(form, Qt::Key_P);
        EXPECT_TRUE(!form || !form->isVisible());
        EXPECT_EQ(valueIn(parent, "F_PARENTACCID"), text("A-2"));
        EXPECT_EQ(valueIn(parent, "PARENT_NAME"), text("Bright Foods"));

        // Alt+C closes it, picking nothing.
        put(parent, "F_PARENTACCID", text("A-3"));
        form = openKind("2");
        ASSERT_TRUE(form);
        focusGrid(form);
        altKey(form, Qt::Key_C);
        EXPECT_TRUE(!form || !form->isVisible());
        EXPECT_EQ(valueIn(parent, "F_PARENTACCID"), text("A-3"));

        // Alt+N starts a new record in the list.
        form = openKind("2");
        ASSERT_TRUE(form);
        focusGrid(form);
        altKey(form, Qt::Key_N);
        EXPECT_EQ(accounts.list.EditStatus(), Enum_EditStatus::E_AddNew);
        (void)accounts.list.UndoRecord();
        // The new record was undone just before; otherwise Close would save it, as the typed-text
        // test shows.
        command(form, "Close");
    }
    // The override outlives the test, so it is removed for the tests that follow.
    text::setLanguageOverride(std::nullopt);
}

} // namespace
} // namespace qv::popups::test
