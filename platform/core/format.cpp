/*
 * Expands patterns such as "{0,8:F2}" into text by .NET's rules. FormatArgs parses the pattern and
 * hands each item's argument and specifier to AppendTo, which picks the integer or float path by
 * kind. For most specifiers that path turns the value into a Number, a string of decimal digits
 * with a scale, rounds it where needed, and lets one of the Append writers or the custom-format
 * code lay it out. All of them append to the same output string, and misuse ends in a FormatError.
 */
#include "platform/core/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>

namespace platform {
namespace {

// .NET's messages, so a misuse reads as the texts' readers expect.
constexpr const char* kBadFormat = "Input string was not in a correct format.";
constexpr const char* kBadIndex =
    "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.";
constexpr const char* kBadSpecifier = "Format specifier was invalid.";

// One result may not grow past this. Each item's width and precision are bounded, but
// a format string of a few KB of wide items would still build hundreds of MB; no text
// of the system comes near a megabyte, so past it the format string is hostile or broken.
constexpr std::size_t kMaxResultLength = std::size_t{1} << 20;

// A result of exactly the limit passes. FormatArgs calls this after each append, while Align calls
// it before padding.
void CheckLength(std::size_t length) {
  if (length > kMaxResultLength)
    throw FormatError("The formatted text would be longer than " + std::to_string(kMaxResultLength) + " characters.");
}

// Precisions beyond this are refused: .NET allows up to 999,999,999, but no text of
// the system needs more than a handful, and each digit is a byte of the result.
constexpr int kMaxPrecision = 1000;

// A decimal number as .NET's formatter sees it (its NumberBuffer):
// value = 0.d1 d2 d3 ... x 10^scale, sign apart.
struct Number {
  bool negative = false;
  std::string digits;  // no leading zeros, trailing zeros stripped; empty means zero
  // Where the decimal point sits relative to the digits: 123.45 is "12345" with scale 3, and 0.05
  // is "5" with scale -1. When positive it is the count of integer digits.
  int scale = 0;
  bool floating = false;  // a floating-point zero keeps its '-' ("-0.00"), an integer's never
};

void Normalise(Number& n) {
  std::size_t lead = 0;
  while (lead < n.digits.size() && n.digits[lead] == '0') ++lead;
  n.digits.erase(0, lead);
  // Each leading zero dropped moves the point one place: "00120" with scale 3 becomes "12" with
  // scale 1, still 1.2. Trailing zeros can go without touching the scale.
  n.scale -= static_cast<int>(lead);
  while (!n.digits.empty() && n.digits.back() == '0') n.digits.pop_back();
  if (n.digits.empty()) n.scale = 0;
}

// Reads std::to_chars output ("-123.4500", "1.2345e+07", "0").
Number FromChars(std::string_view text) {
  Number n;
  n.floating = true;
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') {
    n.negative = true;
    ++i;
  }
  int integerDigits = 0;
  bool afterPoint = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      n.digits.push_back(c);
      if (!afterPoint) ++integerDigits;
    } else if (c == '.') {
      afterPoint = true;
    } else if (c == 'e') {
      int exponent = 0;
      std::string_view rest = text.substr(i + 1);
      // std::from_chars does not accept a leading '+', so it is removed before the exponent is
      // read.
      if (!rest.empty() && rest[0] == '+') rest.remove_prefix(1);
      std::from_chars(rest.data(), rest.data() + rest.size(), exponent);
      // The exponent just shifts the point: "1.2345e+07" has one integer digit, so the scale is 1
      // + 7 = 8 for the digits "12345".
      integerDigits += exponent;
      break;
    }
  }
  n.scale = integerDigits;
  Normalise(n);
  return n;
}

// std::to_chars rounds the exact binary value, so no second rounding is needed: 2.675 with two
// decimals gives 2.67, because the stored double lies just below 2.675.
template <class F>
Number FloatFixed(F value, int decimals) {
  // Integer part: up to 39 (float) or 309 (double) digits.
  std::string buffer(static_cast<std::size_t>(decimals) + 330, '\0');
  auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals);
  return FromChars(std::string_view(buffer.data(), result.ptr - buffer.data()));
}

