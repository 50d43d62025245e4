#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Log.h"

namespace Velmora::Testing {

/// Collects the lines logged while it lives. Errors seen by a capture count as expected.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Platform::LogRecord>& Records() const { return records; }
    /// True when a line at this level contains the text.
    bool Contains(Platform::LogLevel level, std::string_view text) const;
    int Count(Platform::LogLevel level) const;
    void Clear() { records.clear(); }

private:
    std::vector<Platform::LogRecord> records;
    int sink = 0;
};

/// Fails the running test on every error line that no LogCapture expects.
class ErrorsFailTests : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo& info) override;
    void OnTestEnd(const testing::TestInfo& info) override;

private:
    int sink = 0;
};

}  // namespace Velmora::Testing
