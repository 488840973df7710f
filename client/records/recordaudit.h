// RecordAudit: the audit steps of the audited records' lists (expense reports, quotes, price lists,
// proposals and contracts), and AuditedRecords, the audit commands those controllers take from it. A
// request puts the chosen records up for audit under the submitter's rule and tells each of their
// auditors once through the server's notification service; an opinion approves or rejects the chosen
// records awaiting the signed-in user's audit, each with a comment the user types. Each record is
// looked up in the frame of the list it must belong to before the server is asked; the server's
// audit and its trail decide the rest (who may submit, who audits, what an approval locks).
#pragma once

#include "clsrecordset.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace qv::client {
class MdlDataCenter;
}

namespace qv::records {

class RecordAudit {
public:
    // The audited table, its key, the column that names a record in the comment prompt, the list a
    // record must be in to be submitted (the user's own) and the one it must be in for an opinion
    // (those awaiting the user's audit).
    struct Table {
        QString table;
        QString keyField;
        QString titleField;
        qint32 ownList = 0;
        qint32 auditList = 0;
    };
    // The texts shown, in the language in use.
    struct Texts {
        QString info;            // the title of "select a record"
        QString selectForAudit;  // nothing was chosen
        QString requestAudit;    // the title of "request complete"
        QString requestComplete;
        QString auditTitle;      // the title of the failures below
        QString recordLost;      // a record to submit is not the user's
        QString recordGone;      // a record to judge no longer awaits the user
        QString commentPrompt;   // put before the record's title
        QString notice;          // what the auditors are told
    };
    // The texts of an area's string table: text(id) of each id in the order of Texts' members.
    [[nodiscard]] static Texts textsOf(QString (*text)(int), const std::array<int, 9>& ids);
    // The audit opinions of the server (TAuditOpinion).
    static constexpr qint32 kApprove = 1;
    static constexpr qint32 kReject = 2;
    // The comment box's size in bytes (a character above code 255 counts two) and the trail's
    // comment column in characters.
    static constexpr qint32 kCommentBytes = 256;
    static constexpr qsizetype kCommentChars = 255;

    RecordAudit(Table table, std::function<Texts()> texts);

    // Tests watch or replace the notices and answer the comment box (none: Cancel); none restores
    // the server's service and the input box over the main window.
    using Notifier = std::function<void(const QString& loginName, const QString& text)>;
    void setNotifier(Notifier notifier) { m_notifier = std::move(notifier); }
    using CommentAsker = std::function<std::optional<QString>(const QString& prompt)>;
    void setCommentAsker(CommentAsker asker) { m_commentAsker = std::move(asker); }

    // The chosen rows of ds: the selected ones in multi-selection, else the current one (0); none in
    // query mode or without rows.
    [[nodiscard]] static QList<qint32> chosenRows(datasource::ClsRecordset& ds);
    // Submits the chosen records of ds: 0 (also when nothing was chosen, which is said), -1 when a
    // step failed (said; the records before it stay submitted). The rows are read again; land then
    // puts the current record back.
    qint32 request(datasource::ClsRecordset& ds, const std::function<void()>& land);
    // Approves (kApprove) or rejects (kReject) the chosen records of ds: 0 (a cancelled comment
    // too), -1 when a step failed. The rows are read again.
    qint32 opinion(datasource::ClsRecordset& ds, qint32 opinion);

    // Tells the user of a login name text through the server's notification service, without
    // waiting for it; an empty login name tells nobody.
    static void NotifyUser(client::MdlDataCenter* dc, const QString& loginName, const QString& text);

private:
    [[nodiscard]] bool inList(client::MdlDataCenter& dc, qint32 listId, const QString& key) const;
    void notify(client::MdlDataCenter* dc, const QString& loginName, const QString& text) const;
    [[nodiscard]] std::optional<QString> askComment(const QString& prompt) const;

    Table m_table;
    std::function<Texts()> m_texts;
    Notifier m_notifier;
    CommentAsker m_commentAsker;
};

// The audit commands of a controller whose main list is audited: the request of its chosen records
// (landing on the current one again) and the two opinions, the same three words of its list screens,
// and the tests' notices and comment box.
class AuditedRecords {
public:
    // 0, or -1 when a step failed (RecordAudit::request and opinion).
    [[nodiscard]] qint32 Audit();
    [[nodiscard]] qint32 AuditOpinionApprove();
    [[nodiscard]] qint32 AuditOpinionReject();

    using Notifier = RecordAudit::Notifier;
    void setNotifier(Notifier notifier) { m_audit.setNotifier(std::move(notifier)); }
    using CommentAsker = RecordAudit::CommentAsker;
    void setCommentAsker(CommentAsker asker) { m_audit.setCommentAsker(std::move(asker)); }
    [[nodiscard]] RecordAudit& audit() { return m_audit; }

protected:
    // list: the controller's main list (its member: only its address is kept here).
    AuditedRecords(datasource::ClsRecordset& list, RecordAudit::Table table, std::function<RecordAudit::Texts()> texts);
    ~AuditedRecords() = default;
    AuditedRecords(const AuditedRecords&) = delete;
    AuditedRecords& operator=(const AuditedRecords&) = delete;

    // "Audit", "AuditOpinionApprove" and "AuditOpinionReject" carried out: false for any other word.
    bool auditWord(const QString& word);
    // Whether the list's current record may go up for its audit: it is not approved and locked.
    [[nodiscard]] bool auditRequestable() const;

private:
    datasource::ClsRecordset& m_list;
    RecordAudit m_audit;
    QString m_keyField;
};

} // namespace qv::records
