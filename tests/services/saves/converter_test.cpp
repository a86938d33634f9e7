/*
 * Runs JSON saves through the converter chain and checks which are dropped, which steps run and in
 * what order, and how the version in the header changes on the way. The chain takes an optional
 * document and returns one, and each added converter applies or not depending on the header's
 * serializationVersion.
 */
#include <gtest/gtest.h>

#include "log_capture.h"
#include "services/saves/converters/save_converter.h"

namespace Cadmora::Saves::Testing {
namespace {

using namespace Converters;

// The version is a Json value, not an int, so a row can pass 7 or "7".
Json WithVersion(Json version) {
  return Json{{"header", {{"saveDate", {{"$date", 5}}}, {"serializationVersion", version}}},
              {"TestLevel", {{"Level", 3}}}};
}

struct DropCase {
  const char* name;
  Json document;
  bool dropped;
};

class DropOlder : public ::testing::TestWithParam<DropCase> {};

TEST_P(DropOlder, DropsOnlySavesBelowTheMinimum) {
  LogCapture log;
  SaveConverter converter;
  converter.AddConverter(std::make_shared<DropOlderSavesConverter>(8));
  auto result = converter.ConvertToLatest(GetParam().document);
  // A dropped save is still a present document, only an empty one; the lines below dereference it.
  ASSERT_TRUE(result);
  if (GetParam().dropped) {
    EXPECT_EQ(*result, Json::object());  // the header goes too
    EXPECT_EQ(log.Infos(),
              std::vector<std::string>{
                  "Using <color=yellow>Cadmora.Saves.Converters.DropOlderSavesConverter</color> to convert "
                  "save into <color=green>8</color> version"});
  } else {
    EXPECT_EQ(*result, GetParam().document);
    EXPECT_TRUE(log.Infos().empty());
  }
}

// With a minimum of 8, version 7 is dropped as number and as text, 8 pins the boundary as kept,
// and a save without a header is not taken for an old one.
INSTANTIATE_TEST_SUITE_P(Table, DropOlder,
                         ::testing::Values(DropCase{"Version7", WithVersion(7), true},
                                           DropCase{"Version7AsText", WithVersion("7"), true},
                                           DropCase{"Version8", WithVersion(8), false},
                                           DropCase{"Version9", WithVersion(9), false},
                                           DropCase{"NoHeader", Json{{"TestLevel", {{"Level", 3}}}}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SaveConverter, AbsentDocumentStaysAbsent) {
  SaveConverter converter;
  converter.AddConverter(std::make_shared<DropOlderSavesConverter>(8));
  EXPECT_FALSE(converter.ConvertToLatest(std::nullopt));
}

// Records each conversion, to show the order and the version each step sees.
class StepConverter final : public IncrementalSaveConverter {
 public:
  // The trace is held by reference and must outlive the converter.
  StepConverter(int from, int goal, std::vector<std::string>& trace) : from_(from), goal_(goal), trace_(trace) {}
  bool CanConvertFromVersion(int version) const override { return version == from_; }
  int GoalVersion() const override { return goal_; }

 protected:
  void ConvertInternal(Json& document) override {
    // Reading the version as a string works only because the chain has already stored the goal
    // version as text: the step from 4 logs "4->5".
    trace_.push_back(std::to_string(from_) + "->" + document["header"]["serializationVersion"].get<std::string>());
  }

 private:
  int from_, goal_;
  std::vector<std::string>& trace_;
};

TEST(SaveConverter, RunsStepsByGoalVersionAndLaterStepsSeeTheNewVersion) {
  std::vector<std::string> trace;
  SaveConverter converter;
  // Added in the wrong order on purpose: run in this order, a version 4 save would miss the step
  // from 5 and stop at 5.
  converter.AddConverter(std::make_shared<StepConverter>(5, 6, trace));
  converter.AddConverter(std::make_shared<StepConverter>(4, 5, trace));
  converter.AddConverter(std::make_shared<StepConverter>(9, 10, trace));  // never applies
  auto result = converter.ConvertToLatest(WithVersion(4));
  EXPECT_EQ(trace, (std::vector<std::string>{"4->5", "5->6"}));
  EXPECT_EQ((*result)["header"]["serializationVersion"], "6");  // written as text
  EXPECT_EQ((*result)["TestLevel"]["Level"], 3);
}

TEST(SaveFromNewVersionConverter, KeepsOnlyTheHeaderOfANewerSave) {
  SaveFromNewVersionConverter converter;  // current version 8
  EXPECT_FALSE(converter.CanConvert(WithVersion(8)));
  ASSERT_TRUE(converter.CanConvert(WithVersion(9)));
  Json document = WithVersion(9);
  // Convert edits the document in place. TestLevel goes, and the version is not lowered to 8 but
  // stays 9, now as text.
  converter.Convert(document);
  EXPECT_EQ(document.size(), 1u);
  EXPECT_EQ(document["header"]["serializationVersion"], "9");
}

}  // namespace
}  // namespace Cadmora::Saves::Testing
