#include "base/messages.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

TEST(Messages, SendToFailuresReadAsTheirTables) {
  EXPECT_EQ(RegistryValueTypeMessage("SendTo"), "'SendTo' のデータ型が不正です");
  const std::string shellLink = "{00021401-0000-0000-C000-000000000046}";
  EXPECT_EQ(ComClassMessage("Class not registered", 0x80040154, shellLink),
            "Class not registered, ClassID: " + shellLink);
  // Without the system's text, the code in eight lower-case hex digits.
  EXPECT_EQ(ComClassMessage("", 0x800401F0, shellLink), "OLE エラー 800401f0, ClassID: " + shellLink);
  EXPECT_EQ(ComClassMessage("", 5, shellLink), "OLE エラー 00000005, ClassID: " + shellLink);
}

}  // namespace
}  // namespace qf
