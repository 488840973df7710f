// Text is encoded by Qt's encoder straight into the output and escaped there, from its end, so that a
// value costs no string of its own; a line is folded in place once it is complete.
#include "contentlinewriter.h"

#include <QStringEncoder>
#include <QVarLengthArray>

#include <algorithm>

#include <cstring>

namespace qv::sync {

namespace {

bool isSpecial(char c)
{
    return c == '\\' || c == '\n' || c == '\r' || c == ',' || c == ';';
}

// Escapes the n octets at text, which have room for their escaped form; their new length. A CR goes
// first (the text only shrinks), then the text is widened from its end.
qsizetype escapeInPlace(char* text, qsizetype n)
{
    if (std::memchr(text, '\r', size_t(n)) != nullptr) {
        char* out = text;
        for (qsizetype i = 0; i < n; ++i) {
            if (text[i] != '\r') *out++ = text[i];
        }
        n = out - text;
    }
    qsizetype wider = 0;
    for (qsizetype i = 0; i < n; ++i) wider += isSpecial(text[i]);
    char* out = text + n + wider;
    for (qsizetype i = n - 1; i >= 0; --i) {
        const char c = text[i];
        switch (c) {
        case '\\': *--out = '\\'; *--out = '\\'; break;
        case '\n': *--out = 'n'; *--out = '\\'; break;
        case ',': *--out = ','; *--out = '\\'; break;
        case ';': *--out = ';'; *--out = '\\'; break;
        default: *--out = c;
        }
    }
    return n + wider;
}

} // namespace

ContentLineWriter::ContentLineWriter(QByteArray* out) : m_out(out), m_lineStart(out->size()) {}

void ContentLineWriter::write(QStringView s, bool escape)
{
    if (s.isEmpty()) return;
    // At most 3 octets a UTF-16 unit, escaped or not: an escaped character is one unit and 2 octets.
    const qsizetype start = m_out->size();
    m_out->resize(start + s.size() * 3);
    char* const begin = m_out->data() + start;
    QStringEncoder encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    qsizetype n = encoder.appendToBuffer(begin, s) - begin;
    if (escape && std::any_of(begin, begin + n, isSpecial)) n = escapeInPlace(begin, n);
    m_out->resize(start + n);
}

void ContentLineWriter::param(const ContentParam& p)
{
    raw(';');
    plain(p.name);
    raw('=');
    bool first = true;
    for (const QString& v : p.values) {
        if (!first) raw(',');
        first = false;
        const QString e = caretEncode(v);
        const bool quote = needsQuotes(e);
        if (quote) raw('"');
        plain(e);
        if (quote) raw('"');
    }
}

void ContentLineWriter::endLine()
{
    const qsizetype length = m_out->size() - m_lineStart;
    if (length > kContentLineOctets) {
        // The cuts first, then each piece moved right by the folds before it, the last piece first.
        QVarLengthArray<qsizetype, 32> cuts;
        const char* line = m_out->constData() + m_lineStart;
        qsizetype pos = 0;
        qsizetype fit = kContentLineOctets;
        while (length - pos > fit) {
            qsizetype cut = pos + fit;
            // Back off to the first octet of a UTF-8 sequence: continuation octets are 10xxxxxx.
            while (cut > pos && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
            cuts.append(cut);
            pos = cut;
            fit = kContentLineOctets - 1; // the leading space counts
        }
        const qsizetype folds = cuts.size();
        m_out->resize(m_lineStart + length + folds * 3);
        char* const start = m_out->data() + m_lineStart;
        qsizetype end = length;
        for (qsizetype i = folds; i > 0; --i) {
            const qsizetype from = cuts[i - 1];
            std::memmove(start + from + i * 3, start + from, size_t(end - from));
            std::memcpy(start + from + i * 3 - 3, "\r\n ", 3);
            end = from;
        }
    }
    m_out->append("\r\n", 2);
    m_lineStart = m_out->size();
}

} // namespace qv::sync
