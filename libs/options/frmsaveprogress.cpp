// The texts follow the library's language word; the bar repaints at once, because the save runs on
// the same thread and would otherwise show only its end.
#include "frmsaveprogress.h"

#include "frmoption.h"
#include "optiontexts.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>

namespace qv::options {

// Opens a small window-modal dialog whose bar the saving code moves by calling into it. The
// constructor prepares it for the unnamed ProgressNext, with a range of 1 to 8. A save with named
// steps calls setSteps first to rescale the bar, then the overloads that take a name; without that
// call they would run on the range of 8. The three step methods each add the bar's value to
// m_shown, then repaint and let pending events run.
frmSaveProgress::frmSaveProgress(frmOption* parentForm)
    : QDialog(parentForm, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_parentForm(parentForm),
      m_label(new QLabel(this)),
      m_bar(new QProgressBar(this))
{
    setObjectName(QStringLiteral("frmSaveProgress"));
    setWindowModality(Qt::WindowModal);
    const QString word = optionText(0).toUpper();
    if (word == QLatin1String("CHINESE")) {
        setWindowTitle(QStringLiteral("正在保存..."));
        m_label->setText(QStringLiteral("进度："));
    } else if (word == QLatin1String("TRADITION")) {
        setWindowTitle(QStringLiteral("正在保存..."));
        m_label->setText(QStringLiteral("進度："));
    } else if (word == QLatin1String("ENGLISH")) {
        setWindowTitle(QStringLiteral("Saving..."));
        m_label->setText(QStringLiteral("Progress:"));
    } else {
        setWindowTitle(QStringLiteral("Form1"));
        m_label->setText(QStringLiteral("Save Progress:"));
    }
    m_bar->setRange(1, 8);
    m_bar->setValue(1);
    m_bar->setTextVisible(false);
    m_shown << 1;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_bar);
    // 5580 x 1140 twips.
    setFixedSize(372, 76);
}

void frmSaveProgress::ProgressNext()
{
    // QProgressBar ignores a value outside its range, so a call at 8 leaves the bar at 8 and
    // records 8 once more.
    m_bar->setValue(m_bar->value() + 1);
    m_shown << m_bar->value();
    m_bar->repaint();
    // Mouse and key events stay queued, so the user cannot act on the dialogs in the middle of a
    // save.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

namespace {

QString savingText(const QString& name)
{
    const bool chinese = isChineseWord(optionText(0));
    return (chinese ? QStringLiteral("正在保存...") : QStringLiteral("Saving...")) + QString(8, QLatin1Char(' ')) + name;
}

} // namespace

void frmSaveProgress::setSteps(int steps)
{
    const QString word = optionText(0).toUpper();
    // Title and label swap roles here: the constructor puts the progress word in the label.
    // TRADITION is tested first, so it gets its own spelling whatever isChineseWord answers.
    setWindowTitle(word == QLatin1String("TRADITION") ? QStringLiteral("進度：")
                       : isChineseWord(word)         ? QStringLiteral("进度：")
                                                     : QStringLiteral("Progress:"));
    m_label->setText(savingText(QString()));
    // Nine steps give 1 to 10; 0 steps still give 1 to 2, so the range is never a single point.
    m_bar->setRange(1, std::max(2, steps + 1));
    m_bar->setValue(1);
}

void frmSaveProgress::ProgressNext(const QString& ColName)
{
    m_label->setText(savingText(ColName));
    m_bar->setValue(std::min(m_bar->maximum(), m_bar->value() + 1));
    m_shown << m_bar->value();
    // The whole window is repainted, not just the bar, because the label has changed too.
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frmSaveProgress::ProgressMutilNext(const QString& ColName)
{
    m_label->setText(savingText(ColName));
    // The target depends on the range alone, not on the current value: 1 to 10 jumps to 6, while 1
    // to 4 would give 0 and is raised to 1.
    m_bar->setValue(std::max(m_bar->minimum(), m_bar->maximum() - 4));
    m_shown << m_bar->value();
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace qv::options
