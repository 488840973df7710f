// The options window reports its outcome from inside the library's ShowOption, so the window only
// shuts the program down there and keeps the library object alive until it is destroyed itself:
// the library returns through its own frames after the event.
#include "form1.h"

#include "toolstartup.h"

#include "clsslimoption.h"
#include "dialogpictures.h"
#include "fontmap.h"
#include "optiondatacenter.h"
#include "proxy/datacenter.h"
#include "proxy/personalinformation.h"
#include "twipsscale.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>

namespace qv::slimoptn {

namespace {

QRect twips(int left, int top, int width, int height)
{
    return ui::TwipsScale().toPixels(QRect(left, top, width, height));
}

} // namespace

Form1::Form1(toolstartup::ToolStartUp& main, QWidget* parent) : QWidget(parent), m_main(main)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("栏目设置 "));
    setWindowIcon(dialogs::DialogPictures::programIcon());
    setFont(ui::mapFont(QStringLiteral("宋体"), 9));
    setFixedSize(ui::TwipsScale().toPixels(QSize(3945, 1605)));

    Frame1 = new QGroupBox(QStringLiteral("选择用户"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(twips(360, 105, 3225, 840));
    ComUser = new QComboBox(Frame1);
    ComUser->setObjectName(QStringLiteral("ComUser"));
    const QRect list = twips(555, 330, 2325, 0);
    ComUser->setGeometry(list.left(), list.top(), list.width(), ComUser->sizeHint().height());

    cmdOK = new QPushButton(QStringLiteral("确 定"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(twips(472, 1110, 1215, 375));
    cmdOK->setDefault(true);
    cmdExit = new QPushButton(QStringLiteral("退 出"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setGeometry(twips(2257, 1110, 1215, 375));

    connect(cmdOK, &QPushButton::clicked, this, &Form1::cmdOK_Click);
    connect(cmdExit, &QPushButton::clicked, this, &Form1::Unload);
}

Form1::~Form1()
{
    Unload();
}

void Form1::Form_Load()
{
    show();
    ComUser->clear();
    const auto info = m_main.g_DataCenter->MyInfo();
    const Result<qint32> uid = info ? info->UID() : Result<qint32>(ErrorInfo{});
    Recordset user;
    // The read's answer is not examined: a row that cannot be read leaves the list empty.
    if (uid.ok()
        && m_main.g_DataCenter->OpenRecordsetByString(user, QStringLiteral("SELECT * FROM TBLUSER WHERE F_UID= ")
                                                                 + QString::number(uid.value()))
               >= 0
        && user.recordCount() > 0) {
        // A Null column adds nothing.
        const auto column = [&user](QStringView name) {
            const Variant value = user.value(0, user.fieldIndex(name));
            return value.isNull() ? QString() : value.displayText();
        };
        ComUser->addItem(column(u"F_ULOGINNAME") + QStringLiteral(" - ") + column(u"F_USURNAME") + column(u"F_UGIVENNAME"));
    }
    ComUser->setCurrentIndex(ComUser->count() > 0 ? 0 : -1);
    cmdOK->setFocus();
}

void Form1::cmdOK_Click()
{
    // The user is the logged-in one, whatever the list shows.
    if (const auto info = m_main.g_DataCenter ? m_main.g_DataCenter->MyInfo() : nullptr) {
        if (const Result<qint32> uid = info->UID(); uid.ok())
            m_main.g_UserID = QString::number(uid.value());
    }
    hide();
    ShowOption();
}

void Form1::ShowOption()
{
    releaseOption();
    if (!m_main.g_DataCenter || !m_main.g_BaseConn) {
        show();
        return;
    }
    m_session = std::make_unique<options::ProxyOptionDataCenter>(*m_main.g_DataCenter);
    m_option = std::make_unique<options::ClsSlimOption>();
    m_option->addListener(this);
    m_option->setBaseConn(m_main.g_BaseConn.get());
    // The session comes first: a user id of 0 would be taken from it.
    m_option->setDataCenter(m_session.get());
    m_option->setOptionIcon(windowIcon());
    // The whole 32-bit id: ids above 32,767 are users like any other.
    bool number = false;
    const qint32 uid = m_main.g_UserID.toInt(&number);
    if (!number || !m_option->setUserID(uid).ok()) {
        show();
        return;
    }
    QString name;
    QString caption;
    (void)m_option->GetDefaultColumn(*m_main.g_BaseConn, *m_session, name, caption);
    m_option->setDefaultTitle(caption);
    // A window that could not be prepared raises no outcome: the user gets the window back
    // rather than a program left running without one.
    if (m_option->ShowOption(this) && !m_unloaded)
        show();
}

void Form1::OptionSuccess(options::Enum_OpitonSuccess /*Option_Success*/)
{
    Unload();
}

void Form1::releaseOption()
{
    if (!m_option)
        return;
    m_option->removeListener(this);
    m_option->setDataCenter(nullptr);
    m_option->setBaseConn(nullptr);
}

void Form1::Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    // The library's hold on the session and the local database goes before they do.
    releaseOption();
    (void)m_main.ShutDown();
    hide();
    emit unloaded();
}

void Form1::closeEvent(QCloseEvent* event)
{
    Unload();
    event->accept();
}

} // namespace qv::slimoptn
