// Content lines of vCard and iCalendar: a logical line is "group.NAME;PARAM=value,"quoted";...:value",
// folded onto physical lines of at most 75 octets whose continuations begin with a space or a tab. This
// header holds what one logical line is made of and the rules both formats share: where its parts lie,
// its parameters (quoted values, the caret escapes of RFC 6868), and the backslash escapes of TEXT
// values. Reading and writing whole streams is ContentLineReader's and ContentLineWriter's.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>

namespace qv::sync {

// One parameter of a property: name upper-cased, its values unquoted and caret-decoded.
struct ContentParam {
    QString name;
    QStringList values;
    friend bool operator==(const ContentParam&, const ContentParam&) = default;
};

// One unfolded logical line as views into its bytes.
struct ContentLine {
    QByteArrayView group;  // before the name's last dot; empty when none
    QByteArrayView name;   // as written (any case), trimmed
    QByteArrayView params; // from the first ";" up to the colon; empty when none
    QByteArrayView value;  // after the colon, as written (still escaped)
};

// The physical lines of a logical line are at most this long before their CRLF.
inline constexpr qsizetype kContentLineOctets = 75;

// Splits a logical line into its parts; false when no colon outside quotes ends name and parameters.
[[nodiscard]] bool splitContentLine(QByteArrayView line, ContentLine* out);

// The parameters of a line's params (";A=b;C=\"d;e\""), in order. A parameter without "=" (3.0 and
// older: "TEL;WORK;VOICE:") is a TYPE value.
[[nodiscard]] QList<ContentParam> parseParams(QByteArrayView params);
// The values of one parameter: split at commas outside quotes, quotes dropped, caret-decoded.
[[nodiscard]] QStringList paramValues(QStringView text);
// RFC 6868 both ways: ^n a line break, ^^ a caret, ^' a double quote (a CR is dropped on the way out).
[[nodiscard]] QString caretDecode(QStringView value);
[[nodiscard]] QString caretEncode(QStringView value);
// Whether one parameter (its text between semicolons) says a value is quoted-printable, as parseParams
// reads it: ENCODING=QUOTED-PRINTABLE (the name trimmed, the value maybe quoted) or 2.1's bare word,
// in any case; and whether a line's parameters hold such a one.
[[nodiscard]] bool isQuotedPrintableParam(QByteArrayView one);
[[nodiscard]] bool namesQuotedPrintable(QByteArrayView params);
// Whether a parameter value must be written in quotes: it holds ":", ";" or ",".
[[nodiscard]] bool needsQuotes(QStringView value);

// TEXT escapes: backslash, line break (CRLF is one break), comma and semicolon.
[[nodiscard]] QString escapeText(const QString& text);
// Undoes them: "\n" and "\N" are a line break, a backslash before any other character stands for it.
[[nodiscard]] QString unescapeText(QStringView value);
// The same on the value's octets (the escapes are ASCII, so it can come before decoding).
[[nodiscard]] QByteArray unescapeBytes(QByteArrayView value);
// Splits value at the unescaped separator and unescapes each piece.
[[nodiscard]] QStringList splitUnescape(QStringView value, QChar separator);
// The pieces of a value between unescaped separators, still escaped; at least one. Most values have
// a few (an address has seven), which stay on the stack.
using EscapedPieces = QVarLengthArray<QByteArrayView, 8>;
[[nodiscard]] EscapedPieces splitEscaped(QByteArrayView value, char separator);

// One logical line folded into physical lines ending in CRLF: no cut falls inside a UTF-8 sequence.
[[nodiscard]] QByteArray foldLine(QByteArrayView line);
// The same, appended to out.
void appendFolded(QByteArray* out, QByteArrayView line);

// Text of value octets in a charset: UTF-8 (or none named) through Qt's UTF-8 decoder, which replaces
// bad sequences; another charset Qt knows (vCard 2.1's CHARSET parameter) through its decoder; one it
// does not know is read as UTF-8.
[[nodiscard]] QString decodeText(QByteArrayView value, QStringView charset = {});
// A quoted-printable value's octets: "=XX" is the octet of its two hex digits, any other byte itself
// (a soft line break is the reader's to join).
[[nodiscard]] QByteArray decodeQuotedPrintable(QByteArrayView value);
// Whether v is ASCII and equals the upper-case word, ignoring the case of v.
[[nodiscard]] bool equalsWord(QByteArrayView v, QByteArrayView upperWord);
// v without leading and trailing blanks (space, tab, line break, vertical tab, form feed, CR).
[[nodiscard]] QByteArrayView trimmedView(QByteArrayView v);

} // namespace qv::sync

Q_DECLARE_TYPEINFO(qv::sync::ContentParam, Q_RELOCATABLE_TYPE);
