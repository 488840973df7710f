// Pictures of the grid pop-ups in both languages (written to the build folder to be looked at),
// with the texts each language must show.
#include "gridpopuptestsupport.h"

#include "frmpopadd.h"
#include "frmpopnewdelete.h"
#include "frmpoppick.h"
#include "poplaunchers.h"

#include "language.h"
#include "screenstyle.h"
#include "screenstylescheme.h"

#include <QComboBox>
#include <QPushButton>

namespace qv::popups::test {
namespace {

// Answers a data source by its name from a plain table; a name that was not inserted gives null.
// The table holds bare pointers, so each recordset put into it has to outlive the object.
class PopScreensFakeParent : public QObject, public ChildRowParent {
public:
    ClsRecordset* memberDataSource(const QString& name) override { return members.value(name, nullptr); }
    QHash<QString, ClsRecordset*> members;
};

// Stands in for the controller of an account's address rows. It listens to its own list, so the
// rows come through DataSourceInitUser and not from the code that opens the recordset.
class FakeAddresses : public ChildRowController, public datasource::ClsRecordsetListener {
public:
    FakeAddresses() { list.addListener(this); }
    qint16 MyOpenRecordset(qint32, const QString&) override
    {
        // A true result counts as failure here and becomes -1, the same answer a failing
        // InitDataSource gives; 0 means the list is open.
        if (list.ReadFieldsInformation(viewFields(), QStringLiteral("AccountAddresses")))
            return -1;
        list.UserOpenMode = datasource::Enum_UserMode::U_User;
        return list.InitDataSource() ? -1 : 0;
    }
    ClsRecordset* childDataSource() override { return &list; }
    void DataSourceInitUser(const QString&, const QString&) override
    {
        // Two addresses of account A-1. The first is the primary one, and its detail "1 Main St"
        // is the text the test expects in the parent record at the end.
        list.SFRecordset = source({"F_ADDRID", "F_ACCID", "F_ISPRIMARY", "F_ADDRDETAIL", "F_ADDRCITY", "F_ADDRCOUNTRY"},
                                  {{text("AD-1"), text("A-1"), Variant::fromBoolean(true), text("1 Main St"),
                                    text("Boston"), text("US")},
                                   {text("AD-2"), text("A-1"), Variant::fromBoolean(false), text("2 Harbour Rd"),
                                    text("Hamburg"), text("DE")}});
    }
    ClsRecordset list;
};

class PopupScreensTest : public GridPopupTest, public testing::WithParamInterface<text::Language> {
protected:
    void SetUp() override
    {
        // The language is set before the base class builds its fixtures, so whatever they create
        // already sees it.
        text::setLanguageOverride(GetParam());
        GridPopupTest::SetUp();
        // The installation's scheme, as the client's start-up reads it.
        db::Connection::Options options;
        options.path = s_path;
        options.systemViews = false;
        // A fatal failure in SetUp skips the test body, while TearDown still runs and puts the
        // style and the language back.
        auto opened = db::Connection::open(options);
        ASSERT_TRUE(opened.ok());
        client::ScreenStyleScheme scheme;
        ErrorInfo error;
        // The scheme is looked up by the word for the tested language, so the English and the
        // Chinese run each load their own values. An answer of 0 is success.
        ASSERT_EQ(scheme.LoadDefaultScreenStyle(*opened.value(), QStringLiteral("High Color"),
                                                client::ScreenStyleScheme::AllValues,
                                                text::languageWord(GetParam()), error),
                  0)
            << error.description.toStdString();
        // The current style is shared state outside the fixture, which is why TearDown replaces it
        // with a default one.
        dialogs::MdlProcessScreenStyle::setCurrent(scheme);
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the base class clears its windows while the style and the
        // language they were drawn with are still in force.
        GridPopupTest::TearDown();
        dialogs::MdlProcessScreenStyle::setCurrent(dialogs::ScreenStyle());
        text::setLanguageOverride(std::nullopt);
    }
    // Keeps the picture names of the two runs apart, so that the second language does not
    // overwrite the first.
    [[nodiscard]] QString suffix() const { return GetParam() == text::Language::Chinese ? "_zh" : "_en"; }
    [[nodiscard]] bool chinese() const { return GetParam() == text::Language::Chinese; }

