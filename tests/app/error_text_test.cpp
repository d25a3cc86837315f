#include "app/error_text.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "base/app_error.h"

namespace qf {
namespace {

std::string TextOf(const std::string& message) {
  return ErrorBoxText(std::make_exception_ptr(AppError(message)));
}

TEST(ErrorText, FullStopOnlyAfterACharacterAboveTheDot) {
  const std::pair<const char*, const char*> cases[] = {
      {"cannot read a.png", "cannot read a.png."},
      {"already ends.", "already ends."},
      {"ends in a dash -", "ends in a dash -"},      // "-" sorts below "."
      {"50%", "50%"},
      {"ends in a slash /", "ends in a slash /."},   // "/" sorts just above "."
      {"ファイル a.png は開けません。 ", "ファイル a.png は開けません。 "},  // a blank
      {"書き込めません", "書き込めません."},
      {"カメラ 📷", "カメラ 📷."},                   // a character beyond 16 bits
      {"", ""},
  };
  for (const auto& [message, shown] : cases) {
    EXPECT_EQ(TextOf(message), shown) << message;
  }
}

TEST(ErrorText, TheInnermostMessageOrAGenericOne) {
  std::exception_ptr nested;
  try {
    try {
      throw AppError("the cause");
    } catch (...) {
      std::throw_with_nested(std::runtime_error("the wrapper"));
    }
  } catch (...) {
    nested = std::current_exception();
  }
  EXPECT_EQ(ErrorBoxText(nested), "the cause.");
  EXPECT_EQ(ErrorBoxText(std::make_exception_ptr(std::out_of_range("index 7"))), "index 7.");
  EXPECT_EQ(ErrorBoxText(std::make_exception_ptr(42)), "原因不明のエラーが発生しました.");
}

}  // namespace
}  // namespace qf
