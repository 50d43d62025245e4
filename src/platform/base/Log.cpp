/*
 * Sends each log line to standard error and then to the added sinks in the order they were added.
 * One LogState holds the sinks, the switches and the minimum level for the whole program, and
 * Write reads it on each call.
 */
#include "platform/base/Log.h"

#include <cstdio>
#include <vector>

namespace Platform {
namespace {

struct SinkEntry {
    int Id = 0;
    Log::Sink Function;
};

struct LogState {
    std::vector<SinkEntry> Sinks;
    int NextId = 1;
    bool Console = true;
    LogLevel Minimum = LogLevel::Info;
    bool Writing = false;
};

LogState& State() {
    // Built on first use, so logging also works from the constructors of other global objects.
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "";
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
    }
    return "";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    if (level < state.Minimum) return;
    if (state.Console) {
        // The precision bounds the read, because a string_view need not end in a null character.
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    }
    // A sink that logs must not recurse into the sinks again.
    if (state.Writing) return;
    state.Writing = true;
    LogRecord record{level, std::string(text)};
    // Works on a copy, so a sink may add or remove sinks while it runs; the change counts from the
    // next record.
    std::vector<SinkEntry> sinks = state.Sinks;
    for (const SinkEntry& sink : sinks) sink.Function(record);
    state.Writing = false;
}

int Log::AddSink(Sink sink) {
    LogState& state = State();
    int id = state.NextId++;
    state.Sinks.push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    auto& sinks = State().Sinks;
    std::erase_if(sinks, [id](const SinkEntry& entry) { return entry.Id == id; });
}

void Log::SetConsoleEnabled(bool enabled) { State().Console = enabled; }

void Log::SetMinimumLevel(LogLevel level) { State().Minimum = level; }

}  // namespace Platform
