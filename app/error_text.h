#pragma once

#include <exception>
#include <string>

namespace qf {

// The text of the error box for a failure that left an event handler: the
// message of the innermost error (a nested error stands for its cause), or
// a generic one for a throw that carries none, with "." added when the last
// character sorts above "." (so "a.png" gets one, "…." or "-" do not).
// UTF-8, the same for every edition.
std::string ErrorBoxText(std::exception_ptr error);

}  // namespace qf
