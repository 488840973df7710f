// The Import command: what each column-bar group imports, the look handed to the import library, the
// save-first rule, and the font size rounding.
#include "importcommand.h"

#include "childscreen.h"
#include "clsimport.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <gtest/gtest.h>

namespace {

using namespace qv;
using namespace qv::client;

class FakeScreen : public shell::ChildScreen {
public:
    explicit FakeScreen(int answer) : m_answer(answer) {}
    void FrmChildCommand(const QString& command) override { commands << command; }
    int Save() override
    {
        ++saves;
        return m_answer;
    }
    int GetControlStatus(const QString&) override { return 1; }
    QString ActiveControlName() const override { return QStringLiteral("Grid1"); }
    std::optional<qint64> ActiveControlRows() const override { return std::nullopt; }
    QWidget* widget() override { return nullptr; }
    int saves = 0;
    QStringList commands;

private:
    int m_answer;
};

struct Call {
    QString type;
    bool conn = false;
    QString fontName;
    qint16 fontSize = 0;
    qint32 backColor = 0;
};

struct Probe {
    QList<Call> calls;
    ImportCommandContext context(shell::ChildScreen* screen, const QString& title)
    {
        ImportCommandContext c;
        c.activeScreen = screen;
        c.titleName = title;
        c.localConnection = reinterpret_cast<db::Connection*>(this);  // never opened by the probe
        c.style.FontPopNameFrom = QStringLiteral("Pop Face");
        c.style.FontPopSizeFrom = 9.5f;
        c.style.ColorPopFormBack = 0x00C0C0C0u;
        c.importData = [this](import::ClsImport& importer, proxy::DataCenter*) {
            import::ImportSession& s = importer.session();
            calls << Call{s.CurrentImportType, importer.conn() != nullptr, s.DialogFontName, s.DialogFontSize, s.DialogBackColor};
            return -1;  // the library's answer is not looked at
        };
        return c;
    }
};

TEST(ImportCommand, TheGroupOnViewDecidesWhatIsImported)
{
    const struct {
        const char* title;
        const char* type;  // nullptr: the library is not called
    } cases[] = {{"Contacts", "Contact"}, {"Accounts", "Account"}, {"PriceLists", "Price"}, {"Opportunities", nullptr}, {"", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        Probe probe;
        FakeScreen screen(0);
        EXPECT_EQ(RunImportCommand(probe.context(&screen, QString::fromLatin1(c.title))), 0);
        EXPECT_EQ(screen.saves, 1);
        if (!c.type) {
            EXPECT_TRUE(probe.calls.isEmpty());
            continue;
        }
        ASSERT_EQ(probe.calls.size(), 1);
        const Call& call = probe.calls.first();
        EXPECT_EQ(call.type, QString::fromLatin1(c.type));
        // The imported price lists show at once: the list is read again.
        EXPECT_EQ(screen.commands, c.type == QLatin1String("Price") ? QStringList{QStringLiteral("Refresh")} : QStringList());
        EXPECT_TRUE(call.conn);
        EXPECT_EQ(call.fontName, QStringLiteral("Pop Face"));
        EXPECT_EQ(call.fontSize, 10);
        EXPECT_EQ(call.backColor, 0x00C0C0C0);
    }
}

TEST(ImportCommand, AScreenThatDoesNotSaveEndsItSilently)
{
    Probe probe;
    FakeScreen screen(-1);
    EXPECT_EQ(RunImportCommand(probe.context(&screen, QStringLiteral("Contacts"))), 0);
    EXPECT_EQ(screen.saves, 1);
    EXPECT_TRUE(probe.calls.isEmpty());
    // Without a screen in front nothing is saved and the import runs.
    EXPECT_EQ(RunImportCommand(probe.context(nullptr, QStringLiteral("Accounts"))), 0);
    EXPECT_EQ(probe.calls.size(), 1);
}

// The price lists come in without a window of the library: a failure is told, with the rows refused
// when files were read (here the library is called without a session).
TEST(ImportCommand, APriceImportThatFailsIsTold)
{
    auto boxes = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort scope(boxes);
    Probe probe;
    FakeScreen screen(0);
    ImportCommandContext c = probe.context(&screen, QStringLiteral("PriceLists"));
    c.importData = [](import::ClsImport& importer, proxy::DataCenter*) { return importer.ImportData(nullptr); };
    EXPECT_EQ(RunImportCommand(c), 0);
    ASSERT_EQ(boxes->records().size(), 1);
    EXPECT_EQ(boxes->records().front().request.title, QStringLiteral("Import to Price List"));
    EXPECT_EQ(boxes->records().front().request.text, QStringLiteral("No data server session."));
    EXPECT_EQ(boxes->records().front().request.icon, ui::MessageIcon::Warning);
    // A file import's own window tells its outcome: nothing more here.
    boxes->clear();
    EXPECT_EQ(RunImportCommand(probe.context(&screen, QStringLiteral("Contacts"))), 0);
    EXPECT_TRUE(boxes->records().isEmpty());
}

TEST(ImportCommand, FontSizesRoundHalvesToEven)
{
    const struct {
        float size;
        qint16 expected;
    } cases[] = {{9.5f, 10}, {8.5f, 8}, {9.0f, 9}, {10.4f, 10}, {11.6f, 12}};
    for (const auto& c : cases)
        EXPECT_EQ(importFontSize(c.size), c.expected) << c.size;
}

} // namespace
