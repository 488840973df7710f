// One pass over the tokens with a stack of the open elements: what an element means is decided by its
// place (multistatus / response / propstat / prop / property / value), so an element of the right name
// in the wrong place is skipped rather than taken. Texts are collected only where a value is expected.
#include "davxml.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>

namespace qv::sync::dav {

namespace {

// Names are copied into strings because the reader's own views last just until its next token,
// while an open element stays on the stack across many tokens and across several calls of feed().
struct Element {
    QString ns;
    QString name;
    // Compares the namespace URI and never the prefix, so D:href, d:href and an unprefixed href
    // under a default namespace are the same element.
    bool is(const char* n, const char* local) const { return ns == QLatin1String(n) && name == QLatin1String(local); }
};

// The properties of one propstat, applied to the response only when its status is 200.
struct PropSet {
    // A whole DavResponse serves as the holder, though just its property fields are filled; href
    // and status belong to the response itself and are not copied by apply().
    DavResponse props;
    // Set by the end of each element directly inside prop, known or not. A propstat with an empty
    // prop leaves it false and so changes nothing in the response.
    bool any = false;
};

// Gives the second word as a number: "HTTP/1.1 404 Not Found" becomes 404. A line of one word, or
// a second word that is no number, gives 0, which is never taken for a 200.
int statusOf(const QString& line)
{
    // "HTTP/1.1 200 OK"
    const QStringList parts = line.simplified().split(u' ');
    return parts.size() >= 2 ? parts.at(1).toInt() : 0;
}

// A response may hold several propstats, and each one with status 200 is merged in turn. A value
// that is empty in the later one does not wipe what an earlier one gave, flags stay on once set,
// and lists grow.
void apply(DavResponse* to, const DavResponse& from)
{
    // Tells a response that had at least one property under status 200 from one whose propstats
    // were all refused.
    to->found = true;
    if (!from.etag.isEmpty()) to->etag = from.etag;
    if (!from.contentType.isEmpty()) to->contentType = from.contentType;
    // Zero is a real length, so the unknown one is marked by -1 and tested by sign.
    if (from.contentLength >= 0) to->contentLength = from.contentLength;
    if (!from.ctag.isEmpty()) to->ctag = from.ctag;
    if (!from.syncToken.isEmpty()) to->syncToken = from.syncToken;
    if (!from.displayName.isEmpty()) to->displayName = from.displayName;
    to->collection = to->collection || from.collection;
    to->addressBook = to->addressBook || from.addressBook;
    to->calendar = to->calendar || from.calendar;
    to->components << from.components;
    to->principal << from.principal;
    to->addressBookHomes << from.addressBookHomes;
    to->calendarHomes << from.calendarHomes;
    if (!from.data.isEmpty()) to->data = from.data;
}

// Servers copy an item's bytes into their answers as they are, control characters too (a form feed a
// quoted-printable card decoded to), which XML 1.0 refuses even as references. Each such byte is read
// as one of the 32 noncharacters U+FDD0..U+FDEF (UTF-8 never holds a byte below 0x20 inside a
// character) and given back in the item's data, so one card does not fail the whole listing.
constexpr char16_t kControlStandIn = 0xFDD0;

bool isXmlControl(char c)
{
    // Where char is signed, the bytes of a multi-byte UTF-8 character are negative and would pass
    // as below 0x20; the cast keeps them out.
    const auto b = static_cast<unsigned char>(c);
    return b < 0x20 && b != '\t' && b != '\n' && b != '\r';
}

// Works byte by byte with no memory of the previous part, so a part may end in the middle of a
// character. A form feed, 0x0C, becomes U+FDDC, written as the three bytes EF B7 9C.
QByteArray withControlsStoodIn(const QByteArray& xml)
{
    // The usual answer has no such byte and is handed on without being copied.
    if (std::none_of(xml.cbegin(), xml.cend(), isXmlControl)) return xml;
    QByteArray out;
    // Each replaced byte grows by two, so the spare 64 bytes cover 32 of them before the buffer
    // has to grow.
    out.reserve(xml.size() + 64);
    for (const char c : xml) {
        if (isXmlControl(c)) out += QString(QChar(char16_t(kControlStandIn + static_cast<unsigned char>(c)))).toUtf8();
        else out += c;
    }
    return out;
}

// The reverse of withControlsStoodIn() for one value: U+FDDC less 0xFDD0 is 0x0C again. Going
// through UTF-16 units one at a time is enough, since the range holds no surrogates.
QByteArray withControlsBack(const QString& text)
{
    QString back = text;
    for (QChar& c : back) {
        if (c.unicode() >= kControlStandIn && c.unicode() < kControlStandIn + 0x20) c = QChar(char16_t(c.unicode() - kControlStandIn));
    }
    return back.toUtf8();
}

} // namespace

// Everything a parse must remember between two parts, since a part can end anywhere: inside a tag,
// in the middle of a text, or between a propstat's properties and its status.
struct MultiStatusReader::State {
    QXmlStreamReader r;
    QList<Element> stack;
    DavResponse response;
    PropSet propSet;
    // Kept apart from the properties because the status element may come before or after prop; the
    // two are brought together at the propstat's end.
    int propStatus = 0;
    QString text;
    bool sawRoot = false;
    // Counts the responses that have ended, so the one being read is not yet among them.
    int responses = 0;
};

MultiStatusReader::MultiStatusReader(std::function<void(DavResponse&)> onResponse, DavXmlLimits limits)
    : m_onResponse(std::move(onResponse)), m_limits(limits), m_state(std::make_unique<State>())
{
}

// Defined here, where State is a complete type, as deleting it through the owning pointer
// requires.
MultiStatusReader::~MultiStatusReader() = default;

// True means that nothing is wrong so far, not that the document is whole; finish() decides that.
// After a failure each further part is refused and the first reason stays.
bool MultiStatusReader::feed(const QByteArray& chunk)
{
    if (!m_error.isEmpty()) return false;
    m_state->r.addData(withControlsStoodIn(chunk));
    return read();
}

// To be called once after the last part. Without it a truncated answer would pass for a complete
// one, as read() treats running out of input as normal.
bool MultiStatusReader::finish()
{
    if (!m_error.isEmpty()) return false;
    if (!read()) return false;
    QXmlStreamReader& r = m_state->r;
    // Read part by part, the reader cannot know that nothing follows the root's end: a document whose
    // root was closed is whole.
    const bool closed = m_state->sawRoot && m_state->stack.isEmpty();
    if (r.hasError() && !(closed && r.error() == QXmlStreamReader::PrematureEndOfDocumentError)) return failed(r.errorString());
    if (!m_state->sawRoot) return failed(QStringLiteral("an empty document"));
    if (!closed) return failed(QStringLiteral("the document ends before its root element"));
    return true;
}

// A non-empty m_error is also the mark that stops feed() and finish(), so the reason must not be
// empty. The result is always false, which lets callers return it directly.
bool MultiStatusReader::failed(const QString& why)
{
    m_error = why;
    return false;
}

// Takes tokens until the input given so far runs out, and leaves its place in the state for the
// next call. Responses go to the callback as they end, so on a failure the earlier ones have
// already been delivered and it is for the caller to discard them.
bool MultiStatusReader::read()
{
    State& st = *m_state;
    QXmlStreamReader& r = st.r;
    QList<Element>& stack = st.stack;
    DavResponse& response = st.response;
    PropSet& propSet = st.propSet;
    int& propStatus = st.propStatus;
    QString& text = st.text;
    bool& sawRoot = st.sawRoot;
    int& responses = st.responses;
    const DavXmlLimits& limits = m_limits;
    QString& syncToken = m_syncToken;
    const auto& onResponse = m_onResponse;
    auto fail = [&](const QString& why) { return failed(why); };

    while (!r.atEnd()) {
        const QXmlStreamReader::TokenType token = r.readNext();
        // Both a real error and the mere end of this part arrive as Invalid; the check after the
        // loop tells them apart.
        if (token == QXmlStreamReader::Invalid) break;
        switch (token) {
        case QXmlStreamReader::DTD:
            // Entity definitions live in this declaration, so refusing it ends the reading before
            // any of them could be expanded.
            return fail(QStringLiteral("a document type declaration"));
        case QXmlStreamReader::StartElement: {
            // Pushed before the depth is taken, so the element counts itself: multistatus is at
            // depth 1, response 2, propstat 3, prop 4, a property 5 and a value inside it 6.
            stack.append({r.namespaceUri().toString(), r.name().toString()});
            if (stack.size() > limits.maxDepth) return fail(QStringLiteral("elements nested too deeply"));
            // Drops the indentation before a child element, which would otherwise run into the
            // child's own value.
            text.clear();
            const Element& e = stack.last();
            const int depth = int(stack.size());
            if (depth == 1) {
                if (!e.is(kDavNs, "multistatus")) return fail(QStringLiteral("not a multistatus document"));
                sawRoot = true;
            } else if (depth == 2 && e.is(kDavNs, "response")) {
                // Checked at the start tag against those already ended: with a limit of 2, the
                // third response fails here before any of it is stored, and exactly 2 pass.
                if (responses >= limits.maxResponses) return fail(QStringLiteral("too many responses"));
                response = DavResponse();
            } else if (depth == 3 && stack.at(1).is(kDavNs, "response") && e.is(kDavNs, "propstat")) {
                // A fresh set for each propstat, so properties listed under a 404 cannot slip into
                // the next one that has a 200. The zeroed status means that a propstat without one
                // is not applied.
                propSet = PropSet();
                propStatus = 0;
            } else if (depth == 6 && stack.at(3).is(kDavNs, "prop") && stack.at(2).is(kDavNs, "propstat")) {
                const Element& property = stack.at(4);
                // A resource type is told by which empty elements are present and a component by
                // an attribute. Both are read at the start tag, as the end tag carries no
                // attributes.
                if (property.is(kDavNs, "resourcetype")) {
                    if (e.is(kDavNs, "collection")) propSet.props.collection = true;
                    if (e.is(kCardDavNs, "addressbook")) propSet.props.addressBook = true;
                    if (e.is(kCalDavNs, "calendar")) propSet.props.calendar = true;
                } else if (property.is(kCalDavNs, "supported-calendar-component-set") && e.is(kCalDavNs, "comp")) {
                    // Upper case, so that vevent and VEVENT compare alike later.
                    propSet.props.components << r.attributes().value(QStringLiteral("name")).toString().toUpper();
                }
            }
            break;
        }
        case QXmlStreamReader::Characters:
            // One value can come as several tokens, for instance when a part ends inside it, so
            // the pieces are joined until the end tag.
            text += r.text();
            break;
        case QXmlStreamReader::EndElement: {
            // The element leaves the stack first, so depth is computed to match the numbering at
            // its start tag, while stack.at() now reaches its ancestors alone, up to index depth -
            // 2.
            const Element e = stack.takeLast();
            const int depth = int(stack.size()) + 1;
            // Taken at its own size: a text grown by parts has room to spare, and a listing keeps
            // thousands of these (hrefs, ETags).
            QString value = std::move(text);
            value.squeeze();
            text = QString();
            if (depth == 2 && e.is(kDavNs, "response")) {
                ++responses;
                // Passed as a changeable reference: the callback may move the contents out, and
                // the reset that follows makes the leftover harmless to reuse.
                onResponse(response);
                response = DavResponse();
            } else if (depth == 2 && e.is(kDavNs, "sync-token") && stack.at(0).is(kDavNs, "multistatus")) {
                // The token of the whole report stands beside the responses. The property of the
                // same name at depth 5 belongs to a single collection and goes into that response
                // instead.
                syncToken = value.trimmed();
            } else if (depth == 3 && stack.at(1).is(kDavNs, "response")) {
                // Depth keeps this href, which names the item, apart from the hrefs at depth 6,
                // which are values of a property.
                if (e.is(kDavNs, "href")) response.href = value.trimmed();
                else if (e.is(kDavNs, "status")) response.status = statusOf(value);
                else if (e.is(kDavNs, "propstat") && propStatus == 200 && propSet.any) apply(&response, propSet.props);
            } else if (depth == 4 && stack.at(2).is(kDavNs, "propstat")) {
                if (e.is(kDavNs, "status")) propStatus = statusOf(value);
            } else if (depth == 5 && stack.at(3).is(kDavNs, "prop") && stack.at(2).is(kDavNs, "propstat")) {
                propSet.any = true;
                DavResponse& p = propSet.props;
                if (e.is(kDavNs, "getetag")) p.etag = value.trimmed();
                else if (e.is(kDavNs, "getcontenttype")) p.contentType = value.trimmed();
                else if (e.is(kDavNs, "getcontentlength")) {
                    bool ok = false;
                    const qint64 length = value.trimmed().toLongLong(&ok);
                    // Text such as "12 bytes" or a negative number becomes -1, unknown, which
                    // apply() passes over; "0" stays 0.
                    p.contentLength = ok && length >= 0 ? length : -1;
                } else if (e.is(kCalServerNs, "getctag")) p.ctag = value.trimmed();
                else if (e.is(kDavNs, "sync-token")) p.syncToken = value.trimmed();
                else if (e.is(kDavNs, "displayname")) p.displayName = value.trimmed();
                else if (e.is(kCardDavNs, "address-data") || e.is(kCalDavNs, "calendar-data")) {
                    // At its own size: the conversion leaves room for three octets a character, and
                    // a run holds thousands of these.
                    p.data = withControlsBack(value);
                    p.data.squeeze();
                }
            } else if (depth == 6 && e.is(kDavNs, "href") && stack.at(3).is(kDavNs, "prop")
                       && stack.at(2).is(kDavNs, "propstat")) {
                // These properties hold their values as href children, possibly several, so each
                // is appended rather than replacing the last.
                const Element& property = stack.at(4);
                if (property.is(kDavNs, "current-user-principal")) propSet.props.principal << value.trimmed();
                else if (property.is(kCardDavNs, "addressbook-home-set")) propSet.props.addressBookHomes << value.trimmed();
                else if (property.is(kCalDavNs, "calendar-home-set")) propSet.props.calendarHomes << value.trimmed();
            }
            break;
        }
        case QXmlStreamReader::EntityReference:
            return fail(QStringLiteral("an undeclared entity"));
        default:
            break;
        }
    }
    // The document goes on in the next part.
    if (r.hasError() && r.error() != QXmlStreamReader::PrematureEndOfDocumentError) return fail(r.errorString());
    return true;
}

// The reading in one piece, for an answer already held whole. It is all or nothing: on failure out
// is empty, error has the reason and the token, if asked for, is empty too.
bool readMultiStatus(const QByteArray& xml, QList<DavResponse>* out, QString* error, const DavXmlLimits& limits,
                     QString* syncToken)
{
    out->clear();
    if (syncToken) syncToken->clear();
    MultiStatusReader reader([out](DavResponse& r) { *out << std::move(r); }, limits);
    if (!reader.feed(xml) || !reader.finish()) {
        *error = reader.error();
        // The responses before the fault were added as they were read, so they are removed again
        // here.
        out->clear();
        return false;
    }
    if (syncToken) *syncToken = reader.syncToken();
    return true;
}

// Prefixes declared ahead of the first element are bound on the root and reused, so getetag in the
// DAV namespace comes out as d:getetag. For a namespace not declared here the writer makes up a
// prefix of its own.
QByteArray propfindBody(const QList<QPair<const char*, const char*>>& properties)
{
    QByteArray body;
    QXmlStreamWriter w(&body);
    w.writeStartDocument();
    w.writeNamespace(QString::fromLatin1(kDavNs), QStringLiteral("d"));
    w.writeNamespace(QString::fromLatin1(kCardDavNs), QStringLiteral("a"));
    w.writeNamespace(QString::fromLatin1(kCalDavNs), QStringLiteral("c"));
    w.writeStartElement(QString::fromLatin1(kDavNs), QStringLiteral("propfind"));
    w.writeStartElement(QString::fromLatin1(kDavNs), QStringLiteral("prop"));
    for (const auto& [ns, name] : properties) w.writeEmptyElement(QString::fromLatin1(ns), QString::fromLatin1(name));
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return body;
}

// One request for many items of one kind: contacts picks the namespace, the report's name and the
// data element together, as these must agree. The properties come first, then one href per item,
// with characters such as & escaped by the writer.
QByteArray multigetBody(bool contacts, const QStringList& hrefs)
{
    const QString ns = QString::fromLatin1(contacts ? kCardDavNs : kCalDavNs);
    QByteArray body;
    QXmlStreamWriter w(&body);
    w.writeStartDocument();
    w.writeNamespace(QString::fromLatin1(kDavNs), QStringLiteral("d"));
    w.writeNamespace(ns, contacts ? QStringLiteral("a") : QStringLiteral("c"));
    w.writeStartElement(ns, contacts ? QStringLiteral("addressbook-multiget") : QStringLiteral("calendar-multiget"));
    w.writeStartElement(QString::fromLatin1(kDavNs), QStringLiteral("prop"));
    w.writeEmptyElement(QString::fromLatin1(kDavNs), QStringLiteral("getetag"));
    w.writeEmptyElement(ns, contacts ? QStringLiteral("address-data") : QStringLiteral("calendar-data"));
    w.writeEndElement();
    for (const QString& href : hrefs) w.writeTextElement(QString::fromLatin1(kDavNs), QStringLiteral("href"), href);
    w.writeEndElement();
    w.writeEndDocument();
    return body;
}

// An empty token is still written, as an empty element, and asks for every member instead of the
// changes. With data other than None, the answer carries the items themselves, which spares a
// multiget afterwards.
QByteArray syncCollectionBody(const QString& token, SyncData data)
{
    QByteArray body;
    QXmlStreamWriter w(&body);
    w.writeStartDocument();
    w.writeNamespace(QString::fromLatin1(kDavNs), QStringLiteral("d"));
    // For None this falls to the calendar namespace, but nothing uses it then, as both uses below
    // are guarded.
    const QString dataNs = QString::fromLatin1(data == SyncData::Contacts ? kCardDavNs : kCalDavNs);
    if (data != SyncData::None) w.writeNamespace(dataNs, data == SyncData::Contacts ? QStringLiteral("a") : QStringLiteral("c"));
    w.writeStartElement(QString::fromLatin1(kDavNs), QStringLiteral("sync-collection"));
    // The server's token goes back as text: the writer escapes whatever it holds.
    w.writeTextElement(QString::fromLatin1(kDavNs), QStringLiteral("sync-token"), token);
    // Level 1 limits the report to the collection's direct members.
    w.writeTextElement(QString::fromLatin1(kDavNs), QStringLiteral("sync-level"), QStringLiteral("1"));
    w.writeStartElement(QString::fromLatin1(kDavNs), QStringLiteral("prop"));
    for (const char* name : {"getetag", "getcontenttype", "getcontentlength"})
        w.writeEmptyElement(QString::fromLatin1(kDavNs), QString::fromLatin1(name));
    if (data != SyncData::None)
        w.writeEmptyElement(dataNs, data == SyncData::Contacts ? QStringLiteral("address-data") : QStringLiteral("calendar-data"));
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return body;
}

// Asks for the same three properties as the sync report, so the answers of both are read alike;
// withData adds each card's content, making the answer much larger.
QByteArray addressbookQueryBody(bool withData)
{
    QByteArray body;
    QXmlStreamWriter w(&body);
    w.writeStartDocument();
    w.writeNamespace(QString::fromLatin1(kDavNs), QStringLiteral("d"));
    w.writeNamespace(QString::fromLatin1(kCardDavNs), QStringLiteral("a"));
    w.writeStartElement(QString::fromLatin1(kCardDavNs), QStringLiteral("addressbook-query"));
    w.writeStartElement(QString::fromLatin1(kDavNs), QStringLiteral("prop"));
    for (const char* name : {"getetag", "getcontenttype", "getcontentlength"})
        w.writeEmptyElement(QString::fromLatin1(kDavNs), QString::fromLatin1(name));
    if (withData) w.writeEmptyElement(QString::fromLatin1(kCardDavNs), QStringLiteral("address-data"));
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return body;
}

// The calendar counterpart of addressbookQueryBody(), with a filter after the properties.
QByteArray calendarQueryBody(bool withData)
{
    QByteArray body;
    QXmlStreamWriter w(&body);
    w.writeStartDocument();
    w.writeNamespace(QString::fromLatin1(kDavNs), QStringLiteral("d"));
    w.writeNamespace(QString::fromLatin1(kCalDavNs), QStringLiteral("c"));
    w.writeStartElement(QString::fromLatin1(kCalDavNs), QStringLiteral("calendar-query"));
    w.writeStartElement(QString::fromLatin1(kDavNs), QStringLiteral("prop"));
    for (const char* name : {"getetag", "getcontenttype", "getcontentlength"})
        w.writeEmptyElement(QString::fromLatin1(kDavNs), QString::fromLatin1(name));
    if (withData) w.writeEmptyElement(QString::fromLatin1(kCalDavNs), QStringLiteral("calendar-data"));
    w.writeEndElement();
    w.writeStartElement(QString::fromLatin1(kCalDavNs), QStringLiteral("filter"));
    // With no condition inside it, this matches every object whose outermost component is
    // VCALENDAR, so events and tasks are listed alike. The attribute has to be written right after
    // the start element, before anything else goes into it.
    w.writeStartElement(QString::fromLatin1(kCalDavNs), QStringLiteral("comp-filter"));
    w.writeAttribute(QStringLiteral("name"), QStringLiteral("VCALENDAR"));
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return body;
}

} // namespace qv::sync::dav
