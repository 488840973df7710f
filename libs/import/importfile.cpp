// One pass over the decoded text finds the records; a second pass over one record finds its
// columns. A quote that is never closed would otherwise swallow the rest of the file into one
// field, so the reader then starts the record again and reads the rest of the file line by line:
// nothing is lost and the work stays linear.
#include "importfile.h"

#include "formulaguard.h"

#include "importtexts.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace qv::import {

namespace {

constexpr char16_t kQuote = u'"';

ErrorInfo fileError(int text, const QStringList& args)
{
    return ErrorInfo::make(err::BadFormat, importText(text, args), QStringLiteral("ZKPImpt"));
}

} // namespace

QString decodeImportBytes(const QByteArray& bytes, TextEncoding* found)
{
    auto decode = [&](QStringDecoder::Encoding encoding, TextEncoding used, qsizetype skip) {
        if (found)
            *found = used;
        QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
        return QString(decoder.decode(QByteArrayView(bytes).sliced(skip)));
    };
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return decode(QStringDecoder::Utf8, TextEncoding::Utf8Bom, 3);
    if (bytes.startsWith("\xFF\xFE"))
        return decode(QStringDecoder::Utf16LE, TextEncoding::Utf16LE, 2);
    if (bytes.startsWith("\xFE\xFF"))
        return decode(QStringDecoder::Utf16BE, TextEncoding::Utf16BE, 2);
    // Decoded once: the text is kept when the bytes turn out to be valid UTF-8.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) {
        if (found)
            *found = TextEncoding::Utf8;
        return text;
    }
    if (found)
        *found = TextEncoding::Gb18030;
    QStringDecoder gb("GB18030", QStringDecoder::Flag::Stateless);
    return gb.decode(bytes);
}

bool isBlankRecord(QStringView record)
{
    for (QChar c : record)
        if (c != u' ')
            return false;
    return true;
}

Result<QStringList> splitRecords(const QString& text, QChar delimiter, const QString& fileName,
                                 const ImportFileLimits& limits)
{
    QStringList records;
    const qsizetype n = text.size();
    qsizetype pos = 0;
    bool multiLine = true;
    while (pos < n) {
        const qsizetype start = pos;
        qsizetype i = pos;
        qsizetype end = -1;
        qsizetype next = n;
        bool fieldStart = true;
        bool inQuotes = false;
        while (i < n) {
            if (i - start > limits.maxRecordChars)
                return fileError(905, {fileName, QString::number(limits.maxRecordChars / 1024)});
            const QChar c = text.at(i);
            if (inQuotes) {
                if (c == kQuote) {
                    if (i + 1 < n && text.at(i + 1) == kQuote) {
                        i += 2;
                        continue;
                    }
                    inQuotes = false;
                }
                ++i;
                continue;
            }
            if (c == u'\r' || c == u'\n') {
                end = i;
                next = (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n') ? i + 2 : i + 1;
                break;
            }
            if (c == delimiter) {
                fieldStart = true;
            } else {
                if (c == kQuote && fieldStart && multiLine)
                    inQuotes = true;
                fieldStart = false;
            }
            ++i;
        }
        if (end < 0) {
            if (inQuotes) {
                multiLine = false;
                continue;
            }
            end = n;
        }
        const QString record = text.mid(start, end - start);
        if (!isBlankRecord(record)) {
            if (records.size() >= limits.maxRecords)
                return fileError(903, {fileName, QString::number(limits.maxRecords)});
            records.append(record);
        }
        pos = next;
    }
    return records;
}

Result<ImportFileText> readImportFile(const QString& path, QChar delimiter, const ImportFileLimits& limits)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ErrorInfo::make(75, importText(901, {path, file.errorString()}), QStringLiteral("ZKPImpt"));
    if (file.size() > limits.maxBytes)
        return fileError(902, {path, QString::number(limits.maxBytes / (1024 * 1024))});
    // Read one byte past the bound: a file that grows while it is read is refused too.
    const QByteArray bytes = file.read(limits.maxBytes + 1);
    if (bytes.size() > limits.maxBytes)
        return fileError(902, {path, QString::number(limits.maxBytes / (1024 * 1024))});
    if (file.error() != QFileDevice::NoError)
        return ErrorInfo::make(57, importText(901, {path, file.errorString()}), QStringLiteral("ZKPImpt"));
    ImportFileText read;
    const QString text = decodeImportBytes(bytes, &read.encoding);
    auto records = splitRecords(text, delimiter, path, limits);
    if (!records.ok())
        return records.error();
    read.records = std::move(records).value();
    return read;
}

SplitColumns splitColumns(const QString& record, QChar delimiter, int maxColumns)
{
    SplitColumns split;
    const qsizetype n = record.size();
    if (n == 0)
        return split;
    qsizetype pos = 0;
    while (true) {
        QString value;
        bool last = false;
        if (pos < n && record.at(pos) == kQuote) {
            qsizetype i = pos + 1;
            bool closed = false;
            while (i < n) {
                const QChar c = record.at(i);
                if (c == kQuote) {
                    if (i + 1 < n && record.at(i + 1) == kQuote) {
                        value += kQuote;
                        i += 2;
                        continue;
                    }
                    closed = true;
                    ++i;
                    break;
                }
                value += c;
                ++i;
            }
            if (!closed) {
                // A quote never closed is text: the field is the rest of the record as written.
                value = record.mid(pos);
                last = true;
            } else {
                // Text between the closing quote and the delimiter stays in the field.
                const qsizetype d = record.indexOf(delimiter, i);
                if (d < 0) {
                    value += record.mid(i);
                    last = true;
                } else {
                    value += record.mid(i, d - i);
                    pos = d + 1;
                }
            }
        } else {
            const qsizetype d = record.indexOf(delimiter, pos);
            if (d < 0) {
                value = record.mid(pos);
                last = true;
            } else {
                value = record.mid(pos, d - pos);
                pos = d + 1;
            }
        }
        if (split.columns.size() >= maxColumns) {
            split.tooManyFields = true;
            break;
        }
        split.columns.append(qv::text::removeFormulaGuard(value));
        if (last)
            break;
    }
    return split;
}

} // namespace qv::import
