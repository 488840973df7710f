// One pass over the lines; each keyword reads its arguments from a small cursor that reports the
// first fault. Styles are named once per file and shared by every sheet after their definition.
#include "booktemplate.h"

#include "bookerrors.h"

#include <QHash>
#include <QStringDecoder>

namespace qv::reports {

namespace {

// Turns the text of a book file into sheets, all or nothing: the first fault ends the read and the
// sheets built so far are dropped. parseBookText checks size, first line and encoding, then has
// tokenize split a line into tokens that remember whether they stood in quotes. An Args cursor
// over those tokens hands typed arguments to the branch for the keyword and keeps the first fault,
// which the branch checks before it changes a sheet. Lines act in order: a style must be defined
// before it is used, and sheet keywords act on the sheet started last.
struct Token {
    QString text;
    bool quoted = false;
};

// A fault of one line: its detail text (the line number is added by the caller).
struct LineFault {
    QString detail;
};

// Splits a line into bare words and quoted texts ("..." with \" \\ \n \t escapes).
std::optional<LineFault> tokenize(QStringView line, QList<Token>& out)
{
    qsizetype i = 0;
    // Every turn consumes at least one character: a blank, a quoted text, or a bare word whose
    // first character is neither a blank nor a quote. That is what ends the loop.
    while (i < line.size()) {
        const QChar c = line[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == u'"') {
            Token t;
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const QChar d = line[i++];
                if (d == u'"') {
                    closed = true;
                    break;
                }
                // A backslash takes the next character with it, so \" does not close the text.
                // Besides n and t the character stands for itself: "C:\\temp" gives C:\temp, while
                // "C:\temp" gives C:, a tab and emp. A backslash that ends the line has nothing to
                // take and stays a plain character, and the text is then reported as unclosed.
                if (d == u'\\' && i < line.size()) {
                    const QChar e = line[i++];
                    t.text += e == u'n' ? QChar(u'\n') : e == u't' ? QChar(u'\t') : e;
                } else {
                    t.text += d;
                }
            }
            if (!closed)
                return LineFault{bookText(103)};
            out.push_back(std::move(t));
            continue;
        }
        const qsizetype start = i;
        // A quote ends a bare word even without a blank between them, so font"Arial" gives the
        // same two tokens as font "Arial".
        while (i < line.size() && !line[i].isSpace() && line[i] != u'"')
            ++i;
        out.push_back(Token{line.mid(start, i - start).toString(), false});
    }
    return std::nullopt;
}

// Cursor over the tokens of one line. A read that fails records its fault, and from then on next()
// answers null and moves no further, so callers can read several arguments in a row and check
// failed() once. What they read counts only while failed() is false.
class Args {
public:
    Args(const QList<Token>& tokens, QString keyword) : m_tokens(tokens), m_keyword(std::move(keyword)) {}

    [[nodiscard]] bool atEnd() const { return m_pos >= m_tokens.size(); }
    [[nodiscard]] const std::optional<LineFault>& fault() const { return m_fault; }
    [[nodiscard]] bool failed() const { return m_fault.has_value(); }

    // The next bare word in lower case; empty at the end.
    QString peekWord() const
    {
        // A quoted token also answers with an empty word, so a text in quotes is never taken for a
        // bare one.
        return atEnd() || m_tokens[m_pos].quoted ? QString() : m_tokens[m_pos].text.toLower();
    }
    // Moves on without a bounds check, so the caller must know that a token is there: the keyword
    // itself, or a word that peekWord has just shown.
    void skip() { ++m_pos; }

