#include "base/messages.h"

#include <cstdio>

namespace qf {

std::string_view MessageOf(Failure failure) {
  switch (failure) {
    case Failure::kBadPicture: return "画像が不正です";
    case Failure::kOutOfResources: return "システムリソースが足りません";
    case Failure::kStreamRead: return "ストリームからの読み取りエラー";
    case Failure::kFloatInvalid: return "不正な浮動小数点数演算命令";
    case Failure::kFloatDivideByZero: return "0 による浮動小数点数除算";
  }
  return "";
}

std::string_view MessageOf(Notice notice) {
  switch (notice) {
    case Notice::kErrorTitle: return "エラー";
    case Notice::kDigitsOnly: return "\r数字のみ入力できます";
  }
  return "";
}

std::string CannotOpenFileMessage(std::string_view fullPath, std::string_view reason) {
  return std::string("ファイル ").append(fullPath).append(" は開けません。 ").append(reason).append(" ");
}

std::string CannotCreateFileMessage(std::string_view fullPath, std::string_view reason) {
  return std::string("ファイル \"").append(fullPath).append("\" を作成できません。").append(reason);
}

std::string CannotWriteFileMessage(std::string_view fullPath, std::string_view reason) {
  return std::string("ファイル \"").append(fullPath).append("\" に書き込めません。").append(reason);
}

std::string OutputIsSourceMessage(std::string_view fullPath) {
  return CannotCreateFileMessage(fullPath, "元の画像と同じファイルです");
}

std::string RegistryValueTypeMessage(std::string_view valueName) {
  return std::string("'").append(valueName).append("' のデータ型が不正です");
}

std::string ComClassMessage(std::string_view reason, std::uint32_t code, std::string_view classId) {
  std::string text(reason);
  if (text.empty()) {
    char hex[9];
    std::snprintf(hex, sizeof hex, "%.8x", static_cast<unsigned>(code));
    text.append("OLE エラー ").append(hex);
  }
  return text.append(", ClassID: ").append(classId);
}

}  // namespace qf
