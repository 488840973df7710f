#include "vcarddocument.h"

#include "vcardreader.h"

#include <QStringDecoder>

#include <algorithm>

namespace qv::sync {

VCardProperty keptProperty(const ContentLine& line)
{
    VCardProperty p;
    p.group = QString::fromUtf8(line.group);
    p.name = QString::fromUtf8(line.name).toUpper();
    p.params = parseParams(line.params);
    p.rawValue = keptValue(line.value, &p.params);
    return p;
}

QByteArray keptValue(QByteArrayView value, QList<ContentParam>* params)
{
    const auto charset = std::find_if(params->cbegin(), params->cend(), [](const ContentParam& c) { return c.name == u"CHARSET"; });
    if (charset == params->cend()) return keptValue(value);
    const QString name = charset->values.value(0);
    const bool utf8 = name.isEmpty() || name.compare(u"UTF-8", Qt::CaseInsensitive) == 0 || name.compare(u"UTF8", Qt::CaseInsensitive) == 0;
    // UTF-8 is what the card is written in: value and parameter stay as they came.
    if (utf8) return keptValue(value);
    QStringDecoder other(name.toLatin1().constData(), QStringDecoder::Flag::Stateless);
    if (!other.isValid()) {
        // A charset Qt does not know: the octets go back as they came, under the parameter that
        // names them (only their line breaks become the escape, which is ASCII in any charset).
        QByteArray kept = value.toByteArray();
        if (kept.contains('\n') || kept.contains('\r')) {
            kept.replace("\r\n", "\\n");
            kept.replace('\r', "\\n");
            kept.replace('\n', "\\n");
        }
        return kept;
    }
    // Converted once into the UTF-8 the card is written in: the parameter would then be false.
    QByteArray kept = keptValue(QString(other.decode(value)).toUtf8());
    params->removeAt(charset - params->cbegin());
    return kept;
}

QByteArray keptValue(QByteArrayView value)
{
    if (value.isEmpty()) return {};
    QByteArray kept = value.isValidUtf8() ? value.toByteArray() : decodeText(value).toUtf8();
    // A quoted-printable value of 2.1 holds its line breaks decoded ("=0D=0A"): kept as the escape a
    // line of text writes them as, so the property goes back out on one line.
    if (kept.contains('\n') || kept.contains('\r')) {
        kept.replace("\r\n", "\\n");
        kept.replace('\r', "\\n");
        kept.replace('\n', "\\n");
    }
    return kept;
}

void appendProperty(ContentLineWriter* w, const VCardProperty& p)
{
    if (!p.group.isEmpty()) {
        w->plain(p.group);
        w->raw('.');
    }
    w->plain(p.name);
    for (const VCardParam& param : p.params) w->param(param);
    w->raw(':');
    const bool namesCharset = std::any_of(p.params.cbegin(), p.params.cend(), [](const ContentParam& c) { return c.name == u"CHARSET"; });
    // Octets of a charset Qt does not know go back as they came, under their parameter.
    if (namesCharset || QByteArrayView(p.rawValue).isValidUtf8()) w->raw(p.rawValue);
    else w->plain(decodeText(p.rawValue));
    w->endLine();
}

bool readVCardDocuments(QByteArrayView data, QList<VCardDocument>* documents, QString* error)
{
    VCardReader reader(data);
    VCardDocument current;
    for (;;) {
        switch (reader.next()) {
        case VCardReader::Step::Begin:
            current = {};
            break;
        case VCardReader::Step::Property:
            current.properties.append(keptProperty(reader.line()));
            break;
        case VCardReader::Step::End:
            documents->append(std::move(current));
            current = {};
            break;
        case VCardReader::Step::Done:
            return true;
        case VCardReader::Step::Failed:
            *error = reader.error();
            return false;
        }
    }
}

void appendVCardDocument(QByteArray* out, const VCardDocument& document)
{
    ContentLineWriter w(out);
    w.raw("BEGIN:VCARD");
    w.endLine();
    for (const VCardProperty& p : document.properties) appendProperty(&w, p);
    w.raw("END:VCARD");
    w.endLine();
}

} // namespace qv::sync
