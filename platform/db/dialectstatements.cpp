// Session statements never reach the translator: they change the connection, not data, and SQLite
// has no statements of its own for them. A procedure called inside a transaction joins it, as a
// stored procedure does.
#include "dialectstatements.h"

#include "dberrors.h"
#include "sessionstatement.h"
#include "storedprocedures.h"

#include "sql/plainliterals.h"
#include "value/currency.h"
#include "sql/datestamp.h"
#include "sql/parser.h"
#include "sql/translate.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace qv::db {

namespace {

// The longest wait a back-end is asked for; beyond it (and for -1) the wait has no limit.
constexpr int LongestWait = std::numeric_limits<int>::max();

// Carries out a parsed session statement on the connection itself. Success answers 0, since no
// rows are counted for such a statement; a failure of the connection is passed on unchanged.
Result<qint64> runSession(Database &connection, const SessionStatement &statement)
{
    using Kind = SessionStatement::Kind;
    switch (statement.kind) {
    case Kind::SetLockTimeout:
        // The range is tested before the cast, because narrowing first could turn a huge wait into
        // a short or negative one: 3000000000 does not fit an int and becomes -1, as does any
        // negative number. 0 is passed on as it is.
        if (Status s = connection.setLockTimeout(statement.number < 0 || statement.number > LongestWait
                                                     ? -1
                                                     : int(statement.number));
            !s.ok())
            return s.error();
        return qint64(0);
    case Kind::SetAnsiNulls:
        connection.setAnsiNulls(statement.on);
        return qint64(0);
    case Kind::BeginTransaction:
        if (Status s = connection.beginTransaction(); !s.ok())
            return s.error();
        return qint64(0);
    case Kind::CommitTransaction:
        // The conditional form does nothing successfully when no level is open. Without the
        // condition the call goes through, and the connection answers NoTransaction. The rollback
        // below follows the same rule, but it ends every open level where a commit closes one.
        if (statement.onlyWhenTransactionOpen && connection.transactionCount() == 0)
            return qint64(0);
        if (Status s = connection.commitTransaction(); !s.ok())
            return s.error();
        return qint64(0);
    case Kind::RollbackTransaction:
        if (statement.onlyWhenTransactionOpen && connection.transactionCount() == 0)
            return qint64(0);
        if (Status s = connection.rollbackTransaction(); !s.ok())
            return s.error();
        return qint64(0);
    case Kind::ExecuteProcedure: {
        // Output values of the procedure are dropped here; the caller learns whether the call
        // succeeded and gets 0 as the row count.
        auto outputs = StoredProcedures::call(connection, statement.procedure, statement.arguments);
        if (!outputs.ok())
            return outputs.error();
        return qint64(0);
    }
    // None leaves the switch and ends in the error below. execute() tests for it first, so
    // ordinary statements do not come this way.
    case Kind::None:
        break;
    }
    return layerError(err::BadArgument, QStringLiteral("Not a session statement."));
}

// A statement written for SQLite with its values as parameters, so that the same statement with
// other values is the same text and its prepared form is used again.
struct BoundStatement {
    QString sql;
    // In the order of the placeholders in `sql`: the first value belongs to ?1, the second to ?2.
    // Text and list must therefore travel together.
    QList<Variant> parameters;
};

Variant variantOf(const sql::BoundValue &value)
{
    if (value.kind == sql::BoundValue::Kind::Text)
        return Variant::fromString(value.text);
    return wholeNumberVariant(value.integer);
}

QList<Variant> variantsOf(const std::vector<sql::BoundValue> &values)
{
    QList<Variant> out;
    out.reserve(qsizetype(values.size()));
    for (const sql::BoundValue &value : values)
        out << variantOf(value);
    return out;
}

// The text of a statement with its values as parameters, collected into `parameters`. With a policy,
// a * over a table with columns the policy keeps from the reader names the others.
Result<QString> renderText(Database &connection, sql::Statement &statement, const sql::RowFilter *rows,
                           sql::StatementParameters &parameters, const ReadPolicy *policy = nullptr,
                           bool shareEqualValues = false)
{
    // Rendering asks the catalogue for every source it meets; writing the text changes no schema, so
    // one reading answers them all (one version probe instead of one a look-up).
    const SchemaCatalogue::OneReading reading(connection.catalogue());
    sql::TranslateOptions options;
    options.catalogue = &connection.dialectCatalogue();
    options.rowFilter = rows;
    options.parameters = &parameters;
    options.shareEqualValues = shareEqualValues;
    // Without a policy, or with an empty one, no column is held back from a *. The predicate keeps
    // the bare pointer, so the policy has to live until render() returns, which it does as the
    // caller's argument. Any access other than Allowed counts as withheld.
    if (policy && !policy->isEmpty()) {
        options.withheld = [policy](const QString &table, const QString &column) {
            return policy->columnAccess(table, column) != ReadPolicy::Access::Allowed;
        };
    }
    // A statement that cannot be rendered is reported as BadArgument with the renderer's own text,
    // and nothing has been sent to the database by then.
    auto rendered = sql::render(statement, connection.renderer(), options);
    if (!rendered.ok())
        return layerError(err::BadArgument, rendered.error().text());
    return std::move(rendered).value();
}

Result<BoundStatement> renderBound(Database &connection, sql::Statement &statement, const sql::RowFilter *rows,
                                   const ReadPolicy *policy = nullptr)
{
    // Equal values share a parameter here; an insert's own writing (writeInsert) keeps one a value,
    // since its kept texts bind a row's values one to one.
    sql::StatementParameters parameters;
    // With sharing on, a statement that holds the same value twice can carry it as one parameter,
    // so the list may be shorter than the number of literals in the text.
    auto text = renderText(connection, statement, rows, parameters, policy, true);
    if (!text.ok())
        return text.error();
    return BoundStatement{std::move(text).value(), variantsOf(parameters.values)};
}

// A whole number the writer binds (see DialectWriter::numberValue): plain digits, at most 15 of them
// (which always fit in 64 bits).
bool isBoundWhole(QStringView literal)
{
    // The largest accepted number is 999999999999999, far below the 64-bit limit. "-5", "1.5" and
    // the empty text are refused, while "007" is accepted and counts as 7.
    if (literal.isEmpty() || literal.size() > 15)
        return false;
    for (const QChar c : literal) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

std::optional<qint64> boundWhole(QStringView literal)
{
    if (!isBoundWhole(literal))
        return std::nullopt;
    // At most 15 plain digits: no sign, no blank, nothing that overflows.
    qint64 number = 0;
    // Builds the number digit by digit: "407" gives 4, then 40, then 407.
    for (const QChar c : literal)
        number = number * 10 + (c.unicode() - u'0');
    return number;
}

// The kept shapes are bounded: all of them are let go when the room is full.
constexpr qsizetype KeptInsertShapes = 64;

// The shape of an INSERT of one row of literals (texts, bindable whole numbers, NULL) into listed
// columns, as one letter a value; none for any other statement, which is written afresh every time.
std::optional<QString> rowKinds(const QStringList &columns, const std::vector<sql::ExprPtr> &row)
{
    // One value a column is required, so that position i in the row, the columns and the kinds
    // always means the same value. The row must also stay below kMaxBoundValues. A row that fails
    // here is not an error; it is merely not a candidate for keeping.
    if (columns.isEmpty() || row.size() != size_t(columns.size()) || row.size() >= size_t(sql::kMaxBoundValues))
        return std::nullopt;
    QString kinds;
    kinds.reserve(qsizetype(row.size()));
    // The row ('abc', 12, NULL) gives "tn0". The letters leave the values out, so ('x', 7, NULL)
    // has the same shape and can use the same text. NULL needs a letter of its own because it is
    // written into the text and binds nothing.
    for (const sql::ExprPtr &value : row) {
        if (!value)
            return std::nullopt;
        switch (value->kind) {
        case sql::Expr::Kind::String:
            kinds += u't';
            break;
        case sql::Expr::Kind::Null:
            kinds += u'0';
            break;
        case sql::Expr::Kind::Number:
            if (!isBoundWhole(value->text))
                return std::nullopt;
            kinds += u'n';
            break;
        default:
            return std::nullopt;
        }
    }
    return kinds;
}

std::optional<QString> insertShapeKinds(const sql::Statement &statement)
{
    if (statement.kind != sql::Statement::Kind::Insert || !statement.insert)
        return std::nullopt;
    const sql::InsertStatement &insert = *statement.insert;
    // These tests also make later accesses valid: one row for rows.front(), and at least one table
    // part for tableParts.last() in writeInsert.
    if (insert.select || insert.defaultValues || insert.rows.size() != 1 || insert.tableParts.isEmpty())
        return std::nullopt;
    return rowKinds(insert.columns, insert.rows.front());
}

// The key of a shape: table parts, columns and the kinds, in one string made at its size.
QString insertShapeKey(const QStringList &tableParts, const QStringList &columns, QStringView kinds)
{
    // Counts a separator for each name plus two, which is slightly more than is used, so the
    // appends below need no second allocation.
    qsizetype size = 2 + kinds.size();
    for (const QString &part : tableParts)
        size += part.size() + 1;
    for (const QString &column : columns)
        size += column.size() + 1;
    QString key;
    key.reserve(size);
    // The separators keep different lists apart: columns "ab", "c" and columns "a", "bc" would
    // otherwise give one key. Table parts dbo and Orders with columns Id and Name and kinds "nt"
    // give dbo, 1, Orders, 2, Id, 1, Name, 2, nt, where 1 and 2 are the control characters. Names
    // are taken as written, so another letter case makes another key.
    const auto appendJoined = [&key](const QStringList &names) {
        for (qsizetype i = 0; i < names.size(); ++i) {
            if (i > 0)
                key += QChar(1);
            key += names.at(i);
        }
    };
    appendJoined(tableParts);
    key += QChar(2);
    appendJoined(columns);
    key += QChar(2);
    key += kinds;
    return key;
}

// Parses the text and renders the result. Both steps report failure as BadArgument, so a caller
// cannot tell a syntax error from a rendering error by the number alone.
Result<BoundStatement> translateBound(Database &connection, const QString &text, const sql::RowFilter *rows,
                                      const ReadPolicy *policy = nullptr)
{
    auto statement = sql::Parser::statement(text);
    if (!statement.ok())
        return layerError(err::BadArgument, statement.error().text());
    return renderBound(connection, statement.value(), rows, policy);
}

} // namespace

// Gives the translated text alone. No parameter collection is set in the options, unlike in
// renderText, so there are no values to hand back beside it.
Result<QString> DialectStatements::translate(Database &connection, const QString &text, const sql::RowFilter *rows)
{
    const SchemaCatalogue::OneReading reading(connection.catalogue());
    sql::TranslateOptions options;
    options.catalogue = &connection.dialectCatalogue();
    options.rowFilter = rows;
    auto translated = sql::translate(text, connection.renderer(), options);
    if (!translated.ok())
        return layerError(err::BadArgument, translated.error().text());
    return translated.value();
}

Result<qint64> DialectStatements::execute(Database &connection, const QString &text)
{
    // Session statements have to be recognised before the translation, which is not meant for
    // them. One that is found is finished by runSession; Kind::None means an ordinary statement,
    // which is translated without a row filter or a policy and run as the server's own.
    auto session = SessionStatement::parse(text);
    if (!session.ok())
        return session.error();
    if (session.value().kind != SessionStatement::Kind::None)
        return runSession(connection, session.value());
    auto translated = translateBound(connection, text, nullptr);
    if (!translated.ok())
        return translated.error();
    return connection.execute(translated.value().sql, translated.value().parameters);
}

Result<qint64> DialectStatements::executeClient(Database &connection, const QString &text, const ReadPolicy &policy,
                                               const WriteTarget &target, const sql::RowFilter *rows)
{
    // The policy is not given to the translation here, unlike in queryReadOnly; it goes to the
    // connection together with the target, and the decision about the write is made there.
    auto translated = translateBound(connection, text, rows);
    if (!translated.ok())
        return translated.error();
    return connection.executeClient(translated.value().sql, policy, target, translated.value().parameters);
}

// Moves an entry to the front of the recent ones. From A, B, C, D, using C gives C, A, B, D; a new
// E gives E, A, B, C, and D drops out. Taking the entry by value matters, since the shift
// overwrites the slot it may have come from. Entries are compared by pointer, so two texts of the
// same shape count as different ones.
void InsertTexts::used(std::shared_ptr<const Entry> entry)
{
    if (m_recent.front() == entry)
        return;
    auto at = std::find(m_recent.begin(), m_recent.end(), entry);
    if (at == m_recent.end())
        at = m_recent.end() - 1;
    // The range is moved from its end, because source and destination overlap by all but one
    // place.
    std::move_backward(m_recent.begin(), at, at + 1);
    m_recent.front() = std::move(entry);
}

namespace {

// A text bound into a date column as the writer binds it: a blank one is the first day of 1900;
// none when it is no date.
std::optional<sql::DateStamp> boundDate(QStringView text)
{
    if (text.trimmed().isEmpty())
        return sql::DateStamp(1900, 1, 1);
    return sql::DateStamp::parse(text);
}

// The values of a row of literals as the writer binds them, handed to `add` in order: a text into a
// date column as its stored date (false when it is no date: the writer then answers why), a whole
// number as itself, NULL in the text.
template <typename Binding, typename Add>
bool eachBoundValue(const std::vector<sql::ExprPtr> &row, const std::vector<Binding> &bindings, const Add &add)
{
    // The bindings must be as long as the row. `add` may be called fewer times than there are
    // values, since NULL binds nothing: ('abc', NULL, 12) hands over two. When a later date fails,
    // earlier values have already been handed over, so a caller must discard what it collected on
    // false.
    for (size_t i = 0; i < row.size(); ++i) {
        const QString &text = row[i]->text;
        switch (bindings[i]) {
        case Binding::Text:
            add(sql::BoundValue{sql::BoundValue::Kind::Text, 0, text});
            break;
        case Binding::Date: {
            const auto stamp = boundDate(text);
            if (!stamp)
                return false;
            add(sql::BoundValue{sql::BoundValue::Kind::Text, 0, stamp->toStored()});
            break;
        }
        case Binding::Integer:
            // Dereferenced without a test because an Integer binding stands for the letter n,
            // which rowKinds gives to a number only after isBoundWhole accepted it.
            add(sql::BoundValue{sql::BoundValue::Kind::Integer, *boundWhole(text), QString()});
            break;
        case Binding::Null:
            break;
        }
    }
    return true;
}

} // namespace

// Finds the kept text of a shape, or null when there is none that still fits. The recent entries
// are compared field by field, and a key is built for the larger store only when they fail. It
// neither reorders nor removes anything: the callers call used() once the values have been bound
// too.
std::shared_ptr<const InsertTexts::Entry> DialectStatements::keptEntry(Database &connection, const QStringList *tableParts,
                                                                    const QString &table, const QStringList &columns,
                                                                    QStringView kinds, const QList<ColumnInfo> &against,
                                                                    InsertTexts &texts)
{
    // The last shapes first, told by their shape without the key being made.
    const auto sameTable = [&](const QStringList &parts) {
        // A null `tableParts` stands for a table named by one part, which spares the fast path
        // from building a list. A text kept for a two-part name is not used for the bare name.
        return tableParts ? parts == *tableParts : parts.size() == 1 && parts.front() == table;
    };
    std::shared_ptr<const InsertTexts::Entry> kept;
    for (const auto &recent : texts.m_recent) {
        if (recent && recent->kinds == kinds && sameTable(recent->tableParts) && recent->columns == columns) {
            kept = recent;
            break;
        }
    }
    if (!kept) {
        const auto found =
            texts.m_kept.constFind(insertShapeKey(tableParts ? *tableParts : QStringList{table}, columns, kinds));
        if (found == texts.m_kept.constEnd())
            return nullptr;
        kept = *found;
    }
    // A kept text holds for the renderer and the columns it was written with. If a column had
    // since turned from text into a date, the kept binding would send the raw text instead of the
    // stored date. A stale entry is passed over here, and writeInsert puts a new one under the
    // same key when it can keep the fresh text.
    if (kept->renderer != &connection.renderer() || !SchemaCatalogue::sameColumns(kept->against, against))
        return nullptr;
    return kept;
}

// Prepares a row straight from its literals, with no parsed statement and no Variant. False means
// that this route cannot serve the row; `row` may then be half filled and must not be run. On true
// its parameters are views into the literals' text and into the row's own date buffers, so both
// must stay in place until the statement has run.
bool DialectStatements::keptRow(Database &connection, const QString &table, const QStringList &columns,
                                std::span<const sql::PlainLiteral> literals, const QList<ColumnInfo> &against,
                                InsertTexts &texts, KeptRow &row)
{
    using Binding = InsertTexts::Binding;
    using Kind = sql::PlainLiteral::Kind;
    const size_t n = literals.size();
    // The upper bound protects `letters`, which has a fixed size. It is tested before the first
    // letter is written.
    if (n == 0 || n != size_t(columns.size()) || n > size_t(KeptRow::kMostValues))
        return false;
    // The row's shape, a letter a value as rowKinds writes it.
    std::array<char16_t, KeptRow::kMostValues> letters;
    // The letters must agree exactly with those of rowKinds, because the entries looked up below
    // were stored under the kinds it wrote.
    for (size_t i = 0; i < n; ++i) {
        switch (literals[i].kind) {
        case Kind::String:
            letters[i] = u't';
            break;
        case Kind::Null:
            letters[i] = u'0';
            break;
        case Kind::Number:
            if (!isBoundWhole(literals[i].text))
                return false;
            letters[i] = u'n';
            break;
        }
    }
    std::shared_ptr<const InsertTexts::Entry> kept =
        keptEntry(connection, nullptr, table, columns, QStringView(letters.data(), qsizetype(n)), against, texts);
    if (!kept)
        return false;
    row.m_parameters.clear();
    int dates = 0;
    for (size_t i = 0; i < n; ++i) {
        const sql::PlainLiteral &literal = literals[i];
        switch (kept->bindings[i]) {
        case Binding::Text:
            row.m_parameters.append(ViewParameter{ViewParameter::Kind::Text, literal.doubled, literal.text, 0});
            break;
        case Binding::Date: {
            // A date containing doubled quotes is first brought to its real value; one without
            // them is parsed where it lies.
            const std::optional<sql::DateStamp> stamp = literal.doubled ? boundDate(literal.value()) : boundDate(literal.text);
            char16_t *stored = row.m_dates[size_t(dates)].data();
            // A text that is no date gives up the fast route instead of raising an error, which
            // leaves the wording of the failure to the full writer. The buffer counter moves on
            // only after a date was written.
            if (!stamp || !stamp->writeStored(stored))
                return false;
            ++dates;
            // The view points to the buffer in `row`, not to the literal, and the stored form
            // contains no doubled quotes to undo.
            row.m_parameters.append(
                ViewParameter{ViewParameter::Kind::Text, false, QStringView(stored, sql::DateStamp::kStoredLength), 0});
            break;
        }
        case Binding::Integer:
            row.m_parameters.append(ViewParameter{ViewParameter::Kind::Integer, false, {}, *boundWhole(literal.text)});
            break;
        case Binding::Null:
            break;
        }
    }
    // Called only now, so a row that failed on a date does not change the order of recent entries.
    // The move empties `kept`; used() has left the entry at the front, and the text is read from
    // there.
    texts.used(std::move(kept));
    row.m_sql = texts.m_recent.front()->sql;
    return true;
}

// Pairs a kept text with the values of a parsed row. No answer means either that no fitting text
// is kept or that a text meant for a date column is no date; in both cases nothing has run, and
// the caller can take the slower way.
std::optional<DialectStatements::Written> DialectStatements::keptWritten(Database &connection, const QStringList &tableParts,
                                                                         const QStringList &columns,
                                                                         const std::vector<sql::ExprPtr> &row,
                                                                         const QString &kinds, const QList<ColumnInfo> &against,
                                                                         InsertTexts &texts)
{
    std::shared_ptr<const InsertTexts::Entry> kept =
        keptEntry(connection, &tableParts, tableParts.last(), columns, kinds, against, texts);
    if (!kept)
        return std::nullopt;
    QList<Variant> parameters;
    parameters.reserve(qsizetype(row.size()));
    if (!eachBoundValue(row, kept->bindings, [&parameters](const sql::BoundValue &value) { parameters << variantOf(value); }))
        return std::nullopt;
    texts.used(std::move(kept));
    return Written{texts.m_recent.front()->sql, std::move(parameters)};
}

// The two layers of the answer differ: nullopt says that nothing was sent to the database, so the
// caller may run the insert another way, while a Result, even a failed one, means that the insert
// was attempted. Treating such a failure as nullopt could run the insert twice.
std::optional<Result<qint64>> DialectStatements::executeKeptInsert(Database &connection, const QString &table,
                                                                   const QStringList &columns,
                                                                   const std::vector<sql::ExprPtr> &row,
                                                                   const ReadPolicy &policy, const WriteTarget &target,
                                                                   InsertTexts &texts)
{
    const std::optional<QString> kinds = rowKinds(columns, row);
    if (!kinds)
        return std::nullopt;
    const SchemaCatalogue::OneReading reading(connection.catalogue());
    // Columns that cannot be read are no failure here; without them a kept text cannot be checked,
    // so this route is declined.
    const auto against = connection.catalogue().columns(table);
    if (!against.ok())
        return std::nullopt;
    auto written = keptWritten(connection, QStringList{table}, columns, row, *kinds, against.value(), texts);
    if (!written)
        return std::nullopt;
    return connection.executeClient(written->sql, policy, target, written->parameters);
}

// Gives the text and values of an insert in three ways: written afresh when its shape cannot be
// kept, from a kept text when one fits, or written afresh and then kept if it proves reusable.
// Keeping is an optimisation, so a statement that cannot be kept is still written and answered
// normally.
Result<DialectStatements::Written> DialectStatements::writeInsert(Database &connection, sql::Statement &statement,
                                                                  const sql::RowFilter *rows, InsertTexts &texts)
{
    using Binding = InsertTexts::Binding;
    // The plain way, used when no text will be kept. It may share a parameter between equal
    // values, which does no harm for a text used with its own values.
    const auto written = [&]() -> Result<Written> {
        auto bound = renderBound(connection, statement, rows);
        if (!bound.ok())
            return bound.error();
        return Written{std::move(bound.value().sql), std::move(bound.value().parameters)};
    };
    const std::optional<QString> kinds = insertShapeKinds(statement);
    if (!kinds)
        return written();
    const SchemaCatalogue::OneReading reading(connection.catalogue());
    const sql::InsertStatement &insert = *statement.insert;
    const QString table = insert.tableParts.last();
    const auto against = connection.catalogue().columns(table);
    if (!against.ok())
        return written();
    const std::vector<sql::ExprPtr> &row = insert.rows.front();
    if (auto kept = keptWritten(connection, insert.tableParts, insert.columns, row, *kinds, against.value(), texts))
        return std::move(*kept);
    const auto valuesOf = [&](const std::vector<Binding> &bindings) -> std::optional<std::vector<sql::BoundValue>> {
        std::vector<sql::BoundValue> values;
        values.reserve(row.size());
        if (!eachBoundValue(row, bindings, [&values](sql::BoundValue value) { values.push_back(std::move(value)); }))
            return std::nullopt;
        return values;
    };

    // Written afresh, then kept only when the values bound by the shape's rule are exactly those the
    // writer bound: the text then holds for every row of the shape.
    sql::StatementParameters parameters;
    // Sharing is off. If ('a', 'a') were written with one parameter, a later row ('a', 'b') of the
    // same shape would have no place for its second value.
    auto text = renderText(connection, statement, rows, parameters);
    if (!text.ok())
        return text.error();
    std::vector<Binding> bindings;
    bindings.reserve(row.size());
    const auto columns = connection.dialectCatalogue().columns(table);
    // Derives the rule by which later rows are bound, from the kinds of the literals and the
    // column types. rowKinds has let through only texts, numbers and NULL, so the default case is
    // a text.
    for (size_t i = 0; i < row.size(); ++i) {
        switch (row[i]->kind) {
        case sql::Expr::Kind::Null:
            bindings.push_back(Binding::Null);
            break;
        case sql::Expr::Kind::Number:
            bindings.push_back(Binding::Integer);
            break;
        default: {
            // A column that is not found stays Text. A wrong guess does not reach later rows as
            // long as it shows in the values, because the comparison below then refuses to keep
            // the text.
            bool date = false;
            if (columns) {
                for (const sql::ColumnInfo &column : *columns) {
                    if (column.name.compare(insert.columns.at(qsizetype(i)), Qt::CaseInsensitive) == 0) {
                        date = column.type() == sql::ValueType::Date;
                        break;
                    }
                }
            }
            bindings.push_back(date ? Binding::Date : Binding::Text);
            break;
        }
        }
    }
    const auto expected = valuesOf(bindings);
    const auto same = [](const sql::BoundValue &a, const sql::BoundValue &b) {
        return a.kind == b.kind && a.integer == b.integer && a.text == b.text;
    };
    // The sizes are compared before std::equal, which walks the second range without knowing its
    // end. If the writer put a literal into the text instead of binding it, the counts differ and
    // the text is not kept, since it would repeat this row's value for others. A text with a host
    // variable, or a row whose date could not be read, is not kept either.
    if (!parameters.hostVariable && expected && expected->size() == parameters.values.size()
        && std::equal(expected->begin(), expected->end(), parameters.values.begin(), same)) {
        if (texts.m_kept.size() >= KeptInsertShapes)
            texts.clear();
        // The entry is const and shared by the store and the recent list. The text is copied
        // because the return below still needs it, while the bindings have served their purpose
        // and are moved.
        auto entry = std::make_shared<const InsertTexts::Entry>(InsertTexts::Entry{
            against.value(), &connection.renderer(), text.value(), std::move(bindings), insert.tableParts, insert.columns, *kinds});
        texts.m_kept.insert(insertShapeKey(insert.tableParts, insert.columns, *kinds), entry);
        texts.used(std::move(entry));
    }
    // This row runs with the values the writer itself collected, whether or not its text was kept.
    return Written{std::move(text).value(), variantsOf(parameters.values)};
}

Result<qint64> DialectStatements::executeClient(Database &connection, sql::Statement &statement,
                                                const ReadPolicy &policy, const WriteTarget &target,
                                                const sql::RowFilter *rows, InsertTexts *texts)
{
    // Without `texts`, or for anything but an insert, the statement is rendered anew each time.
    // Either way the connection receives the same policy and target, so a kept text does not
    // bypass its decisions.
    if (texts && statement.kind == sql::Statement::Kind::Insert && statement.insert) {
        auto written = writeInsert(connection, statement, rows, *texts);
        if (!written.ok())
            return written.error();
        return connection.executeClient(written.value().sql, policy, target, written.value().parameters);
    }
    auto rendered = renderBound(connection, statement, rows);
    if (!rendered.ok())
        return rendered.error();
    return connection.executeClient(rendered.value().sql, policy, target, rendered.value().parameters);
}

Result<Recordset> DialectStatements::insertClient(Database &connection, const QString &text, const ReadPolicy &policy,
                                                  const WriteTarget &target, const QStringList &returning,
                                                  const sql::RowFilter *rows)
{
    auto translated = translateBound(connection, text, rows);
    if (!translated.ok())
        return translated.error();
    return connection.insertClient(translated.value().sql, policy, target, returning, translated.value().parameters);
}

Result<Recordset> DialectStatements::insertClient(Database &connection, sql::Statement &statement,
                                                  const ReadPolicy &policy, const WriteTarget &target,
                                                  const QStringList &returning, const sql::RowFilter *rows,
                                                  InsertTexts *texts)
{
    // Tested before `insert` is used by writeInsert, and refused without asking the database. The
    // overload that takes text has no such test and leaves the matter to the connection.
    if (statement.kind != sql::Statement::Kind::Insert || !statement.insert)
        return layerError(err::BadArgument, QStringLiteral("Not an INSERT statement."));
    if (texts) {
        auto written = writeInsert(connection, statement, rows, *texts);
        if (!written.ok())
            return written.error();
        return connection.insertClient(written.value().sql, policy, target, returning, written.value().parameters);
    }
    auto rendered = renderBound(connection, statement, rows);
    if (!rendered.ok())
        return rendered.error();
    return connection.insertClient(rendered.value().sql, policy, target, returning, rendered.value().parameters);
}

// Has neither a policy nor a row filter, so the read is not limited on behalf of a client; client
// reads go through queryReadOnly.
Result<Recordset> DialectStatements::query(Database &connection, const QString &text)
{
    auto translated = translateBound(connection, text, nullptr);
    if (!translated.ok())
        return translated.error();
    return connection.query(translated.value().sql, translated.value().parameters);
}

Result<Recordset> DialectStatements::queryReadOnly(Database &connection, const QString &text,
                                                   const ReadPolicy &policy, const sql::RowFilter *rows,
                                                   RowParts *parts)
{
    // The policy is used twice. In rendering it makes a * leave out withheld columns, so that such
    // a read can still succeed; the connection then receives it for the statement as a whole,
    // including columns the client named outright.
    auto translated = translateBound(connection, text, rows, &policy);
    if (!translated.ok())
        return translated.error();
    return connection.queryReadOnly(translated.value().sql, policy, translated.value().parameters, parts);
}

// Does the same for a statement that is already parsed, which saves parsing it again. `parts` is
// passed through untouched and may be null.
Result<Recordset> DialectStatements::queryReadOnly(Database &connection, sql::Statement &statement,
                                                   const ReadPolicy &policy, const sql::RowFilter *rows,
                                                   RowParts *parts)
{
    auto rendered = renderBound(connection, statement, rows, &policy);
    if (!rendered.ok())
        return rendered.error();
    return connection.queryReadOnly(rendered.value().sql, policy, rendered.value().parameters, parts);
}

} // namespace qv::db