// Scientific notation has one digit before the point, hence digits - 1 decimals to get `digits`
// significant ones. The spare 16 characters hold the sign, the point and the exponent.
template <class F>
Number FloatSignificant(F value, int digits) {
  std::string buffer(static_cast<std::size_t>(digits) + 16, '\0');
  auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific, digits - 1);
  return FromChars(std::string_view(buffer.data(), result.ptr - buffer.data()));
}

// Without a precision std::to_chars gives the shortest text that reads back as the same value, so
// 0.1 yields the single digit "1" with scale 0.
template <class F>
Number FloatShortest(F value) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  return FromChars(std::string_view(buffer, result.ptr - buffer));
}

Number IntegerNumber(bool negative, std::uint64_t magnitude) {
  Number n;
  n.negative = negative;
  n.digits = std::to_string(magnitude);
  // Taken before Normalise strips the trailing zeros: 1200 ends as "12" with scale 4. Zero ends
  // with no digits and scale 0.
  n.scale = static_cast<int>(n.digits.size());
  Normalise(n);
  return n;
}

// .NET's RoundNumber for digit strings that were not produced correctly rounded
// (integers, and the 15 digits of a custom format): keep `pos` digits, rounding
// half away from zero on the decimal digits.
void RoundHalfUp(Number& n, int pos) {
  int length = static_cast<int>(n.digits.size());
  // A negative pos, which a custom format can ask for when the value is far below its last
  // decimal, leaves i at 0 and so clears the number to zero.
  int i = 0;
  while (i < pos && i < length) ++i;
  if (i == pos && i < length && n.digits[i] >= '5') {
    while (i > 0 && n.digits[i - 1] == '9') --i;
    if (i > 0) {
      ++n.digits[i - 1];
    } else {
      // Every kept digit was a 9, or none was kept, so the carry makes a new leading 1: 9996 kept
      // to 3 digits becomes "1" with scale 5, that is 10000. Otherwise the carry stops at the
      // first digit that is not 9, as 1296 becomes "13" with scale 4.
      ++n.scale;
      n.digits[0] = '1';
      i = 1;
    }
  } else {
    while (i > 0 && n.digits[i - 1] == '0') --i;
  }
  n.digits.resize(static_cast<std::size_t>(i));
  if (i == 0) {
    n.scale = 0;
    if (!n.floating) n.negative = false;
  }
}

// Positions outside the stored digits read as '0'. This gives back the zeros that Normalise
// stripped and those between the point and a small fraction's first digit.
char DigitAt(const Number& n, int index) {
  return index >= 0 && index < static_cast<int>(n.digits.size()) ? n.digits[static_cast<std::size_t>(index)] : '0';
}

// Integer part and `decimals` fraction digits; groups of three joined by ",".
void AppendFixed(std::string& out, const Number& n, int decimals, bool groups) {
  // Nothing is rounded here, so digits beyond `decimals` are simply left out; callers pass a
  // number already rounded to that many.
  if (n.negative) out += '-';
  if (n.scale > 0) {
    for (int i = 0; i < n.scale; ++i) {
      out += DigitAt(n, i);
      int left = n.scale - 1 - i;
      if (groups && left > 0 && left % 3 == 0) out += ',';
    }
  } else {
    out += '0';
  }
  if (decimals > 0) {
    out += '.';
    // With a negative scale the first indices are negative and read as zeros: 0.05 has scale -1,
    // so two decimals ask for indices -1 and 0 and print "05".
    for (int i = 0; i < decimals; ++i) out += DigitAt(n, n.scale + i);
  }
}

void AppendExponent(std::string& out, char letter, int exponent, int minDigits) {
  out += letter;
  out += exponent < 0 ? '-' : '+';
  // Widened before negating, so even the smallest int has a positive counterpart.
  std::string digits = std::to_string(exponent < 0 ? -static_cast<long long>(exponent) : exponent);
  if (static_cast<int>(digits.size()) < minDigits) out.append(static_cast<std::size_t>(minDigits) - digits.size(), '0');
  out += digits;
}

