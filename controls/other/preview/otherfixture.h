// Fixture content for the tree control: two node pictures drawn in code and a small sales-method
// hierarchy in English or Chinese, as the hosts will fill it.
#pragma once

#include "language.h"

namespace qv::other {
class Tree;
}

namespace qv::other::fixture {

// Adds the pictures "folder" and "leaf" and the fixture nodes; the first method is expanded.
void fillTree(Tree& tree, qv::text::Language language);

} // namespace qv::other::fixture
