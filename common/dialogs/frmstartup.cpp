// The window takes the picture's size; the status label starts below the picture's lower edge, as
// the start-up moves it into view itself.
#include "frmstartup.h"

#include "dialogpictures.h"
#include "twipsscale.h"

#include <QLabel>

namespace qv::dialogs {

FrmStartUp::FrmStartUp(const QString& title, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::Tool)
{
    setWindowTitle(Caption);
    const ui::TwipsScale scale = ui::TwipsScale::forDevice(this);
    m_image = new QLabel(this);
    const QPixmap picture = DialogPictures::splash(title);
    m_image->setPixmap(picture);
    m_image->setGeometry(QRect(QPoint(0, 0), picture.size()));
    m_status = new QLabel(this);
    m_status->setAttribute(Qt::WA_TranslucentBackground);
    m_status->move(scale.toPixels(QPoint(180, 4140)));
    setGeometry(QRect(QPoint(0, 0), picture.size()));
}

void FrmStartUp::setStatus(const QString& text)
{
    m_status->setText(text);
    m_status->adjustSize();
}

} // namespace qv::dialogs
