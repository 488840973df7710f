// The evaluator keeps no state between calls: every evaluation strips the blanks, appends the end
// mark, builds fresh stacks and looks each field name up by a linear search. Operands keep the text
// they were read as, so that a failure can show the step as the user wrote it.
#include "mdlcompute.h"

#include "clsfields.h"
#include "clsrecordset.h"
#include "datasourcetexts.h"
#include "mdlprocessformat.h"

#include "currency.h"
#include "errorinfo.h"
#include "numbertext.h"
#include "messageboxport.h"
#include "messageboxrequest.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace qv::datasource::MdlCompute {

namespace {
constexpr quint32 DivisionByZero = 11;
// The order of these characters is the order of the rows and columns of the table in precede, so
// both must change together. # is the end mark, not an operator a user writes.
const QString kOperators = QStringLiteral("&+-*/()#");

// Failures gathered while a BatchReport exists. depth counts the nested reports, failures counts
// every failure, and caption and text belong to the first one only.
struct Batch {
    int depth = 0;
    int failures = 0;
    QString caption;
    QString text;
};
// One batch per thread, so a BatchReport gathers only the failures of the thread it was created
// on.
thread_local Batch t_batch;

// Inside a batch a failure is only recorded; outside one it is shown at once. Evaluation reports
// through this function because its results carry no error.
void showFailure(const QString& caption, const QString& text)
{
    if (t_batch.depth > 0) {
        if (t_batch.failures++ == 0) {
            t_batch.caption = caption;
            t_batch.text = text;
        }
        return;
    }
    qv::ui::MessageBoxRequest request;
    request.title = caption;
    request.text = text;
    request.buttons = qv::ui::MessageButtons::Ok;
    (void)qv::ui::messageBoxPort()->show(request);
}

QString describe(const qv::ErrorInfo& error)
{
    return error.description.isEmpty() ? qv::ErrorInfo::standardDescription(error.number) : error.description;
}

// An operand as it stands on the stack: a token read from the text, or the value of a reduction.
struct Operand {
    qv::Variant value;
    QString text;       // as read, or the value's text
    bool token = false; // read from the expression (may name a field)
};

// The numeric reading of a resolved operand for arithmetic.
struct Number {
    // kind tells which member holds the value; the others keep their defaults. asDouble picks the
    // right one.
    enum class Kind { Integral, Currency, Floating, Date } kind = Kind::Integral;
    qint64 integral = 0;
    qv::Currency amount;
    double floating = 0; // Floating and Date
    [[nodiscard]] double asDouble() const
    {
        switch (kind) {
        case Kind::Integral: return double(integral);
        case Kind::Currency: return amount.toDouble();
        default: return floating;
        }
    }
};

// Null and Empty end in TypeMismatch here, so operate has to deal with missing values before it
// calls arithmetic. True counts as -1.
qv::Result<Number> readNumberOperand(const qv::Variant& value)
{
    Number n;
    switch (value.type()) {
    case qv::VarType::Boolean:
        n.integral = value.toBoolean().valueOr(false) ? -1 : 0;
        return n;
    case qv::VarType::Byte:
    case qv::VarType::Integer:
    case qv::VarType::Long:
        n.integral = value.toLong().valueOr(0);
        return n;
    case qv::VarType::Currency:
        n.kind = Number::Kind::Currency;
        n.amount = value.toCurrency().valueOr(qv::Currency());
        return n;
    case qv::VarType::Single:
    case qv::VarType::Double:
        n.kind = Number::Kind::Floating;
        n.floating = value.toDouble().valueOr(0);
        return n;
    case qv::VarType::Date:
        n.kind = Number::Kind::Date;
        n.floating = value.toDate().valueOr(0);
        return n;
    case qv::VarType::String: {
        const std::optional<double> read = MdlProcess::readNumber(value.stringRef());
        if (!read)
            return qv::ErrorInfo::make(qv::err::TypeMismatch);
        // A text holding a whole number is calculated as an integer, so "12.0" becomes 12. The
        // limit stays below 2^53 (about 9.007e15), up to which a double holds every integer
        // exactly.
        if (std::floor(*read) == *read && std::abs(*read) < 9e15) {
            n.integral = qint64(*read);
        } else {
            n.kind = Number::Kind::Floating;
            n.floating = *read;
        }
        return n;
    }
    default:
        return qv::ErrorInfo::make(qv::err::TypeMismatch);
    }
}

// Results that fit 32 bits stay Long and larger ones become Double: 2147483647 + 1 gives the
// Double 2147483648.
qv::Variant integralValue(qint64 value)
{
    if (value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max())
        return qv::Variant::fromLong(qint32(value));
    return qv::Variant::fromDouble(double(value));
}

// The order of the tests decides the result type: text joined to text, then division, Date,
// Floating, Currency and last plain integers. Two text values "3" and "4" therefore give "34" with
// + but 12 with *. An operator other than +, - and / is calculated as *, so & must not reach this
// function.
qv::Result<qv::Variant> arithmetic(const qv::Variant& left, QChar op, const qv::Variant& right)
{
    if (op == QLatin1Char('+') && left.isString() && right.isString())
        return qv::Variant::fromString(left.stringRef() + right.stringRef());
    const qv::Result<Number> l = readNumberOperand(left);
    if (!l.ok())
        return l.error();
    const qv::Result<Number> r = readNumberOperand(right);
    if (!r.ok())
        return r.error();
    const Number a = l.value();
    const Number b = r.value();
    using Kind = Number::Kind;
    const char code = char(op.unicode());

    // Division comes before the kinds are told apart, so its result is a Double whatever the
    // operands are: 6 / 4 gives 1.5 and 6 / 3 the Double 2.
    if (code == '/') {
        if (b.asDouble() == 0)
            return qv::ErrorInfo::make(DivisionByZero, QStringLiteral("Division by zero"));
        return qv::Variant::fromDouble(a.asDouble() / b.asDouble());
    }
    if (a.kind == Kind::Date || b.kind == Kind::Date) {
        if (code == '*')
            return qv::Variant::fromDouble(a.asDouble() * b.asDouble());
        const double result = code == '+' ? a.asDouble() + b.asDouble() : a.asDouble() - b.asDouble();
        // A date minus a date is a number of days; a date moved by days stays a date.
        if (code == '-' && a.kind == Kind::Date && b.kind == Kind::Date)
            return qv::Variant::fromDouble(result);
        return qv::Variant::fromDate(result);
    }
    if (a.kind == Kind::Floating || b.kind == Kind::Floating) {
        const double x = a.asDouble();
        const double y = b.asDouble();
        return qv::Variant::fromDouble(code == '+' ? x + y : code == '-' ? x - y : x * y);
    }
    if (a.kind == Kind::Currency || b.kind == Kind::Currency) {
        const qv::Currency x = a.kind == Kind::Currency ? a.amount : qv::Currency::fromScaled(a.integral * qv::Currency::Scale);
        const qv::Currency y = b.kind == Kind::Currency ? b.amount : qv::Currency::fromScaled(b.integral * qv::Currency::Scale);
        // A product is calculated in double and converted back to Currency. Any of the three
        // operations can fail, and its error is handed on to operate.
        qv::Result<qv::Currency> result = code == '+' ? x.add(y)
            : code == '-'                             ? x.subtract(y)
                                                      : qv::Currency::fromDouble(x.toDouble() * y.toDouble());
        if (!result.ok())
            return result.error();
        return qv::Variant::fromCurrency(result.value());
    }
    const qint64 x = a.integral;
    const qint64 y = b.integral;
    qint64 result = 0;
    // Signed overflow is undefined in C++, so the built-ins detect it and the step is repeated in
    // double, giving an approximate result instead of an error.
    const bool overflow = code == '+' ? __builtin_add_overflow(x, y, &result)
        : code == '-'                 ? __builtin_sub_overflow(x, y, &result)
                                      : __builtin_mul_overflow(x, y, &result);
    if (overflow)
        return qv::Variant::fromDouble(code == '+' ? double(x) + double(y) : code == '-' ? double(x) - double(y) : double(x) * double(y));
    return integralValue(result);
}

// Evaluates by operator precedence with two stacks, one for operators and one for operands. The
// position and the stacks are not reset, so an object serves for a single run.
class Evaluator {
public:
    Evaluator(const QString& expression, qint32 row, const ClsRecordset& source)
        : m_row(row), m_source(source)
    {
        m_text = expression;
        m_text.remove(QLatin1Char(' '));
        // The end mark closes the last operand and, ranking below the other operators, forces the
        // steps still waiting on the stack to be calculated.
        m_text.append(QLatin1Char('#'));
    }

