#include "system/send_to_shortcuts.h"

#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <string>

#include "base/app_error.h"
#include "system/files.h"
#include "system/program_file.h"
#include "system/send_to_name.h"
#include "system/system_error.h"
#include "system/windows/com.h"
#include "system/windows/registry_key.h"
#include "system/windows/system_call_path.h"
#include "system/windows/wide_text.h"

namespace qf {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kLinkExtension = ".lnk";
constexpr wchar_t kShellFoldersKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
constexpr char kSendToValue[] = "SendTo";

// The value's text, without the terminating NULs the registry may hold.
std::wstring WithoutTrailingNuls(std::wstring text) {
  while (!text.empty() && text.back() == L'\0') text.pop_back();
  return text;
}

std::string ClassIdText(const CLSID& classId) {
  wchar_t text[40] = {};
  ::StringFromGUID2(classId, text, 40);
  return Utf8FromWide(text);
}

// A shortcut holds its program's path and folder in the usual form, within
// MAX_PATH (UsualLengthPath). Without one the shortcut is not written, as
// for any failure of the link calls.
// A file marked read-only is left alone, as the shell leaves it.
bool MayChange(const fs::path& file) { return !IsWriteProtected(file); }

}  // namespace

std::string SendToFolder() {
  RegistryKey key;
  // Reading is all this needs; the key is never created.
  if (::RegOpenKeyExW(HKEY_CURRENT_USER, kShellFoldersKey, 0, KEY_QUERY_VALUE, key.put()) !=
      ERROR_SUCCESS) {
    return {};
  }
  const std::wstring name = WideFromUtf8(kSendToValue);
  // First the type and size, then the text; again should it have grown.
  DWORD type = 0;
  DWORD bytes = 0;
  if (::RegQueryValueExW(key.get(), name.c_str(), nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS) {
    return {};
  }
  for (;;) {
    // An expandable string is taken as it stands, unexpanded.
    if (type != REG_SZ && type != REG_EXPAND_SZ) throw AppError(RegistryValueTypeMessage(kSendToValue));
    // One unit more than asked for, in case the stored text lacks its NUL.
    std::wstring text(bytes / sizeof(wchar_t) + 1, L'\0');
    bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    const LSTATUS status = ::RegQueryValueExW(key.get(), name.c_str(), nullptr, &type,
                                              reinterpret_cast<BYTE*>(text.data()), &bytes);
    if (status == ERROR_MORE_DATA) continue;
    if (status != ERROR_SUCCESS) return {};
    if (type != REG_SZ && type != REG_EXPAND_SZ) continue;  // changed meanwhile: refused above
    text.resize(bytes / sizeof(wchar_t));
    return Utf8FromWide(WithoutTrailingNuls(std::move(text)));
  }
}

void CreateSendToShortcut(int presetNumber, const std::string& folder,
                          const std::string& heightText,
                          const std::string& widthText) {
  const auto path = SendToShortcutPath(folder, heightText, widthText, kLinkExtension);
  if (!path || !MayChange(*path)) return;
  const ComScope com;
  ComPtr<IUnknown> link;
  const HRESULT created = ::CoCreateInstance(CLSID_ShellLink, nullptr,
                                             CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                                             IID_IUnknown, link.putVoid());
  if (FAILED(created)) {
    throw AppError(ComClassMessage(SystemErrorText(int(created)), std::uint32_t(created),
                                   ClassIdText(CLSID_ShellLink)));
  }
  const ComPtr<IShellLinkW> shellLink = link.as<IShellLinkW>();
  const ComPtr<IPersistFile> file = link.as<IPersistFile>();
  if (!shellLink || !file) return;
  // Like the shell's own shortcuts, failures of these calls are not
  // reported: no file is written then.
  const fs::path program = ProgramFilePath();
  shellLink->SetPath(UsualLengthPath(program).c_str());
  std::string arguments = "-";
  arguments += std::to_string(presetNumber);
  shellLink->SetArguments(WideFromUtf8(arguments).c_str());
  // The folder with its closing separator, counted in the length.
  shellLink->SetWorkingDirectory(UsualLengthPath(program.parent_path() / "").c_str());
  // The link file's own path takes the extended form only when too long
  // for the usual one, which the call could not take anyway.
  file->Save(SystemCallPath(*path).c_str(), FALSE);
}

void DeleteSendToShortcut(const std::string& folder,
                          const std::string& heightText,
                          const std::string& widthText) {
  const auto path = SendToShortcutPath(folder, heightText, widthText, kLinkExtension);
  // DeleteFileW removes a file, never a folder of that name.
  if (path && MayChange(*path)) ::DeleteFileW(SystemCallPath(*path).c_str());
}

}  // namespace qf
