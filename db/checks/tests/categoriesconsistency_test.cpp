// The consistency checks of the categories on the databases the build makes: the local definitions
// from db/local and a sales database from db/server, read through a data server session. Each
// check passes on them and reports a deliberately broken row.
#include "consistencyfixture.h"

#include "listids.h"
#include "pickercontrollers.h"

namespace qv::datachecks {
namespace {

// Where each view's controller reads its rows: a record's categories by the list of its kind, the
// set-up list by the user's own or the public categories, the values and the value picker by
// their table.
QList<ViewSource> sources()
{
    const auto s = [](const char* view, const char* source) {
        return ViewSource{QString::fromLatin1(view), QString::fromLatin1(source)};
    };
    return {
        s("Categories", "frame:OpportunityCategory"),
        s("Categories", "frame:AccountCategory"),
        s("Categories", "frame:ContactCategory"),
        s("CategoriesPersonalCategories", "frame:CategoryMyCategory"),
        s("CategoriesPersonalCategories", "frame:CategoryPublicCategory"),
        s("CategoryValues", "table:TBLCATVALUE"),
        s("PickCategory", "frame:AvailableCategory"),
        s("PickCategoryValues", "table:TBLCATVALUE"),
        s("CategoriesOpportunity", "frame:CategoryOpportunity"),
        s("CategoriesAccount", "frame:CategoryAccount"),
        s("CategoriesContact", "frame:CategoryContact"),
    };
}

// The tables the controllers write a view's saved fields to; the records by category save nothing.
QList<SaveTarget> targets()
{
    return {
        {QStringLiteral("Categories"), QStringLiteral("TBLRECCAT")},
        {QStringLiteral("CategoriesPersonalCategories"), QStringLiteral("TBLCATEGORY")},
        {QStringLiteral("CategoryValues"), QStringLiteral("TBLCATVALUE")},
        {QStringLiteral("PickCategory"), QStringLiteral("TBLCATEGORY")},
        {QStringLiteral("PickCategoryValues"), QStringLiteral("TBLCATVALUE")},
    };
}

const char* const kViews[] = {
    "Categories",         "CategoriesPersonalCategories", "CategoryValues",    "PickCategory",
    "PickCategoryValues", "CategoriesOpportunity",        "CategoriesAccount", "CategoriesContact"};

// Every grid's titles are read under its data source's name.
QList<TitleBinding> bindings()
{
    QList<TitleBinding> list;
    for (const char* view : kViews)
        list << TitleBinding{QString::fromLatin1(view), QString::fromLatin1(view)};
    return list;
}

// The browsers bind the record's sheet to their list.
QList<SheetKind> sheets()
{
    return {test::sheetKind("Opportunity", "CategoriesOpportunity"), test::sheetKind("Account", "CategoriesAccount"),
            test::sheetKind("Contact", "CategoriesContact")};
}

// The hidden check box that most sheet kinds carry has no column of its own (reviewed with the
// accounts' checks).
const QSet<QString> kReviewedTags{QStringLiteral("FORE_SIGNAL")};

// What each controller writes with the saved fields, and what its insert names itself or only shows.
QList<SaveRule> saveRules()
{
    const auto r = [](const char* view, QStringList must, QStringList mustNot) {
        return SaveRule{QString::fromLatin1(view), std::move(must), std::move(mustNot)};
    };
    return {
        r("Categories", {"F_CATID", "F_CVID", "F_COMMENTS"}, {"CAT_NAME", "F_CATVALUE"}),
        r("CategoriesPersonalCategories", {"F_CATNAME", "F_CATTYPEIDX", "F_CATCOMMENTS"},
          {"F_UID", "F_CATID", "F_ISPUBLIC", "CATTYPE_CNAME", "CATTYPE_ENAME"}),
        r("CategoryValues", {"F_CATID", "F_CATVALUE"}, {"F_CVID"}),
        r("PickCategory", {"F_CATNAME", "F_CATTYPEIDX", "F_UID"}, {"F_CATID", "F_ISPUBLIC"}),
        r("PickCategoryValues", {"F_CATID", "F_CATVALUE"}, {"F_CVID"}),
    };
}

// The list ids the category controllers, tabs, pickers and browsers read by.
const QList<qint32> kListIds{4, 106, 206, 306, 508, 606, 708, 1401, 1402, 1403, 1409, 1410};

// The pick kinds whose pop-up lists categories and values.
const qint32 kPickKinds[] = {152, 256, 358, 558, 658, 758, 7};

class CategoriesConsistencyTest : public test::ConsistencyFixture {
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
        return strayTitles(titles, ourFields(), bindings(), kinds, kReviewedTags);
    }
    static std::optional<QString> frameOf(qint32 id) { return client::ListIds::frameOf(id); }
    // The pick kinds whose titles key has no title.
    static QStringList untitledPickKinds(const QList<TitleRow>& titles)
    {
        QSet<QString> keys;
        for (const TitleRow& t : titles)
            keys.insert(t.key);
        QStringList problems;
        for (const qint32 kind : kPickKinds) {
            const popups::PickKind* k = popups::pickKind(kind);
            if (!k)
                problems << QStringLiteral("pick kind %1: unknown").arg(kind);
            else if (!keys.contains(k->titles))
                problems << QStringLiteral("pick kind %1: no titles %2").arg(kind).arg(k->titles);
        }
        return problems;
    }
};

TEST_F(CategoriesConsistencyTest, TheBuiltDatabasesPassEveryCheck)
{
    const QList<FieldRow> fields = ourFields();
    ASSERT_GT(fields.size(), 150);
    EXPECT_EQ(check1(fields), QStringList());
    EXPECT_EQ(check2(fields), QStringList());
    EXPECT_EQ(check3(m_titles, sheets()), QStringList());
    EXPECT_EQ(unresolvedListIds(kListIds, frameOf, frames(), framesAwaitingTheirTables()), QStringList());
    EXPECT_EQ(brokenSaveRules(fields, saveRules()), QStringList());
    EXPECT_EQ(untitledPickKinds(m_titles), QStringList());

    // Every field and title of the views has both languages.
    const QSet<QString> ours = [] {
        QSet<QString> set;
        for (const char* view : kViews)
            set.insert(QString::fromLatin1(view));
        return set;
    }();
    for (const TitleRow& t : std::as_const(m_titles)) {
        if (ours.contains(t.key)) {
            EXPECT_TRUE(!t.english.isEmpty() && !t.chinese.isEmpty())
                << t.key.toStdString() << "." << t.name.toStdString();
        }
    }
}

TEST_F(CategoriesConsistencyTest, EachCheckReportsABrokenRow)
{
    // (1) a field the source does not answer: a shown name in the value picker, a record column in
    // a record's categories.
    EXPECT_EQ(check1(withRow({QStringLiteral("PickCategoryValues"), QStringLiteral("CAT_NAME"), true, false})),
              QStringList{QStringLiteral("PickCategoryValues.CAT_NAME: not a column of table:TBLCATVALUE")});
    EXPECT_EQ(check1(withRow({QStringLiteral("Categories"), QStringLiteral("F_ACCSNAME"), true, false})),
              (QStringList{QStringLiteral("Categories.F_ACCSNAME: not a column of frame:OpportunityCategory"),
                           QStringLiteral("Categories.F_ACCSNAME: not a column of frame:AccountCategory"),
                           QStringLiteral("Categories.F_ACCSNAME: not a column of frame:ContactCategory")}));

    // (2) a shown name saved into the assignments, a browser's field saved, a value's key saved.
    struct Saved {
        const char* view;
        const char* name;
        const char* problem;
    };
    const Saved saved[] = {
        {"Categories", "CAT_NAME", "Categories.CAT_NAME: saved, but not a column of TBLRECCAT"},
        {"CategoriesAccount", "F_ACCSNAME", "CategoriesAccount.F_ACCSNAME: saved, but the view saves to no table"},
        {"CategoryValues", "F_CVID", "CategoryValues.F_CVID: the key of TBLCATVALUE is saved"},
        {"PickCategory", "CATTYPE_ENAME", "PickCategory.CATTYPE_ENAME: saved, but not a column of TBLCATEGORY"},
    };
    for (const Saved& k : saved) {
        const QStringList found =
            check2(withRow({QString::fromLatin1(k.view), QString::fromLatin1(k.name), true, true}));
        EXPECT_TRUE(found.contains(QString::fromLatin1(k.problem)))
            << k.view << "." << k.name << ": " << found.join(u'|').toStdString();
    }

    // (3) a title without a field, and a sheet tag the browser's list lacks.
    QList<TitleRow> titles = m_titles;
    titles << TitleRow{QStringLiteral("CategoryValues"), QStringLiteral("F_CATNAME"), QStringLiteral("Category"),
                       QStringLiteral("类别")};
    EXPECT_EQ(check3(titles, sheets()),
              QStringList{QStringLiteral("CategoryValues.F_CATNAME: no field of CategoryValues")});
    QList<SheetKind> kinds = sheets();
    kinds[1].tags << QStringLiteral("ACC_NOSUCHTAG");
    EXPECT_EQ(check3(m_titles, kinds),
              QStringList{QStringLiteral("Account: the tag ACC_NOSUCHTAG has no field of CategoriesAccount")});

    // (4) a frame row that is gone, and a frame built while still listed as awaiting its tables.
    QSet<QString> known = frames();
    known.remove(QStringLiteral("CategoryAccount"));
    EXPECT_EQ(unresolvedListIds(kListIds, frameOf, known, framesAwaitingTheirTables()),
              QStringList{QStringLiteral("list id 1402: the frame CategoryAccount is not in the dictionary")});
    EXPECT_EQ(unresolvedListIds(kListIds, frameOf, frames(), {QStringLiteral("CategoryMyCategory")}),
              QStringList{QStringLiteral("the frame CategoryMyCategory is built now: it no longer awaits its tables")});

    // (5) the Parts' flags: a shown name saved, the owner the picker sets not saved.
    QList<FieldRow> flags = ourFields();
    for (FieldRow& f : flags) {
        if (f.view == QLatin1String("Categories") && f.name == QLatin1String("CAT_NAME"))
            f.saveToDB = true;
        if (f.view == QLatin1String("PickCategory") && f.name == QLatin1String("F_UID"))
            f.saveToDB = false;
    }
    EXPECT_EQ(brokenSaveRules(flags, saveRules()),
              (QStringList{QStringLiteral("Categories.CAT_NAME: saved, but it must not be"),
                           QStringLiteral("PickCategory.F_UID: not saved, but it must be")}));

    // (6) a picker whose titles are gone.
    QList<TitleRow> untitled;
    for (const TitleRow& t : std::as_const(m_titles)) {
        if (t.key != QLatin1String("PickCategoryValues"))
            untitled << t;
    }
    EXPECT_EQ(untitledPickKinds(untitled), QStringList{QStringLiteral("pick kind 7: no titles PickCategoryValues")});
}

} // namespace
} // namespace qv::datachecks
