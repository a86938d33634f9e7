/*
 * Connects a text field and two buttons to the wallet for one currency. Init must come first,
 * because the currency's name is part of the preference key that Start reads. A finished edit is
 * parsed, raised to at least 0, stored and shown again; a button press turns the stored amount
 * into Money, calls the wallet and asks for a save.
 */
#include "services/wallet/debug/currency_debug_line.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "platform/core/log.h"
#include "platform/core/player_prefs.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "services/wallet/debug/debug_currency_indicator.h"

namespace NorwickGames::Wallet::Debug {

VANTRELS_REGISTER(CurrencyDebugLine, platform::Component).Library("NorwickGames.Wallet.Debug");

namespace {

// A fixed list, so the result does not depend on the locale as std::isspace does.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// A whole int32 in plain digits with an optional sign, spaces around allowed;
// "3-beta" is refused rather than read as 3.
int ParseInt32(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  // std::from_chars accepts a minus sign but no plus, so the plus is dropped by hand.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  // Wider than the result, so 3000000000 still parses and is then refused by the range check
  // instead of overflowing.
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The format is checked before the range. A number too long even for 64 bits still has its
  // digits consumed to the end, so it passes here and is reported as out of range.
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
  r.Ref("currencyIndicator", currencyIndicator);
  r.Ref("field", field);
  r.Ref("addButton", addButton);
  r.Ref("retrieveButton", retrieveButton);
  r.Inject(Wallet);
  r.Inject(SaveScheduler);
}

void CurrencyDebugLine::Init(Cadmora::Currencies::CurrencyHandle currency) {
  if (!currency) throw std::invalid_argument("CurrencyDebugLine needs a currency");
  // The name is read before the handle is moved away on the next line.
  currencyName = currency->Name();
  currencyType = std::move(currency);
  if (auto* indicator = currencyIndicator.TryGet()) indicator->Init(currencyType);
}

void CurrencyDebugLine::Start() {
  SetCurrentInputAmount(platform::PlayerPrefs::GetInt(Key(), StartDefaultValue));
  ShowAmount();
  // Each widget is optional, and a missing one just gets no listener. The listeners capture this,
  // so OnDestroy has to remove them.
  if (auto* input = field.TryGet())
    editToken_ = input->onEndEdit().AddListener([this](const std::string& text) { EndEdit(text); });
  if (auto* button = addButton.TryGet()) addToken_ = button->onClick().AddListener([this] { Add(); });
  if (auto* button = retrieveButton.TryGet()) retrieveToken_ = button->onClick().AddListener([this] { Retrieve(); });
}

void CurrencyDebugLine::OnDestroy() {
  if (auto* input = field.TryGet()) input->onEndEdit().RemoveListener(editToken_);
  if (auto* button = addButton.TryGet()) button->onClick().RemoveListener(addToken_);
  if (auto* button = retrieveButton.TryGet()) button->onClick().RemoveListener(retrieveToken_);
}

void CurrencyDebugLine::ShowAmount() {
  if (auto* input = field.TryGet()) input->SetTextWithoutNotify(std::to_string(currentInputAmount));
}

void CurrencyDebugLine::EndEdit(const std::string& text) {
  try {
    OnEndEdit(text);
  } catch (const std::exception& e) {
    // Not a number: the amount stays, and the field shows it again.
    platform::Debug::LogException(e);
  }
  // Runs after a good edit too, so the field shows what was kept: "007" becomes 7 and "-20"
  // becomes 0.
  ShowAmount();
}

void CurrencyDebugLine::SetCurrentInputAmount(int amount) {
  currentInputAmount = amount;
  platform::PlayerPrefs::SetInt(Key(), currentInputAmount);
}

void CurrencyDebugLine::OnEndEdit(std::string_view text) { SetCurrentInputAmount(std::max(0, ParseInt32(text))); }

Cadmora::Currencies::Money CurrencyDebugLine::CurrentMoney() const {
  // Both buttons pass through here, so a press before Init throws before the wallet changes or a
  // save is asked for.
  if (!currencyType) throw std::logic_error("CurrencyDebugLine was used before Init");
  return Cadmora::Currencies::Money(currencyType, currentInputAmount);
}

void CurrencyDebugLine::Add() {
  // The preference key doubles as the transaction's info, for example "DebugCurrencyCoin" for
  // Coin.
  Wallet->Add(CurrentMoney(), Key());
  SaveScheduler->ScheduleSave();
}

void CurrencyDebugLine::Retrieve() {
  // All or nothing: with 3000 in the wallet and 5000 in the field nothing is taken, and the
  // refusal is not reported.
  Wallet->TrySpend(CurrentMoney(), Key());
  SaveScheduler->ScheduleSave();
}

}  // namespace NorwickGames::Wallet::Debug
