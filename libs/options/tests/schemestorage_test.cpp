// The scheme store: the shipped default schemes with the fonts of the user's language, the user's
// named schemes without the current one, and Save As with its overwrite question, over a data server
// running on a fixture database and the scheme editor with the shipped item tree.
#include "clsoption.h"
#include "schemestorage.h"
#include "optionports.h"
#include "storefixture.h"

#include "appearancevalueset.h"
#include "clsitem.h"
#include "language.h"

#include <QComboBox>
#include <QQueue>
#include <QRadioButton>

namespace qv::options {
namespace {

namespace Store = MdlPublicFunction;

// Answers the name question of Save As from a queue, so no dialog waits for a user. An exhausted
// queue answers as a cancelled box does.
class TypedNames : public OptionDialogPort {
public:
    // An entry without a value means that the user cancelled; an entry with an empty text means OK
    // on an empty name. The code under test has to treat both as nothing to save.
    QQueue<std::optional<QString>> names;
    int asked = 0;
    std::optional<QString> inputBox(QWidget*, const QString&, const QString&) override
    {
        ++asked;
        return names.isEmpty() ? std::nullopt : names.dequeue();
    }
    void showModal(QDialog&) override {}
};

class SchemeStorageTest : public test::StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        // The default scheme reader takes no connection as an argument and finds the one set here.
        // The pointer does not own it, so it is taken back in TearDown before the local database
        // goes.
        m_option.setBaseConn(m_local.get());
        setOptionDialogPort(m_names);
    }
    void TearDown() override
    {
        // The port is registered outside the fixture, so without this a later test would still get
        // the names queued here.
        setOptionDialogPort(nullptr);
        m_option.setBaseConn(nullptr);
        text::setLanguageOverride(text::Language::English);
    }

    QString localText(const QString& sql) { return m_local->queryValue(sql).value().displayText(); }

    ClsOption m_option;
    std::shared_ptr<TypedNames> m_names = std::make_shared<TypedNames>();
};

TEST_F(SchemeStorageTest, DefaultSchemesCarryTheFontsOfTheUsersLanguage)
{
    // Counted in the local database and not written down, so the test holds when schemes are added
    // to it.
    const QString count = localText(QStringLiteral("SELECT COUNT(*) FROM DefaultScreenStyle"));
    // The second member is the ending of the font columns: with "Chinese" the expected font is
    // read from FontNameGridChinese.
    for (const auto& [language, word] : {std::pair{text::Language::English, "English"}, std::pair{text::Language::Chinese, "Chinese"}}) {
        text::setLanguageOverride(language);
        appearance::ClsAppearances schemes;
        ASSERT_EQ(Store::GetDefaultSchemes(schemes), 0);
        EXPECT_EQ(QString::number(schemes.Count()), count);
        // The key is given in lower case while the table has 'High Color': schemes are found by
        // name whatever the case.
        auto high = schemes.Item(Variant::fromString(QStringLiteral("high color")));
        ASSERT_TRUE(high.ok());
        EXPECT_EQ(high.value()->EnglisName, localText(QStringLiteral("SELECT ScreenStyleNameEnglish FROM DefaultScreenStyle WHERE Name = 'High Color'")));
        EXPECT_EQ(high.value()->FontNameGrid,
                  localText(QStringLiteral("SELECT FontNameGrid%1 FROM DefaultScreenStyle WHERE Name = 'High Color'").arg(QLatin1String(word))));
        // The colour has one column for both languages, so it must be the same in both passes.
        EXPECT_EQ(QString::number(high.value()->ColorFormBack),
                  localText(QStringLiteral("SELECT ColorFormBack FROM DefaultScreenStyle WHERE Name = 'High Color'")));
    }
    EXPECT_TRUE(m_boxes->records().isEmpty());
}

