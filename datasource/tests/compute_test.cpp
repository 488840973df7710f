// The evaluator of computed fields (grammar, precedence, missing operands and its failure boxes)
// and what follows a change of a cell: the chain of dependent fields, a cycle stopped by the stack,
// row locks, column sums and the one report for a whole load.
#include "eventrecorder.h"

#include "mdlcompute.h"

#include "currency.h"

namespace qv::datasource {
namespace {

using testing::DataSourceTest;
using testing::EventRecorder;
using qv::Variant;

class ComputeTest : public DataSourceTest {
protected:
    ComputeTest()
    {
        for (const char* name : {"A", "B", "C", "AB"}) {
            ClsFields* field = rs.Add(QString::fromLatin1(name));
            field->FieldType = Enum_FieldType::F_Numeral;
            field->DisplayName = QString::fromLatin1(name);
        }
        rs.setRows(1);
        QuietAssignment quiet;
        (void)rs.Item(QStringLiteral("A"))->SetValue(Variant::fromLong(3), 1);
        (void)rs.Item(QStringLiteral("B"))->SetValue(Variant::fromDouble(2.5), 1);
    }

    Variant eval(const QString& expression) { return MdlCompute::Exp_Reduced(expression, 1, rs); }
    // Straight into the store: a Null must stand as Null, not be taken as "no change" of Empty.
    void set(const char* name, const Variant& value) { rs.Item(QString::fromLatin1(name))->storeValue(1, value); }
    QStringList captions() const
    {
        QStringList shown;
        for (const auto& record : boxes->records())
            shown << record.request.title;
        return shown;
    }