    // Reads a bare whole number from min to max. After an earlier fault it returns min, which
    // keeps dependent limits sensible, but the call that finds the fault returns what it read:
    // zoom 500 gives 500 with the fault set, so the value must not be used before failed() is
    // checked.
    qint64 integer(qint64 min, qint64 max, const QString& what)
    {
        const Token* t = next(what);
        if (!t)
            return min;
        bool ok = false;
        // For a quoted token ok stays false, so "5" in quotes is refused where a number is due.
        const qint64 v = t->quoted ? 0 : t->text.toLongLong(&ok);
        if (!ok || v < min || v > max)
            fail(bookText(102, {t->text, QString::number(min), QString::number(max)}));
        return v;
    }
    double number(double min, double max, const QString& what)
    {
        const Token* t = next(what);
        if (!t)
            return min;
        bool ok = false;
        const double v = t->quoted ? 0 : t->text.toDouble(&ok);
        // Written as a negated "inside the range" so that a NaN, for which both comparisons are
        // false, is refused too.
        if (!ok || !(v >= min && v <= max))
            fail(bookText(115, {t->text, QString::number(min), QString::number(max)}));
        return v;
    }
    quint32 color()
    {
        const Token* t = next(QStringLiteral("0xBBGGRR"));
        if (!t)
            return 0;
        bool ok = false;
        const QString s = t->text;
        // At most eight characters, 0x and six digits, in the order blue, green, red: 0x0000FF is
        // red and 0xFF0000 is blue. Without the 0x prefix ok stays false and the colour is
        // refused.
        const quint32 v = s.startsWith(u"0x", Qt::CaseInsensitive) && s.size() <= 8 ? s.mid(2).toUInt(&ok, 16) : 0;
        if (t->quoted || !ok || v > 0xFFFFFFu)
            fail(bookText(113, {s}));
        return v;
    }
    // Takes a quoted token only and keeps its case; word() is the counterpart for bare tokens and
    // lowers theirs, which makes keywords, choices and style names independent of case.
    QString text(const QString& what)
    {
        const Token* t = next(what);
        if (t && !t->quoted)
            fail(bookText(106, {m_keyword, what}));
        return t ? t->text : QString();
    }
    QString word(const QString& what)
    {
        const Token* t = next(what);
        if (t && t->quoted)
            fail(bookText(106, {m_keyword, what}));
        return t ? t->text.toLower() : QString();
    }
    // One of choices, answered as its index.
    int choice(const QStringList& choices)
    {
        // The joined choices serve as the description of the argument if it is missing, e.g.
        // portrait|landscape.
        const QString w = word(choices.join(u'|'));
        const int i = int(choices.indexOf(w));
        if (!failed() && i < 0)
            fail(bookText(110, {w}));
        // After a fault the index is 0 and not -1, because callers cast it straight to an enum.
        return std::max(i, 0);
    }
    // Refuses tokens left over after the last argument. Branches with a fixed argument list call
    // it before they check failed(); the style and page lines read until the tokens run out and do
    // not need it.
    void end()
    {
        if (!failed() && !atEnd())
            fail(bookText(110, {m_tokens[m_pos].text}));
    }
    void fail(const QString& detail)
    {
        // The first fault stays, since later ones on the same line may only follow from it.
        if (!m_fault)
            m_fault = LineFault{detail};
    }

private:
    // The one place where arguments are taken. The pointer refers into m_tokens and is null after
    // any fault, including the one recorded here for a missing argument.
    const Token* next(const QString& what)
    {
        if (failed())
            return nullptr;
        if (atEnd()) {
            fail(bookText(106, {m_keyword, what}));
            return nullptr;
        }
        return &m_tokens[m_pos++];
    }

