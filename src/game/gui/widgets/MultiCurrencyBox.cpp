/*
 * Indexes the listed boxes by currency when the widget is created, then sends products and amounts
 * to the matching box and passes the boxes' clicks and amount changes on through its own events.
 * Lookups use the index and not the list, so before creation a product or amount reaches no box.
 */
#include "game/gui/widgets/MultiCurrencyBox.h"

#include "platform/base/Format.h"
#include "platform/base/Log.h"

namespace Velmora::Gui {

using namespace Platform;
using Shop::CurrencyType;

namespace {
std::string_view TypeName(CurrencyType type) {
    for (const auto& [name, value] : EnumNames<CurrencyType>::Values()) {
        if (value == type) return name;
    }
    return "?";
}
}  // namespace

void MultiCurrencyBox::Describe(Fields<MultiCurrencyBox>& fields) {
    fields.Add("CurrencyBoxes", &MultiCurrencyBox::CurrencyBoxes);
}

void MultiCurrencyBox::OnCreate() {
    for (const Ref<CurrencyBox>& box : CurrencyBoxes) {
        if (CurrencyBox* entry = box.Get()) AddCurrencyBoxEntry(*entry);
    }
}

void MultiCurrencyBox::AddCurrencyBoxEntry(CurrencyBox& box) {
    if (boxesByType.contains(box.CurrencyType())) {
        Log::Warning(Format("MultiCurrencyBox \"{0}\" contains several currency boxes for currency type \"{1}\"!",
                            Owner().Name, TypeName(box.CurrencyType())));
        // Leaving before the subscriptions keeps a duplicate silent: the first box in the list
        // stays in the index, and only its events are forwarded.
        return;
    }
    boxesByType[box.CurrencyType()] = &box;
    box.OnClicked.Subscribe(this, &MultiCurrencyBox::OnCurrencyBoxClickedInternal);
    box.OnAmountChanged.Subscribe(this, &MultiCurrencyBox::OnCurrencyBoxAmountChangedInternal);
}

CurrencyBox* MultiCurrencyBox::GetCurrencyBox(CurrencyType type) const {
    auto found = boxesByType.find(type);
    return found == boxesByType.end() ? nullptr : found->second.Get();
}

void MultiCurrencyBox::SetProduct(const Shop::IProduct& newProduct) {
    // Only the address is kept, so the product must live as long as Product() may be used.
    product = &newProduct;
    for (CurrencyType type : {CurrencyType::Dollars, CurrencyType::VC}) {
        if (CurrencyBox* box = GetCurrencyBox(type)) SetProduct(newProduct, *box);
    }
}

void MultiCurrencyBox::SetProduct(const Shop::IProduct& newProduct, CurrencyBox& box) {
    box.SetProduct(newProduct, box.CurrencyType());
}

void MultiCurrencyBox::SetAmount(int amount, CurrencyType type) {
    // An amount in a currency without a box is dropped silently.
    if (CurrencyBox* box = GetCurrencyBox(type)) box->SetAmount(amount, type);
}

void MultiCurrencyBox::SetAmounts(std::span<const Shop::CurrencyAmount> amounts) {
    for (const Shop::CurrencyAmount& amount : amounts) SetAmount(amount);
}

}  // namespace Velmora::Gui
