// Writes logical content lines in UTF-8 into one output and folds each, when it ends, into physical
// lines of at most 75 octets (never inside a UTF-8 sequence), each ending in CRLF. Text goes in
// escaped as a TEXT value or as it stands; parameters go in quoted where their values need it.
#pragma once

#include "contentline.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

namespace qv::sync {

class ContentLineWriter {
public:
    // Appends to out, which may already hold other lines.
    explicit ContentLineWriter(QByteArray* out);

    // Octets as they stand: ASCII, or UTF-8 already checked.
    void raw(QByteArrayView octets) { m_out->append(octets.data(), octets.size()); }
    void raw(char c) { m_out->append(c); }
    // Width decimal digits of value (below 10 to the Width), zero-filled.
    template <int Width>
    void digits(unsigned value)
    {
        char buf[Width];
        for (int i = Width - 1; i >= 0; --i) {
            buf[i] = char('0' + value % 10);
            value /= 10;
        }
        m_out->append(buf, Width);
    }
    // The UTF-8 of s with the TEXT escapes (backslash, line break, comma, semicolon; a CR is dropped).
    void text(QStringView s) { write(s, true); }
    // The UTF-8 of s as it stands (names, parameter values, values of other types).
    void plain(QStringView s) { write(s, false); }
    // ";NAME=value,value": each value caret-encoded, and quoted when it holds ":", ";" or ",".
    void param(const ContentParam& p);
    // Ends the logical line: folded when it is too long, then CRLF.
    void endLine();

private:
    void write(QStringView s, bool escape);

    QByteArray* m_out;
    qsizetype m_lineStart;
};

} // namespace qv::sync
