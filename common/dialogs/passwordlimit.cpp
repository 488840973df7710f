// The cut happens inside the change notification; setting the shorter text notifies again, which
// then finds nothing more to cut.
#include "passwordlimit.h"

#include <QLineEdit>
#include <QPointer>

namespace qv::dialogs {

void applyPasswordLimit(QLineEdit* box, QWidget* next)
{
    box->setEchoMode(QLineEdit::Password);
    box->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    QPointer<QWidget> target(next);
    QObject::connect(box, &QLineEdit::textChanged, box, [box, target](const QString& text) {
        if (text.trimmed().size() < kMaxPasswordLength)
            return;
        if (text.size() > kMaxPasswordLength)
            box->setText(text.left(kMaxPasswordLength));
        if (target)
            target->setFocus();
    });
}

} // namespace qv::dialogs
