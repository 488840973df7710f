// The message-box port of tests: shows nothing, records every box, and answers from a queue that the
// test fills beforehand. With the queue empty a box is answered with its default button, as a user
// pressing Enter would; a queued answer that the box does not offer is a mistake of the test, logged
// and replaced by the default answer.
#pragma once

#include "messageboxport.h"

#include <QList>
#include <QQueue>

namespace qv::ui {

class RecordingMessageBoxPort : public MessageBoxPort {
public:
    struct Record {
        MessageBoxRequest request;  // as shown, the default title filled in
        MessageAnswer answer;

        friend bool operator==(const Record&, const Record&) = default;
    };

    void enqueueAnswer(MessageAnswer answer) { m_answers.enqueue(answer); }
    void enqueueAnswers(std::initializer_list<MessageAnswer> answers);
    [[nodiscard]] qsizetype pendingAnswers() const { return m_answers.size(); }

    [[nodiscard]] const QList<Record>& records() const { return m_records; }
    // Queued answers that the box they were given to did not offer.
    [[nodiscard]] int rejectedAnswers() const { return m_rejected; }
    // Forgets the records, the queue and the count of rejected answers.
    void clear();

protected:
    MessageAnswer present(const MessageBoxRequest& request) override;

private:
    QQueue<MessageAnswer> m_answers;
    QList<Record> m_records;
    int m_rejected = 0;
};

} // namespace qv::ui