    // Compares the operator on top of the stack with the incoming one and pushes, drops a bracket
    // or calculates. For 2+3*4 the * is pushed above the +; the end mark then calculates 3*4 = 12
    // and 2+12 = 14, meets the # at the bottom and ends the loop.
    qv::Variant run()
    {
        m_operators.push_back(QStringLiteral("#"));
        Token token;
        if (!read(token))
            return fail();
        for (;;) {
            const QString top = getTop(m_operators);
            // An expression of a single operand gets here without any calculation, so a field name
            // must still be resolved to its value.
            if (top == QLatin1String("#") && token.isOperator && token.text == QLatin1String("#"))
                return resolve(getTop(m_operands));
            if (!token.isOperator) {
                m_operands.push_back(token.operand);
                if (!read(token))
                    return fail();
                continue;
            }
            const QString relation = precede(top, token.text);
            if (relation == QLatin1String("<")) {
                m_operators.push_back(token.text);
                if (!read(token))
                    return fail();
            } else if (relation == QLatin1String("=")) {
                (void)pop(m_operators);
                // An opening bracket has met its closing one: the first is popped, the second is
                // not pushed, and the value between them stays on the operand stack.
                if (!read(token))
                    return fail();
            } else if (relation == QLatin1String(">")) {
                const QString op = pop(m_operators);
                // The right operand was pushed last and so comes off first. Operators take two
                // operands; if one is lacking, pop reports it and supplies an Empty one.
                const Operand right = pop(m_operands);
                const Operand left = pop(m_operands);
                // No new token is read here: the same incoming operator is compared again with the
                // new top, until it can be pushed or closed.
                m_operands.push_back(operate(left, op, right));
            } else {
                // Brackets that do not pair end here: "(1+2" when ( meets the end mark, "1+2)"
                // when ) meets the # at the bottom.
                return fail();
            }
        }
    }

private:
    struct Token {
        QString text;
        bool isOperator = false;
        Operand operand;
    };