// "E": d.ddd...E+ddd with `significant` digits.
void AppendScientific(std::string& out, const Number& n, int significant, char letter) {
  if (n.negative) out += '-';
  out += DigitAt(n, 0);
  if (significant != 1) out += '.';
  for (int i = 1; i < significant; ++i) out += DigitAt(n, i);
  // Number puts the point before its first digit and this form puts it after, hence scale - 1:
  // "123" with scale 5 prints as 1.23E+004. Zero has no digits and would otherwise show an
  // exponent of -1.
  AppendExponent(out, letter, n.digits.empty() ? 0 : n.scale - 1, 3);
}

// "G" and the default float text: plain digits unless the exponent is out of
// [-5, maxDigits), then d.dddE+dd.
void AppendGeneral(std::string& out, const Number& n, int maxDigits, char letter) {
  if (n.negative) out += '-';
  int digitPos = n.scale;
  bool scientific = false;
  // A scale of -3 is still plain, so 0.0001 prints as is, while 0.00001 has scale -4 and becomes
  // 1E-05.
  if (digitPos > maxDigits || digitPos < -3) {
    digitPos = 1;
    scientific = true;
  }
  int index = 0;
  int length = static_cast<int>(n.digits.size());
  if (digitPos > 0) {
    do {
      out += index < length ? n.digits[static_cast<std::size_t>(index++)] : '0';
    } while (--digitPos > 0);
  } else {
    out += '0';
  }
  // The point is written only if digits remain, so whole numbers and single-digit mantissas have
  // none. For 0.0001 digitPos is -3, which puts three zeros after the point before the 1.
  if (index < length || digitPos < 0) {
    out += '.';
    for (; digitPos < 0; ++digitPos) out += '0';
    while (index < length) out += n.digits[static_cast<std::size_t>(index++)];
  }
  if (scientific) AppendExponent(out, letter, n.scale - 1, 2);
}

// Expects the scale already raised by two; multiplying by a hundred is the caller's job.
void AppendPercent(std::string& out, const Number& n, int decimals) {
  AppendFixed(out, n, decimals, true);
  out += " %";  // the invariant culture's percent pattern "n %"
}

// A standard specifier is one letter and an optional precision of digits only.
struct Standard {
  char letter = 0;
  int precision = -1;  // -1: the format's default
};

// An empty result means "treat the text as a custom format": "F2" is standard, but "0.00" and
// "F2x" are not. An empty specifier is standard with letter 0, which callers handle as the
// default.
std::optional<Standard> ParseStandard(std::string_view spec) {
  if (spec.empty()) return Standard{};
  char c = spec[0];
  if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return std::nullopt;
  Standard s{c, -1};
  if (spec.size() > 1) {
    int precision = 0;
    for (char d : spec.substr(1)) {
      if (d < '0' || d > '9') return std::nullopt;
      precision = precision * 10 + (d - '0');
      // Checked after every digit, so a long run of digits is refused before precision can
      // overflow.
      if (precision > kMaxPrecision) throw FormatError(kBadSpecifier);
    }
    s.precision = precision;
  }
  return s;
}

// ---- custom formats ("0.00", "#,##0", "00%") ----

