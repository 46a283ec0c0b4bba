#pragma once

#include "app/calc/calc_context.h"
#include "platform/folders.h"

#include <gtest/gtest.h>

#include <string>

namespace lm::calc::testing {

/// The shared data, working data, trace files and recorded message boxes of one run, with a
/// private scratch folder for the files the run writes.
struct CalcFixture
{
    design::DesignData d;
    PassWorkingData w;
    design::TraceFiles trace;
    design::RecordingMessageBoxes boxes;
    CalcContext c{d, w, trace, boxes};
    std::string folder;

    CalcFixture()
    {
        auto dir = platform::createPrivateTemporaryDirectory("lm-calc-test");
        folder = dir.ok() ? dir.value() : platform::systemTemporaryDirectory();
    }

    ~CalcFixture()
    {
        trace.closeAll();
        platform::removeFolderShallow(folder);
    }

    void openAllTraces()
    {
        for (int n : {1, 2, 3, 4, 5, 6, 8})
            trace[n].open(folder + "trace" + std::to_string(n));
    }

    bool anyTraceOpen() const
    {
        for (int n : {1, 2, 3, 4, 5, 6, 8})
            if (trace.isOpen(n))
                return true;
        return false;
    }
};

} // namespace lm::calc::testing
