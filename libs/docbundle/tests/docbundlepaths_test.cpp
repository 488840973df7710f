// The shared path and name routines as tables of cases.
#include "docbundle/docbundlepaths.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

namespace qv::docbundle {
namespace {

// The folder loses its trailing separator, and both slash kinds separate. The extension starts
// after the first dot of the last part, so "report.final.doc" gives "report" and "final.doc", and
// a leading dot, as in "/tmp/.hidden", leaves the name empty.
TEST(SplitFilePath, SplitsAtTheLastSeparatorAndTheFirstDot)
{
    struct Case {
        QString path;
        SplitPath expected;
    };
    for (const Case& c : {Case{"C:\\docs\\report.doc", {"C:\\docs", "report", "doc"}},
                          Case{"C:\\docs\\report.final.doc", {"C:\\docs", "report", "final.doc"}},
                          Case{"C:\\docs\\README", {"C:\\docs", "README", ""}},
                          Case{"report.doc", {"", "report", "doc"}},
                          Case{"C:\\docs\\", {"C:\\docs", "", ""}},
                          Case{"/home/li/plan.v2.odt", {"/home/li", "plan", "v2.odt"}},
                          Case{"/tmp/.hidden", {"/tmp", "", "hidden"}}}) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(SplitFilePath(c.path), c.expected);
    }
}

// Leading zeros are lost in the number, so "A007" gives 7 and can't be put together again from the
// two parts. A name without digits at its end gives 0.
TEST(SplitTrailingNumber, SplitsTheDigitsAtTheEnd)
{
    struct Case {
        QString name;
        TrailingNumber expected;
    };
    for (const Case& c : {Case{"Plan12", {"Plan", 12}}, Case{"Plan", {"Plan", 0}}, Case{"2003", {"", 2003}},
                          Case{"A007", {"A", 7}}, Case{"", {"", 0}}, Case{"x2147483647", {"x", 2147483647}}}) {
        SCOPED_TRACE(c.name.toStdString());
        const auto split = SplitTrailingNumber(c.name);
        ASSERT_TRUE(split.ok());
        EXPECT_EQ(split.value(), c.expected);
    }
    // The largest number accepted is 2147483647, as in the table above; one more is reported as an
    // overflow, not wrapped or cut.
    EXPECT_EQ(SplitTrailingNumber("Plan99999999999").error().number, err::Overflow);
    EXPECT_EQ(SplitTrailingNumber("x2147483648").error().number, err::Overflow);
}

TEST(DeleteFileIfPresent, NeverFails)
{
    QTemporaryDir dir;
    // There is no result to check here: the call only has to return without throwing when the file
    // doesn't exist.
    DeleteFileIfPresent(dir.filePath("missing.txt"));
    DeleteFileIfPresent(dir.path()); // a folder is not a file and stays
    EXPECT_TRUE(QFileInfo::exists(dir.path()));
}

// Each separator becomes one underscore and so does each pair of dots: "../../" turns into four. A
// leading dot and a line break are replaced as well, while letters outside ASCII stay as they are.
TEST(CleanFileNamePart, RemovesEverythingThatLeavesTheFolder)
{
    struct Case {
        QString name;
        QString expected;
    };
    for (const Case& c : {Case{"Plan", "Plan"}, Case{"../../etc/passwd", "____etc_passwd"}, Case{"a\\b", "a_b"},
                          Case{".bashrc", "_bashrc"}, Case{"x..y", "x_y"}, Case{"new\nline", "new_line"},
                          Case{"报告", "报告"}}) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(cleanFileNamePart(c.name), c.expected);
    }
}

} // namespace
} // namespace qv::docbundle
