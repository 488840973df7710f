// The name input dialog, driven from inside its modal run by a timer; message boxes are recorded.
#include "clsgetinputmessage.h"

#include "language.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace qv::appearance {
namespace {

using Select = GetInput_SelectResult;
using Input = GetInput_InputResult;

qv::Recordset names()
{
    qv::Recordset rows({qv::FieldInfo(QStringLiteral("Name"), qv::VarType::String), qv::FieldInfo(QStringLiteral("ID"), qv::VarType::Long)});
    (void)rows.appendRow({qv::Variant::fromString(QStringLiteral("Alpha")), qv::Variant::fromLong(1)});
    (void)rows.appendRow({qv::Variant::fromString(QStringLiteral("Beta")), qv::Variant::fromLong(2)});
    return rows;
}

// Runs GetInputValue with act done on the open dialog; a dialog act leaves open is closed after a while.
QString run(ClsGetInputMessage& asker, qv::Recordset* rows, const QString& field, const QString& id,
            const std::function<void(FrmGetInputMessage&)>& act)
{
    FrmGetInputMessage& form = asker.form();
    QTimer::singleShot(0, &form, [&form, act] {
        const QString dir = qEnvironmentVariable("QUORVEL_SCREENSHOT_DIR");
        // Pictures are written only on request, so a normal run leaves no files behind.
        if (!dir.isEmpty())
            form.grab().save(QDir(dir).filePath(QStringLiteral("getinput-%1.png").arg(qv::text::languageCode(qv::text::currentLanguage()))));
        act(form);
    });
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, &form, [&form] {
        ADD_FAILURE() << "the dialog was left open";
        form.reject();
    });
    safety.start(10000);
    return asker.GetInputValue(rows, field, id);
}

std::function<void(FrmGetInputMessage&)> type(const QString& text, bool ok = true)
{
    return [text, ok](FrmGetInputMessage& form) {
        form.cmbListShow()->setEditText(text);
        (ok ? form.cmdOK() : form.cmdCancel())->click();
    };
}

