// The categories in the program: the two category instances and the value controller join the
// start-up's registry, and once the session is logged in the value controller knows the category
// lists it follows and the set-up screen is registered over them.
#pragma once

namespace qv::client {

class ClientStartUp;

// Adds the category and value controllers to the start-up's registry (once per program).
void registerCategoryControllers();
// Joins the controllers of startUp and registers the screen.
void installCategories(ClientStartUp& startUp);
// Removes the screen (shut-down).
void uninstallCategories(ClientStartUp& startUp);

} // namespace qv::client
