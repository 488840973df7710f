// The jumps from a record to a related screen, as data. Each rule answers one or more key columns
// (a grid's jump key) and says which controller holds the record, which screen shows it, which
// open scopes already hold it with the browse right each needs, and in which lists, with which
// rights and controller scopes, it is searched otherwise. The category, calendar and hotel-items
// jumps are further rules of their own kinds over the same controller members (IDValue, State,
// GetValue, MyOpenRecordset, CalendarDate). Controllers are named by instance, as in the place
// table; a rule whose controller the client does not have yet fails when followed.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace qv::shell {

// A browse right: module and scope.
struct JumpRight {
    qint32 module = 0;
    qint32 scope = 0;

    friend bool operator==(const JumpRight&, const JumpRight&) = default;
};

// A scope in which the open controller already holds the record, and the right it needs there.
struct JumpOpenScope {
    qint32 state = 0;
    JumpRight right;

    friend bool operator==(const JumpOpenScope&, const JumpOpenScope&) = default;
};

// One step of a search: the list id read with the key condition, the right that allows it and the
// scope the controller opens in when the list holds the record.
struct JumpSearchStep {
    qint32 listId = 0;
    JumpRight right;
    qint32 controllerScope = 0;

    friend bool operator==(const JumpSearchStep&, const JumpSearchStep&) = default;
};

// Where a category jump leads from a column-bar group (empty sourceTitle: any other group): the
// right, the list that must hold the category first (0: none), the target list and the controller
// whose IDValue takes the key.
struct CategoryRoute {
    QString sourceTitle;
    JumpRight right;
    qint32 searchListId = 0;
    QString targetList;
    QString controller;

    friend bool operator==(const CategoryRoute&, const CategoryRoute&) = default;
};

enum class JumpKind { Record, Category, Calendar, HotelItems };

struct JumpRule {
    JumpKind kind = JumpKind::Record;
    // The key columns the rule answers, compared exactly.
    QStringList keyNames;
    // The column the search condition and JumpFieldName name.
    QString keyColumn;
    QString controller;
    QString targetTitle;
    QString targetList;
    // Record jumps.
    QList<JumpOpenScope> openScopes;
    QList<JumpSearchStep> searches;
    // Contacts: the caller's key stands unless it is Empty or Null (else the row's key is read).
    bool keyFromCaller = false;
    // The open path only when the controller's current record is the one jumped to (a record the
    // caller has just made is not yet in the rows the controller holds): else the search path.
    bool openOnlyOnTheRecord = false;
    // Expense reports: the target screen filters nothing by the key, a missing right opens the
    // target under the no-record page, and a record found nowhere leaves the controllers open.
    bool expenseReport = false;
    // Category jumps.
    QList<CategoryRoute> categoryRoutes;
    // Calendar jumps: the right checked before anything closes.
    JumpRight right;
    // Hotel-items jumps: the report controller and its key column, the items list read under the
    // report and its key column; the report is searched by the expense report rule's steps.
    QString reportController;
    QString reportKeyColumn;
    qint32 itemListId = 0;

    [[nodiscard]] bool savesFirst() const { return kind != JumpKind::Calendar; }
};

class JumpTable {
public:
    [[nodiscard]] static const QList<JumpRule>& rules();
    // The rule answering keyFieldName; nullptr when none does.
    [[nodiscard]] static const JumpRule* find(const QString& keyFieldName);
};

} // namespace qv::shell
