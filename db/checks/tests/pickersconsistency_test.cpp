// The pickers' definitions on the databases the build makes: every picker named by titles has its
// fields, each title names one of them, and the price items' product picker reads columns its server
// list answers. A deliberately broken copy is reported.
#include "consistencyfixture.h"

namespace qv::datachecks {
namespace {

class PickersConsistencyTest : public test::ConsistencyFixture {};

TEST_F(PickersConsistencyTest, EveryPickerWithTitlesHasItsFieldsAndThePriceProductPickerReadsItsList)
{
    EXPECT_EQ(pickersWithoutFields(m_titles, m_fields), QStringList());
    const QList<ViewSource> sources{{QStringLiteral("PickPriceProduct"), QStringLiteral("frame:AvailableOurProduct")},
                                    {QStringLiteral("PickProduct"), QStringLiteral("frame:AvailableOurProduct")}};
    const QList<FieldRow> fields = fieldsOf(sources);
    ASSERT_FALSE(fields.isEmpty());
    EXPECT_EQ(missingDataFields(fields, sources, [this](const QString& s) { return columnsOf(s); }), QStringList());
}

TEST_F(PickersConsistencyTest, APickerWithoutFieldsOrATitleWithoutItsFieldIsReported)
{
    struct Case {
        const char* what;
        const char* dropView;   // the fields of this view are left out
        TitleRow extraTitle;    // a title added to the built ones (empty key: none)
        QStringList expected;
    };
    const Case cases[] = {
        {"fields missing", "PickPriceProduct", {}, {QStringLiteral("PickPriceProduct: the picker has titles and no fields")}},
        {"title without its field", "", {QStringLiteral("PickCurrency"), QStringLiteral("F_NOSUCH"), {}, {}},
         {QStringLiteral("PickCurrency.F_NOSUCH: no field of the picker")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QList<FieldRow> fields;
        for (const FieldRow& f : std::as_const(m_fields)) {
            if (f.view != QLatin1String(c.dropView))
                fields << f;
        }
        QList<TitleRow> titles = m_titles;
        if (!c.extraTitle.key.isEmpty())
            titles << c.extraTitle;
        EXPECT_EQ(pickersWithoutFields(titles, fields), c.expected);
    }
}

} // namespace
} // namespace qv::datachecks
