// Fuzz target of the SQL layer that reads client text: the lexer, the parser's entry points, the
// guard and the SQLite renderer. LLVMFuzzerTestOneInput is the libFuzzer entry point; without
// libFuzzer the seeded driver runs it, with SQL words and signs, repeated slices for long and deep
// inputs and brackets around the whole as this target's own mutations. A refusal of the text is an
// answer like any other.
#include "sql/catalogue.h"
#include "sql/guard.h"
#include "sql/lexer.h"
#include "sql/parser.h"
#include "sql/sqliterenderer.h"

#ifndef QUORVEL_LIBFUZZER
#include "fuzzdriver.h"

#include <QRandomGenerator>
#endif

#include <cstdint>
#include <iterator>

namespace {

using namespace qv::sql;

class FixedCatalogue final : public Catalogue {
public:
    // Derived from columns(), so the two answers cannot disagree about which tables exist.
    bool hasTable(const QString& name) const override { return columns(name).has_value(); }
    std::optional<QList<ColumnInfo>> columns(const QString& table) const override
    {
        const QString t = table.toUpper();
        if (t == u"TBLNOTE")
            return QList<ColumnInfo>{{QStringLiteral("F_NOTEID"), QStringLiteral("VARCHAR(36)")},
                                     {QStringLiteral("F_NOTE"), QStringLiteral("TEXT")},
                                     {QStringLiteral("F_DATE"), QStringLiteral("DATETIME")},
                                     {QStringLiteral("F_COUNT"), QStringLiteral("INT")}};
        if (t == u"TBLUSER")
            return QList<ColumnInfo>{{QStringLiteral("F_UID"), QStringLiteral("INT")},
                                     {QStringLiteral("F_ULOGINNAME"), QStringLiteral("VARCHAR(30)")},
                                     {QStringLiteral("F_ULOGINPSWD"), QStringLiteral("VARCHAR(100)")}};
        return std::nullopt;
    }
};

// Feeds one text to the parser's entry points first without the guard, then through the guard, and
// renders the trees that were accepted. The results are thrown away, as the run looks for crashes
// and hangs and not for right answers.
void exercise(const QString& text)
{
    // Static, so the catalogue, guard and renderer are built at the first input and reused for the
    // later ones. The catalogue comes first because the guard is constructed from it.
    static const FixedCatalogue catalogue;
    static const Guard guard(catalogue, [] {
        GuardRules rules;
        // One column of each table carries a rule, so both refusals can be reached: F_ULOGINPSWD
        // when it is read, F_COUNT when a SET list assigns it.
        rules.deniedColumns = {QStringLiteral("F_ULOGINPSWD")};
        rules.protectedColumns = {QStringLiteral("F_COUNT")};
        return rules;
    }());
    static const SqliteRenderer renderer;
    const Scope scope = guard.scopeOfTable(QStringLiteral("TBLNOTE"));
    RenderContext context;
    // The context holds plain pointers, so the catalogue and the scope must live as long as it is
    // used.
    context.catalogue = &catalogue;
    context.scope = &scope;

    (void)Lexer::tokenize(text);
    // Parsed without the guard's options or checks, so the renderer also meets trees with unknown
    // names.
    if (auto s = Parser::statement(text); s.ok())
        (void)renderer.statement(s.value(), context);
    if (auto e = Parser::expression(text); e.ok())
        (void)renderer.expression(*e.value(), context);
    (void)Parser::script(text);
    (void)Parser::orderList(text);
    (void)Parser::fromList(text);
    // With TBLNOTE in scope a text such as F_NOTE = 'a' passes the column check and reaches the
    // renderer, while an unknown name ends in the guard.
    if (auto c = guard.condition(text, &scope); c.ok())
        (void)renderer.expression(*c.value(), context);
    if (auto s = guard.select(text); s.ok())
        (void)renderer.statement(s.value(), context);
    if (auto items = guard.setList(text, QStringLiteral("TBLNOTE")); items.ok())
        (void)renderer.setList(items.value(), QStringLiteral("TBLNOTE"), context);
    if (auto items = guard.orderBy(text, &scope); items.ok())
        (void)renderer.orderBy(items.value(), context);
    (void)guard.valueList(text);
    (void)guard.fromSource(text);
}

#ifndef QUORVEL_LIBFUZZER
// The order matters at the start: mutate() takes entries 1 to 4 as joining words when it doubles a
// text.
const char* const kPieces[] = {"(", ")", " AND ", " OR ", " NOT ", " + 1", " - ", "*", "'", "''", "[", "]", "\"",
                               ",", ";", "--", "/*", "*/", "SELECT ", " FROM TBLNOTE", " WHERE ", " UNION ALL ",
                               "CASE WHEN 1 = 1 THEN ", " END", "ABS(", " IN (", " BETWEEN 1 AND ", " LIKE '%a%'",
                               " IS NULL", "F_NOTE", "F_ULOGINPSWD", "TBLUSER.", "N'", "0x1F", "@v", "?", " = ",
                               " <> ", "EXISTS (SELECT 1", " JOIN TBLUSER ON 1 = 1", "CAST(", " AS INT)", "\xC3\xA9"};

// Applies one to four random changes to a copy of the input. All randomness comes from the
// generator passed in, so the same input and generator state give the same result.
QByteArray mutate(const QByteArray& input, QRandomGenerator& random)
{
    QByteArray out = input;
    const int steps = 1 + int(random.bounded(4));
    for (int i = 0; i < steps; ++i) {
        // The position may equal the size, which lets an insertion append at the end.
        const int at = out.isEmpty() ? 0 : int(random.bounded(out.size() + 1));
        switch (random.bounded(6)) {
        case 0: // a word or sign
            out.insert(at, kPieces[random.bounded(int(std::size(kPieces)))]);
            break;
        case 1: // a byte changed
            if (!out.isEmpty())
                out[int(random.bounded(out.size()))] = char(random.bounded(256));
            break;
        case 2: // a slice removed
            // A position at the end is moved back to the last byte. With 10 bytes and position 7
            // the length is 1 to 3, so the slice stays inside the text.
            if (!out.isEmpty())
                out.remove(at == out.size() ? at - 1 : at, 1 + int(random.bounded(qMax(1, int(out.size()) - at))));
            break;
        case 3: { // a slice repeated many times: long chains and deep nesting
            if (out.isEmpty())
                break;
            const int from = int(random.bounded(out.size()));
            // At most 16 bytes and not past the end: with 20 bytes and a start at 15 the length is
            // 1 to 5.
            const int length = 1 + int(random.bounded(qMin(16, int(out.size()) - from)));
            const QByteArray slice = out.mid(from, length);
            // About half of the draws stay at 50 repeats or fewer, the others go up to 3000, which
            // adds at most 48,000 bytes.
            const int times = 1 + int(random.bounded(random.bounded(2) ? 50 : 3000));
            if (out.size() + qsizetype(slice.size()) * times < 400'000)
                out.insert(from, slice.repeated(times));
            break;
        }
        case 4: // deep brackets around the whole
            // The two counts are drawn separately, each 0 to 299, so the brackets are mostly
            // unbalanced and match by chance.
            out = QByteArray("(").repeated(int(random.bounded(300))) + out + QByteArray(")").repeated(int(random.bounded(300)));
            break;
        default: // the text doubled with a joining word
            if (out.size() < 200'000)
                out = out + kPieces[random.bounded(4) + 1] + out;
            break;
        }
    }
    return out;
}

#endif

} // namespace

// Takes arbitrary bytes; fromUtf8 puts replacement characters where they are not valid UTF-8, so
// such input still reaches the lexer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    exercise(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}

#ifndef QUORVEL_LIBFUZZER
// sqlfuzz CORPUS-FOLDER [SECONDS [SEED]]
int main(int argc, char** argv)
{
    return qv::fuzz::runSeeded(argc, argv, "sqlfuzz", &LLVMFuzzerTestOneInput, &mutate);
}
#endif
