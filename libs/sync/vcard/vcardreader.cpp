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
    if (!m_inCard) {
        return fail(syncText(11, {QString::number(lineNo)}));
    }
    if (equalsWord(m_line.name, "END") && equalsWord(trimmedView(m_line.value), "VCARD")) {
        m_inCard = false;
        return Step::End;
    }
    return Step::Property;
}

} // namespace qv::sync
