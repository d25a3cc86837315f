#include "platform/linux/application_errors.h"

// Placeholder until the error box lands.
namespace qf {
namespace {
bool reported = false;
}
void HandleApplicationError(std::exception_ptr) { reported = true; }
void SetErrorReporting(ErrorReporting) {}
bool ApplicationErrorReported() { return reported; }
}  // namespace qf
