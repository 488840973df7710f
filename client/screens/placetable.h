// The places of the client: one row per column-bar group and list, holding everything the screen
// framework does with a place. Opening: the screen that shows it, the module and scope of the browse
// right, the scope its group's controller stands for (scoped lists) and whether it is a category
// place. History: how its caption is made, which controllers give its query criteria, record keys
// and scope. Restoring: the controllers to prepare, in order, with the record key and scope each
// takes. Jumps: what the thread bar keeps of the place when a jump leaves it. Controllers are named
// by instance ("ClsAccount", "ClsNote.Public"); a new screen is a new row (or a filled-in screen
// name) here and a factory in the screen registry.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace qv::screens {

// How a place's caption begins: the list's display name, or the group's and the list's.
enum class TitleForm { List, GroupList };

// One controller that restoring a place prepares.
struct PreparedController {
    enum class ScopeKind { None, Stat, Fixed };

    QString controller;
    // 1..3: RecordID_n becomes the controller's IDValue; 0 leaves IDValue alone.
    int recordId = 0;
    ScopeKind scopeKind = ScopeKind::None;
    qint32 scope = 0; // for Fixed
    // The calendar: date and shown user from RecordID_1 and RecordID_2 before it opens.
    bool calendar = false;

    friend bool operator==(const PreparedController&, const PreparedController&) = default;
};

// What recording a place in the history takes from it.
struct HistoryColumns {
    TitleForm titleForm = TitleForm::GroupList;
    // The calendar: the group-list title followed by the calendar's date; keys are the date, the
    // shown user's id and the controller named in keyControllers[2].
    bool calendar = false;
    // The controller whose main data source gives the caption's values; empty: the title alone.
    QString captionController;
    QString captionField1;
    QString captionField2;
    // Three entries each; an empty one is left out.
    QStringList queryControllers{QString(), QString(), QString()};
    QStringList keyControllers{QString(), QString(), QString()};
    // Empty: no scope and no query name are recorded.
    QString scopeController;
    bool passesQueryName = true;

    friend bool operator==(const HistoryColumns&, const HistoryColumns&) = default;
};

// What a jump that leaves the place records of it in the thread bar: the main controller gives the
// caption's values, RecordID_1, STAT and the first query set; the controllers of RecordID_2 and
// RecordID_3 (empty: Null) give those keys and the second and third query sets.
struct ThreadColumns {
    QString mainController;
    QString captionField1;
    QString captionField2;
    // The caption begins with the list's display name instead of the group's.
    bool captionByList = false;
    QString recordId2Controller;
    QString recordId3Controller;

    // The query sets the panel passes: the main one and one per further key controller.
    [[nodiscard]] int querySets() const
    {
        return 1 + (recordId2Controller.isEmpty() ? 0 : 1) + (recordId3Controller.isEmpty() ? 0 : 1);
    }

    friend bool operator==(const ThreadColumns&, const ThreadColumns&) = default;
};

struct PlaceRow {
    QString group;
    QString list;

    // Opening: the screen's form name (empty: no screen), the browse right's module and scope
    // (module 0: nothing checked, nothing shown).
    QString screen;
    qint32 module = 0;
    qint32 scope = 0;
    // Scoped lists: the State the place stands for, and the group's controller.
    std::optional<qint32> state;
    QString scopedController;
    // Category places: their controller, and whether leaving its query is a CancelQuery (else
    // ClearQuery).
    bool category = false;
    QString categoryController;
    bool categoryCancelsQuery = false;

    // History; nullopt: a place that is not recorded.
    std::optional<HistoryColumns> history;
    // A place no screen shows has no unload to record it: it is recorded as it opens instead.
    bool recordedOnOpening = false;

    // Restoring: the controllers prepared, in order (none: only the selection).
    QList<PreparedController> prepare;

    // Jumps; nullopt: a jump from the place records no panel for it.
    std::optional<ThreadColumns> thread;
};

class PlaceTable {
public:
    // Every place, in column-bar order.
    [[nodiscard]] static const QList<PlaceRow>& rows();
    // The row of a group and list, compared exactly; nullptr when there is none.
    [[nodiscard]] static const PlaceRow* find(const QString& group, const QString& list);
};

} // namespace qv::screens
