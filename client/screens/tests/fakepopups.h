// Pop-up forms for the tests: each holds a text box to take the focus, writes what happens to it
// into a shared log (closes, the members the launchers set, loads) and can be told to refuse closing.
#pragma once

#include "mdlprocessform.h"
#include "popform.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QStringList>

namespace qv::screens::test {

class FakePop : public PopForm {
public:
    FakePop(const QString& name, QStringList* log, QWidget* parent = nullptr) : PopForm(parent), m_log(log)
    {
        setObjectName(name);
        edit = new QLineEdit(this);
        resize(200, 120);
    }

    void memberAssigned(const char* name) override { note(QString::fromLatin1(name)); }

    void ShowModal(QWidget*) override
    {
        note(QStringLiteral("modal"));
        if (modalAnswer)
            modalAnswer(*this);
    }

    QLineEdit* edit = nullptr;
    bool refuse = false;
    std::function<void(FakePop&)> modalAnswer;

    // Gives the focus to the form's text box, the form's window made the active one.
    void focusInside()
    {
        show();
        QApplication::setActiveWindow(this);
        edit->setFocus();
    }

protected:
    void Form_Load() override
    {
        note(QStringLiteral("load"));
        PopForm::Form_Load();
    }

    void closeEvent(QCloseEvent* event) override
    {
        if (refuse) {
            MdlProcessForm::UnloadCancelled = true;
            event->ignore();
            note(QStringLiteral("refused"));
            return;
        }
        PopForm::closeEvent(event);
        if (event->isAccepted())
            note(QStringLiteral("closed"));
    }

private:
    void note(const QString& what)
    {
        if (m_log)
            m_log->append(objectName() + QLatin1Char(' ') + what);
    }

    QStringList* m_log;
};

} // namespace qv::screens::test