void AppendCustom(std::string& out, Number n, std::string_view format) {
  // First pass: refuse what is unsupported before anything is written. It also proves that each
  // quote is closed, which the two later passes rely on when they jump to the closing one.
  for (std::size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    if (c == '\\') {
      ++i;
    } else if (c == '\'' || c == '"') {
      std::size_t close = format.find(c, i + 1);
      if (close == std::string_view::npos) throw FormatError(kBadFormat);
      i = close;
    } else if (c == ';') {
      // Sections (positive;negative;zero) are not needed by any text of the system.
      throw FormatError("Custom format sections (';') are not supported: " + std::string(format));
    } else if ((c == 'E' || c == 'e') && i + 1 < format.size() &&
               (format[i + 1] == '0' ||
                ((format[i + 1] == '+' || format[i + 1] == '-') && i + 2 < format.size() && format[i + 2] == '0'))) {
      throw FormatError("Custom exponent formats are not supported: " + std::string(format));
    }
  }

  constexpr int kNone = std::numeric_limits<int>::max();
  // Second pass: measure the picture. Positions are counted in placeholders, so "#,##0.00" gives
  // digitCount 6, decimalPos 4, firstDigit 3 (the first '0') and lastDigit 6 (just past the last
  // '0').
  int digitCount = 0, decimalPos = -1, firstDigit = kNone, lastDigit = 0, scaleAdjust = 0;
  int thousandPos = -1, thousandCount = 0;
  bool thousandSeps = false;
  for (std::size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    switch (c) {
      case '#': ++digitCount; break;
      case '0':
        if (firstDigit == kNone) firstDigit = digitCount;
        ++digitCount;
        lastDigit = digitCount;
        break;
      case '.':
        if (decimalPos < 0) decimalPos = digitCount;
        break;
      case ',':
        if (digitCount > 0 && decimalPos < 0) {
          if (thousandPos >= 0) {
            // Commas in a row at one position are counted together, so "0,," ends with a count of
            // 2 and divides by a million. A comma at a new position turns the earlier one into a
            // grouping mark.
            if (thousandPos == digitCount) {
              ++thousandCount;
              break;
            }
            thousandSeps = true;
          }
          thousandPos = digitCount;
          thousandCount = 1;
        }
        break;
      case '%': scaleAdjust += 2; break;
      case '\\': ++i; break;
      case '\'':
      case '"': i = format.find(c, i + 1); break;
      default: break;
    }
  }
  if (decimalPos < 0) decimalPos = digitCount;
  if (thousandPos >= 0) {
    if (thousandPos == decimalPos)
      scaleAdjust -= thousandCount * 3;  // "0," divides by a thousand
    else
      thousandSeps = true;
  }
  if (!n.digits.empty()) n.scale += scaleAdjust;
  // Keep the integer digits plus one per placeholder after the point. Rounding can raise the
  // scale, as 9.99 in "0.0" becomes 10.0, so the positions below must be worked out after it.
  RoundHalfUp(n, n.scale + digitCount - decimalPos);

  // From here positions run down through the point: 1 is the units digit, 0 the first decimal, -1
  // the second. For "#,##0.00" firstDigit becomes 1 and lastDigit -2, and zeros are forced from
  // firstDigit down to just above lastDigit.
  firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
  lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
  int digitPos = n.scale > decimalPos ? n.scale : decimalPos;
  // Positive: the value has this many more integer digits than the picture has placeholders.
  // Negative: this many placeholders come before the value's first digit.
  int adjust = n.scale - decimalPos;
  std::size_t next = 0;  // next digit of n to print
  auto nextDigit = [&]() -> char { return next < n.digits.size() ? n.digits[next++] : '\0'; };
  // True at positions 4, 7, 10 and so on, the digits followed by a whole number of groups. The pos
  // > 1 test keeps a comma from following the units digit.
  auto separatorAfter = [&](int pos) { return thousandSeps && pos > 1 && (pos - 1) % 3 == 0; };

  // The sign goes ahead of the whole picture, literal text included, so -5 in "$0" gives "-$5".
  if (n.negative) out += '-';
  bool decimalWritten = false;
  for (std::size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    if (adjust > 0 && (c == '#' || c == '0' || c == '.')) {
      // More integer digits than placeholders: all of them go at the first one.
      while (adjust > 0) {
        char d = nextDigit();
        out += d ? d : '0';
        if (separatorAfter(digitPos)) out += ',';
        --digitPos;
        --adjust;
      }
    }
    switch (c) {
      case '#':
      case '0': {
        char d;
        if (adjust < 0) {
          ++adjust;
          // No digit of the value reaches this place yet, so '#' and '0' alike print a zero only
          // at or after the leftmost '0' of the picture. That is how 0.05 in "0.00" gets its first
          // two zeros.
          d = digitPos <= firstDigit ? '0' : '\0';
        } else {
          d = nextDigit();
          if (!d) d = digitPos > lastDigit ? '0' : '\0';
        }
        if (d) {
          out += d;
          if (separatorAfter(digitPos)) out += ',';
        }
        --digitPos;
        break;
      }
      case '.':
        if (digitPos != 0 || decimalWritten) break;
        // The point appears only if a decimal will follow, either a forced zero or a remaining
        // digit: "0.##" prints 5 as "5" and 5.5 as "5.5".
        if (lastDigit < 0 || (decimalPos < digitCount && next < n.digits.size())) {
          out += '.';
          decimalWritten = true;
        }
        break;
      case ',': break;
      case '%': out += '%'; break;
      case '\\':
        // A backslash at the very end of the format has nothing to escape and prints nothing.
        if (i + 1 < format.size()) out += format[++i];
        break;
      case '\'':
      case '"': {
        std::size_t close = format.find(c, i + 1);
        out.append(format.substr(i + 1, close - i - 1));
        i = close;
        break;
      }
      default: out += c; break;
    }
  }
}

