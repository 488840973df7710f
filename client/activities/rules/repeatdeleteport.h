// RepeatDeletePort: asks the user which occurrences of a repeating appointment to delete (the
// calendar's repeat-delete dialog). The calendar screens fill it; tests answer it directly.
#pragma once

#include <QtGlobal>

namespace qv::activities {

class RepeatDeletePort {
public:
    // Answers of the question, as the calendar's DeleteMode keeps them.
    static constexpr qint32 kThisOccurrence = 0;
    static constexpr qint32 kThisAndLater = 1;
    static constexpr qint32 kCancelled = 3;

    virtual ~RepeatDeletePort() = default;
    // Shows the question modally and answers the user's choice, kCancelled when closed without one.
    [[nodiscard]] virtual qint32 AskDeleteMode() = 0;
};

} // namespace qv::activities
