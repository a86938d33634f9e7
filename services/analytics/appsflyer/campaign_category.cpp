#include "services/analytics/appsflyer/campaign_category.h"

#include <exception>
#include <vector>

#include "platform/core/log.h"

namespace Cadmora::Analytics {

namespace {

constexpr const char* Other = "other";

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::string LowerAscii(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) c = Lower(c);
  return lowered;
}

// For every position, the first ']' at or after it that is reached without
// crossing a line feed ('.' matches anything but a line feed), or npos: each
// lookup is then constant time, which keeps the matchers below quadratic at worst.
class Closers {
 public:
  explicit Closers(std::string_view text) : next_(text.size() + 1, std::string_view::npos) {
    for (size_t i = text.size(); i-- > 0;) {
      if (text[i] == ']')
        next_[i] = i;
      else if (text[i] != '\n')
        next_[i] = next_[i + 1];
    }
  }
  size_t From(size_t position) const { return position < next_.size() ? next_[position] : std::string_view::npos; }

 private:
  std::vector<size_t> next_;
};

// \[word.*?\] anywhere, ignoring case.
bool HasBracketedWord(std::string_view text, const Closers& closers, std::string_view word) {
  for (size_t i = 0; i + 1 + word.size() <= text.size(); ++i) {
    if (text[i] != '[') continue;
    bool same = true;
    for (size_t k = 0; k < word.size() && same; ++k) same = Lower(text[i + 1 + k]) == word[k];
    if (same && closers.From(i + 1 + word.size()) != std::string_view::npos) return true;
  }
  return false;
}

// (?:\[.*?\]\s*?){3}\[(?<category>.*?)\]: depth-first in the order a backtracking
// matcher tries its choices (leftmost start, then shorter lazy matches first),
// with an explicit stack and a table of (stage, position) pairs known to fail, so
// every pair is explored once.
class FourthBracketMatcher {
 public:
  FourthBracketMatcher(std::string_view text, const Closers& closers)
      : text_(text), closers_(closers), failed_(Stages * (text.size() + 1), false) {}

  bool Find(std::string& category) {
    for (size_t start = 0; start < text_.size(); ++start)
      if (MatchFrom(start, category)) return true;
    return false;
  }

 private:
  static constexpr size_t Stages = 4;  // three bracketed groups, then the category
  static constexpr size_t CategoryStage = Stages - 1;

  struct Frame {
    size_t stage;
    size_t open;      // the position of its '['
    size_t searchAt;  // where to look for its next ']'
  };

  // Where the group after the one closed at `close` may begin: lazy \s*? tries
  // fewer blanks first, but only the count that reaches a non-blank can be
  // followed by '[', so there is one candidate.
  size_t NextGroup(size_t close) const {
    size_t next = close + 1;
    while (next < text_.size() && IsSpace(text_[next])) ++next;
    return next;
  }

  std::vector<bool>::reference Failed(size_t stage, size_t position) {
    return failed_[stage * (text_.size() + 1) + position];
  }

  bool MatchFrom(size_t start, std::string& category) {
    std::vector<Frame> stack{{0, start, start + 1}};
    while (!stack.empty()) {
      Frame& frame = stack.back();
      if (frame.open >= text_.size() || text_[frame.open] != '[' || Failed(frame.stage, frame.open)) {
        stack.pop_back();
        continue;
      }
      const size_t close = closers_.From(frame.searchAt);
      if (close == std::string_view::npos) {
        // Every choice of this stage at this position has been tried.
        Failed(frame.stage, frame.open) = true;
        stack.pop_back();
        continue;
      }
      if (frame.stage == CategoryStage) {
        category = std::string(text_.substr(frame.open + 1, close - frame.open - 1));
        return true;
      }
      frame.searchAt = close + 1;  // the next longer lazy match, should this one lead nowhere
      const size_t next = NextGroup(close);
      stack.push_back({frame.stage + 1, next, next + 1});
    }
    return false;
  }

  std::string_view text_;
  const Closers& closers_;
  std::vector<bool> failed_;
};

std::string Extract(std::string_view campaign) {
  if (campaign.substr(0, 2) == "0|") {
    std::vector<std::string_view> parts;
    size_t begin = 0;
    for (size_t i = 0; i <= campaign.size(); ++i) {
      if (i == campaign.size() || campaign[i] == '|') {
        parts.push_back(campaign.substr(begin, i - begin));
        begin = i + 1;
      }
    }
    return parts.size() >= 4 ? LowerAscii(parts[3]) : Other;
  }
  const Closers closers(campaign);
  for (const char* word : {"install", "purch", "value"})
    if (HasBracketedWord(campaign, closers, word)) return word;
  std::string category;
  if (FourthBracketMatcher(campaign, closers).Find(category)) return category;
  return Other;
}

}  // namespace

std::string ExtractCategory(std::string_view campaign) {
  try {
    return Extract(campaign);
  } catch (...) {
    platform::Debug::LogException(std::current_exception());
    return Other;
  }
}

}  // namespace Cadmora::Analytics
