/*
 * Swaps the picture of one sprite renderer for the start countdown, with numbers looked up in a
 * table and GO held apart.
 */
#include "game/gui/hud/CountdownHudPart.h"

namespace Velmora::Gui {

void CountdownHudPart::Describe(Platform::Fields<CountdownHudPart>& fields) {
    fields.Add("CountSprites", &CountdownHudPart::CountSprites)
        .Add("SpriteGo", &CountdownHudPart::SpriteGo)
        .Add("SpriteRenderer", &CountdownHudPart::SpriteRenderer);
}

void CountdownHudPart::ShowSpriteNumber(int number) {
    // Counts start at 1 and the table at 0: with three pictures, 3 shows entry 2, while 0 and 4
    // change nothing.
    if (number < 1 || number > static_cast<int>(CountSprites.size()) || !SpriteRenderer) return;
    SpriteRenderer->Sprite = CountSprites[static_cast<std::size_t>(number - 1)];
}

void CountdownHudPart::ShowSpriteGo() {
    if (SpriteRenderer) SpriteRenderer->Sprite = SpriteGo;
}

}  // namespace Velmora::Gui
