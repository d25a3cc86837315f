#pragma once

namespace qf::test {

// Program paths that need every kind of quoting that Exec lines, Nemo
// actions and shell scripts know.
inline constexpr const char* kAwkwardPrograms[] = {
    "/opt/quadrafit/quadrafit",
    "/opt/My Programs/quadrafit",
    "/opt/it's \"quoted\"/quadrafit",
    "/opt/100% sure/%F %u/quadrafit",
    "/opt/$HOME/${PATH}/quadrafit",
    "/opt/`id`/$(id)/quadrafit",
    "/opt/back\\slash\\\\two/quadrafit\\",
    "/opt/tab\there/new\nline/cr\rend/quadrafit",
    "/opt/semi;colon=equals#hash&amp|pipe<>~*?()[x]/quadrafit",
    "/opt/日本語 フォルダ/quadrafit",
    "/opt/'lead '' quotes'/_under_/quadrafit",
};

}  // namespace qf::test