    ClsRecordset rs;
};

struct NumberCase {
    const char* expression;
    double expected;
};

TEST_F(ComputeTest, GrammarAndPrecedence)
{
    set("C", Variant::fromLong(1));
    const NumberCase cases[] = {
        {"A*B", 7.5},       {"A + B * 2", 8},   {"(A + B) * 2", 11}, {"A - B - C", -0.5}, {"1 + 2", 3},
        {"A", 3},           {"100", 100},       {"A+B", 5.5},        {"A/B", 1.2},        {"007+1.50", 8.5},
        {"((A))", 3},       {"A*(B-C)*2", 9},   {"2*3-4/2", 4},      {"1e2/4", 25},
    };
    for (const auto& c : cases) {
        const Variant value = eval(QString::fromLatin1(c.expression));
        ASSERT_TRUE(value.toDouble().ok()) << c.expression;
        EXPECT_DOUBLE_EQ(value.toDouble().value(), c.expected) << c.expression;
    }
    EXPECT_TRUE(boxes->records().isEmpty());
}

TEST_F(ComputeTest, MissingOperands)
{
    struct Case {
        const char* a;  // "" Empty, "N" Null, else a number
        const char* b;
        const char* expression;
        const char* expected; // "N" Null, "E" Empty, else the value's text
    };
    const Case cases[] = {
        {"", "2.5", "A-B", "2.5"},  {"N", "N", "A+B", "N"},  {"3", "N", "A*B", "N"},   {"N", "2", "A/B", "N"},
        {"3", "", "A-B", "3"},      {"", "", "A-B", "N"},    {"3", "N", "A&B", "3"},   {"N", "N", "A&B", "N"},
        {"", "N", "A&B", ""},       {"3", "2.5", "A&B", "32.5"}, {"N", "4", "A+B", "4"},
    };
    auto valueOf = [](const char* text) {
        const QString t = QString::fromLatin1(text);
        if (t.isEmpty())
            return Variant();
        if (t == QLatin1String("N"))
            return Variant::null();
        return Variant::fromDouble(t.toDouble());
    };
    for (const auto& c : cases) {
        set("A", valueOf(c.a));
        set("B", valueOf(c.b));
        const Variant value = eval(QString::fromLatin1(c.expression));
        const QString expected = QString::fromLatin1(c.expected);
        if (expected == QLatin1String("N"))
            EXPECT_TRUE(value.isNull()) << c.a << c.expression << c.b;
        else
            EXPECT_EQ(value.displayText(), expected) << c.a << c.expression << c.b;
    }
    EXPECT_TRUE(boxes->records().isEmpty());
}

TEST_F(ComputeTest, WordsDatesAndBooleans)
{
    // A lower-case a is no field: it is the word a.
    EXPECT_EQ(eval(QStringLiteral("a&A")), Variant::fromString(QStringLiteral("a3")));
    set("C", Variant::fromString(QStringLiteral("4")));
    EXPECT_DOUBLE_EQ(eval(QStringLiteral("A*C")).toDouble().value(), 12);
    set("C", Variant::fromBoolean(true));
    EXPECT_DOUBLE_EQ(eval(QStringLiteral("A+C")).toDouble().value(), 2);
    set("C", Variant::fromDate(40000));
    EXPECT_EQ(eval(QStringLiteral("C+2")), Variant::fromDate(40002));
    set("B", Variant::fromDate(39990));
    EXPECT_EQ(eval(QStringLiteral("C-B")), Variant::fromDouble(10));
    set("C", Variant::fromCurrency(qv::Currency::fromLong(10)));
    EXPECT_EQ(eval(QStringLiteral("C+A")), Variant::fromCurrency(qv::Currency::fromLong(13)));
    set("B", Variant::fromString(QStringLiteral("x")));
    set("C", Variant::fromString(QStringLiteral("y")));
    EXPECT_EQ(eval(QStringLiteral("B+C")), Variant::fromString(QStringLiteral("xy")));
    EXPECT_TRUE(boxes->records().isEmpty());
}

TEST_F(ComputeTest, FailuresShowTheirStepAndAnswerNoValue)
{
    struct Case {
        const char* expression;
        const char* caption;
        bool noValue;
    };
    const Case cases[] = {
        {"(A+B", "Exp_Reduced", true}, {"A+B)", "Exp_Reduced", true}, {"A/0", "Operate", true},
        {"abc*2", "Operate", true},    {"", "GetTop", true},           {"-A", "Pop", false},
    };
    for (const auto& c : cases) {
        boxes->clear();
        const Variant value = eval(QString::fromLatin1(c.expression));
        EXPECT_EQ(captions().value(0), QString::fromLatin1(c.caption)) << c.expression;
        if (c.noValue) {
            EXPECT_TRUE(value.isEmpty()) << c.expression;
        }
    }
    // A leading minus has no left operand: the subtraction answers A itself.
    boxes->clear();
    EXPECT_EQ(eval(QStringLiteral("-A")).toDouble().value(), 3);
    boxes->clear();
    (void)eval(QStringLiteral("abc*2"));
    EXPECT_EQ(boxes->records().value(0).request.text, QStringLiteral("Type mismatch\nabc*2"));
}

class DependentTest : public DataSourceTest {
protected:
    DependentTest()
    {
        a = add("A");
        b = add("B");
        c = add("C");
        rs.setRows(2);
        rs.addListener(&owner);
    }
    ClsFields* add(const char* name)
    {
        ClsFields* field = rs.Add(QString::fromLatin1(name));
        field->FieldType = Enum_FieldType::F_Numeral;
        return field;
    }
    ClsRecordset rs;
    ClsFields* a = nullptr;
    ClsFields* b = nullptr;
    ClsFields* c = nullptr;
    EventRecorder owner;
};

TEST_F(DependentTest, AChainRecomputesInsideEachStore)
{
    b->ComputeString = QStringLiteral("A * 2");
    c->ComputeString = QStringLiteral("B + 1");
    (void)a->SetValue(Variant::fromLong(5), 2);
    EXPECT_EQ(b->GetValue(2).toDouble().value(), 10);
    EXPECT_EQ(c->GetValue(2).toDouble().value(), 11);
    EXPECT_EQ(owner.take(), (QStringList{QStringLiteral("ValueChange 2 1"), QStringLiteral("ValueChange 2 2"),
                                         QStringLiteral("ValueChange 2 3")}));
    // The same value again changes nothing.
    (void)a->SetValue(Variant::fromLong(5), 2);
    EXPECT_TRUE(owner.take().isEmpty());
    EXPECT_TRUE(b->GetValue(1).isMissing());
}

TEST_F(DependentTest, ACycleIsStoppedByTheStack)
{
    b->ComputeString = QStringLiteral("A + C");
    c->ComputeString = QStringLiteral("B");
    {
        QuietAssignment quiet;
        (void)c->SetValue(Variant::fromLong(1), 1);
    }
    (void)a->SetValue(Variant::fromLong(5), 1);
    // B took C's old value; C followed B; B was not recomputed again.
    EXPECT_EQ(b->GetValue(1).toDouble().value(), 6);
    EXPECT_EQ(c->GetValue(1).toDouble().value(), 6);
    EXPECT_EQ(owner.take(), (QStringList{QStringLiteral("ValueChange 1 1"), QStringLiteral("ValueChange 1 2"),
                                         QStringLiteral("ValueChange 1 3")}));
    // A field naming itself is evaluated once.
    a->ComputeString = QStringLiteral("A+1");
    (void)b->SetValue(Variant::fromLong(0), 1); // nothing names B but C
    (void)a->SetValue(Variant::fromLong(7), 1);
    EXPECT_EQ(a->GetValue(1).toDouble().value(), 8);
}

TEST_F(DependentTest, ANameContainingTheChangedNameCounts)
{
    ClsFields* ab = add("AB");
    c->ComputeString = QStringLiteral("AB+1");
    {
        QuietAssignment quiet;
        (void)ab->SetValue(Variant::fromLong(4), 1);
    }
    (void)a->SetValue(Variant::fromLong(1), 1);
    EXPECT_EQ(c->GetValue(1).toDouble().value(), 5);
}

TEST_F(DependentTest, QueryModeRecomputesNothing)
{
    b->ComputeString = QStringLiteral("A*2");
    rs.setEditStatus(Enum_EditStatus::E_Query);
    owner.take();
    (void)a->SetValue(Variant::fromString(QStringLiteral(">5")), 1);
    EXPECT_FALSE(owner.take().contains(QStringLiteral("ValueChange 1 1")));
    EXPECT_TRUE(b->GetValue(1).isMissing() || b->GetValue(1) == Variant::fromString(QString()));
}

TEST_F(DependentTest, LockColumnAndSums)
{
    ClsFields* lock = rs.Add(QStringLiteral("LOCK"));
    lock->FieldType = Enum_FieldType::F_Locked;
    (void)lock->SetValue(Variant::fromLong(1), 1);
    EXPECT_FALSE(rs.GetEdit(1));
    (void)lock->SetValue(Variant::fromLong(0), 1);
    EXPECT_TRUE(rs.GetEdit(1));
    (void)lock->SetValue(Variant::fromLong(1), 1);
    (void)lock->SetValue(Variant::null(), 1);
    EXPECT_TRUE(rs.GetEdit(1));

    ClsFields* money = rs.Add(QStringLiteral("M"));
    money->FieldType = Enum_FieldType::F_Currency;
    money->IsSum = true;
    rs.setRows(3);
    (void)money->SetValue(Variant::fromCurrency(qv::Currency::fromLong(10)), 1);
    (void)money->SetValue(Variant::null(), 2);
    (void)money->SetValue(Variant::fromCurrency(qv::Currency::fromLong(5)), 3);
    EXPECT_EQ(money->SumValue, Variant::fromCurrency(qv::Currency::fromLong(15)));
    (void)money->SetValue(Variant::null(), 1);
    (void)money->SetValue(Variant::null(), 3);
    EXPECT_TRUE(money->SumValue.isNull());
}

TEST_F(DependentTest, OneReportForAWholeLoad)
{
    {
        MdlCompute::BatchReport once;
        (void)a->SetValue(Variant::fromLong(1), 1);
        (void)a->SetValue(Variant::fromLong(1), 2);
        for (qint32 row = 1; row <= 2; ++row)
            EXPECT_TRUE(MdlCompute::Exp_Reduced(QStringLiteral("A/0"), row, rs).isEmpty());
        EXPECT_TRUE(boxes->records().isEmpty());
    }
    ASSERT_EQ(boxes->records().size(), 1);
    EXPECT_EQ(boxes->records().value(0).request.title, QStringLiteral("Operate"));
    EXPECT_TRUE(boxes->records().value(0).request.text.endsWith(QStringLiteral("2")));
}

} // namespace
} // namespace qv::datasource