TEST_F(SchemeStorageTest, ABrokenDefaultSchemeStopsTheWalkWithABox)
{
    struct Case {
        const char* name;
        const char* second; // how the copy of the shipped scheme added behind it differs
        const char* text;
    };
    // For the second case the copy is named 'HIGH COLOR'. As keys ignore case, it collides with
    // 'High Color' already in the collection.
    const Case cases[] = {
        {"a Null colour", "Name = 'Second', ColorCaption = NULL", "Error94\n"},
        {"a name that differs only in case", "Name = upper(Name)", "Error457\n"},
    };
    for (const Case& c : cases) {
        // The copy goes through a temporary table, where one UPDATE can alter it before it is
        // added behind the original. The savepoint covers all of it.
        local(QStringLiteral("SAVEPOINT broken; CREATE TEMP TABLE copied AS SELECT * FROM DefaultScreenStyle; "
                             "UPDATE copied SET %1; INSERT INTO DefaultScreenStyle SELECT * FROM copied;")
                  .arg(QLatin1String(c.second)));
        m_boxes->clear();
        appearance::ClsAppearances schemes;
        EXPECT_EQ(Store::GetDefaultSchemes(schemes), -1) << c.name;
        // Restored before the checks, because a failing assertion leaves the test and would
        // otherwise skip it.
        local(QStringLiteral("ROLLBACK TO broken; RELEASE broken; DROP TABLE IF EXISTS temp.copied"));
        EXPECT_EQ(schemes.Count(), 1) << c.name; // the scheme read before it stays
        ASSERT_EQ(m_boxes->records().size(), 1) << c.name;
        EXPECT_EQ(m_boxes->records().first().request.title, QStringLiteral("GetDefaultSchemes"));
        EXPECT_TRUE(m_boxes->records().first().request.text.startsWith(QString::fromUtf8(c.text)))
            << m_boxes->records().first().request.text.toStdString();
    }
    // Without a connection the reader answers -1 and does not crash.
    m_option.setBaseConn(nullptr);
    appearance::ClsAppearances none;
    EXPECT_EQ(Store::GetDefaultSchemes(none), -1);
}

TEST_F(SchemeStorageTest, UserSchemesLeaveTheCurrentOneOut)
{
    // The rows differ in why they may be dropped: 'Default' is the current scheme, 'Alices'
    // belongs to user 1, and only 'Mine' should remain.
    server(QStringLiteral("INSERT INTO T_PSCREENSTYLE (F_UID, ScreenStyleName, ColorFormBack) VALUES "
                          "(5, 'Default', 1), (5, 'Mine', 2), (1, 'Alices', 3)"));
    Recordset rs;
    ASSERT_EQ(Store::LoadUserScheme(*m_dc, rs), 0);
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.value(0, rs.fieldIndex(u"ScreenStyleName")).displayText(), QStringLiteral("Mine"));

    // A stored Null is no value: the reader fails and the scheme stays as it was.
    appearance::clsAppearance scheme;
    // The row holds 2 in this column but no values in others. That the 9 survives shows that
    // nothing is assigned until every value has been read.
    scheme.ColorFormBack = 9;
    EXPECT_EQ(Store::ReadUserSchemeValues(scheme, rs).error().number, err::InvalidUse);
    EXPECT_EQ(scheme.ColorFormBack, 9);
}

