#pragma once
// Currencies. A currency is a class with exactly one shared instance and a name:
//
//   class Coin final : public CurrencyType<Coin> {
//    public:
//     std::string Name() const override { return "Coin"; }
//   };
//
// Money and accounts tell currencies apart by that instance, so only
// CurrencyType<T>::Instance() may reach them; other instances (a throw-away one
// made to read the name) are refused by the money factory.
#include <memory>
#include <string>

namespace Cadmora::Currencies {

class ICurrencyType {
 public:
  virtual ~ICurrencyType() = default;
  // The name in configuration, saves and icon tables; unique among registered currencies.
  virtual std::string Name() const = 0;
};

// Currencies are immutable, so one instance is shared by const handle.
using CurrencyHandle = std::shared_ptr<const ICurrencyType>;

template <class T>
class ICurrencyTypeOf : public ICurrencyType {
 public:
  virtual std::shared_ptr<const T> SingleInstance() const = 0;
};

template <class T>
class CurrencyType : public ICurrencyTypeOf<T> {
 public:
  // Made once, on first use, with T's constructor without arguments; lives for
  // the rest of the run. A function-local static, so the first use may come from
  // any static initialiser without an order problem.
  static const std::shared_ptr<const T>& Instance() {
    static const std::shared_ptr<const T> instance = std::make_shared<const T>();
    return instance;
  }
  std::shared_ptr<const T> SingleInstance() const override { return Instance(); }

 protected:
  CurrencyType() = default;
};

// The currency of nothing known; never registered.
class UnknownCurrency final : public CurrencyType<UnknownCurrency> {
 public:
  std::string Name() const override { return "Unknown"; }
};

}  // namespace Cadmora::Currencies
