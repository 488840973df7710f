// The fuzz targets' own driver for builds without libFuzzer: it runs every file of a corpus folder
// through the target, then mutates them with a seeded generator (the target's mutations first, the
// common byte-level ones otherwise) until its time is up, so a run is repeatable from its seed. A
// crash, a hang past the test's time-out or a sanitizer report is a failure; a refused input is an
// answer like any other.
#pragma once

#include <QByteArray>
#include <QRandomGenerator>

#include <cstddef>
#include <cstdint>
#include <functional>

namespace qv::fuzz {

// The fuzz target's entry point, as libFuzzer calls it.
using TestOneInput = int (*)(const std::uint8_t* data, std::size_t size);
// A target's own mutation of one input (for instance words of its language spliced in).
using Mutator = std::function<QByteArray(const QByteArray& input, QRandomGenerator& random)>;

// Changes input a few times with the mutations every format meets: bytes changed, slices removed,
// slices repeated (long and deeply nested inputs), two inputs spliced, and lengths at their edges.
[[nodiscard]] QByteArray mutateBytes(const QByteArray& input, const QByteArray& other, QRandomGenerator& random);

// NAME CORPUS-FOLDER [SECONDS [SEED]]: runs the corpus, then mutated inputs until SECONDS pass.
// Answers the process's exit code: 0 after a clean run, 2 for a bad command line or an empty corpus.
[[nodiscard]] int runSeeded(int argc, char** argv, const char* name, TestOneInput target, const Mutator& mutate = {});

} // namespace qv::fuzz
