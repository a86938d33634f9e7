/*
 * Checks that a key given as text is read as strict Base64, with an empty text giving no bytes and
 * an absent one an error of its own.
 */
#include <gtest/gtest.h>

#include "services/saves/worker/safe_file_commit.h"
#include "services/saves/worker/string_save_reader.h"

namespace Cadmora::Saves::Testing {
namespace {

TEST(StringSaveReader, ReadsTheKeyAsBase64) {
  Worker::StringSaveReader reader;
  EXPECT_EQ(reader.Read(std::string("AAEC/w==")), (Worker::Bytes{0, 1, 2, 255}));
  EXPECT_EQ(reader.Read(std::string("TWFu")), (Worker::Bytes{'M', 'a', 'n'}));
  EXPECT_EQ(reader.Read(std::string("")), Worker::Bytes{});
}

TEST(StringSaveReader, RejectsAnAbsentKeyAndNonBase64) {
  Worker::StringSaveReader reader;
  EXPECT_THROW(reader.Read(std::nullopt), Worker::ArgumentError);
  // Three ways to be malformed: a length that is not a multiple of four, padding before the end,
  // and a character outside the alphabet.
  EXPECT_THROW(reader.Read(std::string("abc")), std::invalid_argument);
  EXPECT_THROW(reader.Read(std::string("ab=c")), std::invalid_argument);
  EXPECT_THROW(reader.Read(std::string("a*cd")), std::invalid_argument);
}

}  // namespace
}  // namespace Cadmora::Saves::Testing
