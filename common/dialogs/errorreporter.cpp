// A box that is open runs its own modal loop; messages raised from events inside that loop come
// back here and are appended to it, so the user never faces a stack of boxes.
#include "errorreporter.h"

#include "dialogtexts.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "modalrun.h"
#include "rpcerrors.h"

#include <QApplication>
#include <QDebug>
#include <QEvent>

#include <memory>
#include <utility>

namespace qv::dialogs {

namespace {

constexpr quint32 kComponentFirst = 0x80040001u;
constexpr quint32 kComponentLast = 0x8004FFFEu;

// The server's answer to every call of a user whose account was deactivated.
constexpr qint32 kInactiveUser = 650;

// The transport's failures in the client's words (a text id; 0: none); its own words, technical and
// in English, go to the detail pane.
int transportTextId(qint32 number)
{
    switch (quint32(number)) {
    case rpc::err::Disconnected: return 5001;
    case rpc::err::Timeout: return 5002;
    case rpc::err::ServerUnavailable: return 5003;
    case rpc::err::UntrustedServer: return 5004;
    case rpc::err::AccessDenied: return 5005;
    default: return 0;
    }
}

bool isDatabaseRefusal(qint32 number)
{
    return number == 3604 || number == 3633;
}

// The words of a database engine's own message that reached the client as an error's text (a
// constraint the client's checks did not catch): the user is told what it means, the engine's text
// goes to the log. 0 for a text that is no engine message.
int engineTextId(const QString& description)
{
    const QString d = description.toLower();
    if (d.contains(QLatin1String("not null constraint failed")) || d.contains(QLatin1String("violates not-null constraint")))
        return 5020;
    if (d.contains(QLatin1String("unique constraint failed")) || d.contains(QLatin1String("duplicate key value violates")))
        return 5021;
    if (d.contains(QLatin1String("foreign key constraint")))
        return 5022;
    if (d.contains(QLatin1String("constraint failed")) || d.contains(QLatin1String("violates check constraint"))
        || d.contains(QLatin1String("no such table")) || d.contains(QLatin1String("no such column"))
        || d.contains(QLatin1String("syntax error")))
        return 5000;
    return 0;
}

// A press reaches its window (not a widget) before the widget under it; the widget's own event tells
// where it went.
bool pressOutsideABox(QObject* receiver)
{
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (!widget)
        return false;
    const QWidget* window = widget->window();
    return !qobject_cast<const FrmShowErr*>(window) && !qobject_cast<const FrmShowInfor*>(window);
}

// Calls done on the user's first key or button press that is not an answer to a box.
class NextUserAction final : public QObject {
public:
    NextUserAction(QObject* parent, std::function<void()> done) : QObject(parent), m_done(std::move(done)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::KeyPress || type == QEvent::MouseButtonPress) && pressOutsideABox(watched) && m_done) {
            auto done = std::move(m_done);
            done();
        }
        return false;
    }

private:
    std::function<void()> m_done;
};

QString appended(const QString& current, const QString& added)
{
    return current == added ? current : current + QLatin1Char('\n') + added;
}

} // namespace

ErrorReporter& ErrorReporter::instance()
{
    static ErrorReporter reporter;
    return reporter;
}

void ErrorReporter::show(QDialog& box)
{
    if (m_runner)
        m_runner(box);
    else
        (void)runModal(box);
}

bool ErrorReporter::isLostConnection(qint32 number)
{
    return quint32(number) == rpc::err::Disconnected;
}

QString ErrorReporter::transportWords(qint32 number)
{
    const int id = transportTextId(number);
    return id == 0 ? QString() : DialogTexts::text(id);
}

void ErrorReporter::waitForTheUsersNextAction()
{
    if (m_nextAction || !QCoreApplication::instance())
        return;
    auto* filter = new NextUserAction(QCoreApplication::instance(), [this] {
        m_lostConnectionTold = false;
        QObject* filter = std::exchange(m_nextAction, nullptr);
        QCoreApplication::instance()->removeEventFilter(filter);
        filter->deleteLater();
    });
    m_nextAction = filter;
    QCoreApplication::instance()->installEventFilter(filter);
}

void ErrorReporter::setWording(Wording wording, const QString& titlePrefix)
{
    m_wording = wording;
    m_titlePrefix = titlePrefix;
}

void ErrorReporter::ShowErrMessage(const QString& title, qint32& number, QString& description)
{
    const auto bits = quint32(number);
    if (bits >= kComponentFirst && bits <= kComponentLast)
        number = qint32(bits - 0x80040000u);
    if (number == 0 && description.isEmpty())
        return;

    if (number == 0) {
        if (m_infoBox) {
            m_infoBox->setWindowTitle(title);
            if (m_infoBox->description() != description)
                m_infoBox->setDescription(appended(m_infoBox->description(), description));
            return;
        }
        auto box = std::make_unique<FrmShowInfor>();
        box->setWindowTitle(title);
        box->setDescription(description);
        m_infoBox = box.get();
        show(*box);
        return;
    }

    if (number == kInactiveUser) {
        if (m_inactiveShown == description)
            return;
        m_inactiveShown = description;
        m_inactivePending = true;
    }
    const bool plain = m_wording == Wording::Plain;
    const bool lost = !plain && isLostConnection(number);
    if (lost) {
        // Every call fails so until the link is restored; what the user did is told once.
        if (m_lostConnectionTold)
            return;
        m_lostConnectionTold = true;
        waitForTheUsersNextAction();
    }
    QString shown = description;
    QString detail;
    const bool refusal = !plain && isDatabaseRefusal(number);
    const int transport = plain ? 0 : transportTextId(number);
    const bool withDetail = refusal || transport != 0;
    if (plain) {
        // Every number means what its sender says.
    } else if (transport != 0) {
        detail = description;
        shown = DialogTexts::text(transport);
    } else if (refusal) {
        detail = description;
        shown = DialogTexts::text(5000);
    } else if (const int engine = engineTextId(description); engine != 0) {
        qWarning().noquote() << "database refusal" << number << "under" << title << ":" << description;
        shown = DialogTexts::text(engine);
    } else if (number == 70) {
        shown = description = DialogTexts::text(3001);
    } else if (number == 53 || number == 806) {
        shown = description = DialogTexts::text(3003);
    } else if (number == 31024) {
        shown = description = DialogTexts::text(3002);
    }
    const QString caption = plain ? title : DialogTexts::text(100);
    const QString titleLine = (m_titlePrefix.isEmpty() ? DialogTexts::text(1) : m_titlePrefix) + QString::number(number);

    if (m_errorBox) {
        m_errorBox->setWindowTitle(caption);
        m_errorBox->setTitleLine(titleLine);
        if (m_errorBox->description() != shown)
            m_errorBox->setDescription(appended(m_errorBox->description(), shown));
        return;
    }
    auto box = std::make_unique<FrmShowErr>();
    box->setWindowTitle(caption);
    box->setTitleLine(titleLine);
    box->setDescription(shown);
    if (withDetail) {
        box->setDetail(detail);
        box->setDetailButtonVisible(true);
    }
    m_errorBox = box.get();
    show(*box);
    // The box was closed: a user told that his account is no longer active is let go now (the text
    // may have come into this box from a call made while it was open).
    if (m_inactivePending) {
        m_inactivePending = false;
        if (m_inactiveHandler)
            m_inactiveHandler();
    }
}

} // namespace qv::dialogs
