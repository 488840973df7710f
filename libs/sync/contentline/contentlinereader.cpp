#include "contentlinereader.h"

#include "contentline.h"

namespace qv::sync {

namespace {

bool continues(char c)
{
    return c == ' ' || c == '\t';
}

// What the head of a line (its name and parameters, up to the colon outside quotes, found as
// splitContentLine finds it) says: whether its parameters name quoted-printable, as vCard 2.1 writes
// non-ASCII text ("N;ENCODING=QUOTED-PRINTABLE:" or "N;QUOTED-PRINTABLE:"), by the same rule the
// card's reader decodes it by, so a line is joined past its soft line breaks exactly when it is
// decoded; and whether it ends inside a quoted parameter value with no colon yet, a value such as
// LABEL="street" that its writer spread over lines with raw breaks. One pass over the head.
struct Head {
    bool quotedPrintable = false;
    bool openQuote = false;
};

Head headOf(QByteArrayView line)
{
    // Most heads hold no quote before the first colon: that colon ends them, found by memchr.
    const qsizetype colon = line.indexOf(':');
    const QByteArrayView before = colon < 0 ? line : line.first(colon);
    if (!before.contains('"')) {
        if (colon < 0) return {};
        const qsizetype semi = before.indexOf(';');
        return {semi >= 0 && namesQuotedPrintable(before.sliced(semi)), false};
    }
    bool quoted = false;
    qsizetype semi = -1;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') quoted = !quoted;
        else if (!quoted && c == ';' && semi < 0) semi = i;
        else if (!quoted && c == ':') return {semi >= 0 && namesQuotedPrintable(line.sliced(semi, i - semi)), false};
    }
    return {false, quoted && semi >= 0};
}

// At most this many further lines are taken into a quoted parameter value.
constexpr int kQuotedParamLines = 8;

} // namespace

ContentLineReader::ContentLineReader(QByteArrayView data) : m_data(data) {}

QByteArrayView ContentLineReader::physical()
{
    const qsizetype lf = m_data.indexOf('\n', m_pos);
    const qsizetype end = lf < 0 ? m_data.size() : lf;
    QByteArrayView line = m_data.sliced(m_pos, end - m_pos);
    // A line may end in more than one CR (CR CR LF, as some phones export): none is part of the value.
    while (line.endsWith('\r')) line.chop(1);
    m_pos = end + 1;
    ++m_lineNo;
    return line;
}

bool ContentLineReader::next(QByteArrayView* line, int* lineNumber)
{
    while (m_pos < m_data.size()) {
        int number = m_lineNo + 1;
        QByteArrayView first;
        if (m_lineNo == 0 && continues(m_data.front())) {
            number = 0; // nothing before it to continue: it continues an empty line
        } else {
            first = physical();
        }
        bool joined = false;
        const auto current = [&] { return joined ? QByteArrayView(m_joined.data(), m_joined.size()) : first; };
        const auto join = [&] {
            if (!joined) {
                m_joined.clear();
                m_joined.append(first.data(), first.size());
                joined = true;
            }
        };
        // A quoted-printable value goes on past a line that ends in "=" (its soft line break), the
        // next line taken as it stands, before any folding.
        Head head = headOf(first);
        if (head.quotedPrintable) {
            while (m_pos < m_data.size() && current().endsWith('=')) {
                join();
                m_joined.resize(m_joined.size() - 1);
                const QByteArrayView more = physical();
                m_joined.append(more.data(), more.size());
            }
        }
        while (m_pos < m_data.size() && continues(m_data[m_pos])) {
            join();
            const QByteArrayView more = physical();
            m_joined.append(more.data() + 1, more.size() - 1);
        }
        if (joined) head = headOf(current());
        // A quoted parameter value left open goes on, its breaks kept as line feeds, when its quote
        // closes within a few lines; else the line stays as it is (and is refused as before).
        if (head.openQuote) {
            const qsizetype pos = m_pos;
            const int lineNo = m_lineNo;
            const bool wasJoined = joined;
            const qsizetype size = joined ? m_joined.size() : 0;
            join();
            for (int n = 0; n < kQuotedParamLines && m_pos < m_data.size() && headOf(current()).openQuote; ++n) {
                m_joined.append('\n');
                const QByteArrayView more = physical();
                m_joined.append(more.data(), more.size());
                while (m_pos < m_data.size() && continues(m_data[m_pos])) {
                    const QByteArrayView folded = physical();
                    m_joined.append(folded.data() + 1, folded.size() - 1);
                }
            }
            ContentLine parts;
            if (!splitContentLine(current(), &parts)) {
                m_pos = pos;
                m_lineNo = lineNo;
                joined = wasJoined;
                m_joined.resize(size);
            }
        }
        const QByteArrayView logical = joined ? QByteArrayView(m_joined.data(), m_joined.size()) : first;
        if (trimmedView(logical).isEmpty()) continue;
        *line = logical;
        *lineNumber = number;
        return true;
    }
    return false;
}

} // namespace qv::sync