    // Held by reference: the token list must outlive the cursor.
    const QList<Token>& m_tokens;
    QString m_keyword;
    qsizetype m_pos = 0;
    std::optional<LineFault> m_fault;
};

// "1" or "1-13" within 1..max.
std::pair<qint32, qint32> span(Args& a, qint32 max, const QString& what)
{
    const QString w = a.peekWord();
    // The search starts at the second character, so a leading minus is not taken for a span: -3
    // goes on to integer(), which refuses it. For 1-13 the dash is at 1, the left part is 1 and
    // the rest from position 2 is 13. A missing or quoted token gives an empty word, and integer()
    // reports that as well.
    const qsizetype dash = w.indexOf(u'-', 1);
    if (dash > 0) {
        a.skip();
        bool ok1 = false;
        bool ok2 = false;
        const qint64 from = w.left(dash).toLongLong(&ok1);
        const qint64 to = w.mid(dash + 1).toLongLong(&ok2);
        if (!ok1 || !ok2 || from < 1 || to < from || to > max)
            a.fail(bookText(102, {w, QStringLiteral("1"), QString::number(max)}));
        return {qint32(from), qint32(to)};
    }
    const qint32 v = qint32(a.integer(1, max, what));
    return {v, v};
}

// Reads four corners, both ends included. The second corner takes the first as its lower limit, so
// a range that starts at row 5 and ends at row 3 is a fault and is not turned round.
CellRange range(Args& a)
{
    CellRange r;
    r.row1 = qint32(a.integer(1, kMaxRows, QStringLiteral("row1")));
    r.col1 = qint32(a.integer(1, kMaxColumns, QStringLiteral("col1")));
    r.row2 = qint32(a.integer(r.row1, kMaxRows, QStringLiteral("row2")));
    r.col2 = qint32(a.integer(r.col1, kMaxColumns, QStringLiteral("col2")));
    return r;
}

// The position of a name is cast to LineStyle, so the order must match that enum: thin is 1,
// double is 6.
const QStringList kLines{QStringLiteral("none"), QStringLiteral("thin"), QStringLiteral("medium"),
                         QStringLiteral("dashed"), QStringLiteral("dotted"), QStringLiteral("thick"),
                         QStringLiteral("double")};

// Properties apply from left to right over the defaults of BookStyle, and a repeated one replaces
// the earlier value. The style is complete only if the cursor has not failed.
BookStyle readStyle(Args& a)
{
    BookStyle s;
    while (!a.failed() && !a.atEnd()) {
        const QString key = a.word(QStringLiteral("a style property"));
        if (key == u"font") {
            s.fontName = a.text(QStringLiteral("\"font name\""));
        } else if (key == u"size") {
            s.fontSize = a.number(1, 409, QStringLiteral("points"));
        } else if (key == u"bold") {
            s.bold = true;
        } else if (key == u"italic") {
            s.italic = true;
        } else if (key == u"underline") {
            s.underline = true;
        } else if (key == u"color") {
            s.fontColor = a.color();
        } else if (key == u"fill") {
            s.fillPattern = int(a.integer(0, kMaxFillPattern, QStringLiteral("pattern")));
            s.fillForeground = a.color();
            s.fillBackground = a.color();
        } else if (key == u"align") {
            // These lists are in the order of HAlign and, below, VAlign, because the index becomes
            // the enum value: center is 2 in the first and 1 in the second.
            s.hAlign = HAlign(a.choice({QStringLiteral("general"), QStringLiteral("left"), QStringLiteral("center"),
                                        QStringLiteral("right")}));
        } else if (key == u"valign") {
            s.vAlign = VAlign(a.choice({QStringLiteral("top"), QStringLiteral("center"), QStringLiteral("bottom")}));
        } else if (key == u"wrap") {
            s.wrap = true;
        } else if (key == u"border") {
            const int side = a.choice({QStringLiteral("left"), QStringLiteral("top"), QStringLiteral("right"),
                                       QStringLiteral("bottom"), QStringLiteral("all")});
            // Arguments in braces are evaluated from left to right, so the line style is read
            // before the colour. A call with parentheses would not guarantee that order.
            const BookBorder b{LineStyle(a.choice(kLines)), a.color()};
            for (int i = 0; i < 4; ++i) {
                // Sides are numbered as in Side, and 4 stands for all of them. With border all
                // thin 0x000000 border left none 0x000000 the first part sets four borders and the
                // second clears the left one again.
                if (side == 4 || side == i)
                    s.borders[std::size_t(i)] = b;
            }
        } else if (!a.failed()) {
            a.fail(bookText(110, {key}));
        }
    }
    return s;
}

// Changes only the properties named on the line and leaves the rest of p alone. It may stop
// halfway through a faulty line, so the caller passes a copy.
void readPage(Args& a, BookPageSetup& p)
{
    while (!a.failed() && !a.atEnd()) {
        const QString key = a.word(QStringLiteral("a page property"));
        if (key == u"paper") {
            p.PaperSize = int(a.integer(1, 999, QStringLiteral("paper code")));
            // The limits above only bound the number; this narrows it to the paper sizes that the
            // page setup knows.
            if (!a.failed() && !isKnownPaperSize(p.PaperSize))
                a.fail(bookText(110, {QString::number(p.PaperSize)}));
        } else if (key == u"orientation") {
            p.orientation = a.choice({QStringLiteral("portrait"), QStringLiteral("landscape")}) == 0
                                ? Orientation::Portrait
                                : Orientation::Landscape;
        } else if (key == u"margins") {
            // Left, top, right, bottom, in twips: 1440 are an inch, so the upper limit of 14400 is
            // ten inches.
            p.marginLeft = qint32(a.integer(0, 14400, QStringLiteral("left")));
            p.marginTop = qint32(a.integer(0, 14400, QStringLiteral("top")));
            p.marginRight = qint32(a.integer(0, 14400, QStringLiteral("right")));
            p.marginBottom = qint32(a.integer(0, 14400, QStringLiteral("bottom")));
        } else if (key == u"header") {
            p.Header = a.text(QStringLiteral("\"header\""));
        } else if (key == u"footer") {
            p.Footer = a.text(QStringLiteral("\"footer\""));
        } else if (!a.failed()) {
            a.fail(bookText(110, {key}));
        }
    }
}

} // namespace

