#include "ui/information_presenter.h"

#include "ui/information_layout.h"
#include "ui/version_label.h"

namespace qf {

InformationPresenter::InformationPresenter(InformationView& view) : view_(view) {}

bool InformationPresenter::open(const std::filesystem::path& programFile) {
  const VersionLabel version = ReadVersionLabel(programFile);
  if (version.text) view_.setVersionText(*version.text);
  return version.showWindow;
}

void InformationPresenter::okClicked() { view_.endShowing(kClosedResult); }

void InformationPresenter::closeBoxClicked() { view_.endShowing(kClosedResult); }

bool InformationPresenter::keyPressed(DialogKey key, int focused) {
  switch (key) {
    case DialogKey::kEscape:
      // Taken, so that no toolkit reads it as a cancel button's key.
      return true;
    case DialogKey::kEnter:
    case DialogKey::kSpace:
      if (focused != kOkButton) return false;
      okClicked();
      return true;
  }
  return false;
}

void InformationPresenter::linkClicked(int link) {
  // The mail program opens on its own; the web page with the window as
  // its owner.
  view_.openLink(LinkTarget(link), link == kWebLink);
}

void InformationPresenter::linkEntered(int link) { view_.showLinkLit(link, true); }

void InformationPresenter::linkLeft(int link) { view_.showLinkLit(link, false); }

}  // namespace qf
