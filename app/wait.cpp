#include "app/wait.h"

// Placeholder until the progress window lands.
namespace qf {
namespace {
struct NoProgress final : ProgressView {
  void setBar(int, int, int) override {}
  void showInFront() override {}
  void repaintNow() override {}
  void setStatus(const std::string&) override {}
  void stepBar() override {}
};
}  // namespace
std::unique_ptr<ProgressView> CreateProgressWindow(QWidget*) { return std::make_unique<NoProgress>(); }
}  // namespace qf
