// The numbered texts of the expense report and item controllers, the audit scheme pop-up and the
// expense screens, in the language in use.
#pragma once

#include <QString>

namespace qv::expenses {

// Keys into the "Expenses" string tables, one table per language. The enum is unscoped, so an id
// passes without a cast to text and inform, which take an int. A number changed here has to change
// in both tables too.
class ExpensesTexts {
public:
    enum Id : int {
        Error = 100,
        Info = 103,
        AuditNotice = 122,
        Delete = 205,
        RequestAudit = 208,
        Approve = 215,
        Disapprove = 216,
        RequestComplete = 221,
        SelectForAudit = 222,
        DuplicateItem = 223,
        DuplicateComplete = 224,
        Total = 259,
        AnotherNight = 260,
        NotAbandoned = 320,
        NotRestored = 322,
        NotDeleted = 363,
        DeleteReportsQuestion = 364,
        DuplicateLost = 365,
        RefreshTotal = 366,
        NoRecordFound = 367,
        NightOutsideItem = 380,
        StartAfterEnd = 381,
        EndBeforeStart = 382,
        AmountFromNights = 383,
        DeleteQuestion = 384,
        NotAuditable = 2300,
        LevelNo = 2310,
        LevelName = 2311,
        LevelOpinion = 2312,
        LevelRevision = 2313,
        LevelTime = 2314,
        AuditorNo = 2320,
        AuditorName = 2321,
        AuditorOpinion = 2322,
        AuditorRevision = 2323,
        AuditorTime = 2324,
        AuditorComment = 2325,
        AuditedState = 2330,
        AuditRecordLost = 2340,
        AuditTitle = 2342,
        CommentPrompt = 2343,
        AuditingRecordGone = 2344,
        NotAllowedToDelete = 5671,
        LockedNotDeleted = 5674,
    };
    // Any language other than Chinese gets the English text. The string is returned by value, so a
    // caption already handed to a control keeps its old language until it is asked for again.
    [[nodiscard]] static QString text(int id);
};

} // namespace qv::expenses
