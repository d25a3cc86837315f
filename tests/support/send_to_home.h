#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qf::test {

// Sets an environment variable (or removes it, given nothing) for the life
// of the object, then puts back what was there.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::optional<std::string>& value);
  ~ScopedVariable();
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

// One file manager's Send To place as the user's folders lay it out.
struct SendToPlace {
  std::string manager;           // its program: "thunar", "nautilus", ...
  std::filesystem::path folder;
  std::string extension;         // of its entries: ".desktop", "" for scripts
  bool executable;               // entries must carry the execute bits

  std::filesystem::path Entry(const std::string& name) const {
    return folder / (name + extension);
  }
};

// A user's data and config folders below `root` (root/data, root/config)
// and a PATH of stand-in programs (root/bin) for the file managers named
// installed, for as long as the object lives.
class SendToHome {
 public:
  static const std::vector<std::string> kAllManagers;

  explicit SendToHome(const std::filesystem::path& root,
                      const std::vector<std::string>& installed = kAllManagers);

  const std::filesystem::path& data() const { return data_; }
  // All five places, installed or not.
  std::vector<SendToPlace> places() const;

 private:
  std::filesystem::path data_;
  std::filesystem::path config_;
  ScopedVariable dataVariable_;
  ScopedVariable configVariable_;
  ScopedVariable pathVariable_;
};

}  // namespace qf::test
