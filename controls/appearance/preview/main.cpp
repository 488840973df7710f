// quorvel-appearancepreview: the scheme preview above the scheme editor, wired through one item tree
// as the options dialog wires them, over a shipped scheme of the local database or over an empty
// scheme. With --out it writes a picture and ends; otherwise it shows the window.
//
//   quorvel-appearancepreview [--lang en|zh] [--db FILE] [--scheme NAME | --empty] [--out DIR]
#include "previewscheme.h"

#include "appearance.h"
#include "appearancevalueset.h"
#include "clsitem.h"

#include "language.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QTextStream>

#include <memory>

namespace {

using namespace qv::appearance;

// Answers the editor's scheme choice the way its host does: the chosen scheme goes to both controls.
class Host : public AppearanceValueSetListener {
public:
    Host(QString db, AppearanceValueSet& editor, Appearance& preview) : m_db(std::move(db)), m_editor(editor), m_preview(preview) {}
    void Click(const QString& typeName) override
    {
        if (typeName != QLatin1String("Scheme"))
            return;
        const qv::Result<clsAppearance> read = readShippedScheme(m_db, m_editor.SchemeName);
        if (!read.ok())
            return;
        auto scheme = std::make_shared<clsAppearance>(read.value());
        m_editor.setAppearance(scheme);
        m_preview.setAppearance(scheme);
    }
    void ShowMessage(const QString& module, const QString& message) override
    {
        QTextStream(stderr) << module << ": " << message << '\n';
    }

private:
    QString m_db;
    AppearanceValueSet& m_editor;
    Appearance& m_preview;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("lang"), QStringLiteral("Language: en or zh."), QStringLiteral("code")});
    parser.addOption({QStringLiteral("db"), QStringLiteral("The local database file."), QStringLiteral("file"),
                      QStringLiteral(QUORVEL_LOCALDB_FILE)});
    parser.addOption({QStringLiteral("scheme"), QStringLiteral("The shipped scheme shown."), QStringLiteral("name"),
                      QStringLiteral("High Color")});
    parser.addOption({QStringLiteral("empty"), QStringLiteral("Show a new, empty scheme.")});
    parser.addOption({QStringLiteral("out"), QStringLiteral("Write appearance-<lang>.png there and end."), QStringLiteral("dir")});
    parser.process(app);
    if (parser.isSet(QStringLiteral("lang"))) {
        const auto language = qv::text::languageFromCode(parser.value(QStringLiteral("lang")));
        if (!language) {
            QTextStream(stderr) << "--lang takes en or zh\n";
            return 2;
        }
        qv::text::setLanguageOverride(*language);
    }
    const QString db = parser.value(QStringLiteral("db"));

    auto scheme = std::make_shared<clsAppearance>();
    if (!parser.isSet(QStringLiteral("empty"))) {
        const qv::Result<clsAppearance> read = readShippedScheme(db, parser.value(QStringLiteral("scheme")));
        if (!read.ok()) {
            QTextStream(stderr) << read.error().description << '\n';
            return 1;
        }
        *scheme = read.value();
    }

    QWidget window;
    window.setWindowTitle(QStringLiteral("Appearance"));
    auto* preview = new Appearance(&window);
    auto* editor = new AppearanceValueSet(&window);
    preview->move(8, 8);
    editor->move(8, preview->y() + preview->height() + 8);
    window.resize(std::max(preview->width(), editor->width()) + 16, editor->y() + editor->height() + 8);

    Host host(db, *editor, *preview);
    editor->attachListener(&host);
    auto tree = std::make_shared<ClsItem>();
    if (tree->ReadItemsInfor(db))
        return 1;
    // The editor hears the tree first, so the preview always paints what the editor has stored.
    editor->setItem(tree);
    preview->setItem(tree);
    editor->setAppearance(scheme);
    preview->setAppearance(scheme);
    tree->InitItem();
    ClsAppearances shipped;
    if (!parser.isSet(QStringLiteral("empty")))
        (void)shipped.Add(scheme, scheme->Name);
    (void)editor->LoadDefaultSchemes(shipped);

    if (parser.isSet(QStringLiteral("out"))) {
        const QString file = QDir(parser.value(QStringLiteral("out")))
                                 .filePath(QStringLiteral("appearance-%1.png").arg(qv::text::languageCode(qv::text::currentLanguage())));
        window.show();
        return window.grab().save(file) ? 0 : 1;
    }
    window.show();
    return app.exec();
}
