/*
 * Turns a stream of content lines into card steps, which the caller draws by calling next() until
 * Done or Failed. Each call splits one line into m_line and judges it by m_inCard, so between
 * cards only a BEGIN is accepted. The first failure is kept, and later calls repeat it.
 */
#include "vcardreader.h"

#include "synctexts.h"

namespace qv::sync {

VCardReader::VCardReader(QByteArrayView data) : m_lines(data) {}

VCardReader::Step VCardReader::fail(QString error)
{
    m_error = std::move(error);
    m_failed = true;
    return Step::Failed;
}

VCardReader::Step VCardReader::next()
{
    if (m_failed) return Step::Failed;
    QByteArrayView logical;
    int lineNo = 0;
    if (!m_lines.next(&logical, &lineNo)) {
        // Input ended inside a card: the message gives the line of its BEGIN, not the last one
        // read.
        if (m_inCard) return fail(syncText(12, {QString::number(m_begunAt)}));
        return Step::Done;
    }
    if (!splitContentLine(logical, &m_line)) {
        return fail(syncText(10, {QString::number(lineNo)}));
    }
    if (equalsWord(m_line.name, "BEGIN") && equalsWord(trimmedView(m_line.value), "VCARD")) {
        if (m_inCard) return fail(syncText(12, {QString::number(m_begunAt)}));
        m_inCard = true;
        m_begunAt = lineNo;
        return Step::Begin;
    }
    // Tested before END, so an END with no open card fails here too.
    if (!m_inCard) {
        return fail(syncText(11, {QString::number(lineNo)}));
    }
    if (equalsWord(m_line.name, "END") && equalsWord(trimmedView(m_line.value), "VCARD")) {
        m_inCard = false;
        return Step::End;
    }
    decodeQuotedPrintable();
    return Step::Property;
}

void VCardReader::decodeQuotedPrintable()
{
    if (!namesQuotedPrintable(m_line.params)) return;
    // The parameters again without the encoding, each found between semicolons outside quotes.
    QByteArray kept;
    bool found = false;
    const QByteArrayView params = m_line.params;
    bool quoted = false;
    qsizetype start = params.startsWith(';') ? 1 : 0;
    // Runs one past the end so the last parameter is closed as well:
    // ";A=1;ENCODING=QUOTED-PRINTABLE" leaves ";A=1".
    for (qsizetype i = start; i <= params.size(); ++i) {
        if (i < params.size() && params[i] == '"') quoted = !quoted;
        if (i < params.size() && (quoted || params[i] != ';')) continue;
        const QByteArrayView one = params.sliced(start, i - start);
        start = i + 1;
        if (isQuotedPrintableParam(one)) {
            found = true;
            continue;
        }
        kept += ';';
        kept += one;
    }
    if (!found) return;
    // m_line holds only views, so the rebuilt bytes must live in members to outlast this call.
    m_params = kept;
    m_value = qv::sync::decodeQuotedPrintable(m_line.value);
    m_line.params = m_params;
    m_line.value = m_value;
}

} // namespace qv::sync
