// A tree as one of a screen's content controls: it keeps nothing to save and answers the screen's
// status questions and commands for itself.
#pragma once

#include "contentcontrol.h"
#include "tree.h"

namespace qv::other {

class TreeContent : public controls::ContentControl {
public:
    explicit TreeContent(Tree& tree) : m_tree(tree) {}
    bool Save() override { return false; }
    controls::ControlStatus GetControlStatus(const QString& StatusString) override
    {
        return m_tree.GetControlStatus(StatusString);
    }
    bool ControlCommand(const QString& CommandString) override { return m_tree.ControlCommand(CommandString); }
    QString controlTypeName() const override { return QStringLiteral("Tree"); }

private:
    Tree& m_tree;
};

} // namespace qv::other
