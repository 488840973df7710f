// The option library's questions to the user that are not message boxes, behind a port so that
// tests answer them without a modal window: the input box that asks for a scheme's name.
#pragma once

#include <QString>

#include <memory>
#include <optional>

class QWidget;

namespace qv::options {

class OptionDialogPort {
public:
    virtual ~OptionDialogPort() = default;
    // The text typed; none when the user cancelled.
    [[nodiscard]] virtual std::optional<QString> inputBox(QWidget* parent, const QString& prompt, const QString& title) = 0;
};

// The port of this thread; the real input box (QInputDialog) unless a test installed another.
[[nodiscard]] OptionDialogPort& optionDialogPort();
// Installs the port of this thread; null goes back to the real input box.
void setOptionDialogPort(std::shared_ptr<OptionDialogPort> port);

} // namespace qv::options
