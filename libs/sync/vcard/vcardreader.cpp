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
    decodeQuotedPrintable();
    return Step::Property;
}

void VCardReader::decodeQuotedPrintable()
{
    if (m_line.params.size() < 16 || !QByteArray(m_line.params.data(), m_line.params.size()).toUpper().contains("QUOTED-PRINTABLE"))
        return;
    // The parameters again without the encoding (ENCODING=QUOTED-PRINTABLE, or the bare word of 2.1).
    QByteArray kept;
    for (QByteArrayView rest = m_line.params; !rest.isEmpty();) {
        if (rest.front() == ';') rest = rest.sliced(1);
        const qsizetype semicolon = rest.indexOf(';');
        const QByteArrayView one = semicolon < 0 ? rest : rest.first(semicolon);
        rest = semicolon < 0 ? QByteArrayView() : rest.sliced(semicolon);
        const QByteArray upper = QByteArray(one.data(), one.size()).trimmed().toUpper();
        if (upper == "QUOTED-PRINTABLE" || upper == "ENCODING=QUOTED-PRINTABLE") continue;
        kept += ';';
        kept += one;
    }
    m_params = kept;
    m_value = qv::sync::decodeQuotedPrintable(m_line.value);
    m_line.params = m_params;
    m_line.value = m_value;
}

} // namespace qv::sync
