// Each pop-up drawn beside the field that opened it, in English and Chinese: the windows are
// grabbed together into one picture per pop-up and language (in QUORVEL_SCREENSHOT_DIR when it is
// set, else in a temporary folder), and each pop-up is checked to stand under its field.
#include "popuptestsupport.h"

#include "frmpopcurrency.h"
#include "frmpopdatetime.h"
#include "frmpopinputtext.h"
#include "frmpoptext.h"
#include "poplaunchers.h"

#include "language.h"

#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTemporaryDir>

namespace qv::popups::test {
namespace {

// A small currency sheet: amount and currency with their captions.
class PictureSheet : public QWidget, public CurrencySheetPort {
public:
    // The layout and the edits belong to the sheet through Qt's parent chain and are deleted with
    // it.
    explicit PictureSheet(QWidget* parent) : QWidget(parent)
    {
        auto* layout = new QFormLayout(this);
        layout->addRow(QStringLiteral("Amount"), new QLineEdit(QStringLiteral("12,500.00"), this));
        layout->addRow(QStringLiteral("Currency"), new QLineEdit(QStringLiteral("USD"), this));
    }
    QWidget* widget() override { return this; }
    // Keeps the pointer without owning it; InitDisplay reports to it when one is set.
    void setListener(CurrencySheetListener* l) override { listener = l; }
    bool ReadTitlesInformation(const Recordset&, const QString&, const QString&) override { return false; }
    QString CaptionName() const override { return QStringLiteral("Revenue"); }
    void setSheetRecordset(ClsRecordset*) override {}
    void setEditModify(bool) override {}
    void InitDisplay() override
    {
        // The size is set before the listener is told, so that a listener asking for it in Resize
        // already finds 225 by 90.
        resize(225, 90);
        if (listener)
            listener->Resize();
    }
    bool SaveField() override { return false; }
    CurrencySheetListener* listener = nullptr;
};

class ScreensTest : public PopupTest {
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        // The sheet is created as a child of the widget passed in, which then owns it; nothing
        // here deletes it.
        setCurrencySheetFactory([](QWidget* parent) { return new PictureSheet(parent); });
        // Registered under the same name that the ID list is opened with below. One description is
        // Chinese, so that both scripts appear in each picture.
        port.sources.insert("TURCLUESRC",
                            source({"F_CLUESRCIDX", "F_CLUESRCDESCRIPT"},
                                   {{Variant::fromLong(1), text("Web")},
                                    {Variant::fromLong(2), text("展会")},
                                    {Variant::fromLong(3), text("Referral")}}));
        // Day zero of this date format is 30 December 1899, so the value is a bare time: 9:30 is
        // 9.5 / 24, about 0.396, with no days before the point.
        port.timeOfDay = Variant::fromDate(dayOf(1899, 12, 30, 9, 30, 0));
        const QString wanted = qEnvironmentVariable("QUORVEL_SCREENSHOT_DIR");
        folder = wanted.isEmpty() ? temp.path() : wanted;
        // Creates missing parent folders as well, so the variable may name a path that does not
        // exist yet.
        QDir().mkpath(folder);
        // Only for the picture, to give the field a caption; the host owns and deletes it.
        auto* caption = new QLabel(QStringLiteral("Field"), &host);
        caption->setGeometry(20, 42, 90, 20);
        caption->show();
    }
    void TearDown() override
    {
        // The factory and the language are shared by all tests in the program, so both are put
        // back before the base class cleans up.
        setCurrencySheetFactory({});
        text::setLanguageOverride(text::Language::English);
        PopupTest::TearDown();
    }

