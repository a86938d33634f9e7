#include "services/wallet/debug/currency_debug_line.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "platform/core/player_prefs.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Wallet::Debug {

VANTRELS_REGISTER(CurrencyDebugLine, platform::Component).Library("NorwickGames.Wallet.Debug");

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// A whole int32 in plain digits with an optional sign, spaces around allowed;
// "3-beta" is refused rather than read as 3.
int ParseInt32(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error == std::errc::invalid_argument || end != text.data() + text.size())
    throw std::invalid_argument("Input string was not in a correct format.");
  if (error == std::errc::result_out_of_range || value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max())
    throw std::out_of_range("Value was either too large or too small for an Int32.");
  return static_cast<int>(value);
}

}  // namespace

void CurrencyDebugLine::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  r.Inject(Wallet);
  r.Inject(SaveScheduler);
}

void CurrencyDebugLine::Init(Cadmora::Currencies::CurrencyHandle currency) {
  if (!currency) throw std::invalid_argument("CurrencyDebugLine needs a currency");
  currencyName = currency->Name();
  currencyType = std::move(currency);
}

void CurrencyDebugLine::Start() {
  SetCurrentInputAmount(platform::PlayerPrefs::GetInt(Key(), StartDefaultValue));
}

void CurrencyDebugLine::SetCurrentInputAmount(int amount) {
  currentInputAmount = amount;
  platform::PlayerPrefs::SetInt(Key(), currentInputAmount);
}

void CurrencyDebugLine::OnEndEdit(std::string_view text) { SetCurrentInputAmount(std::max(0, ParseInt32(text))); }

Cadmora::Currencies::Money CurrencyDebugLine::CurrentMoney() const {
  if (!currencyType) throw std::logic_error("CurrencyDebugLine was used before Init");
  return Cadmora::Currencies::Money(currencyType, currentInputAmount);
}

void CurrencyDebugLine::Add() {
  Wallet->Add(CurrentMoney(), Key());
  SaveScheduler->ScheduleSave();
}

void CurrencyDebugLine::Retrieve() {
  Wallet->TrySpend(CurrentMoney(), Key());
  SaveScheduler->ScheduleSave();
}

}  // namespace NorwickGames::Wallet::Debug
