/*
 * Registers the members of a currency amount and of a currency under fixed names, chaining each
 * Add on the result of the one before; the names are independent of the C++ identifiers and must
 * match the data.
 */
#include "game/shop/Currency.h"

namespace Velmora::Shop {

void CurrencyAmount::Describe(Platform::Fields<CurrencyAmount>& fields) {
    fields.Add("CurrencyType", &CurrencyAmount::CurrencyType).Add("Amount", &CurrencyAmount::Amount);
}

void Currency::Describe(Platform::Fields<Currency>& fields) {
    fields.Add("CurrencyType", &Currency::CurrencyType)
        .Add("Name", &Currency::Name)
        .Add("NamePlural", &Currency::NamePlural)
        .Add("TextColor", &Currency::TextColor)
        .Add("PlateSprite", &Currency::PlateSprite)
        .Add("SmallIcon", &Currency::SmallIcon)
        .Add("MediumIcon", &Currency::MediumIcon)
        .Add("LargeIcon", &Currency::LargeIcon);
}

}  // namespace Velmora::Shop
