#include "conversion/picture_converter.h"

// Placeholder until the conversion lands.
namespace qf {
struct PictureConverter::Workspace {};
PictureConverter::PictureConverter() : workspace_(std::make_unique<Workspace>()) {}
PictureConverter::~PictureConverter() = default;
void PictureConverter::convert(const std::string&, std::int32_t, std::int32_t, std::uint32_t) {}
}  // namespace qf