    static bool isOperatorChar(QChar c) { return kOperators.contains(c); }

    // Positions run from 1 to Count, and the first field bearing the name wins. The pointer is
    // null when there is none.
    [[nodiscard]] const ClsFields* fieldNamed(const QString& name) const
    {
        for (qint32 position = 1; position <= m_source.Count(); ++position) {
            const ClsFields* field = m_source.fieldAt(position);
            if (field->Name == name)
                return field;
        }
        return nullptr;
    }

    bool read(Token& token)
    {
        if (m_position >= m_text.size())
            return false;
        const QChar first = m_text.at(m_position);
        if (isOperatorChar(first)) {
            token = Token{QString(first), true, {}};
            ++m_position;
            return true;
        }
        // The operand grows until the next character is an operator, unless the text including
        // that operator is itself a field name. With a field named "Qty%*" in the source,
        // "Qty%*+2" yields that field, + and 2.
        qsizetype length = 1;
        while (m_position + length < m_text.size()) {
            const QString longer = m_text.mid(m_position, length + 1);
            if (isOperatorChar(longer.back()) && !fieldNamed(longer))
                break;
            ++length;
        }
        QString text = m_text.mid(m_position, length);
        m_position += length;
        token = Token{text, false, {}};
        // Neither the number nor its exponent can carry a sign, because + and - already ended the
        // operand above: 1E3 is a number, but 1E-3 is read as the word 1E, a minus and 3.
        static const QRegularExpression number(QStringLiteral("^(\\d+(\\.\\d*)?|\\.\\d+)([eE]\\d+)?$"));
        if (number.match(text).hasMatch()) {
            const double value = qv::detail::parseNumber(text).value;
            // Whole numbers within the range of Long become Long, so that 2*3 is calculated in
            // integers; 3.0 becomes Long too, while 2.5 and 2147483648 become Double.
            const bool whole = std::floor(value) == value && std::abs(value) <= double(std::numeric_limits<qint32>::max());
            token.operand.value = whole ? qv::Variant::fromLong(qint32(value)) : qv::Variant::fromDouble(value);
            token.operand.text = qv::detail::formatNumber(value, 15);
            token.operand.token = false; // a number names no field
        } else {
            // Any other word is kept as text; resolve decides only when it is used whether it
            // names a field.
            token.operand = Operand{qv::Variant::fromString(text), text, true};
        }
        return true;
    }

    // The row is the operator on the stack, the column the incoming one. < pushes the incoming
    // one, > calculates the top one first, = pairs brackets and E is a syntax error. & ranks with
    // + and - and equals go from left to right, so 1&2+3 joins "12" first and then gives 15.
    static QString precede(const QString& top, const QString& incoming)
    {
        static const char* const table[] = {
            // & + - * / ( ) #
            ">>><<<>>", ">>><<<>>", ">>><<<>>", ">>>>><>>", ">>>>><>>", "<<<<<<=E", ">>>>>E>>", "<<<<<<E=",
        };
        const qsizetype row = kOperators.indexOf(top);
        const qsizetype col = kOperators.indexOf(incoming);
        if (row < 0 || col < 0) {
            showFailure(QStringLiteral("Precede"), qv::ErrorInfo::standardDescription(qv::err::SubscriptOutOfRange));
            return QStringLiteral("Err");
        }
        const char relation = table[row][col];
        return relation == 'E' ? QStringLiteral("Err") : QString(QLatin1Char(relation));
    }

