// The one way the programs show a message box. Code asks the process-wide port
// (messageBoxPort()->question(...)); the real program installs a QtMessageBoxPort and tests install a
// RecordingMessageBoxPort, so a test never waits on a modal window. Without an installed port, a
// program with a real display gets Qt boxes and one without a display (tests, the data server, the
// offscreen platform) gets boxes that are logged and answered with their default button.
#pragma once

#include "messageboxrequest.h"

#include <memory>

namespace qv::ui {

class MessageBoxPort {
public:
    virtual ~MessageBoxPort();

    // Shows the box and answers the button pressed. An empty title is replaced by defaultTitle().
    MessageAnswer show(MessageBoxRequest request);

    // The usual boxes by icon.
    MessageAnswer information(const QString& title, const QString& text,
                              MessageButtons buttons = MessageButtons::Ok, int defaultButton = 0);
    MessageAnswer question(const QString& title, const QString& text,
                           MessageButtons buttons = MessageButtons::YesNo, int defaultButton = 0);
    MessageAnswer warning(const QString& title, const QString& text,
                          MessageButtons buttons = MessageButtons::Ok, int defaultButton = 0);
    MessageAnswer critical(const QString& title, const QString& text,
                           MessageButtons buttons = MessageButtons::Ok, int defaultButton = 0);
    // A box by the system's style number (see MessageBoxRequest::fromStyle).
    MessageAnswer showStyle(const QString& text, int style, const QString& title = {});

    // The title of boxes that do not give one: set by the program, else the application's name.
    void setDefaultTitle(const QString& title) { m_defaultTitle = title; }
    [[nodiscard]] QString defaultTitle() const;

protected:
    // Shows a complete request (title filled in) and answers one of request.answers().
    virtual MessageAnswer present(const MessageBoxRequest& request) = 0;

private:
    QString m_defaultTitle;
};

// Installs the port for the whole process; nullptr goes back to the automatic choice.
void setMessageBoxPort(std::shared_ptr<MessageBoxPort> port);
// The port to use now; never null.
[[nodiscard]] std::shared_ptr<MessageBoxPort> messageBoxPort();

} // namespace qv::ui
