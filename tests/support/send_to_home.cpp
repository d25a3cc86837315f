#include "tests/support/send_to_home.h"

#include <cstdlib>

#include "tests/support/temp_dir.h"

namespace qf::test {
namespace {

namespace fs = std::filesystem;

fs::path StandInFolder(const fs::path& root, const std::vector<std::string>& installed) {
  const fs::path bin = root / "bin";
  fs::create_directories(bin);
  for (const auto& manager : installed) {
    WriteBytes(bin / manager, "#!/bin/sh\n");
    fs::permissions(bin / manager, fs::perms::owner_all);
  }
  return bin;
}

}  // namespace

ScopedVariable::ScopedVariable(const char* name, const std::optional<std::string>& value)
    : name_(name) {
  if (const char* old = std::getenv(name)) old_ = old;
  if (value) {
    ::setenv(name, value->c_str(), 1);
  } else {
    ::unsetenv(name);
  }
}

ScopedVariable::~ScopedVariable() {
  if (old_) {
    ::setenv(name_.c_str(), old_->c_str(), 1);
  } else {
    ::unsetenv(name_.c_str());
  }
}

const std::vector<std::string> SendToHome::kAllManagers = {"thunar", "nautilus", "dolphin",
                                                           "nemo", "caja"};

SendToHome::SendToHome(const fs::path& root, const std::vector<std::string>& installed)
    : data_(root / "data"),
      config_(root / "config"),
      dataVariable_("XDG_DATA_HOME", data_.string()),
      configVariable_("XDG_CONFIG_HOME", config_.string()),
      pathVariable_("PATH", StandInFolder(root, installed).string()) {}

std::vector<SendToPlace> SendToHome::places() const {
  return {
      {"thunar", data_ / "Thunar/sendto", ".desktop", false},
      {"nautilus", data_ / "nautilus/scripts", "", true},
      {"dolphin", data_ / "kio/servicemenus", ".desktop", true},
      {"nemo", data_ / "nemo/actions", ".nemo_action", false},
      {"caja", config_ / "caja/scripts", "", true},
  };
}

}  // namespace qf::test
