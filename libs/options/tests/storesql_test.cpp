// The option store writes whole numbers into its statements itself; they must read as the client's
// SQL literals write the same number, or a stored value and a typed one would not match.
#include "storesql.h"

#include "datasourceenums.h"
#include "sqlliteral.h"
#include "variant.h"

#include <gtest/gtest.h>

#include <limits>

namespace qv::options {
namespace {

TEST(StoreSqlNumberLiteral, WritesWholeNumbersAsTheClientsNumberLiterals)
{
    struct Case {
        qint32 value;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {1, "1"},
        {-1, "-1"},
        {30, "30"},
        {-273, "-273"},
        {1000000, "1000000"},
        {123456789, "123456789"},
        {-987654321, "-987654321"},
        {std::numeric_limits<qint32>::max(), "2147483647"},
        {std::numeric_limits<qint32>::min(), "-2147483648"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(storesql::numberLiteral(c.value), QLatin1String(c.text));
        EXPECT_EQ(storesql::numberLiteral(c.value),
                  sqlliteral::sqlLiteral(Variant::fromLong(c.value), datasource::Enum_FieldType::F_Numeral, {}));
    }
    // And across the whole range, every digit count and both signs, in steps that land on no round number.
    for (qint64 v = std::numeric_limits<qint32>::min(); v <= std::numeric_limits<qint32>::max(); v += 65537) {
        const qint32 value = qint32(v);
        ASSERT_EQ(storesql::numberLiteral(value),
                  sqlliteral::sqlLiteral(Variant::fromLong(value), datasource::Enum_FieldType::F_Numeral, {}))
            << value;
    }
}

} // namespace
} // namespace qv::options