    // The host and the pop-up in one picture, as they stand on the screen.
    void picture(QWidget* popup, const QString& name)
    {
        // A fatal check ends only this helper. The test goes on with its next step, so one missing
        // pop-up does not cost the remaining pictures.
        ASSERT_NE(popup, nullptr) << name.toStdString();
        ASSERT_TRUE(popup->isVisible()) << name.toStdString();
        // The local rectangle hides the member of the same name, hence this->field. Its position
        // is taken in screen coordinates to be comparable with the window's.
        const QRect field(this->field->mapToGlobal(QPoint(0, 0)), this->field->size());
        // QRect::bottom() is the last row inside: a field at top 40 with height 20 ends at 59, so
        // the pop-up must start at 60. The input box is a dialog without a field and is left out.
        if (!qobject_cast<FrmPopInputText*>(popup)) {
            EXPECT_EQ(popup->frameGeometry().top(), field.bottom() + 1) << name.toStdString();
        }
        // The smallest rectangle around both windows, frames included, with 10 pixels of
        // background on each side.
        const QRect area = host.frameGeometry().united(popup->frameGeometry()).adjusted(-10, -10, 10, 10);
        QImage image(area.size(), QImage::Format_RGB32);
        image.fill(QColor(0x60, 0x70, 0x80));
        QPainter painter(&image);
        // Screen positions become picture positions by subtracting the corner of the area.
        // geometry() is used and not frameGeometry(), because grab() draws the window without its
        // frame. The pop-up is painted second and so lies on top.
        painter.drawPixmap(host.geometry().topLeft() - area.topLeft(), host.grab());
        painter.drawPixmap(popup->geometry().topLeft() - area.topLeft(), popup->grab());
        // The painter has to let go of the image before it is saved.
        painter.end();
        EXPECT_TRUE(image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"))) << name.toStdString();
    }

    void closeAll()
    {
        // The host becomes active first so that the field can take the focus; then the host's
        // pop-ups are unloaded, and the next one starts with the field focused again.
        activate(&host);
        field->setFocus();
        (void)screens::MdlProcessForm::UnloadChildPopFrm(&host);
    }

    // Deletes its folder when the fixture goes, so pictures remain only if the environment
    // variable names another place.
    QTemporaryDir temp;
    QString folder;
};

TEST_F(ScreensTest, EachPopUpBesideItsFieldInBothLanguages)
{
    for (const auto& [language, suffix] :
         {std::pair{text::Language::English, "en"}, std::pair{text::Language::Chinese, "zh"}}) {
        // Language and locale are set before a pop-up opens: one decides the captions, the other
        // how numbers and dates are written.
        text::setLanguageOverride(language);
        QLocale::setDefault(language == text::Language::Chinese ? QLocale(QLocale::Chinese, QLocale::China)
                                                                : QLocale(QLocale::English, QLocale::UnitedStates));
        const QString tail = QLatin1Char('-') + QLatin1String(suffix);

        ASSERT_EQ(screens::ShowPopListText(&host, anchor(), &ds, "F_PCT", Variant::fromDouble(0.3), "PROB", "PROB"), 0);
        // The launcher answers only with a code, so the form is fetched from the registry by its
        // name.
        QWidget* form = screens::PopFormRegistry::sharedInstance("FrmPopListText");
        activate(form);
        picture(form, "poplisttext" + tail);
        closeAll();

        // The text is the beginning of the second row's description, not the whole of it.
        ASSERT_EQ(screens::ShowPopListID(&host, anchor(), &ds, "F_ID", "F_NAME", text("展"), "TURCLUESRC",
                                         "F_CLUESRCIDX", "F_CLUESRCDESCRIPT"),
                  0);
        form = screens::PopFormRegistry::sharedInstance("FrmPopListID");
        activate(form);
        picture(form, "poplistid" + tail);
        closeAll();

        // Unlike the list launchers, this one returns the form itself.
        form = screens::ShowPopText(&host, anchor(), &ds, "F_TEXT",
                                    text("A longer description\nwith a second line / 第二行"));
        activate(form);
        picture(form, "poptext" + tail);
        closeAll();

        for (const auto& [type, name] : {std::pair{Enum_DateType::D_YMDHNS, "popdatetime-ymdhns"},
                                         std::pair{Enum_DateType::D_HN, "popdatetime-hn"}}) {
            // The pop-up takes its layout from the field's date type, so the type is changed on
            // the field before each opening.
            ds.Item("F_DATE")->DateType = type;
            ASSERT_EQ(screens::ShowPopDateTime(&host, anchor(), &ds, "F_DATE",
                                               Variant::fromDate(dayOf(2026, 12, 17, 9, 30, 0))),
                      0);
            form = screens::PopFormRegistry::sharedInstance("FrmPopDateTime");
            activate(form);
            picture(form, name + tail);
            closeAll();
        }

        // A bare QObject is enough as controller, since the sheet is the fixture's own picture
        // sheet.
        QObject controller;
        ASSERT_EQ(screens::ShowPopCurrency(&host, anchor(), &ds, "OpportunityRevenue", &controller, true), 0);
        form = screens::PopFormRegistry::sharedInstance("FrmPopCurrency");
        activate(form);
        picture(form, "popcurrency" + tail);
        closeAll();

        // Created through the registry and shown without its launcher, which would wait for an
        // answer and never reach the picture.
        auto* box = qobject_cast<FrmPopInputText*>(screens::PopFormRegistry::create("FrmPopInputText", &host));
        // The text is set before ensureLoaded(), so that it is there when the box fills itself.
        box->m_UserText = QStringLiteral("Approved / 同意");
        box->setWindowTitle(QStringLiteral("Audit comment"));
        box->ensureLoaded();
        box->show();
        picture(box, "popinputtext" + tail);
        // Deleted by hand, because this box was not opened through a launcher and closeAll() is
        // not called for it.
        delete box;
    }
}

} // namespace
} // namespace qv::popups::test
