// The multi-status answers of an address-book and calendar server, read with QXmlStreamReader into
// plain values. Only the properties the store asks for are kept, and only from a propstat whose status
// is 200; everything else is skipped whole. A server's answer is outside input: a document type
// declaration is refused (no entity is ever expanded), nesting is bounded, and so is the number of
// responses, so a hostile answer costs at most its (already bounded) size.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace qv::sync::dav {

inline constexpr char kDavNs[] = "DAV:";
inline constexpr char kCardDavNs[] = "urn:ietf:params:xml:ns:carddav";
inline constexpr char kCalDavNs[] = "urn:ietf:params:xml:ns:caldav";
inline constexpr char kCalServerNs[] = "http://calendarserver.org/ns/";

// One <response> of a multi-status answer.
struct DavResponse {
    QString href;        // as the server wrote it (a path or a URL, percent-encoded)
    int status = 0;      // the response's own status (multiget: 404 for a missing item), 0 when absent
    bool found = false;  // at least one property came with status 200
    QString etag;        // getetag, quotes kept: it goes back in If-Match as it came
    QString contentType; // getcontenttype
    qint64 contentLength = -1; // getcontentlength, -1 when not given
    QString ctag;        // getctag of a collection
    QString syncToken;   // sync-token of a collection (a property)
    QString displayName;
    bool collection = false;
    bool addressBook = false;
    bool calendar = false;
    QStringList components; // supported-calendar-component-set, upper case
    QStringList principal;  // current-user-principal hrefs
    QStringList addressBookHomes;
    QStringList calendarHomes;
    QByteArray data; // address-data or calendar-data, UTF-8
};

struct DavXmlLimits {
    int maxDepth = 48;
    int maxResponses = 200000;
};

// The responses of a multi-status document; false with the reason when it is not one. syncToken
// gets the document's own sync-token (the answer of a sync-collection report), empty when none.
[[nodiscard]] bool readMultiStatus(const QByteArray& xml, QList<DavResponse>* out, QString* error,
                                   const DavXmlLimits& limits = {}, QString* syncToken = nullptr);

// The same read part by part as the answer arrives: each response handed to onResponse once its
// element ends (the handler may take its data), so the document is never held whole. feed() and
// finish() are false, with error(), once the parts are not a multi-status document.
class MultiStatusReader {
public:
    explicit MultiStatusReader(std::function<void(DavResponse&)> onResponse, DavXmlLimits limits = {});
    ~MultiStatusReader();
    MultiStatusReader(const MultiStatusReader&) = delete;
    MultiStatusReader& operator=(const MultiStatusReader&) = delete;
    [[nodiscard]] bool feed(const QByteArray& chunk);
    // The document's end: false when it was cut short or empty.
    [[nodiscard]] bool finish();
    [[nodiscard]] const QString& error() const { return m_error; }
    // The document's own sync-token, once read.
    [[nodiscard]] const QString& syncToken() const { return m_syncToken; }

private:
    struct State;
    bool read();
    bool failed(const QString& why);
    std::function<void(DavResponse&)> m_onResponse;
    DavXmlLimits m_limits;
    std::unique_ptr<State> m_state;
    QString m_error;
    QString m_syncToken;
};

// Request bodies.
[[nodiscard]] QByteArray propfindBody(const QList<QPair<const char*, const char*>>& properties);
// An addressbook-multiget (contacts) or calendar-multiget (tasks, events) of the given hrefs.
[[nodiscard]] QByteArray multigetBody(bool contacts, const QStringList& hrefs);
// What a sync-collection report asks of each member besides its ETag, type and size.
enum class SyncData { None, Contacts, Calendar };
// A sync-collection report (RFC 6578) of the members changed since token (empty: all of them), with
// their ETags, content types and sizes, and their data (address-data or calendar-data) when asked.
[[nodiscard]] QByteArray syncCollectionBody(const QString& token, SyncData data = SyncData::None);
// An addressbook-query report without a filter: every card of the address book with its ETag, type
// and size, and its data when asked.
[[nodiscard]] QByteArray addressbookQueryBody(bool withData = false);
// A calendar-query report whose filter takes every calendar object: each member with its ETag, type,
// size, and its calendar-data when asked. A server reads such a filter without parsing a member
// (nothing to test).
[[nodiscard]] QByteArray calendarQueryBody(bool withData);

} // namespace qv::sync::dav
