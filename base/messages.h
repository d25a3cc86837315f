#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qf {

// The failures a user may see, one kind each, and their texts in one table
// (messages.cpp), so that every edition and every reader says the same.
enum class Failure {
  kBadPicture,         // no decoder takes the bytes, or they break off
  kOutOfResources,     // memory, or a size beyond the memory budget
  kStreamRead,         // a file stops giving bytes part way
  kFloatInvalid,       // 0 / 0 in the fit arithmetic
  kFloatDivideByZero,  // x / 0 in the fit arithmetic
};

// The user-facing text of `failure` (UTF-8).
std::string_view MessageOf(Failure failure);

// Fixed texts the program shows.
enum class Notice {
  kErrorTitle,      // the title of the box a size field shows
  kDigitsOnly,      // that box's text, for a character other than a digit
  kBatchEnding,     // the progress window's second line once the pictures are done
  kUnknownFailure,  // a failure that carries no text
  kNoDisplay,       // the settings window without a display to open it on
};

std::string_view MessageOf(Notice notice);

// A batch's texts: a size or preset argument that is no whole number, a
// preset number outside 1 to 6, the count of arguments after the preset,
// the picture at its turn (its file name).
std::string NotWholeNumberMessage(std::string_view text);
std::string NotPresetNumberMessage(std::string_view digit);
std::string ConvertingCountStatus(int count);
std::string ConvertingPictureStatus(std::string_view fileName);

// The settings file (by its full path) cannot be made, for the system's
// `reason`, or cannot be written.
std::string CannotCreateSettingsMessage(std::string_view fullPath, std::string_view reason);
std::string CannotWriteSettingsMessage(std::string_view fullPath);
// The program's own file cannot be found, for the system's `reason`.
std::string NoProgramLocationMessage(std::string_view reason);
// libjpeg stopped with its message number `code`.
std::string JpegFailureMessage(int code);

// Text that is not UTF-8 or UTF-16; version information that does not fit
// its block or whose file version is no dotted list of numbers to 65535.
std::string_view MalformedTextMessage(bool utf16);
std::string_view VersionTooLargeMessage();
std::string FileVersionMessage(std::string_view fileVersion, bool outOfRange);

// The file messages, naming the file by its full path (UTF-8) and ending in
// the system's reason.
std::string CannotOpenFileMessage(std::string_view fullPath, std::string_view reason);
std::string CannotCreateFileMessage(std::string_view fullPath, std::string_view reason);
std::string CannotWriteFileMessage(std::string_view fullPath, std::string_view reason);
// The output name is the picture itself (a link made by hand).
std::string OutputIsSourceMessage(std::string_view fullPath);

// A registry value (the Send To folder's) holds something other than text.
std::string RegistryValueTypeMessage(std::string_view valueName);
// An object of the COM class `classId` (its braced text form) cannot be
// made: the system's `reason` for the failure `code`, or the code itself
// when the system has no text for it.
std::string ComClassMessage(std::string_view reason, std::uint32_t code, std::string_view classId);

}  // namespace qf
