// The appearance kinds push the right values of the current style into a widget, and only those.
#include "dialogpictures.h"
#include "language.h"
#include "olecolor.h"
#include "screenstyle.h"

#include <QWidget>

#include <optional>

#include <gtest/gtest.h>

namespace qv::dialogs {
namespace {

class ScreenStyleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        text::setLanguageOverride(text::Language::English);
        ScreenStyle style;
        style.ColorFormBack = 0x00112233u;
        style.ColorPopFormBack = 0x00445566u;
        style.FontPopNameFrom = QStringLiteral("Arial");
        style.FontPopSizeFrom = 12;
        MdlProcessScreenStyle::setCurrent(style);
    }
    void TearDown() override
    {
        MdlProcessScreenStyle::setCurrent(ScreenStyle{});
        MdlProcessScreenStyle::setMainWindowIcon(QIcon());
        text::setLanguageOverride(std::nullopt);
    }
};

TEST_F(ScreenStyleTest, EachKindSetsItsOwnValues)
{
    struct Case {
        const char* name;
        int kind;
        std::optional<quint32> background;
        bool font;
    };
    const Case cases[] = {
        {"child window", MdlProcessScreenStyle::ChildWindow, 0x00112233u, false},
        {"dialog form", MdlProcessScreenStyle::DialogForm, 0x00445566u, false},
        {"dialog control", MdlProcessScreenStyle::DialogControl, std::nullopt, true},
        {"label", MdlProcessScreenStyle::Label, 0x00445566u, true},
        {"a kind these windows do not use", 4, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget widget;
        const QColor before = widget.palette().color(QPalette::Window);
        const double sizeBefore = widget.font().pointSizeF();
        EXPECT_EQ(MdlProcessScreenStyle::SetScreenStyle(&widget, c.kind), 0);
        if (c.background)
            EXPECT_EQ(widget.palette().color(QPalette::Window), ui::oleToColor(*c.background));
        else
            EXPECT_EQ(widget.palette().color(QPalette::Window), before);
        EXPECT_EQ(widget.font().pointSizeF(), c.font ? 12.0 : sizeBefore);
    }
    EXPECT_EQ(MdlProcessScreenStyle::SetScreenStyle(nullptr, MdlProcessScreenStyle::Label), 0);
}

TEST_F(ScreenStyleTest, DialogFormTakesTheMainWindowsIcon)
{
    MdlProcessScreenStyle::setMainWindowIcon(DialogPictures::programIcon());
    QWidget dialog;
    MdlProcessScreenStyle::SetScreenStyle(&dialog, MdlProcessScreenStyle::DialogForm);
    EXPECT_FALSE(dialog.windowIcon().isNull());
}

TEST_F(ScreenStyleTest, DefaultStyleUsesTheDialogFontOfTheLanguage)
{
    MdlProcessScreenStyle::setCurrent(ScreenStyle{});
    QWidget english;
    MdlProcessScreenStyle::SetScreenStyle(&english, MdlProcessScreenStyle::DialogControl);
    text::setLanguageOverride(text::Language::Chinese);
    QWidget chinese;
    MdlProcessScreenStyle::SetScreenStyle(&chinese, MdlProcessScreenStyle::DialogControl);
    EXPECT_EQ(english.font().pointSizeF(), 9.0);
    EXPECT_NE(english.font().families(), chinese.font().families());
}

} // namespace
} // namespace qv::dialogs