    // The captions of the grid's commands (the grid shows them as its buttons), access keys marked.
    static QStringList commandTexts(GridPopup* form)
    {
        // Collects the captions in the order of the grid's command collection; callers look for
        // one caption in the list and print the whole list when it is missing.
        QStringList texts;
        for (const auto& c : form->Grid1()->GridUserCommands().NewEnum())
            texts << c->DisplayName();
        return texts;
    }
};

// Opens three pop-ups one after the other over the same parent record. Each is checked, pictured
// and closed with its own Close command before the next one opens, so newest() has just one fresh
// candidate of its type.
TEST_P(PopupScreensTest, PickAddAndChildRowEditor)
{
    ClsRecordset parent;
    RecordOwner owner;
    makeRecord(parent, {"F_ACCID", "ACC_SNAME", "M_ADDR_ID", "M_ADDR_DETAIL", "F_UID"}, &owner);
    put(parent, "F_ACCID", text("A-1"));

    // The pair names the parent's field first and the list's field second: ACC_SNAME in the record
    // belongs to F_ACCSNAME in the picked row.
    ASSERT_EQ(screens::ShowPopPick(&host, anchor(), &parent, QStringLiteral("F_ACCID"), text("A-2"),
                                   QStringLiteral("F_ACCID"), QStringLiteral("PickAccount"),
                                   {{"ACC_SNAME", "F_ACCSNAME"}}, QString(), 2, QString()),
              0);
    // A guarded pointer, because the form may be deleted once it is closed; it turns null then and
    // does not dangle.
    QPointer<FrmPopPick> pick = newest<FrmPopPick>();
    ASSERT_TRUE(pick);
    // False is the good answer here, as with the other data source calls that report failure as
    // true.
    ASSERT_FALSE(pick->EventDataSource()->RefreshDataSource());
    EXPECT_EQ(commandTexts(pick).contains(chinese() ? QString::fromUtf8("选择(&P)") : QStringLiteral("&Pick")), true)
        << commandTexts(pick).join(',').toStdString();
    EXPECT_TRUE(pick->Grid1()->Cmb_Find()->isVisibleTo(pick));
    EXPECT_TRUE(pick->Grid1()->updatesEnabled());
    expectOwnAccessKeys(pick, 4);
    screenshot(pick, QStringLiteral("pick") + suffix());
    focusGrid(pick);
    command(pick, "Close");

    ASSERT_EQ(screens::ShowPopAdd(&host, {}, &parent, QStringLiteral("F_UID"), QStringLiteral("F_UID"),
                                  QStringLiteral("AllMembers"), {}, QString(), 5, QStringLiteral("F_UID > 0"), Variant(),
                                  false, false),
              0);
    QPointer<FrmPopAdd> add = newest<FrmPopAdd>();
    // Rows 2 and 4 are then asked for with the Ctrl kind of selection, so that the picture is
    // taken after a selection of separate rows and not of one block.
    ASSERT_TRUE(add);
    (void)add->EventDataSource()->SysSetMutliSelectRows(true, 2, datasource::Enum_SelectRow::Ctrl);
    (void)add->EventDataSource()->SysSetMutliSelectRows(true, 4, datasource::Enum_SelectRow::Ctrl);
    EXPECT_TRUE(commandTexts(add).contains(chinese() ? QString::fromUtf8("添加(&A)") : QStringLiteral("&Add")));
    expectOwnAccessKeys(add, 4);
    screenshot(add, QStringLiteral("add") + suffix());
    focusGrid(add);
    command(add, "Close");

    PopScreensFakeParent controller;
    // The child row editor reaches the parent record through this name, so the key has to match
    // the one the editor asks for.
    controller.members.insert(QStringLiteral("AccountRecordset"), &parent);
    FakeAddresses addresses;
    // The registration is a plain pointer to a local object, so the last line of the test clears
    // it again before the object goes.
    setChildRowController(ChildController::Address, &addresses);
    ASSERT_EQ(screens::ShowPopNewDelete(&host, anchor(), 251, QStringLiteral("M_ADDR_ID"), &controller,
                                        {{"M_ADDR_DETAIL", "F_ADDRDETAIL"}}),
              0);
    QPointer<FrmPopNewDelete> editor = newest<FrmPopNewDelete>();
    ASSERT_TRUE(editor);
    EXPECT_TRUE(commandTexts(editor).contains(chinese() ? QString::fromUtf8("删除(&D)") : QStringLiteral("&Delete")));
    expectOwnAccessKeys(editor, 3);
    screenshot(editor, QStringLiteral("childrows") + suffix());
    focusGrid(editor);
    command(editor, "Close");
    // The test never writes this field itself; the value arrives through the pair M_ADDR_DETAIL
    // and F_ADDRDETAIL. The row is both the first and the primary one, so the check does not tell
    // which of the two decides.
    EXPECT_EQ(valueIn(parent, "M_ADDR_DETAIL"), text("1 Main St"));
    setChildRowController(ChildController::Address, nullptr);
}

// Runs the test once per language; googletest numbers the runs by position, so /0 is English and
// /1 is Chinese.
INSTANTIATE_TEST_SUITE_P(Languages, PopupScreensTest, testing::Values(text::Language::English, text::Language::Chinese));

} // namespace
} // namespace qv::popups::test
