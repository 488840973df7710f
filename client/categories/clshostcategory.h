// ClsHostCategory: the categories of one record (TBLRECCAT), one instance from start-up to
// shut-down, shared by the category tabs of opportunities, accounts and contacts. Its list holds the
// assignments of the record current in the host it follows (the kind's data source, named by the
// program), each a category, at most one of its values and a comment. A record carries a category
// once; a category is typed (a public one of the host's type, by its whole name) or picked, a value
// typed within the row's category or picked; a change is saved only by a user who may change the
// record, in one server transaction.
#pragma once

#include "recordcontroller.h"

#include <QList>

#include <memory>

namespace qv::categories {

class ClsHostCategory : public records::RecordController {
public:
    // One kind of host (State): the record, its key column, the server list of its assignments, the
    // category picker's code, the category type of typed names and the module of the rights test.
    struct HostKind {
        qint32 kind = 0;
        QString controller{}; // the host's controller; empty: no host is followed
        QString keyColumn{};
        qint32 listId = 0;
        qint32 pickerCode = 0;
        qint32 categoryType = 0;
        qint32 module = 0;
    };
    [[nodiscard]] static const QList<HostKind>& hostKinds();
    [[nodiscard]] static const HostKind* hostKind(qint32 kind);

    ClsHostCategory();
    ~ClsHostCategory() override;
    // The data source of the host of kind (not owned; none: that kind has no host).
    void setHost(qint32 kind, datasource::ClsRecordset* host);

    datasource::ClsRecordset CategoryRecordset;

    // Opens the list for the host kind: another kind than the one open reads the definitions
    // (failure: -1), applies the starting query and follows that kind's host; every call fetches the
    // host record's assignments and moves to the row whose F_CATID is IDValue. 0 when open.
    [[nodiscard]] qint16 MyOpenRecordset(std::optional<qint32> kind = std::nullopt) override;
    // Closes the list and stops following the host.
    void MyCloseRecordset() override;
    void closeRecordsets() override { MyCloseRecordset(); }

    void TextEvents(QWidget* form, const QString& fieldName, const QString& textValue, controls::Rect& rect,
                    bool& cancel, controls::User& user, QWidget*& frm, qint32& mode) override;
    void ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form) override;

    // The host followed now; none while closed.
    [[nodiscard]] datasource::ClsRecordset* host() const { return m_host; }

    // 0 saved, 1 failed (the change stays), 2 refused by the server or because the record carries
    // the category already (the change is taken back).
    [[nodiscard]] qint32 m_SaveCategoryToDB();

private:
    class Events;
    class HostEvents;
    friend class Events;
    friend class HostEvents;
    void fetchRows(const QString& condition, const QString& orderBy) override;
    [[nodiscard]] QString hostKey() const;
    // Whether the signed-in user may not change the host record (shown by the rights check).
    [[nodiscard]] bool refusesHostChange();
    void categoryTyped(const QString& text, QWidget* parent, const controls::Rect& rect, controls::User& user,
                       QWidget*& frm);

    QList<std::pair<qint32, datasource::ClsRecordset*>> m_hosts;
    datasource::ClsRecordset* m_host = nullptr;
    std::unique_ptr<Events> m_events;
    std::unique_ptr<HostEvents> m_hostEvents;
};

} // namespace qv::categories
