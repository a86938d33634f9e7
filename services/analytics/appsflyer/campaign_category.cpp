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

// The position of the first ']' at or after `from` reached without crossing a
// line feed, or npos.
size_t CloseOnLine(std::string_view text, size_t from) {
  for (size_t i = from; i < text.size(); ++i) {
    if (text[i] == ']') return i;
    if (text[i] == '\n') break;
  }
  return std::string_view::npos;
}

// \[word.*?\] anywhere, ignoring case.
bool HasBracketedWord(std::string_view text, std::string_view word) {
  for (size_t i = 0; i + 1 + word.size() <= text.size(); ++i) {
    if (text[i] != '[') continue;
    bool same = true;
    for (size_t k = 0; k < word.size() && same; ++k) same = Lower(text[i + 1 + k]) == word[k];
    if (same && CloseOnLine(text, i + 1 + word.size()) != std::string_view::npos) return true;
  }
  return false;
}

// (?:\[.*?\]\s*?){3}\[(?<category>.*?)\]: depth-first in the order a backtracking
// matcher tries its choices (leftmost start, then shorter lazy matches first),
// with an explicit stack and a table of positions already known to fail.
class FourthBracketMatcher {
 public:
  explicit FourthBracketMatcher(std::string_view text)
      : text_(text), failed_(GroupCount * (text.size() + 1), false) {}

  bool Find(std::string& category) {
    for (size_t start = 0; start < text_.size(); ++start)
      if (MatchFrom(start, category)) return true;
    return false;
  }

 private:
  static constexpr size_t GroupCount = 3;

  // Where the group after the one whose ']' is at `close` may begin: '[' after the
  // blanks. Lazy \s*? tries fewer blanks first, but only the count that reaches a
  // non-blank can be followed by '[', so there is one candidate at most.
  size_t NextGroup(size_t close) const {
    size_t next = close + 1;
    while (next < text_.size() && IsSpace(text_[next])) ++next;
    return next;
  }

  bool& Failed(size_t group, size_t position) { return failed_[group * (text_.size() + 1) + position]; }

  bool MatchFrom(size_t start, std::string& category) {
    struct Frame {
      size_t group;     // 0..2: a bracketed group; 3: the category
      size_t open;      // the position of its '['
      size_t searchAt;  // where to look for its next ']'
    };
    std::vector<Frame> stack{{0, start, start + 1}};
    while (!stack.empty()) {
      Frame& frame = stack.back();
      if (frame.open >= text_.size() || text_[frame.open] != '[' ||
          (frame.group < GroupCount && Failed(frame.group, frame.open))) {
        Pop(stack);
        continue;
      }
      const size_t close = CloseOnLine(text_, frame.searchAt);
      if (frame.group == GroupCount) {
        if (close == std::string_view::npos) {
          Pop(stack);
          continue;
        }
        category = std::string(text_.substr(frame.open + 1, close - frame.open - 1));
        return true;
      }
      if (close == std::string_view::npos) {
        Failed(frame.group, frame.open) = true;
        Pop(stack);
        continue;
      }
      frame.searchAt = close + 1;  // a longer lazy match, should this one lead nowhere
      const size_t next = NextGroup(close);
      stack.push_back({frame.group + 1, next, next + 1});
    }
    return false;
  }

  void Pop(std::vector<Frame>& stack) { stack.pop_back(); }

  std::string_view text_;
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
  for (const char* word : {"install", "purch", "value"})
    if (HasBracketedWord(campaign, word)) return word;
  std::string category;
  if (FourthBracketMatcher(campaign).Find(category)) return category;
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
