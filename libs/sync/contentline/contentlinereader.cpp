#include "contentlinereader.h"

#include "contentline.h"

namespace qv::sync {

namespace {

bool continues(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

ContentLineReader::ContentLineReader(QByteArrayView data) : m_data(data) {}

QByteArrayView ContentLineReader::physical()
{
    const qsizetype lf = m_data.indexOf('\n', m_pos);
    const qsizetype end = lf < 0 ? m_data.size() : lf;
    QByteArrayView line = m_data.sliced(m_pos, end - m_pos);
    if (line.endsWith('\r')) line.chop(1);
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
        while (m_pos < m_data.size() && continues(m_data[m_pos])) {
            if (!joined) {
                m_joined.clear();
                m_joined.append(first.data(), first.size());
                joined = true;
            }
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