// ---- the kinds ----

template <class F>
void AppendFloat(std::string& out, F value, std::string_view spec) {
  constexpr bool isFloat = std::is_same_v<F, float>;
  // NaN and the infinities have no digits to lay out, so they are written before the specifier is
  // even parsed, and a bad one goes unnoticed.
  if (std::isnan(value)) {
    out += "NaN";
    return;
  }
  if (std::isinf(value)) {
    out += value < 0 ? "-Infinity" : "Infinity";
    return;
  }
  auto standard = ParseStandard(spec);
  if (!standard) {
    // The value is first cut to 7 or 15 significant digits, and the custom format then rounds that
    // decimal text.
    AppendCustom(out, FloatSignificant(value, isFloat ? 7 : 15), spec);
    return;
  }
  int p = standard->precision;
  switch (standard->letter) {
    case 0:
    case 'R':
    case 'r':
    case 'G':
    case 'g': {
      bool shortest = p <= 0 || standard->letter == 'R' || standard->letter == 'r';
      char letter = standard->letter == 'g' ? 'e' : 'E';
      if (shortest) {
        Number n = FloatShortest(value);
        // At least 7 or 15 places stay plain, more if the shortest text has more digits. As
        // doubles, 1234567890123456 has 16 digits and prints in full, while 1e20 has one digit but
        // scale 21 and prints as 1E+20.
        int maxDigits = std::max(static_cast<int>(n.digits.size()), isFloat ? 7 : 15);
        AppendGeneral(out, n, maxDigits, letter);
      } else {
        AppendGeneral(out, FloatSignificant(value, p), p, letter);
      }
      return;
    }
    case 'F':
    case 'f':
      if (p < 0) p = 2;
      AppendFixed(out, FloatFixed(value, p), p, false);
      return;
    case 'N':
    case 'n':
      if (p < 0) p = 2;
      AppendFixed(out, FloatFixed(value, p), p, true);
      return;
    case 'E':
    case 'e':
      // The precision counts decimals only; the digit before the point makes it p + 1 significant
      // digits.
      if (p < 0) p = 6;
      AppendScientific(out, FloatSignificant(value, p + 1), p + 1, standard->letter);
      return;
    case 'P':
    case 'p': {
      if (p < 0) p = 2;
      // Rounded once with two extra decimals, then shifted, which avoids the error of multiplying
      // a binary value by 100: 0.1234 with P1 gives 0.123 and then "12.3 %".
      Number n = FloatFixed(value, p + 2);
      if (!n.digits.empty()) n.scale += 2;
      AppendPercent(out, n, p);
      return;
    }
    default: throw FormatError(kBadSpecifier);
  }
}

