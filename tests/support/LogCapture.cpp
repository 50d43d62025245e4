/*
 * Hooks test code into the program's log through sinks: a capture stores the records it receives,
 * and the listener turns error records into failures of the running test. Both share one counter
 * of live captures, read at each error, so an error fails the test only while the counter is zero.
 */
#include "support/LogCapture.h"

namespace Velmora::Testing {
namespace {
// A count, not a flag: captures may overlap, and errors stay expected until the last one ends.
int activeCaptures = 0;
}

LogCapture::LogCapture() {
    ++activeCaptures;
    sink = Platform::Log::AddSink([this](const Platform::LogRecord& record) { records.push_back(record); });
}

LogCapture::~LogCapture() {
    Platform::Log::RemoveSink(sink);
    --activeCaptures;
}

bool LogCapture::Contains(Platform::LogLevel level, std::string_view text) const {
    for (const auto& record : records) {
        if (record.Level == level && record.Text.find(text) != std::string::npos) return true;
    }
    return false;
}

int LogCapture::Count(Platform::LogLevel level) const {
    int count = 0;
    for (const auto& record : records) count += record.Level == level;
    return count;
}

void ErrorsFailTests::OnTestStart(const testing::TestInfo&) {
    sink = Platform::Log::AddSink([](const Platform::LogRecord& record) {
        if (record.Level == Platform::LogLevel::Error && activeCaptures == 0) {
            ADD_FAILURE() << "logged error: " << record.Text;
        }
    });
}

void ErrorsFailTests::OnTestEnd(const testing::TestInfo&) { Platform::Log::RemoveSink(sink); }

}  // namespace Velmora::Testing