    // A word that names no field stands for its own text. Results of earlier steps are not looked
    // up, so a text "AB" joined from two operands is not mistaken for a field named AB.
    [[nodiscard]] qv::Variant resolve(const Operand& operand) const
    {
        if (operand.token && operand.value.isString()) {
            if (const ClsFields* field = fieldNamed(operand.value.stringRef()))
                return field->GetValue(m_row);
        }
        return operand.value;
    }

    // Missing values are settled before any arithmetic: * and / give Null if either side is
    // missing, while + and - pass the other side on unchanged, so Null + 5 is 5.
    Operand operate(const Operand& leftOperand, const QString& op, const Operand& rightOperand)
    {
        const qv::Variant left = resolve(leftOperand);
        const qv::Variant right = resolve(rightOperand);
        const QChar code = op.at(0);
        auto value = [](qv::Variant v) { return Operand{v, v.displayText(), false}; };
        if (code == QLatin1Char('&')) {
            // Joining two missing values gives Null only if both are Null; if either is Empty the
            // result is an empty text.
            if (left.isMissing() && right.isMissing())
                return value(left.isNull() && right.isNull() ? qv::Variant::null() : qv::Variant::fromString(QString()));
            return value(qv::Variant::fromString(left.displayText() + right.displayText()));
        }
        if (code == QLatin1Char('*') || code == QLatin1Char('/')) {
            if (left.isMissing() || right.isMissing())
                return value(qv::Variant::null());
        } else {
            if (left.isMissing() && right.isMissing())
                return value(qv::Variant::null());
            if (left.isMissing())
                return value(right);
            if (right.isMissing())
                return value(left);
        }
        const qv::Result<qv::Variant> result = arithmetic(left, code, right);
        if (!result.ok()) {
            // The message's second line shows the failed step, such as 1/0. Evaluation then goes
            // on with an Empty operand, which the next step treats as missing.
            showFailure(QStringLiteral("Operate"),
                        describe(result.error()) + QLatin1Char('\n') + leftOperand.text + op + rightOperand.text);
            return Operand{};
        }
        return value(result.value());
    }

    // An empty stack is reported and answered with a default value, so the caller can carry on
    // without testing for it.
    template<class T>
    static T pop(std::vector<T>& stack)
    {
        if (stack.empty()) {
            showFailure(QStringLiteral("Pop"), qv::ErrorInfo::standardDescription(qv::err::SubscriptOutOfRange));
            return T{};
        }
        T top = std::move(stack.back());
        stack.pop_back();
        return top;
    }

    template<class T>
    static T getTop(const std::vector<T>& stack)
    {
        if (stack.empty()) {
            showFailure(QStringLiteral("GetTop"), qv::ErrorInfo::standardDescription(qv::err::SubscriptOutOfRange));
            return T{};
        }
        return stack.back();
    }

    // Ends the evaluation after a syntax error. The caller gets Empty, and only the reported
    // message tells it from an expression whose value is Empty.
    qv::Variant fail()
    {
        showFailure(QStringLiteral("Exp_Reduced"), dsText(101));
        return {};
    }

    QString m_text;
    qsizetype m_position = 0;
    qint32 m_row = 0;
    // Held by reference, so the source must outlive the evaluator; Exp_Reduced ensures this by
    // keeping the evaluator local to the call.
    const ClsRecordset& m_source;
    std::vector<QString> m_operators;
    std::vector<Operand> m_operands;
};
} // namespace

// Failures are reported through showFailure, not returned. A caller that evaluates many rows
// should hold a BatchReport meanwhile, or each failure opens its own box.
qv::Variant Exp_Reduced(const QString& Expression, qint32 Row, const ClsRecordset& Source)
{
    Evaluator evaluator(Expression, Row, Source);
    return evaluator.run();
}

// Only the outermost report starts a new batch; nested ones just raise the depth, so their
// failures count towards the outer one.
BatchReport::BatchReport() : m_outermost(t_batch.depth == 0)
{
    if (m_outermost)
        t_batch = Batch{};
    ++t_batch.depth;
}

BatchReport::~BatchReport()
{
    // The depth must fall first: at zero, the showFailure call below opens the box, whereas it
    // would otherwise record the message into the batch again.
    --t_batch.depth;
    if (!m_outermost || t_batch.failures == 0)
        return;
    const Batch done = std::exchange(t_batch, Batch{});
    // One failure shows its own text alone. With three, the first one's text is followed by a line
    // made of text 119 and the number 3.
    showFailure(done.caption, done.failures == 1 ? done.text
                                                 : done.text + QLatin1Char('\n') + dsText(119) + QString::number(done.failures));
}

} // namespace qv::datasource::MdlCompute
