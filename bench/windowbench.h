#pragma once
// What the report window benchmarks set up before they measure: large blocks kept on the heap, an
// offscreen application unless the environment names a platform, the goal report, the rounds asked
// for (the first argument, at least 5, 5 by default) and every message box recorded instead of
// shown, so that a window that would have stopped on one is noticed.

#include "benchsupport.h"
#include "largeblocks.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <QApplication>
#include <QByteArray>

#include <QElapsedTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace qv::bench {

class WindowBench {
public:
    WindowBench(int& argc, char** argv, const char* name)
        : m_prepared(prepare()), m_app(argc, argv), goals(name),
          rounds(argc > 1 ? std::max(5, QByteArray(argv[1]).toInt()) : 5),
          recorded(std::make_shared<ui::RecordingMessageBoxPort>()), m_boxes(recorded)
    {
    }

private:
    static bool prepare()
    {
        rpc::keepLargeBlocksOnHeap();
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return true;
    }
    bool m_prepared;
    QApplication m_app;

public:
    GoalReport goals;
    const int rounds;
    const std::shared_ptr<ui::RecordingMessageBoxPort> recorded;

private:
    ui::ScopedMessageBoxPort m_boxes;
};

// The medians of a window benchmark's rounds: the raw read and the window built on the same rows.
struct RoundTimes {
    double rawMs = 0;
    double windowMs = 0;
};

// Times raw() and then window() rounds + 1 times, the first round a warm-up, and gives their
// medians; a step answering other than 0 (after saying why) ends the run with that answer.
inline int timeRawAndWindow(int rounds, const std::function<int()>& raw, const std::function<int()>& window,
                            RoundTimes& out)
{
    std::vector<double> rawTimes;
    std::vector<double> windowTimes;
    for (int round = 0; round < rounds + 1; ++round) {
        QElapsedTimer timer;
        timer.start();
        if (const int failed = raw(); failed != 0)
            return failed;
        const double rawMs = double(timer.nsecsElapsed()) / 1e6;
        timer.restart();
        if (const int failed = window(); failed != 0)
            return failed;
        const double windowMs = double(timer.nsecsElapsed()) / 1e6;
        if (round == 0)
            continue; // warm-up
        rawTimes.push_back(rawMs);
        windowTimes.push_back(windowMs);
    }
    out.rawMs = median(rawTimes);
    out.windowMs = median(windowTimes);
    return 0;
}

} // namespace qv::bench
