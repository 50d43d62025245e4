#include "game/gui/Gui.h"

#include "game/gui/VmGuiManager.h"
#include "game/gui/VmMenuManager.h"
#include "game/gui/messagebox/MessageBox.h"
#include "game/gui/messagebox/MessageBoxContents.h"
#include "game/gui/widgets/BoostBar.h"
#include "game/gui/widgets/CurrencyBox.h"
#include "game/gui/widgets/CurrencyPlate.h"
#include "game/gui/widgets/MultiCurrencyBox.h"
#include "game/gui/widgets/PlayerProfileBar.h"
#include "platform/scene/Registry.h"

namespace Velmora::Gui {

void RegisterGuiTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    using Platform::Component;
    using Platform::RegisterType;
    using TessaroEngine::Gui::Menus::MessageBoxPanel;
    RegisterType<VmMenuManager, TessaroEngine::Gui::MenuManager>();
    RegisterType<VmGuiManager, TessaroEngine::Gui::GuiManager>();
    RegisterType<BuyConfirmationMessageBoxContent, MessageBoxPanel>();
    RegisterType<RewardReceivedMessageBoxContent, MessageBoxPanel>();
    RegisterType<LevelUpRewardMessageBoxContent, MessageBoxPanel>();
    RegisterType<QuitConfirmationMessageBoxPanel, MessageBoxPanel>();
    RegisterType<MessageBox::MessageBoxContent, Component>();
    RegisterType<MessageBox::DefaultMessageBoxContent, MessageBox::MessageBoxContent>();
    RegisterType<MessageBox::MessageBox, TessaroEngine::Gui::Menu>();
    RegisterType<CurrencyBox, Component>();
    RegisterType<MultiCurrencyBox, Component>();
    RegisterType<CurrencyPlate, Component>();
    RegisterType<BoostBar, Component>();
    RegisterType<LegacyBoostBar, Component>();
    RegisterType<PlayerProfileBar, Component>();
    RegisterType<PlayerProfileBarSmall, Component>();
}

}  // namespace Velmora::Gui
