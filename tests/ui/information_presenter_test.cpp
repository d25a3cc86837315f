#include "ui/information_presenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "ui/information_layout.h"
#include "ui/maker_details.h"

namespace qf {
namespace {

// The information window without a toolkit: what it was asked to show and
// do, one line each.
class FakeInformationView final : public InformationView {
 public:
  void setVersionText(const std::u16string& text) override {
    calls.push_back("version " + std::string(text.begin(), text.end()));
  }
  void showLinkLit(int link, bool lit) override {
    calls.push_back((lit ? "lit " : "unlit ") + std::to_string(link));
  }
  void openLink(std::string_view target, bool fromWindow) override {
    calls.push_back("open " + std::string(target) + (fromWindow ? " from the window" : ""));
  }
  void endShowing(int result) override { calls.push_back("end " + std::to_string(result)); }

  std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST(InformationPresenter, OnlyEnterOrSpaceOnOkCloseAndEscIsTakenForNothing) {
  struct Case {
    const char* what;
    DialogKey key;
    int focused;
    bool used;
    Calls calls;
  };
  const Case cases[] = {
      {"Enter on OK", DialogKey::kEnter, kOkButton, true, {"end 2"}},
      {"Space on OK", DialogKey::kSpace, kOkButton, true, {"end 2"}},
      {"Esc on OK", DialogKey::kEscape, kOkButton, true, {}},
      {"Esc with nothing focused", DialogKey::kEscape, -1, true, {}},
      {"Enter with nothing focused", DialogKey::kEnter, -1, false, {}},
      {"Space with nothing focused", DialogKey::kSpace, -1, false, {}},
      {"Enter on a link", DialogKey::kEnter, kMailLink, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeInformationView view;
    InformationPresenter presenter(view);
    EXPECT_EQ(presenter.keyPressed(c.key, c.focused), c.used);
    EXPECT_EQ(view.calls, c.calls);
  }
}

TEST(InformationPresenter, OkAndTheCloseBoxEndTheShowingAsCancel) {
  FakeInformationView view;
  InformationPresenter presenter(view);
  presenter.okClicked();
  presenter.closeBoxClicked();
  EXPECT_EQ(view.calls, (Calls{"end 2", "end 2"}));
  EXPECT_EQ(InformationPresenter::kClosedResult, 2);
}

TEST(InformationPresenter, LinksLightUpWhileHoveredAndOpenMailOrPageWithoutClosing) {
  FakeInformationView view;
  InformationPresenter presenter(view);
  presenter.linkEntered(kMailLink);
  presenter.linkClicked(kMailLink);
  presenter.linkLeft(kMailLink);
  presenter.linkEntered(kWebLink);
  presenter.linkClicked(kWebLink);
  presenter.linkLeft(kWebLink);
  const std::string mail = std::to_string(kMailLink);
  const std::string web = std::to_string(kWebLink);
  // The mail program opens on its own, the page with the window as owner.
  EXPECT_EQ(view.calls, (Calls{"lit " + mail, "open mailto:" QF_MAKER_EMAIL, "unlit " + mail,
                               "lit " + web, "open " QF_MAKER_URL " from the window",
                               "unlit " + web}));
}

TEST(InformationPresenter, AProgramFileWithoutVersionInformationShowsNoVerInfo) {
  test::TempDir dir;
  FakeInformationView view;
  InformationPresenter presenter(view);
  EXPECT_TRUE(presenter.open(dir.path() / "missing"));
  EXPECT_EQ(view.calls, (Calls{"version No Ver Info"}));
}

}  // namespace
}  // namespace qf