void AppendInteger(std::string& out, const FormatArg& arg, std::string_view spec) {
  bool negative = arg.kind() == FormatArg::Kind::Signed && arg.signedValue() < 0;
  // The magnitude is negated as unsigned, since the smallest 64-bit integer has no positive signed
  // counterpart.
  std::uint64_t magnitude = arg.kind() == FormatArg::Kind::Signed
                                ? (negative ? 0 - static_cast<std::uint64_t>(arg.signedValue())
                                            : static_cast<std::uint64_t>(arg.signedValue()))
                                : arg.unsignedValue();
  auto standard = ParseStandard(spec);
  if (!standard) {
    AppendCustom(out, IntegerNumber(negative, magnitude), spec);
    return;
  }
  int p = standard->precision;
  switch (standard->letter) {
    case 0:
    case 'D':
    case 'd':
    case 'R':
    case 'r':
    case 'G':
    case 'g': {
      bool general = standard->letter == 'G' || standard->letter == 'g';
      // Only G with a positive precision rounds: 12345 with G2 becomes "12" with scale 5 and
      // prints as 1.2E+04. G and G0 fall through to the plain digits.
      if (general && p > 0) {
        Number n = IntegerNumber(negative, magnitude);
        RoundHalfUp(n, p);
        AppendGeneral(out, n, p, standard->letter == 'g' ? 'e' : 'E');
        return;
      }
      std::string digits = std::to_string(magnitude);
      if (negative) out += '-';
      bool padded = standard->letter == 'D' || standard->letter == 'd';
      // Only D pads, and the sign is not counted: -42 with D5 gives "-00042".
      if (padded && p > static_cast<int>(digits.size())) out.append(static_cast<std::size_t>(p) - digits.size(), '0');
      out += digits;
      return;
    }
    case 'X':
    case 'x': {
      // Negative values print as their two's complement in the argument's own width.
      std::uint64_t bits =
          arg.kind() == FormatArg::Kind::Signed ? static_cast<std::uint64_t>(arg.signedValue()) : arg.unsignedValue();
      // Widening a negative value filled the upper bits with ones; the mask removes them, so -1 in
      // two bytes prints FFFF. Eight bytes must skip this, as a shift by 64 is undefined.
      if (arg.bytes() < 8) bits &= (std::uint64_t{1} << (arg.bytes() * 8)) - 1;
      const char* table = standard->letter == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
      std::string digits;
      // Runs at least once, so zero prints "0" and not an empty string.
      do {
        digits.insert(digits.begin(), table[bits & 0xF]);
        bits >>= 4;
      } while (bits);
      if (p > static_cast<int>(digits.size())) out.append(static_cast<std::size_t>(p) - digits.size(), '0');
      out += digits;
      return;
    }
    case 'F':
    case 'f':
    case 'N':
    case 'n': {
      if (p < 0) p = 2;
      Number n = IntegerNumber(negative, magnitude);
      AppendFixed(out, n, p, standard->letter == 'N' || standard->letter == 'n');
      return;
    }
    case 'E':
    case 'e': {
      if (p < 0) p = 6;
      Number n = IntegerNumber(negative, magnitude);
      // Integer digits come straight from std::to_string, unrounded, so they are cut to p + 1
      // here: 12345 with E2 prints 1.23E+004.
      RoundHalfUp(n, p + 1);
      AppendScientific(out, n, p + 1, standard->letter);
      return;
    }
    case 'P':
    case 'p': {
      if (p < 0) p = 2;
      Number n = IntegerNumber(negative, magnitude);
      // Zero keeps scale 0, as it has no digits to shift; 5 goes from scale 1 to 3 and prints
      // "500.00 %".
      if (!n.digits.empty()) n.scale += 2;
      AppendPercent(out, n, p);
      return;
    }
    default: throw FormatError(kBadSpecifier);
  }
}

// Pads `out` from `start` to |width| with spaces: right-aligned when width > 0.
void Align(std::string& out, std::size_t start, int width) {
  std::size_t length = out.size() - start;
  std::size_t target = static_cast<std::size_t>(width < 0 ? -static_cast<long long>(width) : width);
  // Text already as wide as the field is left whole; alignment never truncates.
  if (length >= target) return;
  CheckLength(out.size() + (target - length));  // before the padding is allocated
  if (width > 0)
    out.insert(start, target - length, ' ');
  else
    out.append(target - length, ' ');
}

}  // namespace

