// Recording port: one record per box, answers taken in order.
#include "recordingmessageboxport.h"

#include "uilog.h"

namespace qv::ui {

void RecordingMessageBoxPort::enqueueAnswers(std::initializer_list<MessageAnswer> answers)
{
    for (MessageAnswer answer : answers)
        m_answers.enqueue(answer);
}

void RecordingMessageBoxPort::clear()
{
    m_answers.clear();
    m_records.clear();
    m_rejected = 0;
}

MessageAnswer RecordingMessageBoxPort::present(const MessageBoxRequest& request)
{
    MessageAnswer answer = request.defaultAnswer();
    if (!m_answers.isEmpty()) {
        // The answer leaves the queue before it is checked, so one that does not fit is used up
        // and the next box gets the one after it.
        const MessageAnswer queued = m_answers.dequeue();
        if (request.offers(queued)) {
            answer = queued;
        } else {
            ++m_rejected;
            qCWarning(lcUi).noquote() << QStringLiteral("Queued answer %1 is not a button of the box \"%2\"; answered %3")
                                             .arg(int(queued))
                                             .arg(request.text)
                                             .arg(int(answer));
        }
    }
    // Added last, so the record holds the answer the caller really gets: for a queued Yes on a box
    // that has only OK, that is Ok.
    m_records.append({request, answer});
    return answer;
}

} // namespace qv::ui