TEST(ClsGetInputMessage, OutcomesOfOneAskerInTurn)
{
    auto port = std::make_shared<qv::ui::RecordingMessageBoxPort>();
    const qv::ui::ScopedMessageBoxPort scoped(port);
    qv::text::setLanguageOverride(qv::text::Language::English);
    ClsGetInputMessage asker;
    qv::Recordset rows = names();
    (void)rows.moveLast();
    (void)rows.moveNext(); // a recordset left at its end is still listed and searched in full

    const struct {
        const char* name;
        const char* typed;
        const char* idField;
        bool ok;
        const char* answer;
        Select select;
        Input input;
        const char* idValue;
    } cases[] = {
        {"picks a row with its id", "Beta", "ID", true, "Beta", Select::Input_CommandOk, Input::Input_IsSelect, "2"},
        {"a new name keeps the id of the earlier match", "Gamma", "ID", true, "Gamma", Select::Input_CommandOk, Input::Input_IsNew, "2"},
        {"letter case makes a new name", "beta", "ID", true, "beta", Select::Input_CommandOk, Input::Input_IsNew, "2"},
        {"cancel", "Alpha", "ID", false, "", Select::Input_CommandCancel, Input::Input_IsNothing, "2"},
        {"a row without an id column", "Alpha", "", true, "Alpha", Select::Input_CommandOk, Input::Input_IsSelect, ""},
        {"the name is kept untrimmed", " Alpha", "ID", true, " Alpha", Select::Input_CommandOk, Input::Input_IsNew, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList listed;
        const QString answer = run(asker, &rows, QStringLiteral("Name"), QLatin1String(c.idField), [&](FrmGetInputMessage& form) {
            for (int i = 0; i < form.cmbListShow()->count(); ++i)
                listed.append(form.cmbListShow()->itemText(i));
            type(QString::fromUtf8(c.typed), c.ok)(form);
        });
        EXPECT_EQ(listed, (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta")}));
        EXPECT_EQ(answer, QString::fromUtf8(c.answer));
        EXPECT_EQ(asker.SelectResult, c.select);
        EXPECT_EQ(asker.InputResult, c.input);
        EXPECT_EQ(asker.IDValue, QString::fromUtf8(c.idValue));
    }
    // The matching row is where the recordset stays.
    (void)run(asker, &rows, QStringLiteral("Name"), QStringLiteral("ID"), type(QStringLiteral("Alpha")));
    EXPECT_EQ(rows.absolutePosition(), 1);
    EXPECT_TRUE(port->records().isEmpty());
    qv::text::setLanguageOverride(std::nullopt);
}

TEST(ClsGetInputMessage, RefusalsAndFailures)
{
    auto port = std::make_shared<qv::ui::RecordingMessageBoxPort>();
    const qv::ui::ScopedMessageBoxPort scoped(port);
    qv::text::setLanguageOverride(qv::text::Language::Chinese);
    ClsGetInputMessage asker;
    asker.FontName = QStringLiteral("Arial");
    asker.FontSize = 11;
    qv::Recordset rows = names();

    // OK with nothing typed asks for a name and keeps the dialog open; the window closed otherwise is a Cancel.
    bool stillOpen = false;
    QString label;
    const QString answer = run(asker, &rows, QStringLiteral("Name"), QStringLiteral("ID"), [&](FrmGetInputMessage& form) {
        form.cmdOK()->click();
        stillOpen = form.isVisible();
        label = form.lblListShow()->text() + form.cmdOK()->text() + form.cmdCancel()->text();
        EXPECT_EQ(form.cmdOK()->font().pointSize(), 11);
        form.close();
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(label, QStringLiteral("名称:确定取消"));
    EXPECT_EQ(answer, QString());
    EXPECT_EQ(asker.SelectResult, Select::Input_CommandCancel);
    ASSERT_EQ(port->records().size(), 1);
    EXPECT_EQ(port->records().first().request.title, QStringLiteral("错误"));
    EXPECT_EQ(port->records().first().request.text, QStringLiteral("请输入或选择一个名称。"));

    // An empty list column: an empty list and no message. OK then cannot search the rows: the click
    // ends quietly with the name taken, and closing the window keeps that.
    port->clear();
    int count = -1;
    bool openAfterOk = false;
    const QString typed = run(asker, &rows, QString(), QString(), [&](FrmGetInputMessage& form) {
        count = form.cmbListShow()->count();
        form.cmbListShow()->setEditText(QStringLiteral("Zed"));
        form.cmdOK()->click();
        openAfterOk = form.isVisible();
        form.close();
    });
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(openAfterOk);
    EXPECT_EQ(typed, QStringLiteral("Zed"));
    EXPECT_EQ(asker.SelectResult, Select::Input_CommandOk);
    EXPECT_EQ(asker.InputResult, Input::Input_IsNothing);
    EXPECT_TRUE(port->records().isEmpty());

    // A column the rows lack: the list cannot be filled, OK is disabled and only Cancel leaves.
    bool okEnabled = true;
    (void)run(asker, &rows, QStringLiteral("Missing"), QString(), [&](FrmGetInputMessage& form) {
        okEnabled = form.cmdOK()->isEnabled();
        form.cmdCancel()->click();
    });
    EXPECT_FALSE(okEnabled);
    ASSERT_EQ(port->records().size(), 1);
    EXPECT_EQ(port->records().first().request.text, QStringLiteral("Please init datasource."));

    // No recordset: a critical box and the results as they were.
    port->clear();
    asker.IDValue = QStringLiteral("7");
    EXPECT_EQ(asker.GetInputValue(nullptr, QStringLiteral("Name")), QString());
    EXPECT_EQ(asker.IDValue, QStringLiteral("7"));
    EXPECT_EQ(asker.SelectResult, Select::Input_CommandCancel);
    ASSERT_EQ(port->records().size(), 1);
    EXPECT_EQ(port->records().first().request.icon, qv::ui::MessageIcon::Critical);
    qv::text::setLanguageOverride(std::nullopt);
}

} // namespace
} // namespace qv::appearance
