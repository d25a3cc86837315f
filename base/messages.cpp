#include "base/messages.h"

#include <cstdio>
#include <string>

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
    case Notice::kBatchEnding: return "終了 処理中...";
    case Notice::kUnknownFailure: return "原因不明のエラーが発生しました";
    case Notice::kNoDisplay:
      return "Quadrafit: 画面に接続できないため設定ウィンドウを開けません"
             " (DISPLAY / WAYLAND_DISPLAY)";
  }
  return "";
}

std::string NotWholeNumberMessage(std::string_view text) {
  return std::string("''").append(text).append("'' は整数ではありません");
}

std::string NotPresetNumberMessage(std::string_view digit) {
  return std::string("''").append(digit).append("'' はプリセットの番号 (1 から 6) ではありません");
}

std::string ConvertingCountStatus(int count) {
  return std::to_string(count) + " 個の画像を変換中・・・";
}

std::string ConvertingPictureStatus(std::string_view fileName) {
  return std::string("処理中:").append(fileName);
}

std::string CannotCreateSettingsMessage(std::string_view fullPath, std::string_view reason) {
  return std::string("設定ファイル ").append(fullPath).append(" を作成できません。").append(reason);
}

std::string CannotWriteSettingsMessage(std::string_view fullPath) {
  return std::string(fullPath).append(" に書き込めません");
}

std::string NoProgramLocationMessage(std::string_view reason) {
  return std::string("プログラムの場所がわかりません。").append(reason);
}

std::string JpegFailureMessage(int code) { return "JPEG エラー #" + std::to_string(code); }

std::string_view MalformedTextMessage(bool utf16) {
  return utf16 ? "Invalid UTF-16 text" : "Invalid UTF-8 text";
}

std::string_view VersionTooLargeMessage() { return "Version information is too large"; }

std::string FileVersionMessage(std::string_view fileVersion, bool outOfRange) {
  return std::string(outOfRange ? "File version number out of range: "
                                : "File version must be numbers separated by dots: ")
      .append(fileVersion);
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
