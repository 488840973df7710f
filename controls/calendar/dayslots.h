// The slot arithmetic of the day view and its overlap layout, as plain functions of times of day, so
// that every rule can be checked with chosen numbers. Times are seconds after midnight (0 to 86400,
// 86400 being the next midnight); interval is the minutes per slot; slots are numbered from 1.
//
// The layout runs in one pass: the slots an appointment touches are a run of slots, so the count per
// slot comes from a difference array, and slots joined by an appointment that reaches over both form
// one group whose largest count is the column count of each of its slots. Columns are handed out in
// slot order, the lowest free one to each appointment at the first slot it touches (ties by row).
#pragma once

#include <QtGlobal>

#include <optional>
#include <vector>

namespace qv::calendar::dayslots {

inline constexpr int kDaySeconds = 86400;

// Slots in a day: 1440 / interval rounded to the nearest whole number, halves to even; 0 for an
// interval of 0 or less (no slot can be counted).
[[nodiscard]] int slotCount(int interval);
// The slot that contains time t (the number of slot starts not later than t, at most n).
[[nodiscard]] int startSlot(int t, int interval);
// The last slot an appointment ending at t touches (slot starts strictly before t, at most n): an
// end on a slot boundary does not touch the next slot, and 0:00 gives 0.
[[nodiscard]] int endSlot(int t, int interval);
// Whether the appointment [s, e) touches slot k.
[[nodiscard]] bool overlapsSlot(int s, int e, int k, int interval);

// One appointment as the layout reads it. An end at 0:00 after a later start is the next midnight,
// and an end before the start is the start (a one-slot box).
struct Span {
    int start = 0;
    int end = 0;
};
[[nodiscard]] Span normalized(int start, int end);

// Columns per slot (index 1 to n; index 0 unused): for a slot the largest number of appointments
// touching one slot among those that overlap it, directly or through one another; 0 where none.
// Rows left out (std::nullopt) take no part.
[[nodiscard]] std::vector<int> slotColumns(const std::vector<std::optional<Span>>& rows, int interval);
// The column (1-based) of each row; 0 for a row left out.
[[nodiscard]] std::vector<int> assignColumns(const std::vector<std::optional<Span>>& rows, int interval);

} // namespace qv::calendar::dayslots