Result<std::shared_ptr<BookSheets>> parseBookText(const QByteArray& content, const QString& name)
{
    // Checked before anything is decoded or split, so the size of the content bounds the work that
    // follows.
    if (content.size() > kMaxBookFileBytes)
        return bookError(BookError::FileUnreadable, {name, bookText(107, {QString::number(kMaxBookFileBytes)})});
    // The first line is checked on the bytes, so a binary file is called what it is and not bad text.
    QByteArrayView head(content);
    // The byte order mark is stepped over for this check only. The decoder below gets the whole
    // content, but the first line is not parsed again, so a mark there does no harm.
    if (head.startsWith("\xEF\xBB\xBF"))
        head = head.sliced(3);
    const qsizetype eol = head.indexOf('\n');
    // Trimming lets a file with CR LF line ends pass, and a file without any line end is compared
    // as a whole.
    if (QByteArrayView(head.first(eol < 0 ? head.size() : eol)).trimmed() != "QVBOOK 1")
        return bookError(BookError::NotABookFile, {name});
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(content);
    if (decoder.hasError())
        return bookError(BookError::FileUnreadable, {name, bookText(109)});

    auto sheets = std::make_shared<BookSheets>();
    QHash<QString, std::shared_ptr<const BookStyle>> styles;
    // The views point into text, which therefore has to stay alive and unchanged until the loop is
    // done.
    const QList<QStringView> lines = QStringView(text).split(u'\n');
    auto lineError = [&](qsizetype index, const QString& detail) {
        return bookError(BookError::FileLine, {name, QString::number(index + 1), detail});
    };

    // Starts after the first line, which was checked above. The index counts from 0 and lineError
    // adds 1, so the number in a message is the one an editor shows.
    for (qsizetype n = 1; n < lines.size(); ++n) {
        const QStringView line = lines[n];
        // Measured in UTF-16 units on the untrimmed line, before any token is built from it.
        if (line.size() > kMaxBookLineChars)
            return lineError(n, bookText(108, {QString::number(kMaxBookLineChars)}));
        const QStringView trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
            continue;
        QList<Token> tokens;
        if (auto f = tokenize(trimmed, tokens))
            return lineError(n, f->detail);
        // A trimmed line that is not empty yields at least one token, so front() exists here.
        const QString keyword = tokens.front().text.toLower();
        Args a(tokens, keyword);
        // Token 0 is the keyword; the arguments start at 1.
        a.skip();

        if (keyword == u"sheet") {
            // The limit is tested before the new sheet is added, so a book may hold exactly
            // kMaxSheets sheets.
            if (sheets->size() >= std::size_t(kMaxSheets))
                return lineError(n, bookText(112, {QString::number(kMaxSheets)}));
            const QString sheetName = a.text(QStringLiteral("\"sheet name\""));
            a.end();
            if (!a.failed())
                sheets->push_back(std::make_unique<BookSheet>(sheetName));
        } else if (keyword == u"style") {
            const QString styleName = a.word(QStringLiteral("a style name"));
            BookStyle s = readStyle(a);
            // A second style of the same name replaces the entry for the lines below it; cells
            // that were given the first one keep it through their shared pointer.
            if (!a.failed())
                styles.insert(styleName, std::make_shared<const BookStyle>(std::move(s)));
        } else if (sheets->empty()) {
            // Before the first sheet a known keyword gets a different message from an unknown one.
            // The list repeats the keywords handled in the branch below, so a new one has to be
            // added in both places.
            if (tokens.front().quoted || !QStringList{QStringLiteral("cell"), QStringLiteral("format"),
                                                       QStringLiteral("merge"), QStringLiteral("break"),
                                                       QStringLiteral("width"), QStringLiteral("height"),
                                                       QStringLiteral("rows"), QStringLiteral("columns"),
                                                       QStringLiteral("page"), QStringLiteral("zoom"),
                                                       QStringLiteral("standard-width"),
                                                       QStringLiteral("standard-height")}
                                          .contains(keyword))
                return lineError(n, bookText(101, {tokens.front().text}));
            return lineError(n, bookText(105, {keyword}));
        } else {
            BookSheet& sheet = *sheets->back();
            auto styleNamed = [&](const QString& styleName) -> std::shared_ptr<const BookStyle> {
                auto it = styles.constFind(styleName);
                if (it == styles.constEnd()) {
                    // Also reached with an empty name when the word itself could not be read;
                    // fail() then keeps the earlier fault.
                    a.fail(bookText(104, {styleName}));
                    return nullptr;
                }
                return it.value();
            };
            if (keyword == u"cell") {
                const qint32 row = qint32(a.integer(1, kMaxRows, QStringLiteral("row")));
                const qint32 col = qint32(a.integer(1, kMaxColumns, QStringLiteral("column")));
                const QString cellText = a.text(QStringLiteral("\"text\""));
                std::shared_ptr<const BookStyle> style;
                if (!a.failed() && !a.atEnd())
                    style = styleNamed(a.word(QStringLiteral("a style name")));
                a.end();
                if (!a.failed()) {
                    BookCell cell;
                    cell.text = cellText;
                    // setCell replaces the whole cell, so without a STYLE argument the style
                    // already at that place is read first and carried over. A format line may thus
                    // come before the cell lines it covers.
                    cell.style = style ? style : sheet.styleRef(row, col);
                    sheet.setCell(row, col, std::move(cell));
                }
            } else if (keyword == u"format") {
                const CellRange r = range(a);
                const auto style = styleNamed(a.word(QStringLiteral("a style name")));
                a.end();
                // Widened to 64 bits before multiplying, because rows times columns of a large
                // range can exceed 32 bits. The limit is checked before the loops, which write
                // cell by cell.
                if (!a.failed() && qint64(r.rows()) * r.columns() > kMaxFormatCells)
                    a.fail(bookText(int(BookError::TooManyCells), {QString::number(qint64(r.rows()) * r.columns())}));
                if (!a.failed()) {
                    for (qint32 row = r.row1; row <= r.row2; ++row) {
                        for (qint32 col = r.col1; col <= r.col2; ++col)
                            sheet.setStyle(row, col, style);
                    }
                }
            } else if (keyword == u"merge") {
                const CellRange r = range(a);
                a.end();
                if (!a.failed()) {
                    // addMerge would silently drop the merges it overlaps, so an overlap has to be
                    // found and reported first. A range of one cell is accepted without effect;
                    // libxlsxwriter refuses to merge a single cell.
                    const auto overlapping = sheet.mergesIntersecting(r);
                    if (!overlapping.empty())
                        a.fail(bookText(114, {QString::number(overlapping.front().row1), QString::number(r.row1)}));
                    else if (r.rows() > 1 || r.columns() > 1)
                        sheet.addMerge(r);
                }
            } else if (keyword == u"break") {
                const qint32 row = qint32(a.integer(1, kMaxRows, QStringLiteral("row")));
                a.end();
                if (!a.failed())
                    sheet.addPageBreak(row);
            } else if (keyword == u"width" || keyword == u"height") {
                const bool isWidth = keyword == u"width";
                const auto [from, to] = span(a, isWidth ? kMaxColumns : kMaxRows, QStringLiteral("index"));
                const qint32 v = qint32(a.integer(0, isWidth ? kMaxColumnWidth : kMaxRowHeight, QStringLiteral("size")));
                a.end();
                if (!a.failed()) {
                    // Both ends are included: width 1-13 2304 sets thirteen columns to nine
                    // characters each.
                    for (qint32 i = from; i <= to; ++i) {
                        if (isWidth)
                            sheet.setColumnWidth(i, v);
                        else
                            sheet.setRowHeight(i, v);
                    }
                }
            } else if (keyword == u"standard-width") {
                const qint32 v = qint32(a.integer(0, kMaxColumnWidth, QStringLiteral("size")));
                a.end();
                if (!a.failed())
                    sheet.setDefaultColumnWidth(v);
            } else if (keyword == u"standard-height") {
                const qint32 v = qint32(a.integer(0, kMaxRowHeight, QStringLiteral("size")));
                a.end();
                if (!a.failed())
                    sheet.setDefaultRowHeight(v);
            } else if (keyword == u"rows" || keyword == u"columns") {
                const bool rows = keyword == u"rows";
                const qint32 v = qint32(a.integer(0, rows ? kMaxRows : kMaxColumns, QStringLiteral("count")));
                a.end();
                if (!a.failed()) {
                    // Setting a smaller extent would drop the cells beyond it, so the count can
                    // only grow here: rows 5 after a cell in row 9 leaves nine rows.
                    if (rows)
                        sheet.setRowCount(std::max(v, sheet.rowCount()));
                    else
                        sheet.setColumnCount(std::max(v, sheet.columnCount()));
                }
            } else if (keyword == u"page") {
                // Works on a copy of the present setup, so several page lines add up and a faulty
                // one changes nothing.
                BookPageSetup p = sheet.pageSetup();
                readPage(a, p);
                if (!a.failed())
                    sheet.setPageSetup(p);
            } else if (keyword == u"zoom") {
                const int z = int(a.integer(10, 400, QStringLiteral("percent")));
                a.end();
                if (!a.failed())
                    sheet.setZoom(z);
            } else {
                return lineError(n, bookText(101, {tokens.front().text}));
            }
        }
        // Branches report through the cursor and meet here, where their fault gets its line
        // number.
        if (a.failed())
            return lineError(n, a.fault()->detail);
    }
    if (sheets->empty())
        return bookError(BookError::FileLine, {name, QString::number(lines.size()), bookText(111)});
    return sheets;
}

} // namespace qv::reports
