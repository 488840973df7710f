#include "contentlinereader.h"

#include "contentline.h"

namespace qv::sync {

namespace {

bool continues(char c)
{
    return c == ' ' || c == '\t';
}

// Whether the line's name and parameters (before its first colon) say its value is quoted-printable,
// as vCard 2.1 writes non-ASCII text ("N;ENCODING=QUOTED-PRINTABLE:" or "N;QUOTED-PRINTABLE:").
bool quotedPrintable(QByteArrayView line)
{
    const qsizetype colon = line.indexOf(':');
    const QByteArrayView head = colon < 0 ? line : line.first(colon);
    return head.size() >= 16 && QByteArray(head.data(), head.size()).toUpper().contains("QUOTED-PRINTABLE");
}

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
        if (quotedPrintable(first)) {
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
        const QByteArrayView logical = joined ? QByteArrayView(m_joined.data(), m_joined.size()) : first;
        if (trimmedView(logical).isEmpty()) continue;
        *line = logical;
        *lineNumber = number;
        return true;
    }
    return false;
}

} // namespace qv::sync
