// save: opens a save as the game does at its start and checks it. Against a journal of the states that a game wrote
// (the career's --journal), the save must hold the last of them or the one flush that a stop may have kept from the
// journal, and every state from the last check on must follow from the one before it. The state found is added to
// the journal, so that the next check starts from it.
#include <filesystem>

#include "Pilot.h"
#include "SaveCheck.h"
#include "platform/base/Log.h"
#include "platform/storage/Preferences.h"

namespace Velmora::Pilot {
namespace {

using nlohmann::json;

void Add(json& faults, const std::vector<std::string>& found, const std::string& where) {
    for (const std::string& fault : found) faults.push_back(where + ": " + fault);
}

}  // namespace

nlohmann::json CheckSave(const std::string& folder, const std::string& journalPath) {
    json result = json::object();
    json faults = json::array();
    json state;
    bool damaged = false;
    {
        int sink = Platform::Log::AddSink([&damaged](const Platform::LogRecord& record) {
            damaged = damaged ||
                      (record.Level == Platform::LogLevel::Warning && record.Text.find("damaged") != std::string::npos);
        });
        Platform::Preferences preferences;
        Platform::Preferences::OpenResult opened = preferences.Open(folder);
        state = SaveState(preferences);
        Platform::Log::RemoveSink(sink);
        if (!opened) {
            result["failure"] = opened.Failure;
            return result;
        }
    }
    if (damaged) faults.push_back("the save was damaged");
    Add(faults, SaveFaults(state), "the save");

    std::vector<json> journal = journalPath.empty() ? std::vector<json>() : ReadJournal(journalPath);
    std::vector<int> fees;
    std::size_t from = 0;
    for (std::size_t i = 0; i < journal.size(); ++i) {
        if (journal[i].contains("fees")) fees = journal[i]["fees"].get<std::vector<int>>();
        if (journal[i].contains("check")) from = i;
    }
    int checked = 1;
    for (std::size_t i = from; i + 1 < journal.size(); ++i, ++checked) {
        std::string where = "flush " + std::to_string(i + 1) + " of the journal";
        Add(faults, SaveFaults(journal[i + 1]["state"]), where);
        Add(faults, TransitionFaults(journal[i]["state"], journal[i + 1]["state"], fees), where);
    }
    if (journal.empty()) {
        result["found"] = "no journal";
    } else {
        const json& last = journal.back()["state"];
        result["found"] = state == last ? "the last state written" : "a state past the journal's last";
        Add(faults, TransitionFaults(last, state, fees), "the save against the journal");
    }
    result["states_checked"] = checked;
    result["coins"] = state.value("PROFILE_DOLLARS", 0);
    result["xp"] = state.value("PROFILE_XP", 0);
    result["keys"] = state.size();
    result["faults"] = faults;
    if (!journalPath.empty() && !AppendToJournal(journalPath, {{"check", true}, {"fees", fees}, {"state", state}}))
        result["failure"] = "could not add to the journal " + journalPath;
    return result;
}

int RunSave(const PilotOptions& options, Report& report) {
    std::error_code error;
    if (options.Data.empty() || !std::filesystem::is_directory(options.Data, error)) {
        report.Fail("save needs the folder of a save, --data DIR");
        return report.Finish();
    }
    json result = CheckSave(options.Data, options.Journal);
    if (result.contains("failure")) report.Fail(result["failure"].get<std::string>());
    if (result.contains("faults") && !result["faults"].empty()) report.Fail(result["faults"][0].get<std::string>());
    report.Json().update(result);
    return report.Finish();
}

}  // namespace Velmora::Pilot
