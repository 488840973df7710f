// The formula guard: which texts a spreadsheet would run and get the apostrophe, which stay as they
// are, and that taking the guard off gives back every text exactly.
#include "formulaguard.h"

#include <gtest/gtest.h>

namespace {

using namespace qv::text;

TEST(FormulaGuard, GuardsOnlyWhatASpreadsheetWouldRun)
{
    struct Case {
        const char* text;
        bool guarded;
    };
    const Case cases[] = {
        {"=SUM(A1:A2)", true},
        {"=", true},
        {"@SUM(A1)", true},
        {"+cmd|' /C calc'!A0", true},
        {"-2+3", true},
        {"- buy milk", true},
        {"+A1", true},
        {"\t=1+1", true},
        {"\r\n@x", true},
        {"'=SUM(A1)", true},
        {"''+x", true},
        {"+49 89 123456", false},
        {"+1 (555) 010-9999", false},
        {"+(0)89/12.34-5", false},
        {"-7.5", false},
        {"-1,234.50", false},
        {"+.5", false},
        {"-1e-3", false},
        {"-12%", false},
        {"-", false},
        {"+", false},
        {"plain", false},
        {"a=b", false},
        {"'quoted", false},
        {"'+49 89 123456", false},
        {"\tplain", false},
        {"", false},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(needsFormulaGuard(text), c.guarded) << c.text;
        EXPECT_EQ(addFormulaGuard(text), c.guarded ? QLatin1Char('\'') + text : text) << c.text;
        EXPECT_EQ(removeFormulaGuard(addFormulaGuard(text)), text) << c.text << ": back as it went out";
        EXPECT_EQ(removeFormulaGuard(text), text.startsWith(u'\'') && c.guarded ? text.mid(1) : text) << c.text;
    }
}

} // namespace
