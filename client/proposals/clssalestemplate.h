// ClsSalesTemplate: the controller of one kind of document template, the proposal templates
// (TBLPPSTMPLT) or the contract templates (TBLSCTMPLT), one instance of each from start-up to
// shut-down. Its one list holds every template of the kind with its name, description, creator and
// whether it is active (only active templates are offered to documents). A template is added,
// renamed and deleted on the list; Copy on the list and "Duplicate" copy the current template with
// its combined document; "CombinedDocument" opens the template's own document in the document window. The server
// decides who may change templates (the template rights or an administrator); everyone reads them.
// Deleting a template keeps the documents made from it: their sections are copies.
#pragma once

#include "clssalestree.h"

#include <functional>
#include <optional>

namespace qv::proposals {

class ClsSalesTemplate : public ClsSalesTree {
    Q_OBJECT
public:

    explicit ClsSalesTemplate(Spec spec, QObject* parent = nullptr);
    ~ClsSalesTemplate() override;

    datasource::ClsRecordset TemplateRecordset;

    // The name box of Duplicate and Rename (tests answer it); none: the input pop-up. nullopt: cancelled.
    using NameAsker = std::function<std::optional<QString>(const QString& current)>;
    void setNameAsker(NameAsker asker) { m_nameAsker = std::move(asker); }

    // The save of the current template: 0 saved, 1 failed (the edit stays), 2 refused (undone).
    [[nodiscard]] qint32 m_SaveTemplateToDB();

private:
    class Events;
    // The description opens the text editor; the rest is typed.
    [[nodiscard]] const fieldevents::FieldEvents* fieldTable() const override;
    [[nodiscard]] qint32 saveList() override { return m_SaveTemplateToDB(); }
    // "Duplicate": a copy of the current template (saved first) with its document, named by the
    // name asker, selected once stored. "Rename": the current template's name from the asker.
    bool runTreeWord(const QString& word) override;
    [[nodiscard]] std::optional<QString> askName(const QString& current);
    // Gives the stored template target a copy of source's document, if it has one (a failure is
    // reported and answers false).
    bool copyDocument(const QString& source, const QString& target, const QString& name);
    qint32 duplicate();
    qint32 rename();

    std::unique_ptr<Events> m_events;
    NameAsker m_nameAsker;
    // The template a row being copied came from (empty: none).
    QString m_copySource;
};

} // namespace qv::proposals
