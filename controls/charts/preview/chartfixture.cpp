// Values are small whole numbers of different sizes, so that bars, stacks and slices are told apart
// at a glance and a label reads back the number drawn.
#include "chartfixture.h"

namespace qv::charts::fixture {

namespace {

// Each literal is read as UTF-8, so the Chinese names keep their characters.
QList<Variant> texts(std::initializer_list<const char*> items)
{
    QList<Variant> out;
    for (const char* s : items)
        out.append(Variant::fromString(QString::fromUtf8(s)));
    return out;
}

QList<Variant> numbers(std::initializer_list<int> items)
{
    QList<Variant> out;
    for (int v : items)
        out.append(Variant::fromLong(v));
    return out;
}

} // namespace

QList<FixtureType> fixtureTypes()
{
    return {{charttype::ClusteredColumn, "column"}, {charttype::StackedColumn, "stackedcolumn"},
            {charttype::ClusteredBar, "bar"},       {charttype::StackedBar, "stackedbar"},
            {charttype::Line, "line"},              {charttype::SmoothLine, "smoothline"},
            {charttype::Pie, "pie"}};
}

// Any language other than Chinese gets the English texts. The look is filled before the pie
// branches off, so a pie also carries the axis titles, though it has a single series.
ChartFixture chartFixture(int type, qv::text::Language language)
{
    const bool chinese = language == qv::text::Language::Chinese;
    ChartFixture f;
    f.look.type = type;
    f.look.fontName = chinese ? QStringLiteral("宋体") : QStringLiteral("MS Sans Serif");
    f.look.fontSize = 9;
    f.look.caption = chinese ? QStringLiteral("单位类型分布") : QStringLiteral("Accounts by Type");
    f.look.valueAxisTitle = chinese ? QStringLiteral("单位数量") : QStringLiteral("Number of Accounts");
    f.look.categoryAxisTitle = chinese ? QStringLiteral("类型") : QStringLiteral("Type");
    f.categories = chinese ? texts({"客户", "潜在客户", "合作伙伴", "(未指定)"})
                           : texts({"Customer", "Prospect", "Partner", "(unspecified)"});
    if (type == charttype::Pie) {
        // One unnamed series keeps seriesNames and values at the same length, 1 each, and its four
        // numbers pair with the four categories.
        f.seriesNames = {Variant::fromString(QString())};
        f.values = {numbers({12, 7, 4, 2})};
        return f;
    }
    f.seriesNames = chinese ? texts({"华北", "华南", "西部"}) : texts({"North", "South", "West"});
    // The outer list runs by series and the inner one by category: the 11 is South's count of
    // Prospect. A new category needs one more number in each row, here and in the pie, and a new
    // series needs a name as well as a row.
    f.values = {numbers({12, 7, 4, 2}), numbers({9, 11, 3, 5}), numbers({6, 4, 8, 1})};
    return f;
}

} // namespace qv::charts::fixture
