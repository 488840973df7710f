// HostedRows: what the notes and the attachments lists of a record share. Each list follows the
// current row of its host, the data source of the shared opportunity, account, contact or activity
// controller, and shows the rows of TBLNOTE or TBLATTACHMENT that hang on that record: the public
// ones (F_SHAREABLE 1) in the public instance, the signed-in user's personal ones in the other. The
// host kinds are data: the kind's host list (named by the program), its key column and the list id
// of the frame the rows come from. Opening with a new kind reads the field definitions of the
// instance's view and applies the screen's starting query; every opening sets the default
// condition, fetches and lands on IDValue. While the host shows no record (query mode, no rows, an
// empty key) the list is empty and nothing is read.
#pragma once

#include "recordcontroller.h"

#include <QHash>

#include <memory>

namespace qv::attachments {

class HostedRows : public records::RecordController {
public:
    // One host kind of the list: the host's key column and the frame of the rows (list id).
    struct HostKind {
        qint32 kind = 0;
        QString keyColumn;
        qint32 listId = 0;
    };
    // What a kind of list is made of.
    struct Kind {
        QString table;        // TBLNOTE, TBLATTACHMENT
        QString keyColumn;    // F_NOTEID, F_ATTCHID
        QString publicView;   // field definitions of the public instance
        QString personalView; // and of the personal one
        QString fetchSource;  // the fetch error's report
        QList<HostKind> hosts;
        bool serverClock = false; // the rows' clock is the server's
    };

    ~HostedRows() override;

    // The host list of a kind (the shared controller's data source; not owned); null forgets it.
    void setHost(qint32 kind, datasource::ClsRecordset* host);

    // EntityController: the kind to open (none: the one open now).
    [[nodiscard]] qint16 MyOpenRecordset(std::optional<qint32> kind = std::nullopt) override;
    void MyCloseRecordset() override;
    void closeRecordsets() override { MyCloseRecordset(); }

    // The host list named for a kind (none: not named).
    [[nodiscard]] datasource::ClsRecordset* hostOf(qint32 kind) const { return m_hosts.value(kind, nullptr); }
    // The host list the open kind follows (none while closed or for a kind without one).
    [[nodiscard]] datasource::ClsRecordset* hostRecordset() const { return m_host; }
    [[nodiscard]] const QString& HostKeyColumn() const { return m_hostKeyColumn; }
    // The view of this instance's field definitions.
    [[nodiscard]] const QString& viewName() const { return IsPublic ? m_kind.publicView : m_kind.personalView; }

protected:
    HostedRows(Kind kind);

    // After the host is bound and before the rows are fetched (the attachments' lock).
    virtual void opening() {}
    // The host's current key; an empty text while the host shows no record.
    [[nodiscard]] QString hostKey() const;
    [[nodiscard]] QString masterKey() const override { return hostKey(); }
    // The signed-in user's id and login name (-1 and empty without a session).
    [[nodiscard]] static qint32 userId();
    [[nodiscard]] static QString loginName();
    // The signed-in user's login name in the current row's CREATOR_LOGINNAME.
    void stampLoginName();
    // Moves rows of source into this instance's list, public or personal, as one transaction: all
    // of them or none (false, reported). Several rows become the mover's own personal rows; a
    // single one keeps its creator (the server refuses that for another user's row unless the
    // mover owns the record).
    [[nodiscard]] bool moveRows(datasource::ClsRecordset& source, const QList<qint32>& rows, bool several);

    datasource::ClsRecordset m_list;
    Kind m_kind;

private:
    class HostEvents;
    friend class HostEvents;
    void attachHost(datasource::ClsRecordset* host);
    [[nodiscard]] const HostKind* hostKind(qint32 kind) const;

    std::unique_ptr<HostEvents> m_hostEvents;
    QHash<qint32, datasource::ClsRecordset*> m_hosts;
    datasource::ClsRecordset* m_host = nullptr;
    QString m_hostKeyColumn;
};

} // namespace qv::attachments