TEST_F(SchemeStorageTest, SaveAsInsertsOverwritesOrLeavesAlone)
{
    auto tree = std::make_shared<appearance::ClsItem>();
    // ReadItemsInfor answers true on failure. It gets the path of the local database, not the open
    // connection.
    ASSERT_FALSE(tree->ReadItemsInfor(m_local->path()));
    appearance::AppearanceValueSet editor;
    editor.setItem(tree);
    auto scheme = std::make_shared<appearance::clsAppearance>();
    // 77 marks rows written from this editor, against the 1 of the row already stored. The
    // apostrophe in the font name tests quoting in both the insert and the update.
    scheme->ColorFormBack = 77;
    scheme->FontNameGrid = QStringLiteral("O'Font");
    editor.setAppearance(scheme);
    tree->InitItem();
    editor.optUserScheme()->setChecked(true);
    server(QStringLiteral("INSERT INTO T_PSCREENSTYLE (F_UID, ScreenStyleName, ColorFormBack) VALUES (5, 'Mine', 1)"));

    struct Case {
        const char* name;
        std::optional<QString> typed;
        // Without a value no question may appear, and the number of boxes is checked against that.
        std::optional<ui::MessageAnswer> answer; // the overwrite question, when it is asked
        const char* rows;                        // the runner's rows afterwards: name=ColorFormBack
    };
    // 7 + 40 = 47 characters, all single-byte, so the stored name is the first 32: "Scheme-" and
    // 25 n's.
    const QString longName = QStringLiteral("Scheme-") + QString(40, u'n');
    const QString cutName = longName.left(32);
    // The cases build on each other: each starts with the rows the one before it left. 'MINE'
    // finds 'Mine' and changes its colour to 77, but the stored spelling stays.
    const Case cases[] = {
        {"cancelled", std::nullopt, std::nullopt, "Mine=1"},
        {"empty name", QString(), std::nullopt, "Mine=1"},
        {"a new name", QStringLiteral("Bright's"), std::nullopt, "Bright's=77,Mine=1"},
        {"the same name, No", QStringLiteral("Mine"), ui::MessageAnswer::No, "Bright's=77,Mine=1"},
        {"another case, Yes", QStringLiteral("MINE"), ui::MessageAnswer::Yes, "Bright's=77,Mine=77"},
        {"longer than the column", longName, std::nullopt, nullptr},
        {"the same long name again, Yes", longName, ui::MessageAnswer::Yes, nullptr}, // its cut form is stored
    };
    for (const Case& c : cases) {
        m_boxes->clear();
        m_names->names.enqueue(c.typed);
        if (c.answer)
            m_boxes->enqueueAnswer(*c.answer);
        // Cancelling, an empty name and answering No all count as success, so 0 does not tell the
        // caller whether anything was stored.
        EXPECT_EQ(Store::SaveAsScheme(*m_dc, editor), 0) << c.name;
        EXPECT_EQ(m_boxes->records().size(), c.answer ? 1 : 0) << c.name;
        // The inner query sorts the rows so that the joined text is predictable, and it keeps to
        // the runner's rows.
        const QString rows = scalar(QStringLiteral("SELECT group_concat(ScreenStyleName || '=' || ColorFormBack, ',') FROM "
                                                   "(SELECT * FROM T_PSCREENSTYLE WHERE F_UID = 5 ORDER BY ScreenStyleName)"));
        if (c.rows)
            EXPECT_EQ(rows, QString::fromUtf8(c.rows)) << c.name;
        else
            EXPECT_TRUE(rows.contains(cutName + QStringLiteral("=77"))) << rows.toStdString();
    }
    // What was stored reads back as the editor's scheme, the names left alone.
    Recordset stored;
    ASSERT_EQ(m_dc->OpenRecordsetByString(stored, QStringLiteral("Select * From T_PSCREENSTYLE Where ScreenStyleName = 'Bright''s'")), 0);
    appearance::clsAppearance read;
    read.Name = QStringLiteral("kept");
    ASSERT_TRUE(Store::ReadUserSchemeValues(read, stored).ok());
    // Every field apart from the name has to match, so a column missing from the insert would show
    // up here.
    appearance::clsAppearance expected = *scheme;
    expected.Name = QStringLiteral("kept");
    EXPECT_EQ(read, expected);
    // New names join the editor's list; an overwritten one is there already.
    QStringList listed;
    for (int i = 0; i < editor.cmbScheme()->count(); ++i)
        listed << editor.cmbScheme()->itemText(i);
    EXPECT_TRUE(listed.contains(QStringLiteral("Bright's")));
    // The list has to show the cut name, since that is what the server holds; the long name would
    // find no row.
    EXPECT_TRUE(listed.contains(cutName));
}

} // namespace
} // namespace qv::options
