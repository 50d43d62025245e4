/*
 * Fills a card with rows copied from a template, fades it in and out, and destroys it after the
 * fade-out. OnStart begins the fade-in; the close button and Escape both lead to Close, which
 * starts the fade that ends in OnClosed and destruction. Show can be called again on an open card
 * and replaces its rows. The closing flag is never reset, so a closing card cannot be reopened.
 */
#include "game/social/LeaderboardCard.h"

#include "platform/input/Input.h"
#include "platform/scene/Clock.h"
#include "platform/scene/World.h"

namespace Velmora::Social {

using Platform::Routine;

void LeaderboardCard::Describe(Platform::Fields<LeaderboardCard>& fields) {
    fields.Add("Title", &LeaderboardCard::Title);
    fields.Add("Note", &LeaderboardCard::Note);
    fields.Add("Rows", &LeaderboardCard::Rows);
    fields.Add("RowTemplate", &LeaderboardCard::RowTemplate);
    fields.Add("CloseButton", &LeaderboardCard::CloseButton);
    fields.Add("Group", &LeaderboardCard::Group);
    fields.Add("FadeTime", &LeaderboardCard::FadeTime);
    fields.Add("RowHeight", &LeaderboardCard::RowHeight);
}

void LeaderboardCard::OnCreate() {
    if (Platform::Button* button = CloseButton.Get()) button->OnClick.Subscribe(this, &LeaderboardCard::Close);
    // Hidden so that only its copies are seen; Show has to activate each copy.
    if (RowTemplate) RowTemplate->Owner().SetActive(false);
}

void LeaderboardCard::OnStart() { StartRoutine(Fade(0.0f, 1.0f, false)); }

void LeaderboardCard::OnFrame() {
    Platform::Input* input = GetWorld()->Service<Platform::Input>();
    if (input && input->GetKeyDown(Platform::Key::Escape)) Close();
}

void LeaderboardCard::Show(const std::string& title, const std::string& note,
                           const std::vector<std::pair<std::string, std::string>>& lines) {
    if (Title) Title->Content = title;
    if (Note) Note->Content = note;
    for (const auto& row : rows) {
        if (row) GetWorld()->Destroy(*row);
    }
    rows.clear();
    // Title and note are already set here, so a card that cannot hold rows still shows its text.
    if (!RowTemplate || !Rows) return;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Platform::SceneObject& row = GetWorld()->Instantiate(RowTemplate->Owner(), &Rows->Owner());
        row.SetActive(true);
        // Rows go down from the anchor: with RowHeight 84, row 0 sits at 0 and row 2 at -168.
        if (auto* rect = row.GetComponent<Platform::RectTransform>())
            rect->AnchoredPosition = {0.0f, -RowHeight * static_cast<float>(i)};
        if (Platform::SceneObject* name = row.Find("Name")) {
            if (auto* text = name->GetComponent<Platform::Text>()) text->Content = lines[i].first;
        }
        if (Platform::SceneObject* value = row.Find("Value")) {
            if (auto* text = value->GetComponent<Platform::Text>()) text->Content = lines[i].second;
        }
        rows.emplace_back(&row);
    }
}

std::vector<std::pair<std::string, std::string>> LeaderboardCard::Lines() const {
    std::vector<std::pair<std::string, std::string>> lines;
    for (const auto& row : rows) {
        if (!row || row->IsDestroying()) continue;
        // A missing part reads as empty text, so the row still yields a pair.
        auto read = [&](const char* name) {
            Platform::SceneObject* part = row->Find(name);
            Platform::Text* text = part ? part->GetComponent<Platform::Text>() : nullptr;
            return text ? text->Content : std::string();
        };
        lines.emplace_back(read("Name"), read("Value"));
    }
    return lines;
}

void LeaderboardCard::Close() {
    // Escape or the button can come again during the fade-out; without this test each would stop
    // the fade and start another.
    if (closing) return;
    closing = true;
    StopAllRoutines();
    // Starting from the present alpha keeps a card closed during its fade-in from jumping to full
    // first. From 0.5 with FadeTime 0.2, the alpha after 0.1 seconds is 0.25.
    StartRoutine(Fade(Group ? Group->Alpha : 1.0f, 0.0f, true));
}

Routine LeaderboardCard::Fade(float from, float to, bool destroyAfter) {
    // A FadeTime of 0 skips the loop and with it the division.
    for (float t = 0.0f; t < FadeTime; t += Time().UnscaledDeltaTime()) {
        if (Group) Group->Alpha = from + (to - from) * (t / FadeTime);
        co_await Platform::NextFrame();
    }
    // The loop ends without having written the final value, so it is set here.
    if (Group) Group->Alpha = to;
    if (destroyAfter) {
        OnClosed.Raise();
        GetWorld()->Destroy(Owner());
    }
}

}  // namespace Velmora::Social