void FormatArg::AppendTo(std::string& out, std::string_view spec) const {
  switch (kind_) {
    case Kind::Signed:
    case Kind::Unsigned: AppendInteger(out, *this, spec); return;
    case Kind::Float: AppendFloat(out, float_, spec); return;
    case Kind::Double: AppendFloat(out, double_, spec); return;
    // Booleans, characters and strings are not formattable in .NET: the format string is ignored.
    case Kind::Bool: out += bool_ ? "True" : "False"; return;
    case Kind::Char:
    case Kind::String: out += text(); return;
  }
}

// Scans once from left to right, copying literal runs and expanding items as they come.
// "{0,6:F1}|" with 2.5 appends "2.5", pads it on the left to six characters and goes on with the
// '|'.
std::string FormatArgs(std::string_view pattern, std::span<const FormatArg> args) {
  std::string out;
  out.reserve(pattern.size() + 16 * args.size());
  std::size_t i = 0;
  const std::size_t n = pattern.size();
  auto skipSpaces = [&] {
    while (i < n && pattern[i] == ' ') ++i;
  };
  while (i < n) {
    char c = pattern[i];
    if (c == '}') {
      if (i + 1 < n && pattern[i + 1] == '}') {
        out += '}';
        CheckLength(out.size());
        i += 2;
        continue;
      }
      throw FormatError(kBadFormat);
    }
    if (c != '{') {
      std::size_t next = pattern.find_first_of("{}", i);
      if (next == std::string_view::npos) next = n;
      out.append(pattern.substr(i, next - i));
      CheckLength(out.size());
      i = next;
      continue;
    }
    if (i + 1 < n && pattern[i + 1] == '{') {
      out += '{';
      CheckLength(out.size());
      i += 2;
      continue;
    }
    // A format item: {index[,alignment][:format]}
    ++i;
    // The index must follow the brace directly; spaces are accepted only after it and around the
    // alignment.
    if (i >= n || pattern[i] < '0' || pattern[i] > '9') throw FormatError(kBadFormat);
    std::size_t index = 0;
    while (i < n && pattern[i] >= '0' && pattern[i] <= '9') {
      index = index * 10 + static_cast<std::size_t>(pattern[i] - '0');
      // The bound is tested on each digit, so neither the index here nor the width below can
      // overflow.
      if (index >= 1000000) throw FormatError(kBadFormat);
      ++i;
    }
    skipSpaces();
    int width = 0;
    if (i < n && pattern[i] == ',') {
      ++i;
      skipSpaces();
      bool left = false;
      if (i < n && pattern[i] == '-') {
        left = true;
        ++i;
      }
      if (i >= n || pattern[i] < '0' || pattern[i] > '9') throw FormatError(kBadFormat);
      while (i < n && pattern[i] >= '0' && pattern[i] <= '9') {
        width = width * 10 + (pattern[i] - '0');
        if (width >= 1000000) throw FormatError(kBadFormat);
        ++i;
      }
      if (left) width = -width;
      skipSpaces();
    }
    std::string_view spec;
    if (i < n && pattern[i] == ':') {
      std::size_t start = ++i;
      // The specifier ends at the first '}', even one inside quotes, and may not contain '{'.
      while (i < n && pattern[i] != '}') {
        if (pattern[i] == '{') throw FormatError(kBadFormat);
        ++i;
      }
      spec = pattern.substr(start, i - start);
    }
    if (i >= n || pattern[i] != '}') throw FormatError(kBadFormat);
    ++i;
    // Tested only after the whole item has parsed, so a malformed item is reported as such even
    // when its index is also out of range.
    if (index >= args.size()) throw FormatError(kBadIndex);
    // Marks where this item begins, so that Align pads only its text and not what came before.
    std::size_t start = out.size();
    args[index].AppendTo(out, spec);
    CheckLength(out.size());
    Align(out, start, width);
  }
  return out;
}

// Formats a single value without alignment and without the length limit that FormatArgs applies.
std::string ToText(const FormatArg& value, std::string_view spec) {
  std::string out;
  value.AppendTo(out, spec);
  return out;
}

std::string ToText(bool value) { return value ? "True" : "False"; }
std::string ToText(double value) { return ToText(FormatArg(value), ""); }
std::string ToText(float value) { return ToText(FormatArg(value), ""); }

}  // namespace platform
