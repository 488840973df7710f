// The updates lock: counted per widget, restores what the widget had, survives the widget's death.
#include "updateslock.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using qv::ui::UpdatesLock;

// Follows the lock count and the widget's updates state through nesting, moving, early release and
// destruction of the widget. Scopes decide when each lock is released, so the checks after a
// closing brace see the state its destructor left.
TEST(UpdatesLock, NestedLocksReleasePaintingOnlyAtTheLast)
{
    QWidget window;
    QWidget child(&window);
    {
        UpdatesLock outer(&window);
        EXPECT_FALSE(window.updatesEnabled());
        EXPECT_FALSE(child.updatesEnabled());
        {
            UpdatesLock inner(&window);
            EXPECT_EQ(UpdatesLock::lockCount(&window), 2);
        }
        EXPECT_EQ(UpdatesLock::lockCount(&window), 1);
        EXPECT_FALSE(window.updatesEnabled());
    }
    EXPECT_EQ(UpdatesLock::lockCount(&window), 0);
    EXPECT_TRUE(window.updatesEnabled());
    EXPECT_TRUE(child.updatesEnabled());
}

TEST(UpdatesLock, LocksOfDifferentWidgetsAreIndependent)
{
    QWidget a;
    QWidget b;
    UpdatesLock lockA(&a);
    {
        UpdatesLock lockB(&b);
        EXPECT_FALSE(b.updatesEnabled());
    }
    EXPECT_TRUE(b.updatesEnabled());
    EXPECT_FALSE(a.updatesEnabled());
}

TEST(UpdatesLock, WidgetThatWasNotUpdatingStaysSo)
{
    QWidget widget;
    // The first lock records this state, and the last release leaves painting off because of it.
    widget.setUpdatesEnabled(false);
    {
        UpdatesLock lock(&widget);
    }
    EXPECT_FALSE(widget.updatesEnabled());
}

TEST(UpdatesLock, AChildLockedInsideItsLockedWindowPaintsAgainWithIt)
{
    QWidget window;
    QWidget child(&window);
    {
        // The child is off here only through its parent, so the inner lock records it as enabled.
        // Releasing that lock cannot turn the child on while the window is still locked.
        UpdatesLock outer(&window);
        {
            UpdatesLock inner(&child);
        }
        EXPECT_FALSE(child.updatesEnabled());
    }
    EXPECT_TRUE(window.updatesEnabled());
    EXPECT_TRUE(child.updatesEnabled());
}

TEST(UpdatesLock, EarlyUnlockAndMoveReleaseOnce)
{
    QWidget widget;
    UpdatesLock first(&widget);
    UpdatesLock second(&widget);
    second.unlock();
    // The repeated call must not lower the count again, or it would release the hold that the
    // first lock still has.
    second.unlock();
    EXPECT_FALSE(second.isHeld());
    EXPECT_EQ(UpdatesLock::lockCount(&widget), 1);

    // Moving hands over the hold without counting it twice, and the source's destructor then
    // releases nothing.
    UpdatesLock moved(std::move(first));
    EXPECT_FALSE(first.isHeld()); // NOLINT(bugprone-use-after-move): the moved-from state is the point
    EXPECT_TRUE(moved.isHeld());
    EXPECT_EQ(UpdatesLock::lockCount(&widget), 1);
    moved.unlock();
    EXPECT_TRUE(widget.updatesEnabled());
}

TEST(UpdatesLock, WidgetDestroyedWhileLockedAndNullWidget)
{
    auto widget = std::make_unique<QWidget>();
    UpdatesLock lock(widget.get());
    // The lock's QPointer becomes null here, which is how unlock() knows there is nothing to
    // restore.
    widget.reset();
    lock.unlock(); // must not touch the dead widget

    UpdatesLock none(nullptr);
    EXPECT_FALSE(none.isHeld());
    EXPECT_EQ(UpdatesLock::lockCount(nullptr), 0);
}

} // namespace
