#include "vcarddocument.h"

#include "vcardreader.h"

namespace qv::sync {

VCardProperty keptProperty(const ContentLine& line)
{
    VCardProperty p;
    p.group = QString::fromUtf8(line.group);
    p.name = QString::fromUtf8(line.name).toUpper();
    p.params = parseParams(line.params);
    p.rawValue = keptValue(line.value);
    return p;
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
    if (QByteArrayView(p.rawValue).isValidUtf8()) w->raw(p.rawValue);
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
